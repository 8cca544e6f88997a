/*
 * Checks tangent lines twice: first the calculators that list candidate segments, then command
 * 2080, which turns two picked or snapped elements into a line. Circles and arcs give tangents,
 * while points and ellipse centres are simply joined. One candidate becomes a line at once,
 * several wait as marks for a free click, and none brings a message. Candidate order counts,
 * because it settles a click equally near to two of them.
 */
#include "create/TangentLines.h"
#include "create/CommandFixture.h"

#include "document/Geometry.h"

#include <cmath>

namespace {

using namespace test_support;

// Whether the segment touches the circle at one of its ends, at a right angle to the radius there.
bool TouchesAtAnEnd(const LineGeom& l, tgPoint c, double r) {
    // Each end is tried as the contact (x, y) with the other end as (ox, oy). A zero dot product
    // means that the segment leaves at a right angle to the radius. A tangent centred on its
    // contact would fail here.
    for (const auto& [x, y, ox, oy] :
         {std::array{l.X1, l.Y1, l.X2, l.Y2}, std::array{l.X2, l.Y2, l.X1, l.Y1}}) {
        const double dot = (x - c.X) * (ox - x) + (y - c.Y) * (oy - y);
        if (std::fabs(Distance(x, y, c.X, c.Y) - std::fabs(r)) < 1e-9 && std::fabs(dot) < 1e-9) return true;
    }
    return false;
}

TEST(TangentCalculators, FromAPointOutsideTwoTangentsRunToTheirTangentPoints) {
    SegmentCandidates list;
    CalcTangentsPointCircle({0, 0}, {10, 0}, 5, list);
    ASSERT_EQ(list.Count(), 2);
    // The centre is 10 away, so the contact lies 25 / 10 = 2.5 short of it, at x = 7.5, and √(25 -
    // 2.5²) = √18.75 to the side. The tangent on the left of the way to the centre comes first.
    ExpectLine(list[0], 0, 0, 7.5, std::sqrt(18.75));
    ExpectLine(list[1], 0, 0, 7.5, -std::sqrt(18.75));
}

TEST(TangentCalculators, FromInsideOrFromTheCentreThereIsNone) {
    SegmentCandidates list;
    CalcTangentsPointCircle({9, 1}, {10, 0}, 5, list);
    CalcTangentsPointCircle({10, 0}, {10, 0}, 5, list);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TangentCalculators, FromAPointOnTheCircleTheTangentThereIsCentredOnIt) {
    SegmentCandidates list;
    const double a = 0.7;
    const tgPoint p{10 + 5 * std::cos(a), 5 * std::sin(a)};
    CalcTangentsPointCircle(p, {10, 0}, 5, list);
    ASSERT_EQ(list.Count(), 1);
    const LineGeom& l = list[0];
    // With the point on the circle there is no second contact to run to, so the segment gets a
    // fixed length of 200, half on each side of the point.
    EXPECT_NEAR(Distance(l.X1, l.Y1, l.X2, l.Y2), 200, 1e-6);
    EXPECT_NEAR((l.X1 + l.X2) / 2, p.X, 1e-9);
    EXPECT_NEAR((l.Y1 + l.Y2) / 2, p.Y, 1e-9);
    // The dot product with the radius direction (cos a, sin a) is zero for a tangent.
    EXPECT_NEAR((l.X2 - l.X1) * std::cos(a) + (l.Y2 - l.Y1) * std::sin(a), 0, 1e-9);
}

// The four sign pairings of the command, in its order.
SegmentCandidates CommonTangents(tgPoint c1, double r1, tgPoint c2, double r2) {
    SegmentCandidates list;
    // Each call adds to the same list. Equal signs give the outer tangents, entries 0 and 3 when
    // all four exist, and opposite signs give the inner ones.
    CalcTangentCircleCircle(c1, r1, c2, r2, list);
    CalcTangentCircleCircle(c1, -r1, c2, r2, list);
    CalcTangentCircleCircle(c1, r1, c2, -r2, list);
    CalcTangentCircleCircle(c1, -r1, c2, -r2, list);
    return list;
}

TEST(TangentCalculators, CommonTangentsOfTwoCirclesByTheirPosition) {
    struct Case {
        const char* what;
        tgPoint c2;
        double r2;
        int count;
    } cases[] = {
        {"separate", {20, 5}, 4, 4}, {"intersecting", {8, 0}, 4, 2}, {"touching outside", {9, 0}, 4, 2},
        {"nested", {1, 1}, 2, 0},    {"concentric", {0, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first radius is 5. Inner tangents need the centres more than 5 + r2 apart: at (8, 0)
        // with r2 = 4 the distance 8 is below 9, so only the outer pair is left. At distance 9 the
        // circles touch, and their shared tangent at the contact is not listed. A nested circle
        // has none at all.
        const SegmentCandidates list = CommonTangents({0, 0}, 5, c.c2, c.r2);
        ASSERT_EQ(list.Count(), c.count);
        for (int i = 0; i < list.Count(); ++i) {
            // Each runs from a point of the first circle to a point of the second, touching both.
            EXPECT_NEAR(Distance(list[i].X1, list[i].Y1, 0, 0), 5, 1e-9);
            EXPECT_NEAR(Distance(list[i].X2, list[i].Y2, c.c2.X, c.c2.Y), c.r2, 1e-9);
            EXPECT_TRUE(TouchesAtAnEnd(list[i], {0, 0}, 5));
            EXPECT_TRUE(TouchesAtAnEnd(list[i], c.c2, c.r2));
        }
    }
}

TEST(TangentCalculators, OuterTangentsOfEqualCirclesAreParallelToTheLineOfCentres) {
    const SegmentCandidates list = CommonTangents({0, 0}, 3, {20, 10}, 3);
    ASSERT_EQ(list.Count(), 4);
    for (int i : {0, 3}) {
        // The cross product with the direction (20, 10) between the centres is zero for parallels.
        // With equal radii the tangent is also as long as that distance, √500.
        EXPECT_NEAR((list[i].X2 - list[i].X1) * 10 - (list[i].Y2 - list[i].Y1) * 20, 0, 1e-9);
        EXPECT_NEAR(Distance(list[i].X1, list[i].Y1, list[i].X2, list[i].Y2), std::sqrt(500.0), 1e-9);
    }
}

using TangentLines = CommandFixture;

TEST_F(TangentLines, FromAPointOutsideACircleTheClickChoosesTheTangent) {
    const int circle = Circle(10, 0, 5);
    Start(2080);
    EXPECT_EQ(form.PickMask, 0x003D);
    EXPECT_EQ(form.InputFlags, 0);
    Snap(-20, 0);
    EXPECT_EQ(LastPrompt(), 0x2082);
    Pick(circle, 15, 0);
    EXPECT_EQ(LastPrompt(), 0x2084);
    EXPECT_EQ(MarkCount(), 2);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifFree);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(form.EntityCount, 1);
    // Once the candidates are shown, a snapped point or a typed pair only beeps. The choice needs
    // a free click.
    Snap(0, -5);
    Pair(0, -5);
    EXPECT_EQ(Beeps(), 2);
    Click(0, -5);
    ASSERT_EQ(Lines().size(), 1u);
    const LineGeom l = Lines()[0];
    // The line starts at the snapped point and ends at the contact, so the sign of Y2 tells which
    // tangent was taken.
    EXPECT_EQ(l.X1, -20);
    EXPECT_EQ(l.Y1, 0);
    EXPECT_LT(l.Y2, 0);
    EXPECT_TRUE(TouchesAtAnEnd(l, {10, 0}, 5));
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 1}}));
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TangentLines, OfEquallyNearCandidatesTheEarlierIsTaken) {
    const int circle = Circle(10, 0, 5);
    Start(2080);
    Pick(circle, 15, 0);
    Snap(-20, 0); // the circle first: the tangents run from the point all the same
    // The click lies on the axis of symmetry, equally far from both tangents, so the first listed
    // one, with its contact above the axis, wins.
    Click(100, 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].X1, -20);
    EXPECT_GT(Lines()[0].Y2, 0);
}

