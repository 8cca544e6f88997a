/*
 * Checks the functions that write a dimension's value as text, translate arrow codes to menu items
 * and back, and place the text on its line or arc. Most are called directly on records built by
 * hand; the centring of linear text also needs a form, for the page's scale and the text height.
 * The dialog relies on the same rules when it shows arrows and converts angles. Expected texts are
 * CP932 bytes.
 */
#include "create/DimText.h"
#include "create/CommandFixture.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

TEST(DimValueText, RoundsByTheSettingAndTrims) {
    // With no decimals a tie goes away from zero: 12.5 gives 13 and -2.5 gives -3. With one
    // decimal the exact tie -1.25 gives -1.2. A value that rounds to zero loses its minus sign,
    // 3e9 must survive although it exceeds 32 bits, and settings outside the range, here 7 and -1,
    // give an empty text.
    struct Case {
        int rounding;
        double value;
        bool trim;
        const char* text;
    } cases[] = {
        {0, 12.49, true, "12"},
        {0, 12.5, true, "13"},
        {0, -0.5, true, "-1"},
        {0, -2.5, false, "-3"},
        {0, -0.4, true, "0"}, // no "-0"
        {0, 3e9, true, "3000000000"},
        {0, -3e9, true, "-3000000000"},
        {2, 12.5, true, "12.5"},
        {2, 12, true, "12"},
        {2, 12, false, "12.00"},
        {2, 0.004, true, "0"},
        {2, -0.004, false, "0.00"},
        {2, -0.004, true, "0"},
        {4, 1.23456, true, "1.2346"},
        {1, -1.25, true, "-1.2"},
        {7, 12, true, ""},
        {-1, 12, true, ""},
    };
    for (const Case& c : cases) {
        DimensionState dims;
        dims.Rounding = c.rounding;
        EXPECT_EQ(DimValueText(dims, c.value, c.trim), c.text)
            << c.value << " at rounding " << c.rounding << (c.trim ? " trimmed" : "");
    }
    // The factor is applied before rounding: 1.25 times 2 is 2.5. Rounding to one decimal first
    // would give 2.4 or 2.6.
    DimensionState doubled;
    doubled.Rounding = 1;
    doubled.Factor = 2;
    EXPECT_EQ(DimValueText(doubled, 1.25, true), "2.5");
}

TEST(DimValueText, DegreesMinutesAndSecondsCarry) {
    // For 12.3456 the fraction gives 20.736 minutes, and .736 of a minute is 44.16 seconds,
    // written as 44. For 59.999999 the seconds round to 60 and carry up to 60 degrees. The sign of
    // -0.5 has to be kept although its degrees are zero.
    struct Case {
        double degrees;
        const char* text;
    } cases[] = {
        {45, "45\xDF"
             "0'0\""},
        {30.5, "30\xDF"
               "30'0\""},
        {10.99999, "11\xDF"
                   "0'0\""},
        {59.999999, "60\xDF"
                    "0'0\""},
        {0.25, "0\xDF"
               "15'0\""},
        {12.3456, "12\xDF"
                  "20'44\""},
        {-0.5, "-0\xDF"
               "30'0\""},
    };
    for (const Case& c : cases) EXPECT_EQ(DegMinSecText(c.degrees), c.text) << c.degrees;
}

TEST(ArrowCodes, MenuItemsAndCodesMapBothWays) {
    const int codes[] = {acNone, acOpen, acClosed, acFilled, acCircle, acFilledCircle, acSlash, acTriangle};
    for (int item = 0; item < 8; ++item) {
        EXPECT_EQ(ArrowCodeOfItem(item), codes[item]) << item;
        EXPECT_EQ(ArrowItemOfCode(codes[item]), item) << item;
    }
    // The combo box reports -1 when nothing is selected, so that index has to give acNone rather
    // than read outside the table.
    for (int item : {-1, 8}) EXPECT_EQ(ArrowCodeOfItem(item), acNone) << item;
    // Codes the display draws but no menu offers.
    for (int code : {2, 4, 11, 255}) EXPECT_EQ(ArrowItemOfCode(code), 0) << code;
}

TEST(PickNearerValue, TakesTheSecondOnATie) {
    // Of the last two arguments, the one closer to the first is returned: -1 is nearer to 0 than 2
    // is. With -1 and 1 the distances are equal and the later argument wins.
    EXPECT_EQ(PickNearerValue(0, -1, 2), -1);
    EXPECT_EQ(PickNearerValue(0, -1, 1), 1);
    EXPECT_EQ(PickNearerValue(5, 4, 7), 4);
}

