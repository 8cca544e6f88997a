#include "PickFixture.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;
constexpr double Deg = pi / 180;

using PickDistanceTest = PickTest;

// A circle-shaped ellipse of radius 10 about the origin, measured from its centre: each chord of angle a
// lies 10 cos(a / 2) away, so the widest chord tells how the range was cut.
TEST_F(PickDistanceTest, EllipsesAreMeasuredOnFiveDegreeChordsEndingExactlyAtTheEndParameter) {
    struct Case {
        double t0, t1, px, py, distance;
    } cases[] = {
        {0, 12 * Deg, 0, 0, 10 * std::cos(2.5 * Deg)},                       // 0-5, 5-10, 10-12
        {0, 7 * Deg, 0, 0, 10 * std::cos(2.5 * Deg)},                        // 0-5, 5-7
        {0, 4 * Deg, 0, 0, 10 * std::cos(2 * Deg)},                          // one chord
        {0, 12 * Deg, 20 * std::cos(12 * Deg), 20 * std::sin(12 * Deg), 10}, // the last chord ends at 12
        {30 * Deg, 10 * Deg, 0, 0, 10 * std::cos(10 * Deg)},                 // one chord, start to end
    };
    for (const Case& c : cases)
        EXPECT_NEAR(view.DistToEllipse(0, 0, 0, 20, 20, c.t0, c.t1, c.px, c.py), c.distance, 1e-9)
            << c.t0 / Deg << ".." << c.t1 / Deg;
}

TEST_F(PickDistanceTest, EllipseAxesAreFullLengthsTurnedByTheRotation) {
    // Axes 20 and 10 turned a quarter turn: the first axis's end lies at (0, 10).
    EXPECT_NEAR(view.DistToEllipse(0, 0, pi / 2, 20, 10, 0, 2 * pi, 0, 10), 0, 1e-9);
    EXPECT_NEAR(view.DistToEllipse(0, 0, pi / 2, 20, 10, 0, 2 * pi, 5, 0), 0, 1e-9);
}

TEST_F(PickDistanceTest, EllipseWithAParameterThatIsNoNumberHasNothingToMeasure) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(view.DistToEllipse(0, 0, 0, 20, 20, 0, nan, 0, 0), NoPickDistance);
    EXPECT_EQ(view.DistToEllipse(0, 0, 0, 20, 20, -INFINITY, 1, 0, 0), NoPickDistance);
    // A range of many turns is the same ellipse: measured once round.
    EXPECT_NEAR(view.DistToEllipse(0, 0, 0, 20, 20, 0, 1e300, 10, 0), 0, 1e-9);
    // A start so far from 0 that a chord's step no longer changes it: measured as its own direction.
    const double big = std::ldexp(1.0, 54), start = std::fmod(big, 2 * pi);
    EXPECT_EQ(view.DistToEllipse(0, 0, 0, 20, 20, big, big + 4, 3, 4),
              view.DistToEllipse(0, 0, 0, 20, 20, start, start + 4, 3, 4));
}

TEST_F(PickDistanceTest, ClosedCurveHasASpanBackToItsFirstPoint) {
    const tgPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    const int open = view.AddCurve(1, 0, 1, points, false, false);
    const int closed = view.AddCurve(1, 0, 1, points, true, false);
    auto dist = [&](int index, double px, double py) {
        const auto g = view.Entities[index].Geometry<CurveGeom>();
        return view.DistToCurve(g.Block, g.Count, g.Closed != 0, px, py);
    };
    // Through the points themselves either way.
    EXPECT_NEAR(dist(open, 10, 10), 0, 1e-9);
    EXPECT_NEAR(dist(closed, 10, 10), 0, 1e-9);
    // Only the closed curve runs back from (10, 10) to (0, 0).
    EXPECT_LT(dist(closed, 4, 6), 1.5);
    EXPECT_GT(dist(open, 4, 6), 3);
}

TEST_F(PickDistanceTest, CurveWithoutASpanHasNothingToMeasure) {
    const tgPoint points[] = {{3, 4}};
    const int single = view.AddCurve(1, 0, 1, points, false, false);
    const auto g = view.Entities[single].Geometry<CurveGeom>();
    EXPECT_EQ(view.DistToCurve(g.Block, 1, false, 3, 4), NoPickDistance);
    EXPECT_EQ(view.DistToCurve(g.Block + 1, 5, false, 3, 4), NoPickDistance); // no such block
}

