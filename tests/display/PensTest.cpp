#include "CanvasFixture.h"

#include <cstdio>
#include <string>

namespace {

using namespace test_support;

// The world origin on the pixel (0, 0).
class PenTest : public RecordingViewTest {
protected:
    PenTest() { OnePixelPerUnit(0, 0); }
};

TEST_F(PenTest, SetPenTurnsCodesIntoTheCanvasPen) {
    struct Case {
        int pen, type, width;
        int color, storedType, storedWidth;
        Calls calls;
    };
    const Case cases[] = {
        // Construction lines: solid and thin in pcTemp, or in a special pen asked for; text colour kept.
        {3, ltConstruction, 3, pcTemp, ltSolid, 1, {"SetPen 008000 1 Solid"}},
        {22, ltConstruction, 1, pcXor, ltSolid, 1, {"SetPen b469ff 1 Solid"}},
        {15, ltConstruction, 2, pcTemp, ltSolid, 1, {"SetPen 008000 1 Solid"}},
        {1, ltSolid, 2, 1, ltSolid, 2, {"SetPen 0000ff 2 Solid", "SetTextColor 0000ff"}},
        {3, ltDashDot, 1, 3, ltDashDot, 1, {"SetPen ff0000 1 DashDot", "SetTextColor ff0000"}},
        {3, ltDashDot, 2, 3, ltDashDot, 2, {"SetPen ff0000 2 Solid", "SetTextColor ff0000"}},
        {0, ltDashDotDotDot, 1, 0, ltDashDotDotDot, 1, {"SetPen 000000 1 Solid", "SetTextColor 000000"}},
        {pcHit, ltDot, 1, pcHit, ltDot, 1, {"SetPen 00d7ff 1 Dot", "SetTextColor 00d7ff"}},
        // A code beyond the colour table does not read past it.
        {40, ltSolid, 1, 40, ltSolid, 1, {"SetPen 000000 1 Solid", "SetTextColor 000000"}},
    };
    for (const Case& c : cases) {
        Take();
        view.SetPen(c.pen, c.type, c.width);
        EXPECT_EQ(view.PenColor, c.color) << c.pen << "/" << c.type;
        EXPECT_EQ(view.PenLineType, c.storedType) << c.pen << "/" << c.type;
        EXPECT_EQ(view.PenWidth, c.storedWidth) << c.pen << "/" << c.type;
        EXPECT_EQ(Take(), c.calls) << c.pen << "/" << c.type;
    }
}

TEST_F(PenTest, ThinCanvasStylesDrawAsOneCanvasLine) {
    for (int type : {ltSolid, ltDash, ltDot, ltDashDot, ltDashDotDot}) {
        view.SetPen(0, type, 1);
        Take();
        view.DrawScreenLine(10, 10, 70, 10);
        EXPECT_EQ(Take(), (Calls{"MoveTo 10 10", "LineTo 70 10"})) << type;
    }
    view.SetPen(0, ltSolid, 3); // solid is one line at any width
    Take();
    view.DrawScreenLine(10, 10, 70, 10);
    EXPECT_EQ(Take(), (Calls{"MoveTo 10 10", "LineTo 70 10"}));
}

TEST_F(PenTest, MaskedLinesStartTheirDashesWhereTheMaskSays) {
    struct Case {
        int type, width;
        QPoint from, to;
        Calls calls; // after the MoveToScreen's own canvas move
    };
    const Case cases[] = {
        // 12 on, 4 off: dashes at 0, 16 and 32; the pen ends at 40.
        {ltDash,
         2,
         {0, 5},
         {40, 5},
         {"MoveTo 0 5", "LineTo 11 5", "MoveTo 16 5", "LineTo 27 5", "MoveTo 32 5", "LineTo 40 5"}},
        // The same backwards.
        {ltDash,
         2,
         {40, 5},
         {1, 5},
         {"MoveTo 40 5", "LineTo 29 5", "MoveTo 24 5", "LineTo 13 5", "MoveTo 8 5", "LineTo 1 5"}},
        // A shallow line steps its minor axis every second pixel.
        {ltDash,
         3,
         {0, 0},
         {40, 20},
         {"MoveTo 0 0", "LineTo 11 5", "MoveTo 16 8", "LineTo 27 13", "MoveTo 32 16", "LineTo 40 20"}},
        // Vertical, ending in a gap: the pen only moves to the end.
        {ltDot, 2, {3, 0}, {3, 14}, {"MoveTo 3 0", "LineTo 3 3", "MoveTo 3 14"}},
        // Dash-dot: the 20-pixel dash runs across the end of the mask.
        {ltDashDot,
         2,
         {0, 0},
         {64, 0},
         {"MoveTo 0 0", "LineTo 11 0", "MoveTo 16 0", "LineTo 19 0", "MoveTo 24 0", "LineTo 43 0",
          "MoveTo 48 0", "LineTo 51 0", "MoveTo 56 0", "LineTo 64 0"}},
        // Dash-dot-dot-dot is masked even when thin: it opens with a one-pixel gap.
        {ltDashDotDotDot,
         1,
         {0, 0},
         {32, 0},
         {"MoveTo 1 0", "LineTo 13 0", "MoveTo 17 0", "LineTo 18 0", "MoveTo 22 0", "LineTo 23 0",
          "MoveTo 27 0", "LineTo 28 0", "MoveTo 32 0"}},
    };
    for (const Case& c : cases) {
        view.SetPen(0, c.type, c.width);
        view.MoveToScreen(c.from.x(), c.from.y());
        Take();
        view.LineToPatterned(c.to.x(), c.to.y());
        EXPECT_EQ(Take(), c.calls) << c.type << " from " << c.from.x() << "," << c.from.y();
        EXPECT_EQ(canvas.PenPosition(), c.to);
    }
}

TEST_F(PenTest, ChainedSegmentsCarryThePatternOnAndMoveToScreenRestartsIt) {
    view.SetPen(0, ltDash, 2);
    view.MoveToScreen(0, 0);
    view.LineToPatterned(10, 0);
    Take();
    view.LineToPatterned(10, 30); // continues at mask bit 10: two more pixels of the dash
    EXPECT_EQ(Take(), (Calls{"LineTo 10 1", "MoveTo 10 6", "LineTo 10 17", "MoveTo 10 22", "LineTo 10 30"}));
    EXPECT_EQ(view.DashBit, 8); // 40 pixels walked

    view.MoveToScreen(10, 30);
    EXPECT_EQ(view.DashBit, 0);
    EXPECT_FALSE(view.DashPenDown);
    Take();
    view.LineToPatterned(30, 30);
    EXPECT_EQ(Take(), (Calls{"MoveTo 10 30", "LineTo 21 30", "MoveTo 26 30", "LineTo 30 30"}));
}

TEST_F(PenTest, AZeroLengthMaskedLineLeavesThePenWhereItWas) {
    view.SetPen(0, ltDash, 2);
    view.MoveToScreen(7, 9);
    Take();
    view.LineToPatterned(7.6, 9.2);
    EXPECT_EQ(Take(), (Calls{"MoveTo 7 9"}));
    EXPECT_EQ(canvas.PenPosition(), QPoint(7, 9));
}

TEST_F(PenTest, PolyStrokeToSkipsStepsBeyondOneEdgeOnly) {
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_FALSE(view.PolyStrokeTo(-50, 100, true));
    EXPECT_FALSE(view.PolyStrokeTo(-20, 300, false)); // left to left
    EXPECT_FALSE(view.PolyStrokeTo(-10, 700, false)); // left to below-left: still left
    EXPECT_FALSE(view.PolyStrokeTo(300, 650, false)); // below-left to below: still below
    EXPECT_FALSE(view.PolyStrokeTo(500, 700, false));
    EXPECT_TRUE(view.PolyStrokeTo(-30, 200, false)); // below to left: drawn, the canvas clips
    EXPECT_EQ(Take(), (Calls{"MoveTo -50 100", "MoveTo -20 300", "MoveTo -10 700", "MoveTo 300 650",
                             "MoveTo 500 700", "LineTo -30 200"}));
    // A step from or to a point at no finite place is left out.
    EXPECT_FALSE(view.PolyStrokeTo(std::nan(""), 200, false));
    EXPECT_FALSE(view.PolyStrokeTo(300, 200, false));
    EXPECT_FALSE(view.PolyStrokeTo(300, INFINITY, false));
    view.PolyStrokeTo(40, 60, true);
    EXPECT_TRUE(view.PolyStrokeTo(50, 60, false));
    EXPECT_EQ(Take(), (Calls{"MoveTo 0 200", "MoveTo 300 200", "MoveTo 300 1073741824", "MoveTo 40 60",
                             "LineTo 50 60"}));
}

TEST_F(PenTest, WorldLinesAreRoundedClippedOrRejected) {
    view.SetPen(0, ltSolid, 1);
    Take();
    EXPECT_TRUE(view.DrawLine(10.4, -20.5, 30.6, -40.2));
    EXPECT_EQ(Take(), (Calls{"MoveTo 10 21", "LineTo 31 40"}));
    EXPECT_FALSE(view.DrawLine(-100, 10, -5, -400)); // wholly left of the view
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(view.DrawLine(-99, -100, 201, -400)); // comes back from inside to the left edge
    EXPECT_EQ(Take(), (Calls{"MoveTo 201 400", "LineTo 1 200"}));
}

TEST_F(PenTest, DrawRectDrawsTheSameRectangleWhicheverCornerComesFirst) {
    auto draw = [&](double x1, double y1, double x2, double y2) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        ImageCanvas imageCanvas(image);
        view.DrawCanvas = &imageCanvas;
        view.SetPen(0, ltSolid, 1);
        view.DrawRect(x1, y1, x2, y2);
        return image;
    };
    const QImage reference = draw(10, -10, 100, -70);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    for (const QImage& image : {draw(100, -10, 10, -70), draw(10, -70, 100, -10), draw(100, -70, 10, -10)}) {
        // Lines leave out their end pixels, so only the corners may differ.
        for (int x = 11; x < 100; ++x) {
            EXPECT_EQ(image.pixel(x, 10), black) << x;
            EXPECT_EQ(image.pixel(x, 70), black) << x;
            EXPECT_EQ(image.pixel(x, 40), x == 10 || x == 100 ? black : white) << x;
        }
        for (int y = 11; y < 70; ++y) {
            EXPECT_EQ(image.pixel(10, y), black) << y;
            EXPECT_EQ(image.pixel(100, y), black) << y;
        }
        EXPECT_EQ(image.pixel(9, 40), white);
        EXPECT_EQ(image.pixel(101, 40), white);
    }
}

