#include "CanvasFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

TEST_F(RecordingViewTest, MidSizeThinArcsAreCanvasArcsAndOthersPolylines) {
    view.ViewScale = 1; // r 10 is 35.7 pixels
    view.ViewOffsetX = view.ViewOffsetY = 0;
    struct Case {
        int type, width;
        PenMode mode;
        int arcs, lines; // canvas arcs and line calls
    };
    const Case cases[] = {
        {ltSolid, 1, PenMode::Copy, 1, 0},        {ltDashDot, 1, PenMode::Copy, 1, 0},
        {ltSolid, 2, PenMode::Copy, 0, 180},      // 2-degree chords
        {ltSolid, 1, PenMode::NotXor, 0, 180},    // bands cannot use the canvas arc
        {ltConstruction, 3, PenMode::Copy, 1, 0}, // construction lines are thin and solid
    };
    for (const Case& c : cases) {
        canvas.SetPenMode(c.mode);
        view.SetPen(0, c.type, c.width);
        Take();
        EXPECT_TRUE(view.DrawArc(0, 0, 10, 0, 2 * pi));
        const Calls calls = Take();
        EXPECT_EQ(Count(calls, "Arc"), c.arcs) << c.type << "/" << c.width;
        // The angle sums up in steps, so a last chord of almost no length may follow.
        EXPECT_GE(Count(calls, "LineTo"), c.lines) << c.type << "/" << c.width;
        EXPECT_LE(Count(calls, "LineTo"), c.lines + (c.lines ? 1 : 0)) << c.type << "/" << c.width;
    }
}

TEST_F(RecordingViewTest, ACanvasArcRunsBetweenItsRoundedEndPoints) {
    view.SetPen(0, ltDash, 1);
    Take();
    ASSERT_TRUE(view.DrawArc(0, 0, 50, 0, pi / 2));
    EXPECT_EQ(Take(), (Calls{"SetPen 000000 1 Dash", "Arc 50 50 150 150 150 100 100 50"}));
}

TEST_F(RecordingViewTest, ANarrowMidSizeArcIsItsChord) {
    view.SetPen(0, ltSolid, 1);
    Take();
    ASSERT_TRUE(view.DrawArc(0, 0, 50, 1.0, 1.05));
    const Calls calls = Take();
    EXPECT_EQ(Count(calls, "Arc"), 0);
    const int x1 = int(100.5 + 50 * std::cos(1.0)), y1 = int(100.5 - 50 * std::sin(1.0));
    const int x2 = int(100.5 + 50 * std::cos(1.05)), y2 = int(100.5 - 50 * std::sin(1.05));
    EXPECT_EQ(calls.back(), "LineTo " + std::to_string(x2) + " " + std::to_string(y2));
    EXPECT_EQ(calls[calls.size() - 2], "MoveTo " + std::to_string(x1) + " " + std::to_string(y1));
}

TEST_F(RecordingViewTest, ArcStepsShrinkAsTheRadiusGrows) {
    view.SetPen(0, ltSolid, 2);
    struct Case {
        double radius;
        int chords; // of a quarter circle
    };
    for (Case c : {Case{10, 9}, {100, 45}, {5000, 90}, {10000, 180}, {20000, 360}, {30000, 720}}) {
        Take();
        // A quarter whose centre lies below-left, so that the arc passes through the view.
        ASSERT_TRUE(view.DrawArc(300 - c.radius, -300, c.radius, 0, pi / 2)) << c.radius;
        const int lines = Count(Take(), "LineTo");
        EXPECT_GE(lines, c.chords) << c.radius;
        EXPECT_LE(lines, c.chords + 1) << c.radius;
    }
}

TEST_F(RecordingViewTest, ArcsOutsideTheViewOrWithoutRadiusDrawNothing) {
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_FALSE(view.DrawArc(-200, 0, 50, 0, 2 * pi)); // its box ends at x -150 + 100 = -50
    EXPECT_FALSE(view.DrawArc(50, 50, 0, 0, 2 * pi));
    EXPECT_FALSE(view.DrawArc(50, 50, -3, 0, 2 * pi));
    // Angles that are no numbers would never end the polyline.
    EXPECT_FALSE(view.DrawArc(50, 50, 20, std::nan(""), 1));
    EXPECT_FALSE(view.DrawArc(50, 50, 20, -INFINITY, 1));
    EXPECT_FALSE(view.DrawEllipse(50, 50, 0, 40, 20, 0, INFINITY));
    // A quarter above-right of its centre, which lies just right of the view: its box is outside.
    EXPECT_FALSE(view.DrawArc(705, 0, 50, 0, pi / 2));
    EXPECT_TRUE(Take().empty());
    // The same quarter turned to the left reaches in.
    EXPECT_TRUE(view.DrawArc(705, 0, 50, pi / 2, pi));
}

// Angles from files that step for ever or for hours: each range draws as its equivalent within one
// turn of 0 and of at most one turn.
TEST_F(RecordingViewTest, ArcsAndEllipsesFarFromZeroOrBeyondATurnDrawAtMostOneTurn) {
    view.SetPen(0, ltDash, 2); // polylines through the dash stepper: 2-degree chords at radius 100
    const double big = std::ldexp(1.0, 54), turn = 2 * pi;
    struct Case {
        double start, end, sameStart, sameEnd;
    };
    const Case cases[] = {
        {0, 1e9, 0, turn},
        {-1.07e9, 0, std::fmod(-1.07e9, turn), std::fmod(-1.07e9, turn) + turn},
        {-4.5e307, 1, std::fmod(-4.5e307, turn), std::fmod(-4.5e307, turn) + turn},
        {big, big + 4, std::fmod(big, turn), std::fmod(big, turn) + 4},
        {-2.7e154, 0, std::fmod(-2.7e154, turn), std::fmod(-2.7e154, turn) + turn},
    };
    for (const Case& c : cases) {
        Take();
        view.DrawArc(200, -200, 100, c.start, c.end);
        const Calls arc = Take();
        view.DrawArc(200, -200, 100, c.sameStart, c.sameEnd);
        EXPECT_EQ(arc, Take()) << c.start << " .. " << c.end;
        view.DrawEllipse(200, -200, 0.5, 200, 100, c.start, c.end);
        const Calls ellipse = Take();
        view.DrawEllipse(200, -200, 0.5, 200, 100, c.sameStart, c.sameEnd);
        EXPECT_EQ(ellipse, Take()) << c.start << " .. " << c.end;
        EXPECT_FALSE(arc.empty());
        EXPECT_FALSE(ellipse.empty());
    }
}

