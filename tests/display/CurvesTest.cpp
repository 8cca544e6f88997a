/*
 * Checks the Bezier helpers on their own, then the curves, ellipses and hatches that the view
 * draws. The helper tests work on bare control points; the drawing tests read the calls logged by
 * a recording canvas, or the pixels of an image. A recording test sets the pen, calls Take() to
 * throw away what that logged, draws, and calls Take() again for the calls under test. World y
 * points up and canvas y down, so with the origin at pixel (100, 100) the world point (50, -25) is
 * expected at (150, 125).
 */
#include "CanvasFixture.h"

#include "display/BezierCurve.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// The points of the recorded line calls, in order.
std::vector<QPoint> LinePoints(const Calls& calls) {
    std::vector<QPoint> points;
    for (const std::string& call : calls) {
        int x, y;
        // sscanf gives 2 only when the word and both numbers match, so MoveTo and Rectangle calls
        // drop out. The result holds one end point per chord and lacks the point where the line
        // starts.
        if (std::sscanf(call.c_str(), "LineTo %d %d", &x, &y) == 2) points.emplace_back(x, y);
    }
    return points;
}

TEST(BezierCurve, BezierPointRunsFromStartToEndInBernsteinForm) {
    const BezierSpan span{tgPoint{0, 0}, tgPoint{1, 2}, tgPoint{3, 2}, tgPoint{4, 0}};
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8, so X is 3/8 + 9/8 + 4/8 = 2.
    const tgPoint start = BezierPoint(span, 0), end = BezierPoint(span, 1), middle = BezierPoint(span, 0.5);
    EXPECT_EQ(start.X, 0);
    EXPECT_EQ(end.X, 4);
    EXPECT_EQ(end.Y, 0);
    EXPECT_DOUBLE_EQ(middle.X, 2);
    EXPECT_DOUBLE_EQ(middle.Y, 1.5); // 3/8 (2 + 2)
    const tgPoint quarter = BezierPoint(span, 0.25);
    // The weights at t = 0.25 are 3t(1-t)^2 for the first handle, 3t^2(1-t) for the second and t^3
    // for the end; the start adds nothing as its X is 0. The sum is 0.90625.
    EXPECT_DOUBLE_EQ(quarter.X, 3 * 0.25 * 0.5625 * 1 + 3 * 0.0625 * 0.75 * 3 + 0.015625 * 4);
}

TEST(BezierCurve, HandlesFollowTheNeighboursChordAtThreeTenthsOfTheSpan) {
    // Span (0,0)-(10,0); neighbours (-5,-5) and (20,10).
    const BezierSpan span = CurveSpanControls({-5, -5}, {0, 0}, {10, 0}, {20, 10});
    EXPECT_EQ(span[0].X, 0);
    EXPECT_EQ(span[3].X, 10);
    // Along (10,0) - (-5,-5), 3 long; along (0,0) - (20,10), 3 long.
    EXPECT_NEAR(span[1].X, 15 * 3 / std::hypot(15, 5), 1e-12);
    // The chord (15, 5) is about 15.81 long; scaled to 3 it puts the first handle near (2.85,
    // 0.95).
    EXPECT_NEAR(span[1].Y, 5 * 3 / std::hypot(15, 5), 1e-12);
    EXPECT_NEAR(span[2].X, 10 - 20 * 3 / std::hypot(20, 10), 1e-12);
    EXPECT_NEAR(span[2].Y, -10 * 3 / std::hypot(20, 10), 1e-12);
}

TEST(BezierCurve, CollinearEvenlySpacedPointsGiveAStraightLine) {
    // The first point stands in for its own missing neighbour, so the chord there is simply the
    // one to the next point.
    const BezierSpan span = CurveSpanControls({0, 0}, {0, 0}, {5, 5}, {10, 10}); // an open end
    // The step 0.125 is exact in binary, so t reaches 1 without rounding and the end point is
    // tested too.
    for (double t = 0; t <= 1; t += 0.125) {
        const tgPoint p = BezierPoint(span, t);
        EXPECT_NEAR(p.X, p.Y, 1e-12) << t;
    }
}

TEST(BezierCurve, CoincidingNeighboursMakeTheThroughPointItsOwnControl) {
    // A closed curve of two points: each span's neighbours are the span's own other end.
    const BezierSpan span = CurveSpanControls({10, 0}, {0, 0}, {10, 0}, {0, 0});
    EXPECT_EQ(span[1].X, 0);
    EXPECT_EQ(span[1].Y, 0);
    EXPECT_EQ(span[2].X, 10);
    EXPECT_EQ(span[2].Y, 0);
    // A span of no length has no handles either.
    const BezierSpan none = CurveSpanControls({1, 1}, {3, 3}, {3, 3}, {5, 5});
    for (const tgPoint& p : none) {
        EXPECT_EQ(p.X, 3);
        EXPECT_EQ(p.Y, 3);
    }
}