TEST_F(PenTest, ConstructionLinesDrawThinInTheirOwnColour) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    ImageCanvas imageCanvas(image);
    view.DrawCanvas = &imageCanvas;
    view.SetPen(3, ltConstruction, 3);
    view.DrawLine(5, -20, 50, -20);
    const QRgb temp = ImageCanvas::ToQColor(settings.TempColor).rgb();
    EXPECT_EQ(image.pixel(30, 20), temp);
    EXPECT_EQ(image.pixel(30, 19), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 21), qRgb(255, 255, 255));
}

// A masked line is stepped only near the view, and what it draws there is what stepping it from its
// start pixel by pixel draws: the dashes keep their phase, and the pattern carries on past its end.
TEST_F(PenTest, LongMaskedLinesAreSteppedOnlyNearTheViewWithTheirPatternInPhase) {
    struct Stepped {
        Calls calls;
        int32_t dashBit;
        bool penDown;
        QPoint pen;
    };
    auto draw = [&](QPointF from, QPointF to) {
        view.MoveToScreen(from.x(), from.y());
        view.LineToPatterned(to.x(), to.y());
        view.LineToPatterned(to.x() + 7, to.y()); // chained on
        return Stepped{Take(), view.DashBit, view.DashPenDown, canvas.PenPosition()};
    };
    // The calls at points within a dash's length of the 802 x 602 view.
    auto nearView = [](const Calls& calls) {
        Calls kept;
        for (const std::string& call : calls) {
            int x, y;
            char word[8];
            if (std::sscanf(call.c_str(), "%7s %d %d", word, &x, &y) == 3 && x >= -32 && x < 834 &&
                y >= -32 && y < 634)
                kept.push_back(call);
        }
        return kept;
    };
    struct Case {
        QPointF from, to;
    };
    const Case cases[] = {
        {{-2e5, 250}, {2e5 + 3, 300}},   // across, shallow
        {{400, 4e5}, {455, -4e5}},       // across, steep and backwards
        {{-1e5 - 5, -1e5}, {1e5, 1e5}},  // diagonal through a corner region
        {{-2e5, -10}, {2e5 + 11, -40}},  // above the view all along
        {{-2e5, 300}, {200.5, 310.25}},  // ends inside
        {{500.5, 301}, {-4e5, 2e5 + 3}}, // starts inside
    };
    for (int type : {ltDashDot, ltDashDotDotDot}) {
        view.SetPen(0, type, 2);
        for (const Case& c : cases) {
            Take();
            const Stepped clipped = draw(c.from, c.to);
            const double left = view.ClipLeft, top = view.ClipTop, right = view.ClipRight,
                         bottom = view.ClipBottom;
            view.ClipLeft = view.ClipTop = -1e7; // the whole line counts as near: stepped pixel by pixel
            view.ClipRight = view.ClipBottom = 1e7;
            const Stepped whole = draw(c.from, c.to);
            view.ClipLeft = left, view.ClipTop = top, view.ClipRight = right, view.ClipBottom = bottom;

            const std::string where =
                std::to_string(type) + ": " + std::to_string(c.from.x()) + "," + std::to_string(c.from.y());
            EXPECT_EQ(nearView(clipped.calls), nearView(whole.calls)) << where;
            EXPECT_EQ(clipped.dashBit, whole.dashBit) << where;
            EXPECT_EQ(clipped.penDown, whole.penDown) << where;
            EXPECT_EQ(clipped.pen, whole.pen) << where;
            EXPECT_LT(clipped.calls.size(), 400u) << where;
        }
    }
    // Ends far beyond any screen are held where pixels can count them, and the stepping stays short.
    view.SetPen(0, ltDash, 3);
    Take();
    const Stepped far = draw({1e300, 5}, {-1e300, 400});
    EXPECT_LT(far.calls.size(), 400u);
    EXPECT_EQ(far.pen, QPoint(-(1 << 30), 400));
}

TEST_F(PenTest, WideDashedLinesShowTheirGapsInPixels) {
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    ImageCanvas imageCanvas(image);
    view.DrawCanvas = &imageCanvas;
    view.SetPen(1, ltDash, 2);
    view.DrawLine(2, -10, 50, -10);
    const QRgb red = qRgb(255, 0, 0);
    for (int x : {2, 6, 12, 18, 25, 34, 40, 44}) EXPECT_EQ(image.pixel(x, 10), red) << x;
    for (int x : {15, 16, 31, 32}) EXPECT_EQ(image.pixel(x, 10), qRgb(255, 255, 255)) << x;
}

} // namespace