// Places and sizes that no screen can show: skipped, where a conversion to pixels would go wrong.
TEST_F(RecordingViewTest, ArcsAndEllipsesAtNoFinitePlaceDrawNothing) {
    view.SetPen(0, ltDash, 2);
    Take();
    const double nan = std::nan("");
    EXPECT_FALSE(view.DrawArc(nan, 0, 50, 0, pi));
    EXPECT_FALSE(view.DrawArc(0, 0, INFINITY, 0, pi));
    EXPECT_FALSE(view.DrawArc(0, -INFINITY, 50, 0, pi));
    EXPECT_FALSE(view.DrawEllipse(0, nan, 0, 40, 20, 0, pi));
    EXPECT_FALSE(view.DrawEllipse(0, 0, 0, INFINITY, 20, 0, pi));
    EXPECT_FALSE(view.DrawEllipse(0, 0, nan, 40, 20, 0, pi));
    EXPECT_TRUE(Take().empty());
}

TEST_F(RecordingViewTest, ATinyCircleIsOnePixel) {
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_TRUE(view.DrawArc(20, -30, 0.5, 0, 2 * pi));
    EXPECT_EQ(Take(), (Calls{"MoveTo 120 130", "LineTo 121 130"}));
}

TEST_F(RecordingViewTest, ACircleAroundTheWholeViewCountsAsInView) {
    view.SetPen(0, ltSolid, 1);
    EXPECT_TRUE(view.DrawArc(300, -200, 5000, 0, 2 * pi));
}

TEST_F(PixelViewTest, CirclesLieOnTheirRadiusInPixels) {
    struct Case {
        double radius;
        int type, width;
    };
    // Below 16 pixels 10-degree chords, then the canvas arc, then 2-degree chords; wide and masked pens.
    for (Case c : {Case{6, ltSolid, 1},
                   {12, ltSolid, 1},
                   {40, ltSolid, 1},
                   {150, ltSolid, 1},
                   {250, ltSolid, 1},
                   {60, ltSolid, 2},
                   {120, ltDashDotDotDot, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << "radius " << c.radius << " type " << c.type << " width " << c.width);
        canvas.reset();
        image.fill(Qt::white);
        canvas = std::make_unique<ImageCanvas>(image);
        view.DrawCanvas = canvas.get();
        OnePixelPerUnit(400, 300);
        view.SetPen(0, c.type, c.width);
        ASSERT_TRUE(view.DrawArc(0, 0, c.radius, 0, 2 * pi));
        const std::vector<QPoint> inked = Inked();
        ASSERT_FALSE(inked.empty());
        // Pixels lie within one and a half pixels of the circle; a canvas arc's box spans whole pixels
        // and ends half a pixel short on the right and below; chords cut inside by at most
        // R (1 - cos 5 deg), under half a pixel here; wide pens add a pixel.
        const double tolerance = 2.0 + (c.width - 1);
        int onCircle[12] = {};
        for (const QPoint& p : inked) {
            const double d = std::hypot(p.x() - 400.0, p.y() - 300.0);
            EXPECT_NEAR(d, c.radius, tolerance) << p.x() << "," << p.y();
            const double angle = std::atan2(300.0 - p.y(), p.x() - 400.0);
            onCircle[int((angle + pi) / (2 * pi) * 12) % 12] = 1;
        }
        // Solid circles are closed: every 30-degree sector holds some of their pixels.
        if (c.type == ltSolid) {
            for (int sector = 0; sector < 12; ++sector) EXPECT_TRUE(onCircle[sector]) << sector;
        }
    }
}

TEST_F(PixelViewTest, AnArcCoversOnlyItsSweep) {
    OnePixelPerUnit(400, 300);
    view.SetPen(1, ltSolid, 1);
    ASSERT_TRUE(view.DrawArc(0, 0, 100, pi / 2, pi)); // upper-left quarter, a canvas arc
    for (const QPoint& p : Inked()) {
        EXPECT_LE(p.x(), 401);
        EXPECT_LE(p.y(), 301);
        EXPECT_NEAR(std::hypot(p.x() - 400.0, p.y() - 300.0), 100, 1.5);
    }
    // It reaches the left and top of its circle (whose box is 300 .. 499 by 200 .. 399).
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_TRUE(Painted().pixel(300, 299) == red || Painted().pixel(300, 300) == red);
    EXPECT_TRUE(Painted().pixel(399, 200) == red || Painted().pixel(400, 200) == red);
}

TEST_F(PixelViewTest, AHalfPixelCircleInksOnePixel) {
    OnePixelPerUnit(400, 300);
    view.SetPen(0, ltSolid, 1);
    ASSERT_TRUE(view.DrawArc(0, 0, 0.5, 0, 2 * pi));
    EXPECT_EQ(Inked(), (std::vector<QPoint>{{400, 300}}));
}

} // namespace
