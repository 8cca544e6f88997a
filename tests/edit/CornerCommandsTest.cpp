#include "edit/EditFixture.h"

#include "edit/CornerFitting.h"
#include "edit/CornerGeometry.h"

#include <cstring>
#include <numbers>
#include <sstream>

namespace {

using namespace test_support;
using edit_test::EditFixture;
using std::numbers::pi;

class CornerCommandsTest : public EditFixture {
protected:
    LineGeom LineAt(int index) const { return form.Entities[index].Geometry<LineGeom>(); }
    void ExpectArc(int index, double cx, double cy, double r, double start, double end) const {
        const auto g = form.Entities[index].Geometry<ArcGeom>();
        EXPECT_EQ(form.Entities[index].Kind, ekArc);
        EXPECT_NEAR(g.CX, cx, 1e-9);
        EXPECT_NEAR(g.CY, cy, 1e-9);
        EXPECT_NEAR(g.R, r, 1e-9);
        EXPECT_NEAR(g.Start, start, 1e-9);
        EXPECT_NEAR(g.End, end, 1e-9);
    }
    // The corner command picks its two elements at the points given and, for chamfer and fillet, takes
    // the typed size.
    void PickPair(int code, int first, tgPoint at1, int second, tgPoint at2) {
        Start(code);
        Pick(first, at1.X, at1.Y);
        Pick(second, at2.X, at2.Y);
    }
    // The end points of a line, or of an arc from its start to its end.
    std::pair<tgPoint, tgPoint> Ends(int index) const {
        const tgDrawBase& e = form.Entities[index];
        if (e.Kind == ekLine) {
            const LineGeom g = e.Geometry<LineGeom>();
            return {{g.X1, g.Y1}, {g.X2, g.Y2}};
        }
        const ArcGeom g = e.Geometry<ArcGeom>();
        std::pair<tgPoint, tgPoint> ends;
        ArcEndPoints(g.CX, g.CY, g.R, g.Start, g.End, ends.first.X, ends.first.Y, ends.second.X,
                     ends.second.Y);
        return ends;
    }
    // The elements a and b, each deleted if the chamfer or fillet used it up, make the last undo step, and
    // the first undo brings them back as they were before it; the second takes away the line or arc added.
    void ExpectUndoneInTwoSteps(const tgDrawBase& beforeA, const tgDrawBase& beforeB, int added) {
        const std::vector<UndoRecord> records = UndoRecords();
        ASSERT_GE(records.size(), 3u);
        const int group = records.back().Group;
        const auto op = [this](int index) {
            return form.Entities[index].Deleted ? uoGroupDelete : uoGroupChange;
        };
        EXPECT_EQ(std::vector(records.end() - 2, records.end()),
                  (std::vector<UndoRecord>{{group, op(a), a}, {group, op(b), b}}));
        form.Undo();
        for (auto [index, before] : {std::pair{a, beforeA}, std::pair{b, beforeB}}) {
            EXPECT_FALSE(form.Entities[index].Deleted);
            EXPECT_EQ(std::memcmp(form.Entities[index].Geom, before.Geom, sizeof before.Geom), 0);
        }
        EXPECT_FALSE(form.Entities[added].Deleted);
        form.Undo();
        EXPECT_TRUE(form.Entities[added].Deleted);
    }
    // The two lines of an L with its corner at the origin.
    void LCorner() {
        a = Line(0, 0, 20, 0);
        b = Line(0, 0, 0, 20);
    }

    int a = -1, b = -1;
};

TEST_F(CornerCommandsTest, EdgeMakesTwoElementsMeetInOneUndoStep) {
    a = Line(0, 0, 10, 0);
    b = Line(20, 5, 20, 30);
    PickPair(7030, a, {5, 0}, b, {20, 20});
    ExpectLine(LineAt(a), 0, 0, 20, 0);
    ExpectLine(LineAt(b), 20, 0, 20, 30);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupChange, a}, {0, uoGroupChange, b}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x7031);
    form.Undo();
    ExpectLine(LineAt(a), 0, 0, 10, 0);
    ExpectLine(LineAt(b), 20, 5, 20, 30);
}

TEST_F(CornerCommandsTest, EdgeKeepsEachElementOnTheSideOfItsPick) {
    a = Line(-10, 0, 10, 0);
    b = Line(0, -10, 0, 10);
    PickPair(7030, a, {-5, 0}, b, {0, 5});
    ExpectLine(LineAt(a), -10, 0, 0, 0);
    ExpectLine(LineAt(b), 0, 0, 0, 10);
}