// Angles are in radians. The arc's centre is not set here, and the expected results take it to be
// the origin.
tgDrawBase AngleDim(tgPoint t, double start, double end) {
    AngleDimGeom g;
    g.TextX = t.X;
    g.TextY = t.Y;
    g.Start = start;
    g.End = end;
    tgDrawBase dim;
    dim.Kind = ekAngleDim;
    dim.SetGeometry(g);
    return dim;
}

using DimTextCentring = CommandFixture;

TEST_F(DimTextCentring, LinearTextStartsHalfItsWidthBeforeTheMiddleAndNeverReadsUpsideDown) {
    form.Pages[form.CurPage].DimScale = 2;
    // Four bytes at half the text height each, at the page's scale: half the width.
    const double halfWidth = 4 * 0.25 * 2 * form.TextHeight;
    // The points' middle is at 0 along the measured direction in all cases, so the text starts at
    // minus half its width whichever point comes first. The other coordinate, 20, is the dimension
    // line's own position and must stay.
    struct Case {
        const char* what;
        tgDrawBase dim;
        int length;
        double x, y;
    } cases[] = {
        {"horizontal, first point on the right", LinearDimRecord({3, 20}, {10, 0}, {-10, 0}, pi / 2), 4,
         -halfWidth, 20},
        {"horizontal, first point on the left", LinearDimRecord({3, 20}, {-10, 0}, {10, 5}, pi / 2), 4,
         -halfWidth, 20},
        {"vertical, first point on top: reads upwards", LinearDimRecord({20, 3}, {0, 10}, {0, -10}, 0), 4, 20,
         -halfWidth},
        {"no text: the middle itself", LinearDimRecord({3, 20}, {10, 0}, {-10, 0}, pi / 2), 0, 0, 20},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from before and after the call, compared from X1 to the end of the struct; the
        // text point lies in front of X1 and is left out.
        const auto before = c.dim.Geometry<LinearDimGeom>();
        CenterLinearDimText(form, c.dim, c.length);
        const auto after = c.dim.Geometry<LinearDimGeom>();
        EXPECT_NEAR(after.TextX, c.x, 1e-9);
        EXPECT_NEAR(after.TextY, c.y, 1e-9);
        // Nothing but the text point moves.
        EXPECT_EQ(std::memcmp(&before.X1, &after.X1, sizeof after - offsetof(LinearDimGeom, X1)), 0);
    }
}

TEST(DimTextInside, StrictlyBetweenTheEndsOfTheLineOrArc) {
    // With direction pi/2 only x counts: text at 2 lies between the feet 0 and 10, at 12 beyond
    // them. An end itself is outside, on a line and on an arc. When both feet fall on the same
    // spot there is no between, and the text counts as inside wherever it is.
    struct Case {
        const char* what;
        tgDrawBase dim;
        bool inside;
    } cases[] = {
        {"between the feet", LinearDimRecord({2, 30}, {0, 0}, {10, 5}, pi / 2), true},
        {"level with an end", LinearDimRecord({30, 10}, {0, 0}, {5, 10}, 0), false},
        {"beyond an end", LinearDimRecord({12, 30}, {0, 0}, {10, 5}, pi / 2), false},
        {"a line of no length", LinearDimRecord({50, 30}, {0, 0}, {0, 5}, pi / 2), true},
        {"inside the arc's span", AngleDim({1, 1}, 0, pi / 2), true},
        {"on its start edge", AngleDim({1, 0}, 0, pi / 2), false},
        {"outside its span", AngleDim({-1, -1}, 0, pi / 2), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dim.Kind == ekAngleDim ? IsAngleDimTextInside(c.dim) : IsLinearDimTextInside(c.dim),
                  c.inside)
            << c.what;
}

TEST(DimTextCentringOnArc, KeepsTheRadius) {
    tgDrawBase dim = AngleDim({10, 0}, 0, pi / 2);
    // The text point turns about the centre to the middle of the span, 45 degrees, and stays 10
    // away. Unlike linear text it is not shifted by half its width; the function gets no length.
    CenterAngleDimText(dim);
    const auto g = dim.Geometry<AngleDimGeom>();
    EXPECT_NEAR(g.TextX, 10 * std::cos(pi / 4), 1e-12);
    EXPECT_NEAR(g.TextY, 10 * std::sin(pi / 4), 1e-12);
}

} // namespace
