/*
 * Drives an NC view with programs and synthetic mouse and wheel events, then checks the pixels of
 * its image, its view state and the beeps counted by the scripted user interface. The fixture
 * gives each test a fresh form of fixed size on the same tab, so pixel positions can be worked out
 * by hand. Drawing points are turned into pixels through the view's current origin, with y counted
 * upwards. Events are sent synchronously, so their effects can be checked as soon as a helper
 * returns.
 */
#include "nc/Ncview.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

constexpr QRgb Grey = 0xFF808080;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Blue = 0xFF0000FF;

// An NC view of 300 x 200 pixels on the "XY" tab, retract height 50.
struct NcFormTest : testing::Test {
    // Declared before the form, so it exists before the form is built and outlives it.
    ScriptedUi ui;
    TNcForm form;
    std::vector<int> shownBlocks;

    NcFormTest() {
        form.Hooks.RetractHeight = [] { return 50.0; };
        form.Hooks.ShowNextBlock = [this](int line) { shownBlocks.push_back(line); };
        form.resize(300, 200);
        form.show();
        form.ViewTabChange(1);
    }

    QRgb Pixel(int x, int y) const { return form.ViewImage().pixel(x, y); }
    // The pixel of a drawing point on the "XY" tab at scale 1.
    QRgb PixelAt(int x, int y) const { return Pixel(form.View.OriginX + x, form.View.OriginY - y); }
    int Count(QRgb colour) const {
        const QImage& image = form.ViewImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    }

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), QPointF(form.mapToGlobal(p)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &event);
    }
    // The path must not be empty. The first move repeats the press point, so it adds no distance;
    // while moving, the held button appears only in the button state, as Qt reports it.
    void Drag(Qt::MouseButton button, std::initializer_list<QPoint> path) {
        Mouse(QEvent::MouseButtonPress, *path.begin(), button, button);
        for (QPoint p : path) Mouse(QEvent::MouseMove, p, Qt::NoButton, button);
        Mouse(QEvent::MouseButtonRelease, *(path.end() - 1), button, Qt::NoButton);
    }
    void Wheel(int delta) {
        QWheelEvent event(QPointF(150, 100), QPointF(form.mapToGlobal(QPoint(150, 100))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&form, &event);
    }
};

TEST_F(NcFormTest, EmptyProgramDrawsBackgroundAxesAndTriad) {
    form.SetProgramText("");
    EXPECT_EQ(form.ViewImage().size(), QSize(300, 200));
    EXPECT_EQ(Pixel(0, 0), Grey);
    EXPECT_EQ(Pixel(299, 199), Grey);
    // The X axis runs dash-dotted along the origin's row, in blue, and the triad's X arrow too.
    int blue = 0;
    for (int x = 0; x < 300; ++x) blue += Pixel(x, form.View.OriginY) == Blue;
    // More than 100 blue pixels show that the axis spans the view, fewer than 298 that its dashes
    // leave gaps.
    EXPECT_GT(blue, 100);
    EXPECT_LT(blue, 298);
    EXPECT_EQ(Pixel(50 + 20, 200 - 50), Blue); // the triad's X shaft
    EXPECT_EQ(Count(White), 0);
}

TEST_F(NcFormTest, ToolPathTakesItsPensAndStopsAtTheEndOfTheProgram) {
    // The last line would draw from (40, 20) up to (40, 60), so a grey pixel at (40, 30) shows
    // that M30 ended the drawing.
    form.SetProgramText("G90G00X0.Y20.Z0.\r\nG01X40.\r\nM30\r\nG01Y60.\r\n");
    for (int x = 0; x < 40; ++x) EXPECT_EQ(PixelAt(x, 20), White) << x;
    EXPECT_EQ(PixelAt(40, 30), Grey); // nothing after M30
    // The rapid move from (0, 0, 50) is dotted yellow: some of its pixels are left grey.
    int yellow = 0;
    for (int y = 1; y < 20; ++y) yellow += PixelAt(0, y) == Yellow;
    EXPECT_GT(yellow, 3);
    EXPECT_LT(yellow, 19);
    EXPECT_EQ(form.Interpreter.RunState, nsIdle);
    EXPECT_EQ(form.CurLine, 0);
}

TEST_F(NcFormTest, RedrawToCurrentReplaysTheLinesARunHasDone) {
    form.SetProgramText("G90G01X0.Y20.Z0.\nM30\nX40.\nX80.\n");
    // Three lines count as done, so X40. is drawn although it follows M30, and the block shown is
    // number 4, the next to run.
    form.CurLine = 3;
    form.RedrawToCurrent();
    EXPECT_EQ(PixelAt(30, 20), White); // past the M30
    EXPECT_EQ(PixelAt(60, 20), Grey);  // line 4 is the next one to run
    EXPECT_EQ(form.Interpreter.RunState, nsRun);
    EXPECT_EQ(shownBlocks, std::vector<int>{4});
}