TEST_F(CornerCommandsTest, EdgeTurnsACircleIntoTheArcOnItsPickSide) {
    // The line crosses the circle at (0, 10) and (0, -10); the first pick chooses the upper crossing.
    const int circle = Circle(0, 0, 10);
    const int line = Line(0, 20, 0, 30);
    PickPair(7030, circle, {7, 7}, line, {0, 25});
    ExpectArc(circle, 0, 0, 10, 0, pi / 2);
    ExpectLine(LineAt(line), 0, 10, 0, 30);
}

TEST_F(CornerCommandsTest, EdgeOfElementsThatDoNotMeetChangesNothing) {
    a = Line(0, 0, 10, 0);
    b = Line(0, 5, 10, 5);
    const int circle = Circle(50, 50, 5);
    for (auto [first, second] : {std::pair{a, b}, std::pair{a, a}, std::pair{circle, circle}}) {
        ui.boxes.clear();
        PickPair(7030, first, {5, 0}, second, {5, 5});
        EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7033)});
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(CornerCommandsTest, EdgeLeavesACircleWholeWhenTheCornerLiesOnItsSeam) {
    // The corner (10, 0) lies at angle 0, where a circle already opens: it stays a full circle rather
    // than shrinking to a sliver.
    const int circle = Circle(0, 0, 10);
    const int line = Line(20, 0, 30, 0);
    PickPair(7030, circle, {7, -7}, line, {25, 0});
    EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
    ExpectLine(LineAt(line), 10, 0, 30, 0);
}

CornerElement LineOf(double x1, double y1, double x2, double y2) {
    return {true, {x1, y1, x2, y2}, {}, 0};
}
CornerElement CircleOf(double cx, double cy, double r) {
    return {false, {}, {cx, cy}, r};
}
// How far p lies from the element taken as an infinite line or a full circle.
double OffElement(const CornerElement& e, tgPoint p) {
    if (e.IsLine) return std::fabs(SignedDistToLine(e.L.X1, e.L.Y1, e.L.X2, e.L.Y2, p.X, p.Y));
    return std::fabs(Distance(p.X, p.Y, e.C.X, e.C.Y) - e.R);
}

TEST_F(CornerCommandsTest, ChamferCandidatesByPairOfElements) {
    struct Case {
        const char* name;
        CornerElement first, second;
        int count;
    };
    const Case cases[] = {
        {"crossing lines", LineOf(-10, 0, 10, 0), LineOf(0, -10, 0, 10), 4},
        {"parallel lines", LineOf(-10, 0, 10, 0), LineOf(-10, 5, 10, 5), 0},
        {"a line crossing a circle", LineOf(-20, 0, 20, 0), CircleOf(0, 0, 10), 8},
        {"a circle crossed by a line", CircleOf(0, 0, 10), LineOf(-20, 0, 20, 0), 8},
        {"a line touching a circle", LineOf(-20, 10, 20, 10), CircleOf(0, 0, 10), 2},
        {"touching circles", CircleOf(0, 0, 10), CircleOf(20, 0, 10), 2},
        {"separate circles", CircleOf(0, 0, 10), CircleOf(30, 0, 10), 0},
        {"a circle too small for the distance", LineOf(-20, 0, 20, 0), CircleOf(0, 0, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChamferCandidates found;
        ChamferCandidatesOf(c.first, c.second, 5, found);
        EXPECT_EQ(found.Count(), c.count);
        // Every chamfer runs from the first element to the second.
        for (int i = 0; i < found.Count(); ++i) {
            EXPECT_NEAR(OffElement(c.first, found[i].P1), 0, 1e-9);
            EXPECT_NEAR(OffElement(c.second, found[i].P2), 0, 1e-9);
        }
    }
    // Touching elements pair the points on the same side of the touching point, whichever way the line
    // runs.
    ChamferCandidates touching, tangent, reversed;
    ChamferCandidatesOf(CircleOf(0, 0, 10), CircleOf(20, 0, 10), 5, touching);
    ChamferCandidatesOf(LineOf(20, 10, -20, 10), CircleOf(0, 0, 10), 5, tangent);
    ChamferCandidatesOf(LineOf(-20, 10, 20, 10), CircleOf(0, 0, 10), 5, reversed);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(touching[i].P1.Y * touching[i].P2.Y, 0);
        EXPECT_GT(tangent[i].P1.X * tangent[i].P2.X, 0);
        EXPECT_GT(reversed[i].P1.X * reversed[i].P2.X, 0);
    }
}

TEST_F(CornerCommandsTest, ChamferOfAnLCutsBothLinesAndAddsTheChamferInTwoUndoSteps) {
    LCorner();
    PickPair(7050, a, {15, 0}, b, {0, 15});
    EXPECT_EQ(LastPrompt(), 0x7053);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(5);
    EXPECT_EQ(MarkCount(), 4);
    EXPECT_EQ(LastPrompt(), 0x7056);
    Click(5, 5);
    const int chamfer = form.EntityCount - 1;
    ExpectLine(LineAt(a), 5, 0, 20, 0);
    ExpectLine(LineAt(b), 0, 5, 0, 20);
    ExpectLine(LineAt(chamfer), 5, 0, 0, 5);
    EXPECT_EQ(form.Entities[chamfer].Color, 3);
    EXPECT_EQ(form.Entities[chamfer].LineWidth, 2);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_TRUE(ScreenIsClean());
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{{0, uoAdd, chamfer}, {1, uoGroupChange, a}, {1, uoGroupChange, b}}));
    form.Undo();
    ExpectLine(LineAt(a), 0, 0, 20, 0);
    ExpectLine(LineAt(b), 0, 0, 0, 20);
    EXPECT_FALSE(form.Entities[chamfer].Deleted);
    form.Undo();
    EXPECT_TRUE(form.Entities[chamfer].Deleted);
}