class CurveTest : public RecordingViewTest {
protected:
    // Stores the points as a new block of the view and returns its index for DrawCurve. The rest
    // of the block stays zero, so the caller must pass the number of points itself, and the list
    // must fit into a tgP100.
    int Block(std::initializer_list<tgPoint> points) {
        tgP100 block{};
        int i = 0;
        for (const tgPoint& p : points) block[i++] = p;
        view.Curves.push_back(block);
        return static_cast<int>(view.Curves.size()) - 1;
    }
};

TEST_F(CurveTest, AnOpenCurveThroughCollinearPointsIsStraight) {
    const int block = Block({{0, 0}, {50, -25}, {100, -50}});
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_TRUE(view.DrawCurve(block, 3, false));
    const Calls calls = Take();
    EXPECT_EQ(Count(calls, "Rectangle"), 3);
    // Each through point gets a small marker square, drawn before the curve. For the pixel (100,
    // 100) its corners are one pixel before and two after.
    EXPECT_EQ(calls[0], "Rectangle 99 99 102 102");
    const std::vector<QPoint> points = LinePoints(calls);
    ASSERT_EQ(points.size(), 40u); // two spans of 20 steps
    // A rounded pixel may lie up to half a pixel off the line of slope 1/2.
    for (const QPoint& p : points) EXPECT_NEAR(p.y() - 100, (p.x() - 100) / 2.0, 0.5) << p.x();
    EXPECT_EQ(points.back(), QPoint(200, 150));
}

TEST_F(CurveTest, AClosedCurveRunsBackToItsFirstPointLeavingEachCornerAlongTheDiagonal) {
    const int block = Block({{0, 0}, {200, 0}, {200, -200}, {0, -200}});
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_TRUE(view.DrawCurve(block, 4, true));
    const std::vector<QPoint> points = LinePoints(Take());
    ASSERT_EQ(points.size(), 80u);
    // Each span takes 20 steps, so index 19 is the end of the first span, the world point (200,
    // 0).
    EXPECT_EQ(points[19], QPoint(300, 100));
    EXPECT_EQ(points.back(), QPoint(100, 100));
    // Leaving (100, 100) towards (300, 100), parallel to the chord from (100, 300) to (300, 100): up-right.
    EXPECT_GT(points[0].x(), 100);
    EXPECT_LT(points[0].y(), 100);
    // The four spans are the same shape turned: the curve bulges out of the square equally on each side.
    int minY = 1000, maxX = 0;
    for (const QPoint& p : points) minY = std::min(minY, p.y()), maxX = std::max(maxX, p.x());
    EXPECT_LT(minY, 100);
    // With handles of 0.3 x 200 = 60 at 45 degrees, both rise 42.4 and the middle of a span lies
    // three quarters of that, about 32 pixels, outside the square.
    EXPECT_EQ(100 - minY, maxX - 300);
}

TEST_F(CurveTest, ShortOrMissingCurvesDrawOnlyTheirPoints) {
    const int block = Block({{10, -10}, {20, -20}});
    view.SetPen(0, ltSolid, 1);
    Take();
    // A single point has no span: its marker is drawn, but the result is false.
    EXPECT_FALSE(view.DrawCurve(block, 1, false));
    EXPECT_EQ(Take(), (Calls{"Rectangle 109 109 112 112"}));
    EXPECT_FALSE(view.DrawCurve(block, 0, false));
    EXPECT_FALSE(view.DrawCurve(block + 1, 2, false)); // no such block
    EXPECT_FALSE(view.DrawCurve(-1, 2, false));
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(view.DrawCurve(block, 2, true)); // two points closed: there and back along the chord
    for (const QPoint& p : LinePoints(Take())) EXPECT_EQ(p.x() - 110, p.y() - 110);
}

TEST_F(CurveTest, ACurveOutsideTheViewIsNotInView) {
    const int block = Block({{-300, 0}, {-250, 50}, {-200, 0}});
    view.SetPen(0, ltSolid, 1);
    EXPECT_FALSE(view.DrawCurve(block, 3, false));
}

TEST_F(RecordingViewTest, AFullEllipseIs120ChordsOfThreeDegrees) {
    OnePixelPerUnit(400, 300);
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_TRUE(view.DrawEllipse(0, 0, 0, 400, 200, 0, 2 * pi));
    const Calls calls = Take();
    EXPECT_EQ(calls.front(), "MoveTo 600 300");
    const std::vector<QPoint> points = LinePoints(calls);
    ASSERT_EQ(points.size(), 120u);
    // Index 0 is the end of the first chord, at 3 degrees. Adding 0.5 before the cut to int rounds
    // to the nearest pixel, here (600, 295).
    EXPECT_EQ(points[0], QPoint(int(400.5 + 200 * std::cos(pi / 60)), int(300.5 - 100 * std::sin(pi / 60))));
    EXPECT_EQ(points[29], QPoint(400, 200)); // 90 deg: the top of the second axis
    EXPECT_EQ(points[59], QPoint(200, 300)); // 180 deg
    EXPECT_EQ(points[118],
              QPoint(int(400.5 + 200 * std::cos(pi / 60)), int(300.5 + 100 * std::sin(pi / 60))));
    EXPECT_EQ(points.back(), QPoint(600, 300));
}

