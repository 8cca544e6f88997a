#include "create/ThreeTangentCircle.h"
#include "create/CommandFixture.h"

#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using namespace test_support;

// The excircles opposite the corners a, b and c of a triangle and its incircle, from their barycentric
// forms: the centre weighs the corners by the lengths of the opposite sides, the faced corner's weight
// negated; the radius is twice the area over the sum of the weights.
std::array<TouchingCircle, 4> BarycentricCircles(tgPoint a, tgPoint b, tgPoint c) {
    const double la = Distance(b.X, b.Y, c.X, c.Y), lb = Distance(a.X, a.Y, c.X, c.Y),
                 lc = Distance(a.X, a.Y, b.X, b.Y);
    const double area2 = std::fabs((b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X));
    std::array<TouchingCircle, 4> circles;
    const double signs[4][3] = {{-1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const double wa = signs[i][0] * la, wb = signs[i][1] * lb, wc = signs[i][2] * lc, w = wa + wb + wc;
        circles[i] = {{(wa * a.X + wb * b.X + wc * c.X) / w, (wa * a.Y + wb * b.Y + wc * c.Y) / w},
                      area2 / w};
    }
    return circles;
}

// The corners of a random triangle with coordinates within +-size whose sides cross at clear angles:
// twice its area at least size^2 / 2.
struct Triangle {
    tgPoint A, B, C;
};
Triangle RandomTriangle(std::mt19937& random, double size) {
    std::uniform_real_distribution<double> coord(-size, size);
    for (;;) {
        const tgPoint a{coord(random), coord(random)}, b{coord(random), coord(random)},
            c{coord(random), coord(random)};
        if (std::fabs((b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X)) >= size * size / 2)
            return {a, b, c};
    }
}

void ExpectCircle(const TouchingCircle& found, const TouchingCircle& expected, double tol) {
    EXPECT_NEAR(found.C.X, expected.C.X, tol);
    EXPECT_NEAR(found.C.Y, expected.C.Y, tol);
    EXPECT_NEAR(found.R, expected.R, tol);
}

bool Near(const TouchingCircle& a, const TouchingCircle& b, double tol) {
    return std::fabs(a.C.X - b.C.X) < tol && std::fabs(a.C.Y - b.C.Y) < tol && std::fabs(a.R - b.R) < tol;
}

// Whether some circle of the list is the expected one within tol.
bool Holds(const TouchingCircles& list, const TouchingCircle& expected, double tol) {
    for (int i = 0; i < list.Count(); ++i)
        if (Near(list[i], expected, tol)) return true;
    return false;
}

TEST(ThreeLineCircles, ATriangleGivesItsExcirclesAndTheIncircleLast) {
    TouchingCircles circles;
    ASSERT_EQ(ThreeLineCircles({LineGeom{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}}, circles), 0);
    ASSERT_EQ(circles.Count(), 4);
    // The excircles opposite the corners L3 x L1, L1 x L2 and L2 x L3 in turn, then the incircle.
    const TouchingCircle expected[] = {{{6, 6}, 6}, {{-2, 2}, 2}, {{3, -3}, 3}, {{1, 1}, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectCircle(circles[i], expected[i], 1e-12);
    }
}

TEST(ThreeLineCircles, RandomTrianglesAgreeWithTheBarycentricForms) {
    std::mt19937 random(3020);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        const auto [a, b, c] = RandomTriangle(random, 100);
        TouchingCircles circles;
        // The lines run the other way round and from points beyond the corners: only the infinite lines
        // count.
        const LineGeom ab{2 * b.X - a.X, 2 * b.Y - a.Y, a.X, a.Y},
            bc{b.X, b.Y, (b.X + c.X) / 2, (b.Y + c.Y) / 2}, ca{c.X, c.Y, a.X, a.Y};
        ASSERT_EQ(ThreeLineCircles({ab, bc, ca}, circles), 0);
        ASSERT_EQ(circles.Count(), 4);
        // The corners L3 x L1, L1 x L2 and L2 x L3 are a, b and c.
        const std::array<TouchingCircle, 4> expected = BarycentricCircles(a, b, c);
        for (int i = 0; i < 4; ++i) ExpectCircle(circles[i], expected[i], 1e-6);
    }
}

TEST(ThreeLineCircles, ParallelsGiveTheCirclesBetweenThemOrSayWhyThereAreNone) {
    const LineGeom low{-50, 0, 50, 0}, high{50, 10, -50, 10}, cross{0, -50, 0, 50};
    // Whichever two are parallel: half the gap, right of the third line first.
    for (const std::array<LineGeom, 3>& lines :
         {std::array{low, high, cross}, std::array{cross, low, high}, std::array{high, cross, low}}) {
        TouchingCircles circles;
        ASSERT_EQ(ThreeLineCircles(lines, circles), 0);
        ASSERT_EQ(circles.Count(), 2);
        ExpectCircle(circles[0], {{5, 5}, 5}, 1e-12);
        ExpectCircle(circles[1], {{-5, 5}, 5}, 1e-12);
    }
    struct Case {
        const char* what;
        std::array<LineGeom, 3> lines;
        int message;
    } cases[] = {
        {"three parallels", {low, high, LineGeom{0, 30, 1, 30}}, 0x3024},
        {"two on one line", {low, cross, LineGeom{60, 0, 70, 0}}, 0x3025},
        {"three through one point", {low, cross, LineGeom{-5, -5, 5, 5}}, 0x3026},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchingCircles circles;
        EXPECT_EQ(ThreeLineCircles(c.lines, circles), c.message);
        EXPECT_EQ(circles.Count(), 0);
    }
}

// Whether a circle touches the circle (c, rc) from outside, from inside or around it, within tol.
bool Touches(const TouchingCircle& t, tgPoint c, double rc, double tol) {
    const double d = Distance(t.C.X, t.C.Y, c.X, c.Y);
    return std::fabs(d - (t.R + rc)) < tol || std::fabs(d - std::fabs(t.R - rc)) < tol;
}

TEST(TangentCircleSearch, ThreeCirclesGiveAllEightTouchingCirclesButNeverThemselves) {
    const std::array<TouchingCircle, 3> given = {{{{0, 0}, 2}, {{10, 0}, 3}, {{4, 8}, 1.5}}};
    TouchingCircles circles;
    SearchTangentCircles({CircleCurve(given[0].C, given[0].R), CircleCurve(given[1].C, given[1].R),
                          CircleCurve(given[2].C, given[2].R)},
                         circles);
    ASSERT_EQ(circles.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        for (const TouchingCircle& g : given) {
            EXPECT_TRUE(Touches(circles[i], g.C, g.R, 1e-5));
            EXPECT_FALSE(Holds(circles, g, 0.005));
        }
        for (int j = 0; j < i; ++j) EXPECT_FALSE(Near(circles[i], circles[j], 0.005));
    }
}

TEST(TangentCircleSearch, ContactsJustBelowAngleZeroAreFound) {
    // The circle about (3, 0) of radius 2 through (5, 0) and (3, 2) touches the unit circle at angle 0;
    // turned a little clockwise, its contact lies just below it.
    const double a = -0.002, ca = std::cos(a), sa = std::sin(a);
    TouchingCircles circles;
    SearchTangentCircles({CircleCurve({0, 0}, 1), PointCurve({5 * ca, 5 * sa}),
                          PointCurve({3 * ca - 2 * sa, 3 * sa + 2 * ca})},
                         circles);
    EXPECT_TRUE(Holds(circles, {{3 * ca, 3 * sa}, 2}, 1e-5));
}

TEST(TangentCircleSearch, TheSidesOfATriangleAsSegmentsGiveTheClosedFormCircles) {
    std::mt19937 random(24);
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const auto [a, b, c] = RandomTriangle(random, 30);
        // Long enough for every contact to lie on them.
        auto side = [](tgPoint p, tgPoint q) {
            return SegmentCurve({p.X - 20 * (q.X - p.X), p.Y - 20 * (q.Y - p.Y), q.X + 20 * (q.X - p.X),
                                 q.Y + 20 * (q.Y - p.Y)});
        };
        TouchingCircles circles;
        SearchTangentCircles({side(a, b), side(b, c), side(c, a)}, circles);
        EXPECT_EQ(circles.Count(), 4);
        for (const TouchingCircle& expected : BarycentricCircles(a, b, c))
            EXPECT_TRUE(Holds(circles, expected, 1e-5))
                << expected.C.X << ", " << expected.C.Y << " r " << expected.R;
    }
}