TEST_F(CornerCommandsTest, ChamferRefusalsAndTheRememberedDistance) {
    LCorner();
    PickPair(7050, a, {15, 0}, b, {0, 15});
    for (double bad : {0.00001, 1000.5}) Value(bad);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x7054), Text(0x7054)}));
    EXPECT_EQ(Step(), 3);
    Value(4);
    // A wrong event takes the marks away, and a click still chooses.
    Pick(a, 15, 0);
    EXPECT_EQ(Beeps(), 3); // two with the error boxes
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_TRUE(ScreenIsClean());
    Click(-3, 3);
    ExpectLine(LineAt(a), -4, 0, 20, 0);
    ExpectLine(LineAt(b), 0, 4, 0, 20);
    // The distance is offered again, and parallel lines have no chamfer.
    PickPair(7050, Line(-30, 40, 30, 40), {0, 40}, Line(-30, 50, 30, 50), {0, 50});
    EXPECT_EQ(form.repeatCaption, QStringLiteral("4"));
    Value(4);
    EXPECT_EQ(Errors().back(), Text(0x7055));
    EXPECT_EQ(Step(), 1);
}

TEST_F(CornerCommandsTest, ChamferOfALineAndACircleKeepsWhatLiesOnTheClickSide) {
    // The line touches the circle at (0, 10): two chamfers, one on either side. A click left of the left
    // one keeps the line up to it and the circle's part that runs on down the left.
    const int line = Line(-20, 10, -12, 10);
    const int circle = Circle(0, 0, 10);
    PickPair(7050, line, {-15, 10}, circle, {-7, 7});
    Value(2);
    EXPECT_EQ(MarkCount(), 2);
    Click(-3, 11);
    const double b1 = pi / 2 + 2 * std::asin(0.1);
    ExpectLine(LineAt(line), -20, 10, -2, 10);
    ExpectArc(circle, 0, 0, 10, b1, 2 * pi);
    ExpectLine(LineAt(form.EntityCount - 1), -2, 10, 10 * std::cos(b1), 10 * std::sin(b1));
}

TEST_F(CornerCommandsTest, FilletOfAnLRoundsItWithAnArcInTwoUndoSteps) {
    LCorner();
    PickPair(7060, a, {15, 0}, b, {0, 15});
    EXPECT_EQ(LastPrompt(), 0x7063);
    Value(5);
    EXPECT_EQ(MarkCount(), 4);
    EXPECT_EQ(LastPrompt(), 0x7066);
    Click(4, 4);
    const int arc = form.EntityCount - 1;
    ExpectArc(arc, 5, 5, 5, pi, 3 * pi / 2);
    EXPECT_EQ(form.Entities[arc].Color, 3);
    ExpectLine(LineAt(a), 5, 0, 20, 0);
    ExpectLine(LineAt(b), 0, 5, 0, 20);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    ExpectLine(LineAt(a), 0, 0, 20, 0);
    EXPECT_FALSE(form.Entities[arc].Deleted);
    form.Undo();
    EXPECT_TRUE(form.Entities[arc].Deleted);
}

