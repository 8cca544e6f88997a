/*
 * Calls the painter's drawing methods one at a time and checks the recorded canvas calls, in
 * printer units of 0.1 mm with y growing downwards. Drawing coordinates come out where ToPrintXY
 * puts them, while the methods with Device in their name take printer units directly. Strokes are
 * cut to whole units and held to the clip limits, which some tests widen. Painter, page and
 * settings last for a whole test, so what one case of a table sets stays for the next unless it is
 * set again.
 */
#include "PrintFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;
using Calls = std::vector<std::string>;

TEST_F(PrintTest, DrawingPointsLandOnThePaperFromItsBottomLeftCorner) {
    struct Case {
        const char* name;
        double x, y, frameX, frameY, moveX, moveY, scale;
        double px, py; // before truncation
    };
    // The half unit goes away from zero, so that the later truncation rounds to the nearest unit:
    // x 4 with the frame at 5 gives -10 - 0.5 = -10.5. At half scale 50 mm up is 250 units, and
    // 2100 - 250 + 0.5 = 1850.5.
    const Case cases[] = {
        {"the page origin", 5, 7, 5, 7, 0, 0, 1, 0.5, 2100.5},
        {"left of the origin", 4, 0, 5, 0, 0, 0, 1, -10.5, 2100.5},
        {"moved 3 mm right and 2 mm up", 0, 0, 0, 0, 30, 20, 1, 30.5, 2080.5},
        {"half scale", 100, 50, 0, 0, 0, 0, 0.5, 500.5, 1850.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page().FrameX = c.frameX;
        page().FrameY = c.frameY;
        settings.PrintMoveX = int(c.moveX), settings.PrintMoveY = int(c.moveY);
        painter.PrintScale = c.scale;
        double px, py;
        painter.ToPrintXY(c.x, c.y, px, py);
        EXPECT_DOUBLE_EQ(px, c.px);
        EXPECT_DOUBLE_EQ(py, c.py);
    }
    // Truncated toward zero when stroked: -10.5 becomes -10.
    page().FrameX = 5, page().FrameY = 0;
    settings.PrintMoveX = settings.PrintMoveY = 0;
    painter.PrintScale = 1;
    // This line runs at x -10, just left of the paper, so nothing is stroked until ClipLeft is
    // moved out to -20.
    painter.PrintLine(4, 1, 4, -1);
    EXPECT_EQ(Take(), (Calls{}));
    painter.ClipLeft = -20;
    painter.PrintLine(4, 1, 4, 0);
    EXPECT_EQ(Take(), (Calls{"MoveTo -10 2090", "LineTo -10 2100"}));
}

TEST_F(PrintTest, PensFollowColourPrintingAndTheWidthFactors) {
    settings.PenColors[0] = 0x000000;
    settings.PenColors[3] = 0x0000FF;
    settings.PenColors[7] = 0xFFFFFF;
    painter.SetPrintPen(3, ltSolid, lwThin, false);
    // back() needs a SetPen recorded since the last Take, so each pen is set and used for a stroke
    // before it is looked at. The width is lwThin times 1 + PrintWidthFac, which makes 2.
    painter.PrintLine(0, 10, 10, 10);
    EXPECT_EQ(Take({"SetPen"}).back(), "SetPen 0000ff 2 Solid");
    // The view holds the number of the colour, not its value.
    EXPECT_EQ(view.PenColor, 3);
    painter.SetPrintPen(7, ltSolid, 2, true); // white prints black; dimension pens without a factor
    painter.PrintLine(0, 10, 10, 10);
    EXPECT_EQ(Take({"SetPen"}).back(), "SetPen 000000 2 Solid");
    settings.ColorPrint = false;
    // The colour that printed as 0000ff above is black now. The width is 2 x (1 + 1) = 4, and
    // ZVLine holds it with the factor already applied.
    painter.SetPrintPen(3, ltSolid, 2, false);
    painter.PrintLine(0, 10, 10, 10);
    EXPECT_EQ(Take({"SetPen"}).back(), "SetPen 000000 4 Solid");
    EXPECT_EQ(painter.ZVLine.Width, 4);
}

TEST_F(PrintTest, DashLengthsAreTenthsOfAMillimetreTruncated) {
    settings.Dash1 = 2.55;
    settings.DashDotDotDot3 = 0.19;
    // The tenths are cut, not rounded: 25.5 gives 25 and 1.9 gives 1. Dash1 is the first of the 13
    // lengths and DashDotDotDot3 the last.
    const std::array<int, 13> tenths = PrintDashLengths(settings);
    EXPECT_EQ(tenths[0], 25);
    EXPECT_EQ(tenths[12], 1);
    // A construction line keeps the pattern in place.
    painter.SetPrintPen(0, ltDash, 1, false);
    // The dash pen has to come first, as the 3 expected below is the pattern it left.
    painter.SetPrintPen(0, ltConstruction, 1, false);
    EXPECT_EQ(painter.ZVLine.LineType, 3);
}

TEST_F(PrintTest, LinesAreClippedToThePaper) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        Calls calls;
    };
    // Drawing units are millimetres here: a unit is 10 printer units, y upwards from 2100.
    const Case cases[] = {
        {"wholly left", -20, 10, -10, 20, {}},
        {"out through the right edge", 290, 100, 300, 100, {"MoveTo 2900 1100", "LineTo 2970 1100"}},
        {"in from the left", -10, 100, 10, 100, {"MoveTo 100 1100", "LineTo 0 1100"}},
        // The end beyond the paper is clipped first: the line runs from the right edge back to the left.
        {"across both sides", -10, 50, 300, 50, {"MoveTo 2970 1600", "LineTo 0 1600"}},
    };
    // The calls are compared in order, so the direction counts as well: the line from x -10 to 10
    // is stroked from 100 back to the edge at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.PrintLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Take(), c.calls);
    }
}