using ThreeTangentCircle = CommandFixture;

TEST_F(ThreeTangentCircle, ATriangleOffersFourCirclesAndTheClickChooses) {
    const int l1 = Line(0, 0, 40, 0), l2 = Line(40, 0, 0, 30), l3 = Line(0, 30, 0, 0);
    Start(3020);
    EXPECT_EQ(LastPrompt(), 0x3021);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, 0);
    Pick(l1, 20, 0);
    EXPECT_EQ(LastPrompt(), 0x3022);
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(l2, 20, 15);
    EXPECT_EQ(LastPrompt(), 0x3023);
    Pick(l3, 0, 15);
    EXPECT_EQ(LastPrompt(), 0x3029);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifFree);
    ASSERT_EQ(MarkCount(), 4);
    const tgXorMark& in = form.XorMarks[3];
    EXPECT_EQ(in.Kind, 2);
    EXPECT_NEAR(in.P[0], 10, 1e-9);
    EXPECT_NEAR(in.P[1], 10, 1e-9);
    EXPECT_NEAR(in.P[2], 10, 1e-9);
    Pick(l1, 10, 10);
    EXPECT_EQ(Beeps(), 2);
    Click(10, 19); // near the incircle's top
    ASSERT_EQ(form.EntityCount, 4);
    const auto made = form.Entities[3].Geometry<ArcGeom>();
    EXPECT_EQ(form.Entities[3].Kind, ekCircle);
    EXPECT_NEAR(made.CX, 10, 1e-9);
    EXPECT_NEAR(made.CY, 10, 1e-9);
    EXPECT_NEAR(made.R, 10, 1e-9);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 3}}));
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(ThreeTangentCircle, PointsCirclesAndLinesAreSearchedAndEvenOneCandidateIsOffered) {
    const int point = Point(0, 0), circle = Circle(10, 0, 3);
    Start(3020);
    Pick(point, 0, 0);
    Snap(4, 8);
    Pick(circle, 13, 0);
    EXPECT_TRUE(Errors().empty());
    ASSERT_GE(MarkCount(), 1);
    for (int i = 0; i < MarkCount(); ++i) {
        const tgXorMark& m = form.XorMarks[i];
        const TouchingCircle t{{m.P[0], m.P[1]}, m.P[2]};
        EXPECT_NEAR(Distance(t.C.X, t.C.Y, 0, 0), t.R, 1e-5);
        EXPECT_NEAR(Distance(t.C.X, t.C.Y, 4, 8), t.R, 1e-5);
        EXPECT_TRUE(Touches(t, {10, 0}, 3, 1e-5));
    }
    EXPECT_EQ(Step(), 4);

    // Three points: the one circle through them, still to be clicked.
    Escape();
    Snap(0, 0);
    Snap(6, 0);
    Snap(0, 8);
    ASSERT_EQ(MarkCount(), 1);
    EXPECT_EQ(Step(), 4);
    Click(100, 100);
    const auto made = form.Entities[form.EntityCount - 1].Geometry<ArcGeom>();
    EXPECT_NEAR(made.CX, 3, 1e-5);
    EXPECT_NEAR(made.CY, 4, 1e-5);
    EXPECT_NEAR(made.R, 5, 1e-5);
}