TEST_F(CornerCommandsTest, FilletLengthensLinesThatStopShortAndRefusesParallelOnes) {
    a = Line(8, 0, 20, 0);
    b = Line(0, 8, 0, 20);
    PickPair(7060, a, {15, 0}, b, {0, 15});
    Value(5);
    Click(4, 4);
    ExpectLine(LineAt(a), 5, 0, 20, 0);
    ExpectLine(LineAt(b), 0, 5, 0, 20);

    const int parallel = Line(-30, 40, 30, 40);
    PickPair(7060, parallel, {0, 40}, Line(-30, 50, 30, 50), {0, 50});
    EXPECT_EQ(form.repeatCaption, QStringLiteral("5"));
    Value(2000);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7064)});
    Value(5);
    EXPECT_EQ(Errors().back(), Text(0x7065));
    EXPECT_EQ(Step(), 1);
}

TEST_F(CornerCommandsTest, FilletOfALineAndACircleTurnsTheCircleIntoAnArc) {
    // The line crosses the circle at 30 and 150 degrees; the click chooses the fillet above the line,
    // outside the circle, at the left crossing.
    const int line = Line(-30, 5, 30, 5);
    const int circle = Circle(0, 0, 10);
    PickPair(7060, line, {-20, 5}, circle, {-7, -7});
    Value(5);
    Click(-12, 8);
    const double cx = -std::sqrt(125.0);
    const double touch = std::atan2(10, cx); // where the fillet touches the circle
    ExpectArc(form.EntityCount - 1, cx, 10, 5, 3 * pi / 2, touch + pi);
    ExpectLine(LineAt(line), -30, 5, cx, 5);
    ExpectArc(circle, 0, 0, 10, 0, touch);
}

