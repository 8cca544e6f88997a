/*
 * Sends wheel and mouse events to the fixture's panel, calls its view methods directly, and
 * compares the resulting scale, offsets and recorded drawing calls with values worked out by hand.
 * Scale, OffsetX and OffsetY carry the view from one step to the next, so within a test the order
 * of steps matters. A pixel stands for 0.28 mm. The drawing area runs from x 2 to 402 and y 2 to
 * 302, which puts its middle at pixel (202, 152).
 */
#include "CADPanelFixture.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

using test_support::PanelTest;

class PanelView : public PanelTest {
protected:
    // The delta goes in as the vertical angle delta and the pixel delta stays empty. sendEvent
    // delivers synchronously, so the event can live on the stack and the panel has reacted by the
    // time this returns.
    void Wheel(QPoint at, int delta) {
        QWheelEvent event(at, panel.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&panel, &event);
    }
    // `button` is the one that caused the event and `held` the set down afterwards: a move names
    // no button but keeps the dragged one in `held`, and a release names it but no longer holds
    // it.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, panel.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&panel, &event);
    }
    QPointF World(QPoint at) const {
        double x, y;
        panel.ScreenToWorld(at.x(), at.y(), x, y);
        return {x, y};
    }
};

TEST_F(PanelView, FittingCentresTheBoxAndFillsNinetyFivePercentOfTheView) {
    panel.AddPoint(1, "", 5, 5);
    panel.ZoomExtents();
    // The point's box is 2 x 2 units; the 300 pixels' 84 mm decide.
    EXPECT_NEAR(panel.Scale, 0.95 * 84 / 2, 1e-9);
    EXPECT_NEAR(Pixel(5, 5).x(), 202, 1);
    EXPECT_NEAR(Pixel(5, 5).y(), 152, 1);
}

// The box is 0.001 units wide, so fitting it in 112 mm would need 0.95 * 112 / 0.001 = 106400,
// above the 1e4 that ZoomAt still accepts. The scale stays at 2 while the offsets still move.
TEST_F(PanelView, ABoxBeyondTheZoomRangeIsCentredAtTheScaleKept) {
    panel.AddLine(0, 1, 1000, 1000, 1000.001, 1000, 1, "");
    panel.Scale = 2;
    panel.ZoomExtents();
    EXPECT_EQ(panel.Scale, 2);
    EXPECT_NEAR(Pixel(1000.0005, 1000).x(), 202, 1);
    EXPECT_NEAR(Pixel(1000.0005, 1000).y(), 152, 1);
}

// The first call finds no entity and leaves the offset at 40. The arrow then makes the panel
// non-empty but adds nothing to the box, so the offsets are reset and the scale stays. OffsetY
// becomes -2 because the origin lies at pixel y 154 with zero offsets, two below the middle.
TEST_F(PanelView, FittingDimensionsAloneCentresTheOriginAndAnEmptyPanelStays) {
    panel.OffsetX = 40;
    panel.ZoomExtents();
    EXPECT_EQ(panel.OffsetX, 40);
    panel.AddArrow(9, 1, 100, 100, 200, 200, "");
    panel.Scale = 3;
    panel.ZoomExtents();
    EXPECT_EQ(panel.Scale, 3);
    EXPECT_EQ(panel.OffsetX, 0);
    EXPECT_EQ(panel.OffsetY, -2);
    EXPECT_NEAR(Pixel(0, 0).y(), 152, 0.5);
}

TEST_F(PanelView, TwoWheelMessagesZoomOnceAboutThePointer) {
    const QPoint at(100, 80);
    const QPointF before = World(at);
    Wheel(at, 120);
    EXPECT_EQ(panel.Scale, 1);
    Wheel(at, 120);
    EXPECT_DOUBLE_EQ(panel.Scale, 1.5);
    EXPECT_NEAR(World(at).x(), before.x(), 0.28 / 1.5);
    EXPECT_NEAR(World(at).y(), before.y(), 0.28 / 1.5);
    Wheel(at, -120);
    Wheel(at, -120);
    EXPECT_DOUBLE_EQ(panel.Scale, 1);
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(PanelView, ZoomBeyondItsRangeBeepsAndKeepsTheView) {
    EXPECT_FALSE(panel.ZoomAt(2e4));
    EXPECT_FALSE(panel.ZoomAt(1e-6));
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(panel.Scale, 1);
    EXPECT_TRUE(panel.ZoomAt(1e4));
    // Two messages make one step to 1.5e4, which is refused with a single beep, the third in this
    // test.
    Wheel({10, 10}, 120);
    Wheel({10, 10}, 120);
    EXPECT_EQ(panel.Scale, 1e4);
    EXPECT_EQ(ui.beeps, 3);
}

TEST_F(PanelView, AMiddleButtonDragMovesThePictureAndTheHintNamesThePointer) {
    Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, {130, 90}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(panel.OffsetX, 30);
    EXPECT_EQ(panel.OffsetY, -10);
    Mouse(QEvent::MouseButtonRelease, {130, 90}, Qt::MiddleButton, Qt::NoButton);
    // With the button released, a move must leave the offset alone and just refresh the tool tip.
    Mouse(QEvent::MouseMove, {160, 90}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel.OffsetX, 30);
    const QPointF world = World({160, 90});
    EXPECT_EQ(panel.toolTip(), QString::asprintf("X%.2f Y%.2f", world.x(), world.y()));
}

TEST_F(PanelView, WithoutMouseActionsEveryResizeFitsAndTheMouseDoesNothing) {
    panel.MouseAction = false;
    panel.AddPoint(1, "", 5, 5);
    panel.resize(204, 304);
    QApplication::processEvents();
    // The width is now the tighter side: 200 pixels are 56 mm, giving 0.95 * 56 / 2 = 26.6, and
    // the middle moves to x = 2 + 100.
    EXPECT_NEAR(panel.Scale, 0.95 * 200 * 0.28 / 2, 1e-9);
    EXPECT_NEAR(Pixel(5, 5).x(), 102, 1);
    Mouse(QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(panel.toolTip().isEmpty());
    const double scale = panel.Scale;
    Wheel({60, 60}, 120);
    Wheel({60, 60}, 120);
    EXPECT_EQ(panel.Scale, scale);
}

TEST_F(PanelView, ThePopupItemFitsTheView) {
    panel.AddPoint(1, "", 5, 5);
    const QList<QAction*> items = panel.actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "AutoScale(&A)");
    EXPECT_EQ(items[0]->objectName(), "PopUpMenuItem0");
    // trigger() runs the action as choosing it from the menu would, and gives the same 0.95 * 84 /
    // 2 = 39.9 as a direct ZoomExtents.
    items[0]->trigger();
    EXPECT_NEAR(panel.Scale, 39.9, 1e-9);
}

TEST_F(PanelView, GridLinesLieTenUnitsApartAtScaleOneAndAlwaysAbout36PixelsApart) {
    panel.ShowGrid = true;
    for (const double scale : {1.0, 2.0}) {
        panel.Scale = scale;
        std::vector<double> xs;
        for (const auto& s : Segments(Paint()))
            if (s.a.x() == s.b.x()) xs.push_back(s.a.x());
        // The pitch shrinks in world units as the scale grows, so on screen it stays 10 / 0.28 =
        // 35.7 pixels.
        EXPECT_DOUBLE_EQ(panel.GridPitch, 10 / scale);
        // About eleven lines fit into 400 pixels. Without this check the loop below would pass on
        // an empty list.
        ASSERT_GE(xs.size(), 10u);
        for (size_t i = 1; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i] - xs[i - 1], 10 / scale, 0.28 / scale);
            // std::remainder measures to the nearest multiple, so a line rounded to just below one
            // gives a small negative value instead of almost a whole pitch.
            EXPECT_NEAR(std::remainder(xs[i], 10 / scale), 0, 0.28 / scale);
        }
    }
}

