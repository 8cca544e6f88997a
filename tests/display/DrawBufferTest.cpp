/*
 * Pins down how the draw buffer of an annotation view is filled and rendered. SetPen and
 * SetDimSizes set the state that later additions pick up, AddDrawBuf and AddArrowLine append
 * records to DrawBuf, and RenderDrawBuf turns the records below DrawBufCount into canvas calls and
 * tells whether something showed. The tests put DrawBufCount back to 0 to start a new figure. They
 * call Take() before rendering, so that the calls compared afterwards come from the rendering
 * alone.
 */
#include "AnnotationFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;
const double Cos45 = std::cos(pi / 4);

// The text height follows FontFac but not the page factor, the arrow length the page factor but
// not FontFac, and the character pitch both: a base of 1.6 gives 1.6 x 2 = 3.2 at first and 1.6 x
// 1.5 x 0.5 = 1.2 after the change.
TEST_F(AnnotationTest, SizesFollowTheSettingsAndThePageFactor) {
    view.SetDimSizes(2);
    EXPECT_DOUBLE_EQ(view.TextHeight, 3.2);
    EXPECT_DOUBLE_EQ(view.TolTextHeight, 2.0);
    EXPECT_DOUBLE_EQ(view.PgArrowLen, 5.0);
    EXPECT_DOUBLE_EQ(view.PgArrowHalfWidth, 1.0);
    EXPECT_DOUBLE_EQ(view.PgDotRadius, 2.0);
    EXPECT_DOUBLE_EQ(view.PgDimOutLen, 10.0);
    EXPECT_DOUBLE_EQ(view.PgDimOverLen, 4.0);
    EXPECT_DOUBLE_EQ(view.PgDimSpace, 2.0);
    EXPECT_DOUBLE_EQ(view.PgDimTextShift, 1.0);
    EXPECT_DOUBLE_EQ(view.PgCharPitch, 3.2);

    // A changed setting counts from the next call on.
    settings.FontFac = 1.5;
    settings.ArrowLen = 4;
    EXPECT_DOUBLE_EQ(view.PgArrowLen, 5.0);
    view.SetDimSizes(0.5);
    EXPECT_DOUBLE_EQ(view.TextHeight, 4.8);
    EXPECT_DOUBLE_EQ(view.TolTextHeight, 3.0);
    EXPECT_DOUBLE_EQ(view.PgArrowLen, 2.0);
    EXPECT_DOUBLE_EQ(view.PgCharPitch, 1.2);
}

TEST_F(AnnotationTest, ItemsCarryThePenAndOnlyTextKindsTakeTexts) {
    view.SetPen(5, ltDash, 2);
    // Leaves texts and an italic flag in slot 0. Resetting the count does not clear the slot, so
    // the line and the empty text added later both meet these leftovers.
    view.AddDrawBuf(dbText, {1, 2, 0, 3}, "old", 1, "Font");
    view.DrawBufCount = 0;
    view.SetPen(pcHit, ltDot, 3);
    view.AddDrawBuf(dbLine, {1, 2, 3, 4}, "new", 0);
    const tgDrawBuf& line = view.DrawBuf[0];
    EXPECT_EQ(line.Kind, dbLine);
    EXPECT_EQ(line.Color, pcHit);
    EXPECT_EQ(line.LineType, ltDot);
    EXPECT_EQ(line.LineWidth, 3);
    EXPECT_EQ(line.Text, "old"); // never read for lines

    // A text item with an empty text in a slot that held one shows nothing of the old text.
    view.DrawBufCount = 0;
    view.AddDrawBuf(dbText, {1, 2, 0, 3});
    EXPECT_EQ(view.DrawBuf[0].Text, "");
    EXPECT_EQ(view.DrawBuf[0].Text2, "");
    EXPECT_EQ(view.DrawBuf[0].Italic, 0);
    Take();
    EXPECT_FALSE(view.RenderDrawBuf());
    for (const std::string& call : Take()) EXPECT_EQ(call.rfind("TextOut", 0), std::string::npos) << call;
}

TEST_F(AnnotationTest, TheBufferGrowsInsteadOfDroppingItems) {
    EXPECT_EQ(view.DrawBuf.size(), 1000u);
    // Runs past the 1000 initial slots. Indexes 999 and 2499 are the last slot before the first
    // growth and the last item, so growing has to keep the records already there.
    for (int i = 0; i < 2500; ++i) view.AddDrawBuf(dbLine, {double(i)});
    ASSERT_EQ(view.DrawBufCount, 2500);
    EXPECT_EQ(view.DrawBuf[999].P[0], 999);
    EXPECT_EQ(view.DrawBuf[2499].P[0], 2499);
    // The grown slots are reused by the next expansion.
    const size_t grown = view.DrawBuf.size();
    view.DrawBufCount = 0;
    view.AddDrawBuf(dbLine, {});
    EXPECT_EQ(view.DrawBuf.size(), grown);
}

