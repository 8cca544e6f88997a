#include "app/TypedInput.h"
#include "core/EasyCalc.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* typed;
    TypedInput::Outcome outcome;
    double x, y;      // delivered
    const char* text; // rewritten
};

constexpr auto Refused = TypedInput::Refused;
constexpr auto Rewritten = TypedInput::Rewritten;
constexpr auto Delivered = TypedInput::Delivered;

void Check(const Case& c, const TypedInput& got, bool point) {
    EXPECT_EQ(got.outcome, c.outcome) << c.typed;
    if (got.outcome != c.outcome) return;
    if (c.outcome == Delivered) {
        EXPECT_DOUBLE_EQ(got.x, c.x) << c.typed;
        if (point) {
            EXPECT_DOUBLE_EQ(got.y, c.y) << c.typed;
        }
    }
    if (c.outcome == Rewritten) {
        EXPECT_EQ(got.text, c.text) << c.typed;
    }
}

TEST(TypedInput, Numbers) {
    const Case cases[] = {
        {"12", Delivered, 12, 0, ""},
        {"-3", Delivered, -3, 0, ""}, // a leading sign is no operator
        {"+0.5", Delivered, 0.5, 0, ""},
        {".25", Delivered, 0.25, 0, ""},
        {"d12", Delivered, 6, 0, ""},
        {"D12", Delivered, 6, 0, ""},
        {"d-4", Delivered, -2, 0, ""},
        {"12 ", Refused, 0, 0, ""}, // the blank becomes a comma
        {"", Refused, 0, 0, ""},
        {"d", Refused, 0, 0, ""},
        {"abc", Refused, 0, 0, ""},
        {"1.5x", Refused, 0, 0, ""},
        {"0x10", Refused, 0, 0, ""},
        {"inf", Refused, 0, 0, ""},
        {"--3", Refused, 0, 0, ""},
        {"3*4", Rewritten, 0, 0, "12"},
        {"10/3", Rewritten, 0, 0, "3.33333333333"},
        {"2^60-1", Rewritten, 0, 0, "1.15292150461e+18"},
        {"1/0", Refused, 0, 0, ""},
        {"3*", Refused, 0, 0, ""},
        // The diameter mark stays on an evaluated value, so the second Enter halves it.
        {"d10/2", Rewritten, 0, 0, "d5"},
        {"d5", Delivered, 2.5, 0, ""},
    };
    TEasyCalc calc;
    for (const Case& c : cases) Check(c, ParseTypedNumber(c.typed, calc), false);
}

TEST(TypedInput, Points) {
    const Case cases[] = {
        {"10,20", Delivered, 10, 20, ""},     {"10 20", Delivered, 10, 20, ""},
        {"-1.5,-2", Delivered, -1.5, -2, ""}, {"10, 20", Refused, 0, 0, ""}, // y reads ",20"
        {" 10,20", Refused, 0, 0, ""},                                       // x is empty
        {"10,", Refused, 0, 0, ""},           {"12", Refused, 0, 0, ""},
        {"1,2,3", Refused, 0, 0, ""},         {"d10,20", Refused, 0, 0, ""}, // no diameter in a point
        {"5,2+1", Rewritten, 0, 0, "5,3"},    {"4/8,7", Rewritten, 0, 0, "0.5,7"},
        {"5,2+", Refused, 0, 0, ""},
    };
    TEasyCalc calc;
    for (const Case& c : cases) Check(c, ParseTypedPoint(c.typed, calc), true);
}

TEST(TypedInput, FullWidthDigitsSignsAndCommasOfAnInputMethodReadAsTheirAsciiForms) {
    const Case numbers[] = {
        {"１２", Delivered, 12, 0, ""},
        {"－３", Delivered, -3, 0, ""},
        {"１．５", Delivered, 1.5, 0, ""},
        {"ｄ１２", Delivered, 6, 0, ""},
        {"Ｄ１２", Delivered, 6, 0, ""},
        {"３＊４", Rewritten, 0, 0, "12"},
        {"１２　", Refused, 0, 0, ""}, // the full-width blank is a blank, a comma here
        {"１２ミリ", Refused, 0, 0, ""},
        // What the minus key commits with the input method on: the minus sign, the hyphen, the long
        // vowel mark of hiragana mode.
        {"−５", Delivered, -5, 0, ""},
        {"‐５", Delivered, -5, 0, ""},
        {"ー３", Delivered, -3, 0, ""},
        {"１０ー３", Rewritten, 0, 0, "7"},
        {"ーー３", Refused, 0, 0, ""},
    };
    const Case points[] = {
        {"１０，２０", Delivered, 10, 20, ""}, {"１０　２０", Delivered, 10, 20, ""},
        {"１０,２０", Delivered, 10, 20, ""},  {"５，２＋１", Rewritten, 0, 0, "5,3"},
        {"１０、２０", Refused, 0, 0, ""}, // the ideographic comma is no comma
        {"−５，１０", Delivered, -5, 10, ""},  {"５，ー１０", Delivered, 5, -10, ""},
    };
    TEasyCalc calc;
    for (const Case& c : numbers)
        Check(c, ParseTypedNumber(TypedNumberText(QString::fromUtf8(c.typed)), calc), false);
    for (const Case& c : points)
        Check(c, ParseTypedPoint(TypedNumberText(QString::fromUtf8(c.typed)), calc), true);
}

TEST(TypedInput, VariablesKeepTheirValuesFromOneInputToTheNext) {
    TEasyCalc calc;
    Check({"A=2+3", Rewritten, 0, 0, "5"}, ParseTypedNumber("A=2+3", calc), false);
    Check({"A*2", Rewritten, 0, 0, "10"}, ParseTypedNumber("A*2", calc), false);
    Check({"A+1,A-1", Rewritten, 0, 0, "6,4"}, ParseTypedPoint("A+1,A-1", calc), true);
    // A name alone is no expression and no number.
    EXPECT_EQ(ParseTypedNumber("A", calc).outcome, Refused);
}

} // namespace