TEST_F(PanelView, CirclesTakeMorePointsTheLargerTheyAppear) {
    panel.AddCircle(0, 1, 0, 0, 1, 1, "");
    for (const auto& [scale, segments] : {std::pair{1.0, 18}, {20.0, 36}}) {
        panel.Scale = scale;
        const auto calls = Paint();
        EXPECT_EQ(Count(calls, "MoveTo"), 1) << scale;
        EXPECT_EQ(Count(calls, "LineTo"), segments) << scale;
    }
}

// Stepping through 1e300 radians would never end, hence the time limit. The arc takes 18 segments,
// like the full circle of radius 1 at this scale, and the ellipse 72.
TEST_F(PanelView, ArcsAndEllipsesOfManyTurnsAreDrawnOnceRound) {
    panel.AddArc(0, 1, 0, 0, 1, 0, 1e300, 1, "");
    panel.AddEllipse(0, 1, 0, 0, 0, 1, 1, -1e300, 1e300, 1, "");
    const auto started = std::chrono::steady_clock::now();
    const auto calls = Paint();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(Count(calls, "LineTo"), 18 + 72);
}

TEST_F(PanelView, FilledShapesAreCutToTheDrawingRectangle) {
    // The quarter of the plane above and right of the origin, whose far corners no screen could hold.
    panel.AddSolid(2, "", 0, 0, 1e12, 0, 1e12, 1e12, 0, 1e12);
    const auto polygon = First(Paint(), "Polygon");
    EXPECT_EQ(polygon,
              (std::vector<std::string>{"Polygon", "202", "154", "402", "154", "402", "2", "202", "2"}));
}

TEST_F(PanelView, TextTooSmallToReadIsDrawnAsItsCrossedBox) {
    panel.AddText(5, "AB", 0, 0, 0, 0.5, "");
    auto calls = Paint();
    EXPECT_EQ(Count(calls, "TextOut"), 0);
    // Four sides and two diagonals. At scale 1 the text is 0.5 / 0.28 = 1.8 pixels high.
    EXPECT_EQ(Count(calls, "LineTo"), 6);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetPen 00ffff 1 DashDotDot"), calls.end());

    panel.Scale = 10; // 17.9 pixels high
    // The entity is changed in place and the next Paint picks it up; a quarter turn reaches the
    // font as 900 tenths of a degree.
    panel.Entities[0].Angle = std::numbers::pi / 2;
    calls = Paint();
    const auto font = First(calls, "SetFont");
    ASSERT_GE(font.size(), 4u);
    EXPECT_EQ(font[font.size() - 2], "18");
    EXPECT_EQ(font.back(), "900");
    EXPECT_EQ(Count(calls, "TextOut"), 1);
}

TEST_F(PanelView, EntitiesTakeTheirPaletteColourAndPenStyle) {
    EXPECT_EQ(TCADPanel::PaletteColor(2), 0x0000ffu);
    EXPECT_EQ(TCADPanel::PaletteColor(10), 0x4080c0u);
    EXPECT_EQ(TCADPanel::PaletteColor(16), 0x808080u);
    for (const int black : {0, 1, 17, 255}) EXPECT_EQ(TCADPanel::PaletteColor(black), 0u) << black;
    // The two lines agree in everything but the first and seventh arguments, so the differing pen
    // colours and styles come from those.
    panel.AddLine(1, 1, 0, 0, 10, 0, 3, "");
    panel.AddLine(5, 1, 0, 0, 10, 0, 4, "");
    const auto calls = Paint();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetPen 00ff00 1 Dash"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetPen ff0000 1 Null"), calls.end());
}

} // namespace