TEST_F(PickDistanceTest, HatchIsFoundByAnyOfItsSegmentsWhateverItsStoredCount) {
    const int hatch = view.AddHatch(1, 0, 1, {{0, 0, 10, 0}, {0, 5, 10, 5}, {0, 10, 10, 10}}, false);
    tgDrawBase& e = view.Entities[hatch];
    auto g = e.Geometry<HatchGeom>();
    g.Count = 1;
    e.SetGeometry(g);
    EXPECT_NEAR(view.DistToHatch(g.List, 5, 11), 1, 1e-9);
    EXPECT_EQ(view.DistToHatch(-1, 5, 11), NoPickDistance);
}

TEST_F(PickDistanceTest, TextBoxIsHalfItsHeightWidePerByteAtThePageDimensionScale) {
    view.Pages[0].DimScale = 2;
    // Two bytes 3.5 high: a box 7 x 7; its centre is 3.5 from every edge.
    EXPECT_NEAR(view.DistToTextBox(0, 0, 0, 3.5, "AB", 3.5, 3.5), 3.5, 1e-9);
    EXPECT_NEAR(view.DistToTextBox(0, 0, 0, 3.5, "AB", 7, 1), 0, 1e-9);
    // Turned a quarter turn, the box stands left of its anchor.
    EXPECT_NEAR(view.DistToTextBox(0, 0, pi / 2, 3.5, "AB", -7, 3.5), 0, 1e-9);
    EXPECT_EQ(view.DistToTextBox(0, 0, 0, 3.5, "", 0, 0), NoPickDistance);
}

TEST_F(PickDistanceTest, DrawBufferItemsAreMeasuredByTheirOutlines) {
    EXPECT_EQ(view.DistToDrawBuf(0, 0), NoPickDistance);
    // A filled head by its edges, not its inside; a dot by its rim.
    view.AddDrawBuf(dbFilledTriangle, {0, 0, 10, 0, 0, 10});
    EXPECT_NEAR(view.DistToDrawBuf(2, 2), 2, 1e-9);
    view.DrawBufCount = 0;
    view.AddDrawBuf(dbFilledDot, {20, 0, 1});
    EXPECT_NEAR(view.DistToDrawBuf(20, 0), 1, 1e-9);
    view.AddDrawBuf(dbText, {0, 0, 0, 2}, "AB"); // a 2 x 2 box
    view.AddDrawBuf(dbArc, {0, 0, 10, 0, pi / 2});
    EXPECT_NEAR(view.DistToDrawBuf(1, 2.5), 0.5, 1e-9);
    EXPECT_NEAR(view.DistToDrawBuf(0, 10.25), 0.25, 1e-9);
}

TEST_F(PickDistanceTest, SnapOnAnnotationGivesThePointOnTheNearestDrawnLineOrCircle) {
    // A radius dimension draws along the x axis: the foot lies on the infinite line, beyond the
    // drawn segment.
    const int radius =
        view.AddRadiusDim(1, 1, {20, 0}, {0, 0}, 10, 0, acClosed, false, false, "R10", "", "", false);
    double x = 0, y = 0;
    ASSERT_TRUE(view.SnapOnAnnotation(radius, 40, 1, x, y));
    EXPECT_NEAR(x, 40, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    // A balloon near its circle: the nearest point of the circle.
    const int balloon = view.AddBalloon(1, 1, {0, 0}, {20, 20}, 5, "1", acClosed, false, false);
    ASSERT_TRUE(view.SnapOnAnnotation(balloon, 0, 6, x, y));
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    // A plain note has no lines.
    const int note = view.AddNote(1, 0, 0, 0, 3, "NOTE", "", false, false);
    EXPECT_FALSE(view.SnapOnAnnotation(note, 0, 0, x, y));
    EXPECT_FALSE(view.SnapOnAnnotation(Line(0, 0, 1, 1), 0, 0, x, y));
}

} // namespace