// A chamfer or fillet whose cut reaches the far end of an element uses the element up: it is deleted,
// in the step that the first undo takes back, and the new line or arc ends where the element ended. An
// element a micrometre longer keeps that micrometre.
TEST_F(CornerCommandsTest, ChamferAndFilletDeleteAnElementTheyUseUp) {
    // The first element is the line (0, 0)-(20, 0); the second starts at the corner (0, 0): a line up
    // the y axis, or an arc of the circle about (-5, 0) of radius 5 from angle 0 up to where a fillet of
    // radius 3 outside the circle touches it, or to the point 3 from the corner.
    const double filletCentre = std::sqrt(55.0) - 5;
    const double filletTouch = std::atan2(3, filletCentre + 5);
    const double chamferReach = 2 * std::asin(0.3);
    struct Case {
        const char* name;
        int code;
        double lineLength; // 0: the arc instead
        double arcEnd;
        tgPoint click;
        bool usedUp;
    };
    const Case cases[] = {
        {"a fillet using a line up exactly", 7060, 3, 0, {1, 1}, true},
        {"a fillet leaving a micrometre of a line", 7060, 3.001, 0, {1, 1}, false},
        {"a fillet using an arc up", 7060, 0, filletTouch, {filletCentre, 6}, true},
        {"a chamfer using a line up exactly", 7050, 3, 0, {1, 1}, true},
        {"a chamfer leaving a micrometre of a line", 7050, 3.001, 0, {1, 1}, false},
        {"a chamfer using an arc up", 7050, 0, chamferReach, {1.5, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        a = Line(0, 0, 20, 0);
        const bool line = c.lineLength > 0;
        b = line ? Line(0, 0, 0, c.lineLength) : Arc(-5, 0, 5, 0, c.arcEnd);
        const tgDrawBase before = form.Entities[b];
        const tgPoint farEnd =
            line ? tgPoint{0, c.lineLength} : tgPoint{5 * std::cos(c.arcEnd) - 5, 5 * std::sin(c.arcEnd)};
        PickPair(c.code, a, {15, 0}, b, line ? tgPoint{0, c.lineLength / 2} : tgPoint{-0.1, 0.9});
        Value(3);
        Click(c.click.X, c.click.Y);
        const int added = form.EntityCount - 1;
        ASSERT_NE(added, b);
        EXPECT_EQ(form.Entities[b].Deleted != 0, c.usedUp);
        if (!c.usedUp) ExpectLine(LineAt(b), 0, 3, 0, c.lineLength);
        // The new line or arc meets what is left of the second element, or where it ended.
        const auto [p1, p2] = Ends(added);
        EXPECT_NEAR(
            std::min(Distance(p1.X, p1.Y, farEnd.X, farEnd.Y), Distance(p2.X, p2.Y, farEnd.X, farEnd.Y)), 0,
            c.usedUp ? 1e-9 : 0.0011);
        EXPECT_EQ(UndoRecords().back().Index, b);
        form.Undo();
        EXPECT_FALSE(form.Entities[b].Deleted);
        EXPECT_EQ(std::memcmp(form.Entities[b].Geom, before.Geom, sizeof before.Geom), 0);
        ExpectLine(LineAt(a), 0, 0, 20, 0);
        form.Undo();
        EXPECT_TRUE(form.Entities[added].Deleted);
    }
}

// A slot 6 wide rounded with radius 3 at its four corners: each end is used up by the second fillet
// there, whichever way its line runs, and the two arcs meet in its middle.
TEST_F(CornerCommandsTest, FilletsAtTheFourCornersOfASlotUseUpItsEnds) {
    const int bottom = Line(30, 22, 50, 22), top = Line(50, 28, 30, 28);
    const int left = Line(30, 28, 30, 22), right = Line(50, 22, 50, 28);
    const auto fillet = [this](int first, tgPoint at1, int second, tgPoint at2, tgPoint click) {
        PickPair(7060, first, at1, second, at2);
        Value(3);
        Click(click.X, click.Y);
        return form.EntityCount - 1;
    };
    const int a1 = fillet(bottom, {40, 22}, left, {30, 24}, {31, 23});
    const int a2 = fillet(top, {40, 28}, left, {30, 27}, {31, 27});
    const int a3 = fillet(bottom, {40, 22}, right, {50, 24}, {49, 23});
    const int a4 = fillet(top, {40, 28}, right, {50, 27}, {49, 27});
    EXPECT_TRUE(form.Entities[left].Deleted);
    EXPECT_TRUE(form.Entities[right].Deleted);
    ExpectLine(LineAt(bottom), 33, 22, 47, 22);
    ExpectLine(LineAt(top), 47, 28, 33, 28);
    ExpectArc(a1, 33, 25, 3, pi, 3 * pi / 2);
    ExpectArc(a2, 33, 25, 3, pi / 2, pi);
    ExpectArc(a3, 47, 25, 3, -pi / 2, 0);
    ExpectArc(a4, 47, 25, 3, 0, pi / 2);
    // One undo brings back the stub of the right end that the last fillet used up.
    form.Undo();
    EXPECT_FALSE(form.Entities[right].Deleted);
    ExpectLine(LineAt(right), 50, 25, 50, 28);
}

// Whether a chamfer or fillet uses up the element it meets is decided by how far the element runs past
// the point where it meets it, measured along the element, along an arc of any radius as along a line:
// no further than GeomTolerance, or stopping short of that point in the corner cut off, and it is
// deleted; a hair further and it keeps that hair, ending where it ended.
TEST_F(CornerCommandsTest, AnElementIsUsedUpByTheLengthItRunsPastTheCut) {
    // The first element is the line (0, 0)-(20, 0); the second leaves the corner (0, 0) up the y axis: a
    // line, or an arc of the circle of radius R about (-R, 0) from angle 0 counter-clockwise. It ends
    // `length` past the point where the chamfer or fillet of size 3 meets it (short of it when negative).
    struct Past {
        double length;
        bool usedUp;
    };
    const Past pasts[] = {{-1, true},       {-0.00006, true}, {-0.00004, true}, {0.00004, true},
                          {0.00006, false}, {0.03, false},    {0.5, false}};
    for (const int code : {7050, 7060})
        for (const double radius : {0.0, 10.0, 1000.0, 20000.0})
            for (const Past& past : pasts) {
                const bool line = radius == 0;
                std::ostringstream trace;
                trace << (code == 7050 ? "a chamfer meeting " : "a fillet meeting ");
                if (line)
                    trace << "a line";
                else
                    trace << "an arc of radius " << radius;
                trace << " that ends " << past.length << " past it";
                SCOPED_TRACE(trace.str());
                // The fillet's centre lies 3 above the x axis, where its circle touches the second element
                // (from outside the arc's circle); it meets the element at `reach` from the corner, a length
                // along the line or an angle on the arc, and the chamfer 3 from the corner.
                const double filletX =
                    line ? 3 : 6 * radius / (std::sqrt(radius * radius + 6 * radius) + radius);
                const double reach = line           ? 3
                                     : code == 7060 ? std::atan2(3, filletX + radius)
                                                    : 2 * std::asin(1.5 / radius);
                const double end = reach + (line ? past.length : past.length / radius);
                const auto at = [&](double along) {
                    return line ? tgPoint{0, along}
                                : tgPoint{-2 * radius * std::pow(std::sin(along / 2), 2),
                                          radius * std::sin(along)};
                };
                ClearDrawing();
                a = Line(0, 0, 20, 0);
                b = line ? Line(0, 0, 0, end) : Arc(-radius, 0, radius, 0, end);
                const tgDrawBase beforeA = form.Entities[a], beforeB = form.Entities[b];
                PickPair(code, a, {15, 0}, b, at(end / 2));
                Value(3);
                Click(code == 7060 ? filletX : 1.5, code == 7060 ? 6 : 2);
                const int added = form.EntityCount - 1;
                ASSERT_GT(added, b);
                EXPECT_EQ(form.Entities[b].Deleted != 0, past.usedUp);
                if (!past.usedUp) {
                    const auto [from, to] = Ends(b);
                    const tgPoint cut = at(reach), far = at(end);
                    EXPECT_NEAR(Distance(from.X, from.Y, cut.X, cut.Y), 0, 1e-8);
                    EXPECT_NEAR(Distance(to.X, to.Y, far.X, far.Y), 0, 1e-8);
                }
                ExpectUndoneInTwoSteps(beforeA, beforeB, added);
            }
}

// Lines lying wholly in the corner that a chamfer or fillet cuts off, between the corner and the point
// where the new line or arc meets them, are used up however short of that point they stop, both lines of
// a corner too; lines beyond that point, or on the far side of the corner, are lengthened to it.
TEST_F(CornerCommandsTest, LinesInsideTheCutCornerAreUsedUpAndLinesBeyondItLengthen) {
    struct Case {
        const char* name;
        int code;
        double size;
        LineGeom first, second;
        tgPoint click;
        // The line each becomes; one that is used up becomes none: {}.
        LineGeom firstAfter, secondAfter;
    };
    const Case cases[] = {
        {"a fillet 3 of two lines 2 long", 7060, 3, {0, 0, 2, 0}, {0, 0, 0, 2}, {3, 6}, {}, {}},
        {"a chamfer 3 of two lines 2 long", 7050, 3, {0, 0, 2, 0}, {0, 0, 0, 2}, {1.5, 2}, {}, {}},
        {"a fillet 3 of a line reaching neither the corner nor the arc",
         7060,
         3,
         {0, 0, 20, 0},
         {0, 1, 0, 2},
         {3, 6},
         {3, 0, 20, 0},
         {}},
        {"a chamfer 3 of a line 2.9999 long running into the corner",
         7050,
         3,
         {20, 0, 0, 0},
         {0, 2.9999, 0, 0},
         {1.5, 2},
         {20, 0, 3, 0},
         {}},
        {"a fillet 3 of lines stopping short of the arc",
         7060,
         3,
         {4, 0, 20, 0},
         {0, 20, 0, 4},
         {3, 6},
         {3, 0, 20, 0},
         {0, 20, 0, 3}},
        {"a chamfer 5 across the corner from both lines",
         7050,
         5,
         {8, 0, 20, 0},
         {0, 8, 0, 20},
         {-2.5, 3},
         {-5, 0, 20, 0},
         {0, 5, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        a = Line(c.first.X1, c.first.Y1, c.first.X2, c.first.Y2);
        b = Line(c.second.X1, c.second.Y1, c.second.X2, c.second.Y2);
        const tgDrawBase beforeA = form.Entities[a], beforeB = form.Entities[b];
        PickPair(c.code, a, {(c.first.X1 + c.first.X2) / 2, 0}, b, {0, (c.second.Y1 + c.second.Y2) / 2});
        Value(c.size);
        Click(c.click.X, c.click.Y);
        const int added = form.EntityCount - 1;
        ASSERT_GT(added, b);
        for (auto [index, after] : {std::pair{a, c.firstAfter}, std::pair{b, c.secondAfter}}) {
            const bool usedUp = after.X1 == after.X2 && after.Y1 == after.Y2;
            EXPECT_EQ(form.Entities[index].Deleted != 0, usedUp) << (index == a ? "first" : "second");
            if (!usedUp) ExpectLine(LineAt(index), after.X1, after.Y1, after.X2, after.Y2);
        }
        ExpectUndoneInTwoSteps(beforeA, beforeB, added);
    }
}

// A chamfer of a line and an arc clicked on the corner's side keeps the parts towards the corner: an arc
// lying wholly beyond the chamfer, away from the corner, is then lengthened to it, not used up.
TEST_F(CornerCommandsTest, AChamferKeepingTheCornerSideLengthensAnArcBeyondIt) {
    // The arc of the circle about (-5, 0) of radius 5 from angle 1 to 2; the line (0, 0)-(20, 0) crosses
    // that circle at the corner (0, 0). The chamfer 3 from the corner meets the circle at angle `reach`.
    const double reach = 2 * std::asin(0.3);
    a = Line(0, 0, 20, 0);
    b = Arc(-5, 0, 5, 1, 2);
    PickPair(7050, a, {15, 0}, b, {5 * std::cos(1.1) - 5, 5 * std::sin(1.1)});
    Value(3);
    Click(1, 1);
    EXPECT_FALSE(form.Entities[b].Deleted);
    ExpectArc(b, -5, 0, 5, reach, 2);
    ExpectLine(LineAt(a), 0, 0, 3, 0);
}

TEST_F(CornerCommandsTest, FittingALine) {
    struct Case {
        const char* name;
        tgPoint x, r;
        LineGeom expected;
    };
    // The line runs from (0, 0) to (10, 0).
    const Case cases[] = {
        {"a cut keeps the part nearer to r", {4, 0}, {1, 5}, {0, 0, 4, 0}},
        {"a tie keeps the end part", {5, 0}, {5, 3}, {5, 0, 10, 0}},
        {"beyond the end the end moves", {14, 0}, {0, 0}, {0, 0, 14, 0}},
        {"before the start the start moves", {-3, 0}, {20, 0}, {-3, 0, 10, 0}},
        {"a line that would shrink below the tolerance is left alone", {0.00002, 0}, {0, 0}, {0, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int line = Line(0, 0, 10, 0);
        FitLineToPoint(form, form.Entities[line], c.x, c.r, line);
        ExpectLine(LineAt(line), c.expected.X1, c.expected.Y1, c.expected.X2, c.expected.Y2);
    }
}

TEST_F(CornerCommandsTest, FittingAnArc) {
    struct Case {
        const char* name;
        bool circle;
        double start, end;
        tgPoint x, q, r;
        double newStart, newEnd;
    };
    const Case cases[] = {
        {"a circle keeps the part from 0 nearer to r", true, 0, 2 * pi, {0, 10}, {}, {10, 3}, 0, pi / 2},
        {"a circle keeps the part to 2 pi", true, 0, 2 * pi, {0, 10}, {}, {-10, 0}, pi / 2, 2 * pi},
        {"the end nearer to q moves forward", false, 0, pi / 2, {-10, 0}, {0, 10}, {}, 0, pi},
        {"the start nearer to q moves back", false, 0, pi / 2, {0, -10}, {10, 0}, {}, -pi / 2, pi / 2},
        {"an end moved past the start takes a turn off the start",
         false,
         pi / 2,
         pi,
         {10, 0.0},
         {-10, 0},
         {},
         pi / 2 - 2 * pi,
         0},
        {"an arc shrinking to nothing keeps 0.01 degree",
         false,
         pi / 2,
         pi,
         {0, 10},
         {},
         {-10, 0},
         pi / 2,
         pi / 2 + 0.01 * pi / 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int e = c.circle ? Circle(0, 0, 10) : Arc(0, 0, 10, c.start, c.end);
        FitArcToPoint(form, form.Entities[e], c.x, c.q, c.r, e);
        ExpectArc(e, 0, 0, 10, c.newStart, c.newEnd);
    }
}

} // namespace