TEST_F(TangentLines, APointOnTheCircleGivesItsTangentAtOnce) {
    const int circle = Circle(0, 0, 10);
    Start(2080);
    Snap(0, 10);
    Pick(circle, 0, -10);
    EXPECT_EQ(MarkCount(), 0);
    ASSERT_EQ(Lines().size(), 1u);
    // The 200 long tangent runs to the left as seen from the centre towards the point, hence from
    // x = 100 to x = -100.
    ExpectLine(Lines()[0], 100, 10, -100, 10);
    EXPECT_EQ(Step(), 1);
}

TEST_F(TangentLines, PointLikeElementsAreJoinedByOneLineAtOnce) {
    const int point = Point(30, 40);
    const int ellipse = Ellipse(-30, 10, 8, 4);
    struct Case {
        const char* what;
        int first, second; // -1 a snapped point at (5, 5)
        double x1, y1, x2, y2;
    } cases[] = {
        {"a snapped point, then a point entity", -1, point, 5, 5, 30, 40},
        {"a point entity, then a snapped point", point, -1, 30, 40, 5, 5},
        {"an ellipse's centre, then a point entity", ellipse, point, -30, 10, 30, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount;
        Start(2080);
        for (int element : {c.first, c.second}) {
            if (element < 0)
                Snap(5, 5);
            else
                Pick(element, 0, 0);
        }
        ASSERT_EQ(form.EntityCount, before + 1);
        // The line keeps the order of the picks, from the first element to the second, and an
        // ellipse stands for its centre.
        ExpectLine(form.Entities[before].Geometry<LineGeom>(), c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Step(), 1);
    }
}

TEST_F(TangentLines, TwoCirclesOfferTheirCommonTangentsOrRefuse) {
    const int first = Circle(0, 0, 10);
    const int separate = Circle(50, 0, 5);
    const int intersecting = Arc(12, 0, 5, 0, 1); // an arc counts as its full circle
    const int nested = Circle(2, 0, 3);
    struct Case {
        const char* what;
        int second, marks;
    } cases[] = {{"separate", separate, 4}, {"intersecting", intersecting, 2}, {"nested", nested, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        // Starting again while marks are shown must drop them, otherwise the counts 4, 2 and 0
        // would add up.
        Start(2080);
        Pick(first, 10, 0);
        Pick(c.second, 0, 0);
        EXPECT_EQ(MarkCount(), c.marks);
        if (c.marks == 0) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x2083)});
            EXPECT_EQ(Step(), 1);
            EXPECT_EQ(LastPrompt(), 0x2081);
        } else {
            EXPECT_TRUE(Errors().empty());
            EXPECT_EQ(Step(), 3);
        }
    }
    // No case was clicked, so the drawing holds just the four elements drawn at the start.
    EXPECT_EQ(form.EntityCount, 4);
}