TEST_F(AnnotationTest, ArrowLineTerminatorsOfEveryCode) {
    const double h = 1.25 * Cos45;
    struct Case {
        uint8_t code;
        std::vector<ExpectedItem> terminator;
    };
    // The line runs along +x to (10, 0). With an arrow length of 2.5 and a half width of 0.5 the
    // wings lie at x = 10 - 2.5 = 7.5 and y = 0.5 and -0.5. Code 11 is the open head with a third
    // stroke joining its wings, 4 gives the same dot as acCircle, and the last five codes leave
    // the bare line.
    const Case cases[] = {
        {acNone, {}},
        {acClosed, {{dbTriangle, {7.5, 0.5, 10, 0, 7.5, -0.5}}}},
        {acFilled, {{dbFilledTriangle, {7.5, 0.5, 10, 0, 7.5, -0.5}}}},
        {acOpen, {{dbLine, {10, 0, 7.5, 0.5}}, {dbLine, {10, 0, 7.5, -0.5}}}},
        {11, {{dbLine, {10, 0, 7.5, 0.5}}, {dbLine, {10, 0, 7.5, -0.5}}, {dbLine, {7.5, -0.5, 7.5, 0.5}}}},
        {acCircle, {{dbDot, {10, 0, 1}}}},
        {4, {{dbDot, {10, 0, 1}}}},
        {acFilledCircle, {{dbFilledDot, {10, 0, 1}}}},
        {acSlash, {{dbLine, {10 + h, h, 10 - h, -h}}}},
        {acTriangle, {{dbFilledTriangle, {10, 1.25, 10, -1.25, 8.75, 0}}}},
        {2, {}},
        {5, {}},
        {8, {}},
        {13, {}},
        {255, {}},
    };
    for (const Case& c : cases) {
        view.DrawBufCount = 0;
        view.AddArrowLine(0, 0, 10, 0, c.code);
        std::vector<ExpectedItem> expected = {{dbLine, {0, 0, 10, 0}}};
        expected.insert(expected.end(), c.terminator.begin(), c.terminator.end());
        EXPECT_TRUE(BufferIs(expected)) << "code " << int(c.code);
    }
}

// The expected strokes lie 45 degrees on from the line's angle to the x axis, with the sign of y
// ignored. The lines to (10, 10) and (10, -10) both count as 45 degrees, so both get an upright
// stroke, 45 + 45 = 90. The line running to -x counts as 180, and its stroke at 225 degrees starts
// at (-h, -h).
TEST_F(AnnotationTest, SlashStrokesDependOnTheLinesXDirectionOnly) {
    view.AddArrowLine(0, 0, 10, 10, acSlash);
    view.AddArrowLine(0, 0, 10, -10, acSlash);
    view.AddArrowLine(10, 0, 0, 0, acSlash);
    const double h = 1.25 * Cos45;
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 10, 10}},
                          {dbLine, {10, 11.25, 10, 8.75}},
                          {dbLine, {0, 0, 10, -10}},
                          {dbLine, {10, -8.75, 10, -11.25}},
                          {dbLine, {10, 0, 0, 0}},
                          {dbLine, {-h, -h, h, h}}}));
}

TEST_F(AnnotationTest, AZeroLengthArrowPointsToMinusX) {
    view.AddArrowLine(3, 4, 3, 4, acClosed);
    EXPECT_TRUE(BufferIs({{dbLine, {3, 4, 3, 4}}, {dbTriangle, {5.5, 3.5, 3, 4, 5.5, 4.5}}}));
}

TEST_F(AnnotationTest, ReadableAngleTurnsUpsideDownDirections) {
    struct Case {
        double dx, dy, angle;
        bool upright;
    };
    // A direction that would put text upside down is turned by half a turn and reported as false:
    // (-1, 1) lies at 3/4 pi and comes back as -pi/4. Upright directions keep their angle, so (1,
    // -1) stays at 7/4 pi and is not brought down to -pi/4. Straight down counts as upside down,
    // and coinciding points read as straight up.
    const Case cases[] = {
        {1, 0, 0, true},      {0, 1, pi / 2, true},    {0, -1, pi / 2, false},    {-1, 0, 0, false},
        {1, 1, pi / 4, true}, {-1, 1, -pi / 4, false}, {1, -1, 7 * pi / 4, true}, {0, 0, pi / 2, true},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that leaves the angle unwritten fails.
        double angle = -1;
        EXPECT_EQ(AnnotationView::ReadableAngle(2, 3, 2 + c.dx, 3 + c.dy, angle), c.upright)
            << c.dx << "," << c.dy;
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.dx << "," << c.dy;
    }
}