TEST_F(RecordingViewTest, EllipseEndsTakeTheLastChordOfThreeToSixDegrees) {
    OnePixelPerUnit(400, 300);
    view.SetPen(0, ltSolid, 1);
    struct Case {
        double start, end;
        size_t chords;
    };
    // For an end at 10 degrees the points are 3, 6 and 10. For 8.9 degrees the step from 6 to 9 no
    // longer fits, so 6 is left out and the last chord runs from 3 to 8.9.
    constexpr double Deg = pi / 180;
    // Regular points every 3 degrees while one more step fits before the end.
    for (Case c : {Case{0, 10 * Deg, 3},
                   {0, 9 * Deg, 3},
                   {0, 8.9 * Deg, 2},
                   {0, 5.9 * Deg, 1},
                   {pi, pi, 1},
                   {0.5, 0.2, 1}}) { // an end before the start: the chord between them
        Take();
        view.DrawEllipse(0, 0, 0, 400, 200, c.start, c.end);
        const std::vector<QPoint> points = LinePoints(Take());
        EXPECT_EQ(points.size(), c.chords) << c.start << " .. " << c.end;
        const QPoint end(int(400.5 + 200 * std::cos(c.end)), int(300.5 - 100 * std::sin(c.end)));
        EXPECT_EQ(points.back(), end) << c.start << " .. " << c.end;
    }
}

TEST_F(PixelViewTest, ATurnedEllipseLiesOnItsCurve) {
    OnePixelPerUnit(400, 300);
    view.SetPen(3, ltSolid, 1);
    const double a = 150, b = 60, turn = pi / 6;
    // DrawEllipse takes full axis lengths, hence the doubled half axes.
    ASSERT_TRUE(view.DrawEllipse(0, 0, turn, 2 * a, 2 * b, 0, 2 * pi));
    const std::vector<QPoint> inked = Inked();
    // Without a fair number of pixels the loop below would pass while checking next to nothing.
    ASSERT_GT(inked.size(), 300u);
    for (const QPoint& p : inked) {
        // Back into the ellipse's own frame (y up).
        const double x = p.x() + 0.5 - 400.5, y = 300.5 - (p.y() + 0.5);
        // Turning by the opposite angle lines the axes up with u and v. The root below is 1 on the
        // curve and grows in proportion to the distance from the centre, so 2/60 allows two pixels
        // at the narrow sides and five at the long ends.
        const double u = std::cos(turn) * x + std::sin(turn) * y,
                     v = -std::sin(turn) * x + std::cos(turn) * y;
        // Near the curve: the implicit value changes by about 2/b per pixel across the narrow side.
        EXPECT_NEAR(std::sqrt(u * u / (a * a) + v * v / (b * b)), 1.0, 2.0 / b) << p.x() << "," << p.y();
    }
    // The far end of the first axis, up and to the right.
    const QRgb blue = qRgb(0, 0, 255);
    const int tipX = int(400.5 + a * std::cos(turn)), tipY = int(300.5 - a * std::sin(turn));
    bool tipInked = false;
    for (const QPoint& p : inked) tipInked |= std::abs(p.x() - tipX) <= 1 && std::abs(p.y() - tipY) <= 1;
    EXPECT_TRUE(tipInked);
    EXPECT_EQ(Painted().pixel(inked.front()), blue);
}

TEST_F(RecordingViewTest, AnEllipseOutsideTheViewIsNotInView) {
    view.SetPen(0, ltSolid, 1);
    // The half axis of 50 ends at world x -350 at most, which is pixel -250.
    EXPECT_FALSE(view.DrawEllipse(-400, 0, 0.2, 100, 50, 0, 2 * pi));
}

TEST_F(RecordingViewTest, HatchesDrawEverySegmentAndReportAnyInView) {
    // The middle segment lies left of the view. It must log nothing, yet must not stop the third
    // one from being drawn.
    view.Hatches.push_back({{0, 0, 10, 0}, {-500, 0, -400, 0}, {0, -10, 10, -10}});
    view.Hatches.push_back({{-500, 0, -400, 0}});
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_TRUE(view.DrawHatch(0));
    EXPECT_EQ(Take(), (Calls{"MoveTo 100 100", "LineTo 110 100", "MoveTo 100 110", "LineTo 110 110"}));
    EXPECT_FALSE(view.DrawHatch(1));
    // Only two hatches were added, so index 2 names none and must give false.
    EXPECT_FALSE(view.DrawHatch(2));
    EXPECT_TRUE(Take().empty());
}

} // namespace