TEST_F(ThreeTangentCircle, WithoutASolutionTheMessageSaysWhy) {
    const int low = Line(-50, 0, 50, 0), high = Line(-50, 10, 50, 10), top = Line(-50, 20, 50, 20);
    const int ellipse = Ellipse(0, 0, 10, 4);
    const int cross = Line(0, -50, 0, 50), diagonal = Line(-30, -30, 30, 30);
    struct Case {
        const char* what;
        std::array<int, 3> elements; // -1: snapped points along the x axis
        int message;
    } cases[] = {
        {"three parallel lines", {low, high, top}, 0x3024},
        {"two lines on one", {low, low, cross}, 0x3025},
        {"three lines through one point", {low, cross, diagonal}, 0x3026},
        {"an ellipse", {ellipse, low, cross}, 0x3028},
        {"three points on one line", {-1, -1, -1}, 0x3028},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        const int before = form.EntityCount;
        Start(3020);
        double x = 0;
        for (int element : c.elements) {
            if (element < 0)
                Snap(x += 10, 0);
            else
                Pick(element, 0, 0);
        }
        EXPECT_EQ(Errors(), std::vector<QString>{Text(c.message)});
        EXPECT_EQ(MarkCount(), 0);
        EXPECT_EQ(form.EntityCount, before);
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(LastPrompt(), 0x3021);
    }
}

} // namespace