TEST_F(PrintTest, CirclesStepByTheirSizeAndCloseOnTheirStart) {
    struct Case {
        double r; // printer units
        size_t steps;
    };
    // A full turn in steps of 10, 2 and 1 degrees, finer as the radius grows.
    for (const Case& c : {Case{10, 36}, Case{20, 180}, Case{5000, 360}}) {
        SCOPED_TRACE(c.r);
        // The widest circle reaches 10000 + 5000, so with these limits no step is lost to
        // clipping.
        painter.ClipRight = painter.ClipBottom = 20000;
        painter.PrintCircleDevice(10000, 10000, c.r);
        const Calls calls = Take();
        ASSERT_GE(calls.size(), 2u);
        // The circle starts at angle 0, its rightmost point. This MoveTo is not a step, hence the
        // 1 taken off the count below.
        EXPECT_EQ(calls.front(), "MoveTo " + std::to_string(int(10000 + c.r)) + " 10000");
        // The last step lands on 2 pi whatever the sum of the steps came to.
        EXPECT_NEAR(double(calls.size() - 1), double(c.steps), 1.0);
        EXPECT_EQ(calls.back(), "LineTo " + std::to_string(int(10000 + c.r)) + " 10000");
    }
}

TEST_F(PrintTest, ShortArcsAndEllipsesPrintTheirChord) {
    // An end angle below the start gives one straight stroke, not the long way round. The sine is
    // subtracted because y grows downwards: 1000 + 100 cos 1.0 = 1054.03 and 1000 - 100 sin 1.0 =
    // 915.85, cut to 1054 and 915.
    painter.PrintArcDevice(1000, 1000, 100, 1.0, 0.5);
    EXPECT_EQ(Take(), (Calls{"MoveTo 1054 915", "LineTo 1087 952"}));
    // 0 to 7 degrees: the 5-degree point is passed over, the end is drawn.
    const double seven = 7 * std::numbers::pi / 180;
    // The 20 and 10 are whole axes, so the expected end point below is reckoned with halves of 10
    // and 5.
    painter.PrintEllipse(100, 100, 0, 20, 10, 0, seven);
    const Calls calls = Take();
    ASSERT_EQ(calls.size(), 2u);
    double x, y;
    painter.ToPrintXY(100 + 10 * std::cos(seven), 100 + 5 * std::sin(seven), x, y);
    EXPECT_EQ(calls[1], "LineTo " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

TEST_F(PrintTest, ArcsWhollyOffThePaperAreSkippedByTheirBox) {
    // A quarter from 90 to 180 degrees reaches left and up from its ends only.
    painter.PrintArcDevice(-50, 1000, 100, std::numbers::pi / 2, std::numbers::pi);
    EXPECT_EQ(Take(), (Calls{}));
    // From 0 to 90 degrees it reaches right to the paper.
    painter.PrintArcDevice(-50, 1000, 100, 0, std::numbers::pi / 2);
    EXPECT_FALSE(Take().empty());
}

TEST_F(PrintTest, AClosedCurveOfThreePointsPrintsThreeSpansBackToItsStart) {
    const tgPoint points[] = {{10, 10}, {50, 10}, {30, 40}};
    const int index = view.AddCurve(1, 0, 1, points, true, false);
    const auto g = view.Entities[index].Geometry<CurveGeom>();
    painter.PrintCurve(g.Block, g.Count, true);
    const Calls calls = Take();
    // One MoveTo and 20 strokes for each span; closing adds the third span, from the last point to
    // the first. The points lie well inside the paper, as clipped strokes would change the count.
    ASSERT_EQ(calls.size(), 1u + 3 * 20);
    EXPECT_EQ(calls.front(), "MoveTo 100 2000");
    EXPECT_EQ(calls.back(), "LineTo 100 2000");
}

TEST_F(PrintTest, TextsAskForTheirPaperSizeAndTurn) {
    settings.Font = "Sans";
    struct Case {
        const char* name;
        double angle, height, dimScale, drawScale;
        int pixels, escapement;
    };
    // Heights are tenths of a millimetre, 5 x 10 = 50, and the page scales 2 and 0.5 cancel out.
    // The escapement is in tenths of a degree and not negative: -45 becomes 315, hence 3150.
    const Case cases[] = {
        {"a 5 mm note", 0, 5, 1, 1, 50, 0},
        {"150 mm is held at 100 mm", 0, 150, 1, 1, 1000, 0},
        {"page scales", 0, 5, 2, 0.5, 50, 0},
        {"-45 degrees reads as 315", -std::numbers::pi / 4, 5, 1, 1, 50, 3150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page().DimScale = c.dimScale;
        // ToPrintXY works with PrintScale, so at 0.5 the text moves to 50, 2050 while its height
        // stays 50.
        page().DrawScale = painter.PrintScale = c.drawScale;
        painter.PrintNoteText(10, 10, c.angle, c.height, false, "AB", "");
        const Calls calls = Take({"SetFont", "TextOut"});
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], "SetFont Sans " + std::to_string(c.pixels) + " " + std::to_string(c.escapement));
        double x, y;
        painter.ToPrintXY(10, 10, x, y);
        EXPECT_EQ(calls[1], "TextOut " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " AB");
    }
}

TEST_F(PrintTest, FilledFiguresAreSkippedOnlyWhenWhollyBeyondOneEdge) {
    // Corners left of, above and below the paper: the triangle crosses it and is printed.
    painter.PrintTriangle({-10, 100, 100, 300, 100, -100}, true);
    EXPECT_EQ(Take({"Polygon"}).size(), 1u);
    // All three left of it.
    painter.PrintTriangle({-10, 100, -20, 150, -30, 50}, false);
    EXPECT_EQ(Take({"Polygon"}).size(), 0u);
    painter.PrintDot(-10, 100, 2, true);
    EXPECT_EQ(Take({"Ellipse"}).size(), 0u);
    // The centre is at 10.5, 1100.5 and the radius 20, so the box starts at -9.5, cut to -9: a dot
    // across the edge is passed on whole. The white brush is set back to hollow afterwards, so it
    // does not fill later figures.
    painter.PrintDot(1, 100, 2, false);
    EXPECT_EQ(Take({"SetBrush", "Ellipse"}),
              (Calls{"SetBrush ffffff", "Ellipse -9 1080 30 1120", "SetBrush hollow"}));
}

} // namespace
