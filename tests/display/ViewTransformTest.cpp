/*
 * Checks the arithmetic between world and screen: projection and its inverse, snapping to the
 * grid, zooming, panning, clipping, and the directions an arc passes through. The tests set the
 * view's scale and offset, call one operation and compare with numbers worked out for the
 * fixture's client area. A screen position is the view centre plus the offset plus the world value
 * times the pixels per unit, with y subtracted because world y points up. WorldToScreen returns
 * doubles with a half already added, so TruncPixel has to follow to get the pixel, while
 * WorldToScreenExact gives the plain position.
 */
#include "ViewFixture.h"

#include "display/ArcSweep.h"
#include "display/ScreenPixel.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace test_support;

// Lets the arc cases be written in degrees, since ArcSweepDirections takes radians.
constexpr double Degree = std::numbers::pi / 180;

TEST_F(ViewTest, ResizeInsetsTheClipRectangleAndKeepsThePan) {
    view.ViewOffsetX = 30;
    view.ViewOffsetY = -12;
    view.ViewScale = 2;
    // The odd width shows the centre to be the client size halved and truncated: 641 / 2 is 320.
    // The clip rectangle's right and bottom edges are the client size less one.
    view.FormResize(641, 480);
    EXPECT_EQ(view.ClipLeft, 1);
    EXPECT_EQ(view.ClipTop, 0);
    EXPECT_EQ(view.ClipRight, 640);
    EXPECT_EQ(view.ClipBottom, 479);
    EXPECT_EQ(view.ViewCenterX, 320);
    EXPECT_EQ(view.ViewCenterY, 240);
    EXPECT_EQ(view.ViewOffsetX, 30);
    EXPECT_EQ(view.ViewOffsetY, -12);
    EXPECT_EQ(view.ViewScale, 2);
}

TEST_F(ViewTest, OneWorldUnitIsOneScreenPixelAtZoom028) {
    view.ViewScale = 0.28;
    EXPECT_EQ(view.PixelsPerUnit(), 1.0);
    view.ViewScale = 1;
    EXPECT_NEAR(view.PixelsPerUnit(), 1 / 0.28, 1e-15);
}

// The half is added away from zero, so truncation rounds both signs alike: 2.49 becomes 2.99 and
// gives 2, -0.7 becomes -1.2 and gives -1. Passing -world as y cancels the flipped axis, so one
// expected pixel serves both coordinates.
TEST_F(ViewTest, WorldToScreenRoundsHalfAwayFromZeroOnceTruncated) {
    OnePixelPerUnit(0, 0);
    struct Case {
        double world, pixel;
    };
    for (Case c : {Case{-2.5, -3}, {2.5, 3}, {2.49, 2}, {-2.49, -2}, {0.2, 0}, {-0.7, -1}}) {
        double sx, sy;
        view.WorldToScreen(c.world, -c.world, sx, sy);
        EXPECT_EQ(TruncPixel(sx), c.pixel) << c.world;
        EXPECT_EQ(TruncPixel(sy), c.pixel) << c.world;
    }
    double ex, ey;
    view.WorldToScreenExact(-2.5, 1.25, ex, ey);
    EXPECT_EQ(ex, -2.5);
    EXPECT_EQ(ey, -1.25);
}