TEST_F(TangentLines, TheInnerTangentNearestTheClickIsCreated) {
    const int first = Circle(0, 0, 10);
    const int second = Circle(50, 0, 5);
    Start(2080);
    Pick(first, 10, 0);
    Pick(second, 45, 0);
    // The inner tangent from (3, 9.5) to (48.5, -4.8) passes x = 25 at about y = 2.6. The upper
    // outer one is at about 7.5 there, so the click is clearly nearest to the inner one.
    Click(25, 3); // the inner tangents cross at (33.3, 0)
    ASSERT_EQ(Lines().size(), 1u);
    const LineGeom l = Lines()[0];
    EXPECT_TRUE(TouchesAtAnEnd(l, {0, 0}, 10));
    EXPECT_TRUE(TouchesAtAnEnd(l, {50, 0}, 5));
    EXPECT_GT(l.Y1, 0); // the inner tangent rising from the first circle's top ...
    EXPECT_LT(l.Y2, 0); // ... to the second circle's bottom
}

TEST_F(TangentLines, APointInsideTheCircleOrAPickedLineHasNoTangent) {
    const int circle = Circle(0, 0, 10);
    const int line = Line(-50, 50, 50, 50);
    Start(2080);
    Snap(1, 1);
    Pick(circle, 10, 0);
    Start(2080);
    Pick(line, 0, 50);
    // The line is accepted as the first element and refused only after the second. A refusal at
    // the pick would leave this snap as a first element and the command at step 2.
    Snap(1, 1);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x2083), Text(0x2083)}));
    EXPECT_EQ(form.EntityCount, 2);
    EXPECT_EQ(Step(), 1);
}

TEST_F(TangentLines, EscapeWhileCandidatesAreShownTakesThemOffTheScreen) {
    const int circle = Circle(10, 0, 5);
    Start(2080);
    Snap(-20, 0);
    Pick(circle, 15, 0);
    ASSERT_EQ(MarkCount(), 2);
    // Escape gives up the whole choice and not just one pick, so the command goes from step 3 to
    // step 1 and adds no line.
    Escape();
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(form.EntityCount, 1);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
