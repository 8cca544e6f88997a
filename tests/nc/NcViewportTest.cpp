/*
 * Checks the way from a point of the drawing to a pixel: two view angles turn (x, y, z) into (u,
 * v), then scale and origin place that on the screen with v upwards, clipped to a rectangle. The
 * viewport keeps all of these between calls, so ResetView comes before checks that count on a
 * known origin.
 */
#include "nc/NcViewport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Tab 1 shows (x, y), tab 2 (x, z) and tab 3 (-z, y). The angles at creation are close to those of
// tab 0 but not the same: u is cos 0.5 + 3 sin 0.5 = 2.3159 in radians against cos 30 + 3 sin 30 =
// 2.3660 in degrees.
TEST(NcViewport, ProjectsAtTheStartAnglesAndEachTabsAngles) {
    struct Case {
        int tab; // -1: the angles at creation
        double u, v;
    };
    // The point (1, 2, 3) on the screen plane.
    for (Case c :
         {Case{-1, 2.3158592, 2.7875228}, {0, 2.3660254, 2.7810889}, {1, 1, 2}, {2, 1, 3}, {3, -3, 2}}) {
        NcViewport view;
        if (c.tab >= 0) view.SetViewAngles(TabViewAngles(c.tab).a, TabViewAngles(c.tab).b);
        double u, v;
        view.Project(1, 2, 3, u, v);
        EXPECT_NEAR(u, c.u, 1e-6) << c.tab;
        EXPECT_NEAR(v, c.v, 1e-6) << c.tab;
    }
}

TEST(NcViewport, ResetCentresTheOriginAndKeepsTheScale) {
    NcViewport view;
    view.Scale = 3;
    view.ResetView(401, 300);
    // The clip rectangle runs from 1 to the size less 2, and the centre is its truncated middle:
    // (1 + 298) / 2 = 149.
    EXPECT_EQ(view.ClipRight, 399);
    EXPECT_EQ(view.ClipBottom, 298);
    EXPECT_EQ(view.CentreX, 200);
    EXPECT_EQ(view.CentreY, 149);
    EXPECT_EQ(view.OriginX, 200);
    EXPECT_EQ(view.OriginY, 149);
    EXPECT_EQ(view.Scale, 3);
    view.Pan(10, -4);
    view.SetClipRect(600, 500);
    EXPECT_EQ(view.ClipRight, 598);
    EXPECT_EQ(view.OriginX, 210);
    EXPECT_EQ(view.OriginY, 145);
}

TEST(NcViewport, ClipsToTheRectangleAndDropsWhatLiesOutside) {
    NcViewport view;
    view.ResetView(102, 102); // clip 1..100, origin (50, 50)
    struct Case {
        double u1, v1, u2, v2;
        bool drawn;
        QLine line;
    };
    const double huge = 1e300, nan = std::numeric_limits<double>::quiet_NaN();
    for (Case c : {Case{0, 0, 10, 10, true, {50, 50, 60, 40}},
                   {0, 0, 100, 0, true, {50, 50, 100, 50}},
                   {-100, 0, 100, 0, true, {100, 50, 1, 50}},
                   {0, 0, 0, 80, true, {50, 50, 50, 1}},
                   {-60, 10, -60, -10, false, {}},
                   {-60, 60, 60, 60, false, {}},
                   {0, 0, huge, 0, true, {50, 50, 100, 50}},
                   {0, 0, nan, 0, false, {}}}) {
        QLine line;
        EXPECT_EQ(view.ClipLine(c.u1, c.v1, c.u2, c.v2, line), c.drawn) << c.u1 << " " << c.v1;
        if (c.drawn) {
            EXPECT_EQ(line, c.line) << c.u1 << " " << c.v1 << " " << c.u2 << " " << c.v2;
        }
    }
    // Far ends lose their precision, but what is drawn stays inside.
    for (double far : {1e6, 1e300, std::numeric_limits<double>::max()}) {
        QLine line;
        if (!view.ClipLine(-far, -far, far, far, line)) continue;
        for (QPoint p : {line.p1(), line.p2()}) {
            EXPECT_GE(p.x(), 1) << far;
            EXPECT_LE(p.x(), 100) << far;
            EXPECT_GE(p.y(), 1) << far;
            EXPECT_LE(p.y(), 100) << far;
        }
    }
}

TEST(NcViewport, WheelZoomsAboutTheCentreDownToAHundredthOnce) {
    NcViewport view;
    view.ResetView(202, 202); // centre (100, 100)
    view.Pan(20, 0);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(view.WheelZoom(true));
    EXPECT_NEAR(view.Scale, 6.1917364, 1e-6);
    // The centre's drawing point stays under the centre, but for the truncation of every step.
    EXPECT_NEAR(view.OriginX, 100 + 20 * 6.19, 12);
    EXPECT_EQ(view.OriginY, 100);
    view = NcViewport();
    int steps = 0;
    while (view.WheelZoom(false)) ++steps;
    // After 25 steps the scale is 1 / 1.2^25 = 0.0105, still above a hundredth, so a 26th step
    // goes through to 0.0087 and the next is refused.
    EXPECT_EQ(steps, 26);
    EXPECT_NEAR(view.Scale, 0.0087, 0.0001);
}

TEST(NcViewport, ZoomingFarInHoldsTheOriginInRange) {
    NcViewport view;
    view.ResetView(202, 202);
    view.Pan(50, 50);
    for (int i = 0; i < 200; ++i) view.WheelZoom(true);
    // Unbounded, the offset of 50 would grow by 1.2^200, far beyond an int. At 2^30 the drawing
    // lies right of the clip rectangle.
    EXPECT_EQ(view.OriginX, 1 << 30);
    QLine line;
    EXPECT_FALSE(view.ClipLine(0, 0, 1, 1, line));
}

TEST(NcViewport, RotatesInWholeDegreesUpToAQuarterTurn) {
    NcViewport view;
    view.SetViewAngles(0, 0);
    view.Rotate(1, -100);
    EXPECT_NEAR(view.ViewAngleA(), -50 * M_PI / 180, 1e-12);
    EXPECT_EQ(view.ViewAngleB(), 0);
    view.Rotate(3, 1); // half of 3 pixels is one degree; half of 1 is none
    EXPECT_NEAR(view.ViewAngleB(), M_PI / 180, 1e-12);
    EXPECT_NEAR(view.ViewAngleA(), -50 * M_PI / 180, 1e-12);
    // Half of 1000 pixels would be 500 degrees; both angles stop 0.00005 short of a quarter turn.
    view.Rotate(-1000, -1000);
    EXPECT_EQ(view.ViewAngleA(), -1.5707463267948965);
    EXPECT_EQ(view.ViewAngleB(), -1.5707463267948965);
}

} // namespace