TEST_F(NcFormTest, TabsRefuseToChangeDuringARun) {
    form.SetProgramText("G90G00X0.Y0.Z0.\nG01Z30.\n");
    EXPECT_TRUE(form.ViewTabChange(2)); // XZ: X to the right, Z upwards
    EXPECT_EQ(PixelAt(0, 10), White);
    EXPECT_TRUE(form.ViewTabChange(3)); // YZ: Z grows to the left
    EXPECT_EQ(PixelAt(-10, 0), White);
    form.Interpreter.RunState = nsRun;
    EXPECT_FALSE(form.ViewTabChange(1));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(form.ViewTabIndex, 3);
}

TEST_F(NcFormTest, LeftDragTurnsTheViewHalfADegreeAPixel) {
    form.SetViewAngles(0, 0);
    // 100 pixels upwards at half a degree each give -50 degrees.
    Drag(Qt::LeftButton, {{100, 150}, {100, 50}});
    EXPECT_NEAR(form.View.ViewAngleA(), -50 * M_PI / 180, 1e-12);
    // Three diagonal steps of one pixel stay too short to turn the view, so both angles keep their
    // values.
    Drag(Qt::LeftButton, {{100, 100}, {101, 101}, {102, 102}, {103, 103}});
    EXPECT_NEAR(form.View.ViewAngleA(), -50 * M_PI / 180, 1e-12);
    EXPECT_EQ(form.View.ViewAngleB(), 0);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NcFormTest, MiddleDragPansInStepsOfFivePixels) {
    const int x0 = form.View.OriginX, y0 = form.View.OriginY;
    Drag(Qt::MiddleButton, {{100, 100}, {103, 100}});
    EXPECT_EQ(form.View.OriginX, x0);
    // The move to 103 is too short to pan, but its distance is not lost: at 106 the origin shifts
    // by the full 6 pixels from the press point, not by 3.
    Drag(Qt::MiddleButton, {{100, 100}, {103, 100}, {106, 100}});
    EXPECT_EQ(form.View.OriginX, x0 + 6);
    EXPECT_EQ(form.View.OriginY, y0);
}

TEST_F(NcFormTest, WheelZoomsAndHomeRecentresKeepingScaleAndAngles) {
    for (int i = 0; i < 10; ++i) Wheel(120);
    EXPECT_NEAR(form.View.Scale, std::pow(1.2, 10), 1e-9);
    // Moves the origin off the centre, so that the reset has something to undo.
    Drag(Qt::MiddleButton, {{100, 100}, {120, 110}});
    const double a = form.View.ViewAngleA();
    form.ResetView();
    EXPECT_EQ(form.View.OriginX, form.View.CentreX);
    EXPECT_EQ(form.View.OriginY, form.View.CentreY);
    EXPECT_NEAR(form.View.Scale, std::pow(1.2, 10), 1e-9);
    EXPECT_EQ(form.View.ViewAngleA(), a);
}

TEST_F(NcFormTest, WheelBeepsOnceTheViewIsSmallEnough) {
    // 26 notches leave a scale of 1.2^-26, about 0.0087. The 27th only beeps; another step would
    // give about 0.0073, outside the tolerance below.
    for (int i = 0; i < 26; ++i) Wheel(-120);
    EXPECT_EQ(ui.beeps, 0);
    Wheel(-120);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_NEAR(form.View.Scale, 0.0087, 0.0001);
    // A sideways wheel zooms neither way.
    Wheel(0);
    EXPECT_NEAR(form.View.Scale, 0.0087, 0.0001);
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(NcFormTest, ResizeWidensTheClipAreaAndKeepsTheOrigin) {
    const int x0 = form.View.OriginX;
    form.resize(500, 400);
    EXPECT_EQ(form.View.ClipRight, 498);
    EXPECT_EQ(form.View.OriginX, x0);
    EXPECT_EQ(form.ViewImage().size(), QSize(500, 400));
}

TEST_F(NcFormTest, WildNumbersDrawNothingOutsideTheView) {
    // Coordinates near 1e82 are far beyond any integer pixel position; the program puts them
    // through a line, arcs given by radius and an incremental move.
    const std::string nines(82, '9');
    form.SetProgramText("G90G01X" + nines + ".Y-" + nines + ".\nG02X-" + nines + ".Y" + nines + ".R" + nines +
                        ".\nG03X1.Y1.R" + nines + ".\nG91G00X" + nines + ".\n");
    EXPECT_EQ(Pixel(0, 0), Grey);
}

} // namespace