TEST_F(AnnotationTest, EmptyBufferDrawsNothing) {
    Take();
    EXPECT_FALSE(view.RenderDrawBuf());
    EXPECT_TRUE(Take().empty());
}

TEST_F(AnnotationTest, TrianglesAndDotsFillWithBackgroundOrPen) {
    view.SetPen(1, ltSolid, 1);
    view.AddDrawBuf(dbTriangle, {0, 0, 10, 0, 0, 10});
    view.AddDrawBuf(dbFilledTriangle, {0, 0, 10, 0, 0, 10});
    view.AddDrawBuf(dbDot, {0, 0, 5});
    view.AddDrawBuf(dbFilledDot, {0, 0, 5});
    Take();
    EXPECT_TRUE(view.RenderDrawBuf());
    const std::vector<std::string> pen = {"SetPen 0000ff 1 Solid", "SetTextColor 0000ff"};
    std::vector<std::string> expected;
    for (const char* figure : {"SetBrush fae6e6", "Polygon 100 100 110 100 100 90", "SetBrush 0000ff",
                               "Polygon 100 100 110 100 100 90", "SetBrush fae6e6", "Ellipse 95 95 105 105",
                               "SetBrush 0000ff", "Ellipse 95 95 105 105"}) {
        // A brush call opens the next item, and the pen and text colour are set anew before it,
        // even though all four items share one pen.
        if (std::string(figure).rfind("SetBrush", 0) == 0)
            expected.insert(expected.end(), pen.begin(), pen.end());
        expected.push_back(figure);
    }
    EXPECT_EQ(Take(), expected);
}

TEST_F(AnnotationTest, FiguresOutsideTheViewAreLeftOut) {
    view.SetPen(0, ltSolid, 1);
    // All corners beyond the left edge; a dot wholly above; a dot of no radius.
    view.AddDrawBuf(dbFilledTriangle, {-200, 0, -150, 0, -150, 50});
    view.AddDrawBuf(dbFilledDot, {0, 200, 5});
    view.AddDrawBuf(dbDot, {0, 0, 0});
    view.AddDrawBuf(7, {0, 0, 10, 10}); // no kind
    Take();
    EXPECT_FALSE(view.RenderDrawBuf());
    // Rejected figures still have their pen set, but no brush, polygon or ellipse call may follow.
    for (const std::string& call : Take())
        EXPECT_TRUE(call.rfind("SetPen", 0) == 0 || call.rfind("SetTextColor", 0) == 0) << call;

    // A head reaching across the whole view from corners beyond different edges still shows.
    view.DrawBufCount = 0;
    // No single edge has all three corners beyond it: the second is not off to the left and the
    // third is not above. Rejection needs one edge shared by all corners, and the polygon then
    // goes out with its full coordinates, unclipped.
    view.AddDrawBuf(dbFilledTriangle, {-200, 200, 2000, 200, -200, -2000});
    Take();
    EXPECT_TRUE(view.RenderDrawBuf());
    EXPECT_EQ(Take().back(), "Polygon -100 -100 2100 -100 -100 2100");
}

TEST_F(AnnotationTest, ItemsDrawInTheirOwnPens) {
    view.SetPen(3, ltConstruction, 1); // stamps pcTemp, solid, thin
    view.AddDrawBuf(dbLine, {0, 0, 50, 0});
    // Bypasses SetPen, so the record really holds colour 2, the construction type and width 3.
    // Rendering has to replace all three itself, which is why the second line shows the same thin
    // solid pen as the first.
    view.PenColor = 2; // a symbol record sets the fields directly
    view.PenLineType = ltConstruction;
    view.PenWidth = 3;
    view.AddDrawBuf(dbLine, {0, 0, 50, 0});
    view.SetPen(4, ltDot, 1);
    view.AddDrawBuf(dbText, {0, 0, 0, 5}, "AB");
    Take();
    EXPECT_TRUE(view.RenderDrawBuf());
    const auto calls = Take();
    const std::vector<std::string> lines = {
        "SetPen 008000 1 Solid", "SetTextColor 008000", "MoveTo 100 100", "LineTo 150 100",
        "SetPen 008000 1 Solid", "MoveTo 100 100",      "LineTo 150 100", // a construction record
        "SetPen 00ffff 1 Dot",   "SetTextColor 00ffff"};
    // Keeps the iterator range below inside the recorded calls. The calls between the text's pen
    // and its final TextOut are left open.
    ASSERT_GT(calls.size(), lines.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + lines.size()), lines);
    EXPECT_EQ(calls.back(), "TextOut 101 101 AB");
}

} // namespace