TEST(ScreenPixel, TruncatesTowardZeroAndHoldsFarValuesInRange) {
    EXPECT_EQ(TruncPixel(-2.7), -2);
    EXPECT_EQ(TruncPixel(2.7), 2);
    // Converting a double beyond the range of int is undefined in C++, so far values are held at
    // plus or minus 2^30, which also leaves room for adding small offsets to a pixel.
    EXPECT_EQ(TruncPixel(1e12), 1 << 30);
    EXPECT_EQ(TruncPixel(-1e12), -(1 << 30));
    EXPECT_EQ(TruncPixel(std::numeric_limits<double>::infinity()), 1 << 30);
    EXPECT_EQ(TruncPixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(ViewTest, ScreenToWorldInvertsTheTransformWithYUp) {
    view.ViewScale = 1.7;
    view.ViewOffsetX = -25;
    view.ViewOffsetY = 40;
    double sx, sy;
    view.WorldToScreenExact(12.5, -30.25, sx, sy);
    double x, y;
    // Going through whole pixels loses up to a pixel, so the tolerance is the size of one pixel in
    // world units, about 0.16 at this zoom.
    view.ScreenToWorld(TruncPixel(sx), TruncPixel(sy), x, y);
    EXPECT_NEAR(x, 12.5, 1 / view.PixelsPerUnit());
    EXPECT_NEAR(y, -30.25, 1 / view.PixelsPerUnit());
    view.ScreenToWorld(401 - 25, 301 + 40, x, y); // the origin's pixel
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(ViewTest, ScreenToGridRoundsToTheNearestGridPointHalfAway) {
    OnePixelPerUnit(100, 100);
    view.GridPitch = 5;
    double x, y;
    // World 12 is 2.4 pitches and goes to 2, hence 10; world 7 is 1.4 pitches and goes to 1, hence
    // 5.
    view.ScreenToGrid(112, 93, x, y); // world (12, 7)
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    view.ScreenToGrid(100 - 12, 100 + 13, x, y); // world (-12, -13)
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, -15);
    view.ScreenToGrid(100 - 15, 100 - 15, x, y); // a grid point stays
    EXPECT_EQ(x, -15);
    EXPECT_EQ(y, 15);
    view.GridPitch = 4;
    // World -2 is exactly half of pitch 4. It goes to -4 and, in the next call, 2 goes to 4, so
    // snapping is symmetric about the origin.
    view.ScreenToGrid(100 - 2, 100 + 2, x, y); // half a pitch each way goes outwards
    EXPECT_EQ(x, -4);
    EXPECT_EQ(y, -4);
    view.ScreenToGrid(100 + 2, 100 - 2, x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
}

TEST_F(ViewTest, GridPitchStartsFromTheSettings) {
    ConfigSettings coarse;
    coarse.Grid = 2.5;
    TestView other(attributes, coarse);
    EXPECT_EQ(other.GridPitch, 2.5);
    EXPECT_EQ(other.ViewScale, 1.0);
}

// Both limits, 1e-5 and 10000, belong to the accepted range. A refused factor must leave scale and
// offset as they were. NaN needs its own case because comparisons with it are false, so a test
// written as "below or above" would let it through.
TEST_F(ViewTest, SetViewScaleRefusesFactorsOutsideItsLimitsWithABeep) {
    struct Case {
        double scale;
        bool accepted;
    };
    const Case cases[] = {{1e-5, true},
                          {10000, true},
                          {0.99e-5, false},
                          {10000.5, false},
                          {0, false},
                          {-2, false},
                          {std::numeric_limits<double>::quiet_NaN(), false},
                          {std::numeric_limits<double>::infinity(), false}};
    for (const Case& c : cases) {
        // Set anew for each case, because an accepted factor changes the view for the cases after
        // it.
        view.ViewScale = 1;
        view.ViewOffsetX = 17;
        view.ViewOffsetY = -9;
        // The counter runs on over all cases, so the difference is what counts.
        const int beeps = ui.beeps;
        EXPECT_EQ(view.SetViewScale(c.scale), c.accepted) << c.scale;
        EXPECT_EQ(ui.beeps - beeps, c.accepted ? 0 : 1) << c.scale;
        if (c.accepted) {
            EXPECT_EQ(view.ViewScale, c.scale);
        } else {
            EXPECT_EQ(view.ViewScale, 1);
            EXPECT_EQ(view.ViewOffsetX, 17);
            EXPECT_EQ(view.ViewOffsetY, -9);
        }
    }
    EXPECT_EQ(view.scaleShown, 0); // the callers show it
}

TEST_F(ViewTest, ZoomKeepsTheWorldPointAtTheViewCentre) {
    view.ViewOffsetX = 137;
    view.ViewOffsetY = -61;
    // Each zoom starts from the scale and offset the previous one left. The world point at the
    // centre is read again before each step, so the error of one step is not carried into the
    // next.
    for (double scale : {1.5, 3.7, 0.01, 250.0, 1.0}) {
        double x, y;
        view.ScreenToWorld(view.ViewCenterX, view.ViewCenterY, x, y);
        ASSERT_TRUE(view.SetViewScale(scale));
        double sx, sy;
        view.WorldToScreenExact(x, y, sx, sy);
        // The new offset is the half-added position truncated, so it may miss by up to 1.5 pixels.
        EXPECT_LE(std::fabs(sx - view.ViewCenterX), 1.5) << scale;
        EXPECT_LE(std::fabs(sy - view.ViewCenterY), 1.5) << scale;
    }
}

TEST_F(ViewTest, ZoomingInAndOutByOneFactorComesBackWithinAPixel) {
    // Unlike the test above, the point is read once before both zooms, so the rounding of the two
    // together must stay within a pixel. Both signs are tried on both axes, since truncation pulls
    // towards zero.
    for (int offset : {137, -61, 0, 5}) {
        view.ViewScale = 1;
        view.ViewOffsetX = offset;
        view.ViewOffsetY = -offset;
        double x0, y0;
        view.ScreenToWorld(view.ViewCenterX, view.ViewCenterY, x0, y0);
        ASSERT_TRUE(view.SetViewScale(1.5));
        ASSERT_TRUE(view.SetViewScale(1.0));
        double sx, sy;
        view.WorldToScreenExact(x0, y0, sx, sy);
        EXPECT_LE(std::fabs(sx - view.ViewCenterX), 1.0) << offset;
        EXPECT_LE(std::fabs(sy - view.ViewCenterY), 1.0) << offset;
    }
}

// The code is a sum of bits: 1 left, 2 right, 4 above, 8 below, so a corner region has two, such
// as 5 for above left. Points exactly on an edge, like (1, 0) and (801, 601), are inside and give
// 0.
TEST_F(ViewTest, ClipCodesNameTheSidesOfTheClipRectangle) {
    struct Case {
        double x, y;
        int code;
    };
    for (Case c : {Case{1, 0, 0},
                   {801, 601, 0},
                   {400, 300, 0},
                   {0.5, 300, 1},
                   {801.5, 300, 2},
                   {400, -0.5, 4},
                   {400, 601.5, 8},
                   {0, -1, 5},
                   {900, -1, 6},
                   {-5, 700, 9},
                   {900, 700, 10},
                   // A coordinate that is no number lies beyond both edges of its axis.
                   {std::nan(""), 300, 3},
                   {400, std::nan(""), 12},
                   {std::nan(""), -1, 7}}) {
        EXPECT_EQ(view.ViewClipCode(c.x, c.y), c.code) << c.x << "," << c.y;
    }
    view.ClipLeft = 500; // left beyond right: right wins
    view.ClipRight = 100;
    // With the edges crossed, 300 is both left of 500 and right of 100, yet a single side is
    // reported.
    EXPECT_EQ(view.ViewClipCode(300, 300), 2);
}

TEST_F(ViewTest, ClipLineKeepsInsideSegmentsAndRejectsOnesBeyondOneEdge) {
    double x1 = 10, y1 = 20, x2 = 700, y2 = 500;
    EXPECT_TRUE(view.ViewClipLine(x1, y1, x2, y2));
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 20);
    EXPECT_EQ(x2, 700);
    EXPECT_EQ(y2, 500);

    // The ends have the codes 5 and 6, which share bit 4, so the whole segment lies above the
    // view. A rejected line leaves its coordinates as they came.
    x1 = -100, y1 = -50, x2 = 900, y2 = -1; // wholly above
    EXPECT_FALSE(view.ViewClipLine(x1, y1, x2, y2));
    EXPECT_EQ(x1, -100);
    EXPECT_EQ(y2, -1);
}

TEST_F(ViewTest, ClipLineRejectsEndsThatAreNotFinite) {
    const double nan = std::nan(""), inf = INFINITY;
    struct Case {
        double x1, y1, x2, y2;
    };
    for (const Case& c : {Case{nan, 100, 400, 300},
                          {400, 300, 500, nan},
                          {-inf, 300, 400, 300},
                          {400, 300, 400, inf},
                          {nan, nan, nan, nan}}) {
        // ViewClipLine changes its arguments in place, so it works on copies and the message can
        // still show the original ends.
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_FALSE(view.ViewClipLine(x1, y1, x2, y2)) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    // Ends so far out that the crossings' products overflow: still cut at the edges of the view.
    double x1 = -3e245, y1 = -2e245, x2 = 3e245, y2 = 2e245;
    // The line passes through the top left area with slope 2/3. Products of such coordinates reach
    // about 1e491, beyond what a double can hold, so a plain crossing formula would yield infinity
    // here.
    ASSERT_TRUE(view.ViewClipLine(x1, y1, x2, y2));
    for (double x : {x1, x2}) EXPECT_TRUE(x >= view.ClipLeft && x <= view.ClipRight) << x;
    for (double y : {y1, y2}) EXPECT_TRUE(y >= view.ClipTop && y <= view.ClipBottom) << y;
}

TEST_F(ViewTest, ClipLineFromOutsideComesBackWithTheInsideEndFirst) {
    // The outside end is replaced by the crossing and the two ends change places, so a caller
    // can't rely on the direction of a clipped line.
    double x1 = -99, y1 = 100, x2 = 201, y2 = 400; // slope 1, crosses x = 1 at y = 200
    ASSERT_TRUE(view.ViewClipLine(x1, y1, x2, y2));
    EXPECT_EQ(x1, 201);
    EXPECT_EQ(y1, 400);
    EXPECT_DOUBLE_EQ(x2, 1);
    EXPECT_DOUBLE_EQ(y2, 200);

    // Both ends outside, on different sides: cut at both edges.
    x1 = -199, y1 = 300, x2 = 1001, y2 = 300;
    // The codes 1 and 2 share no bit, so the line can't be rejected at once. The order of the ends
    // isn't fixed here, hence min and max.
    ASSERT_TRUE(view.ViewClipLine(x1, y1, x2, y2));
    EXPECT_EQ(std::min(x1, x2), 1);
    EXPECT_EQ(std::max(x1, x2), 801);
    EXPECT_EQ(y1, 300);
    EXPECT_EQ(y2, 300);

    // Corners cut off diagonally: from (-100, 500) to (500, -100) meets x = 1 at y = 399, y = 0 at x = 400.
    x1 = -100, y1 = 500, x2 = 500, y2 = -100;
    // The ends are left of and above the view, so each is cut at its own edge. All points lie on x
    // + y = 400, which gives the two crossings.
    ASSERT_TRUE(view.ViewClipLine(x1, y1, x2, y2));
    EXPECT_DOUBLE_EQ(std::min(x1, x2), 1);
    EXPECT_DOUBLE_EQ(std::max(x1, x2), 400);
    EXPECT_DOUBLE_EQ(std::min(y1, y2), 0);
    EXPECT_DOUBLE_EQ(std::max(y1, y2), 399);
}

TEST_F(ViewTest, ScrollIntoViewPansOnlyForPointsOutsideTheView) {
    OnePixelPerUnit(401, 301);
    // The point falls on pixel (501, 351), inside the clip rectangle, so neither a pan nor a
    // refresh may happen.
    view.ScrollIntoView(100, -50); // inside
    EXPECT_EQ(view.ViewOffsetX, 0);
    EXPECT_EQ(view.ViewOffsetY, 0);
    EXPECT_EQ(view.directRefreshes, 0);

    // This point would fall on pixel (1401, -199). The pan brings it to the view centre, not
    // merely to the nearest edge, and repaints once.
    view.ScrollIntoView(1000, 500); // far right and above
    double sx, sy;
    view.WorldToScreen(1000, 500, sx, sy);
    EXPECT_EQ(TruncPixel(sx), view.ViewCenterX);
    EXPECT_EQ(TruncPixel(sy), view.ViewCenterY);
    EXPECT_EQ(view.directRefreshes, 1);
}

// The flags tell which of the axis directions at 90, 180, 270 and 0 degrees lie between start and
// end. From 10 to 200 degrees the arc passes 90 and 180, hence up and left. With both ends in one
// quadrant the length decides: 10 to 20 passes none, while -350 to 20 is more than a full turn and
// sets all four bits, 15.
TEST(ArcSweep, DirectionsPassedFromTheStartToTheEndQuadrant) {
    struct Case {
        double start, end;
        unsigned passed;
    };
    const Case cases[] = {
        {80 * Degree, 100 * Degree, SweepsUp},
        {10 * Degree, 350 * Degree, SweepsUp | SweepsLeft | SweepsDown},
        {10 * Degree, 200 * Degree, SweepsUp | SweepsLeft},
        {-10 * Degree, 10 * Degree, SweepsRight},                            // quadrants 4 to 1
        {-250 * Degree, 10 * Degree, SweepsLeft | SweepsDown | SweepsRight}, // quadrants 2 to 1
        {10 * Degree, 20 * Degree, 0},
        {-350 * Degree, 20 * Degree, 15},                              // one quadrant, more than half a turn
        {0, 2 * std::numbers::pi, SweepsUp | SweepsLeft | SweepsDown}, // its ends lie on 0 deg
        {2 * std::numbers::pi, 2 * std::numbers::pi + 1, 0},           // start of a full turn
        {std::nan(""), 1, 0},                                          // no number: no quadrant
        {1, std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcSweepDirections(c.start, c.end), c.passed)
            << c.start / Degree << " .. " << c.end / Degree;
}

} // namespace
