/*
 * Pins down the expression language of the calculator with tables of texts and expected results.
 * Most tests go through ExpectAll, which gives each text a fresh TEasyCalc, so a variable assigned
 * in one case cannot reach the next. The tests for variables, text length and random numbers call
 * one object repeatedly, because state or repetition matters there. Calc returns whether the text
 * was accepted and delivers the number through its second argument.
 */
#include "core/EasyCalc.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using std::numbers::pi;

struct Case {
    const char* text;
    std::optional<double> value; // nothing: the text must be refused
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        TEasyCalc calc;
        double value = -1;
        const bool ok = calc.Calc(c.text, value);
        // The continue is needed because a refused text has no expected value to dereference
        // below.
        if (!c.value) {
            EXPECT_FALSE(ok) << '"' << c.text << "\" gave " << value;
            continue;
        }
        // A failed ASSERT returns from this helper, so the remaining cases of that table are not
        // run.
        ASSERT_TRUE(ok) << '"' << c.text << '"';
        EXPECT_NEAR(value, *c.value, 1e-12) << '"' << c.text << '"';
    }
}

TEST(TEasyCalc, PrecedenceAndAssociativity) {
    // Powers group from the right, so 2^3^2 is 2^9 = 512, and they bind tighter than a leading
    // minus, so -2^2 is -4. The % operator cuts its operands to whole numbers, 7.9%2 being 7%2 =
    // 1, and the sign follows the left side. It ranks with *, so 2*7%4 is 14%4 = 2.
    ExpectAll({
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10-4-3", 3},
        {"8/2/2", 2},
        {"2*-3", -6},
        {"2^3^2", 512},
        {"(2^3)^2", 64},
        {"2^-1", 0.5},
        {"-2^2", -4},
        {"-2^-2", -0.25},
        {"2*3^2", 18},
        {" 1 +\t2 ", 3},
        {"+5", 5},
        {"((4))", 4},
        {"7%3", 1},
        {"7.9%2", 1},
        {"-7%2", -1},
        {"2*7%4", 2},
        {"1.5E3", 1500},
        {".5", 0.5},
        {"PI*2", 6.283185307179586},
        {"E", 2.718281828459045},
        {"pi", pi},
    });
}

TEST(TEasyCalc, PowersOfNegativeBases) {
    ExpectAll({
        {"(-2)^2", 4},
        {"(-2)^3", -8},
        {"(-2)^-1", -0.5},
        {"(-8)^(1/3)", std::nullopt}, // no real value
        {"0^0", 1},
        {"0^2", 0},
        {"0^-1", std::nullopt},
    });
}

TEST(TEasyCalc, Functions) {
    // ROUND takes a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, unlike RoundToInt
    // in the helpers. An assignment may stand as an argument, as in SIN(X=0).
    ExpectAll({
        {"sin(0)", 0},
        {"SIN(PI/2)", 1},
        {"Cos(0)", 1},
        {"TAN(0)", 0},
        {"COTAN(PI/4)", 1},
        {"ARCTAN(1)", pi / 4},
        {"ARCCOS(-1)", pi},
        {"ARCCOS(0)", pi / 2},
        {"ARCCOS(1)", 0},
        {"ARCSIN(1)", pi / 2},
        {"ARCSIN(-1)", -pi / 2},
        {"sqrt(16)", 4},
        {"SQR(-3)", 9},
        {"LN(1)", 0},
        {"LN(E)", 1},
        {"LOG10(1000)", 3},
        {"LOG2(8)", 3},
        {"EXP(0)", 1},
        {"ABS(-3)", 3},
        {"ROUND(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"ROUND(-2.5)", -2},
        {"TRUNC(-2.7)", -2},
        {"SQRT(2+2)*2", 4},
        {"ABS((1-3))", 2},
        {"SIN(X=0)", 0},
    });
}

TEST(TEasyCalc, Errors) {
    // An error inside a longer expression must survive the operations after it, as in 1+LN(0)+2.
    // 7%0.5 fails because 0.5 is cut to 0, and results beyond the range of a double, such as
    // 10^400, are refused.
    ExpectAll({
        {"1/0", std::nullopt},
        {"1/0*2", std::nullopt},
        {"7%0", std::nullopt},
        {"7%0.5", std::nullopt},
        {"1+LN(0)+2", std::nullopt},
        {"LN(-1)", std::nullopt},
        {"LOG10(0)", std::nullopt},
        {"LOG2(-2)", std::nullopt},
        {"ARCSIN(1.0001)", std::nullopt},
        {"ARCCOS(-1.0001)", std::nullopt},
        {"SQRT(-1)", std::nullopt},
        {"COTAN(0)", std::nullopt},
        {"EXP(1000)", std::nullopt},
        {"10^400", std::nullopt},
        {"1E400", std::nullopt},
        {"FOO(1)", std::nullopt},
        {"2+", std::nullopt},
        {"2-", std::nullopt},
        {"2*", std::nullopt},
        {"2^", std::nullopt},
        {"(2+3", std::nullopt},
        {"SIN(0", std::nullopt},
        {"2**3", std::nullopt},
        {"--5", std::nullopt},
        {"*2", std::nullopt},
        {")", std::nullopt},
        {"RANDOM(0.5)", std::nullopt},
    });
}

TEST(TEasyCalc, InvalidNumbersAndTrailingJunkAreErrors) {
    // There is no implied multiplication, and an exponent takes no sign: 1.5E3 is valid but 1E+3
    // is not. The parenthesis must directly follow a function name, constants cannot be assigned,
    // and assignments do not chain.
    ExpectAll({
        {"2PI", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1E", std::nullopt},
        {"1E+3", std::nullopt},
        {"2 3", std::nullopt},
        {"2+3)", std::nullopt},
        {"SIN (0)", std::nullopt},
        {"PI=3", std::nullopt},
        {"#5", std::nullopt},
        {"5#", std::nullopt},
        {"2,5", std::nullopt},
        {"X=Y=1", std::nullopt},
    });
}

TEST(TEasyCalc, StatementEndsAtSemicolon) {
    // Text after the semicolon is not examined, and an empty statement succeeds with 0.
    ExpectAll({{"3+4;10", 7}, {";5", 0}, {"", 0}, {"   ", 0}, {"3+4 ; junk", 7}});
}

TEST(TEasyCalc, RefusesTextsLongerThanItsRange) {
    std::string text = "1";
    while (text.size() < TEasyCalc::MaxTextLength) text += "+1";
    ASSERT_EQ(text.size(), TEasyCalc::MaxTextLength);
    TEasyCalc calc;
    double value = 0;
    EXPECT_TRUE(calc.Calc(text, value));
    // 128 ones joined by 127 plus signs make 255 characters.
    EXPECT_EQ(value, 128);
    // A trailing blank is harmless elsewhere, so the length alone causes this refusal.
    EXPECT_FALSE(calc.Calc(text + " ", value));
}

TEST(TEasyCalc, VariablesPersistFromCallToCall) {
    TEasyCalc calc;
    double value = 0;
    ASSERT_TRUE(calc.Calc("X=5", value));
    EXPECT_EQ(value, 5);
    ASSERT_TRUE(calc.Calc("x*2", value));
    EXPECT_EQ(value, 10);
    // A name that was never assigned reads as 0 and is no error.
    ASSERT_TRUE(calc.Calc("UNKNOWN", value));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(calc.Calc("(A=2)*3", value));
    EXPECT_EQ(value, 6);
    ASSERT_TRUE(calc.Calc("a + X", value));
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(calc.Calc("Len1 = 2 * 3", value));
    ASSERT_TRUE(calc.Calc("LEN1^2", value));
    EXPECT_EQ(value, 36);

    // A failed assignment leaves the variable as it was.
    EXPECT_FALSE(calc.Calc("X=1/0", value));
    ASSERT_TRUE(calc.Calc("X", value));
    EXPECT_EQ(value, 5);

    // Double-byte names keep their bytes: the trail byte of "表" is a backslash.
    ASSERT_TRUE(calc.Calc("W\x95\x5C=4", value));
    ASSERT_TRUE(calc.Calc("w\x95\x5C+1", value));
    EXPECT_EQ(value, 5);

    // Variables belong to the calculator object, so a second one does not see X.
    TEasyCalc other;
    ASSERT_TRUE(other.Calc("X", value));
    EXPECT_EQ(value, 0);
}

TEST(TEasyCalc, RandomStaysBelowItsArgument) {
    TEasyCalc calc;
    bool seen[3] = {};
    // The argument is cut to 3, leaving 0, 1 and 2 as results. With even draws, 200 rounds miss
    // one of them with a chance of about 1 in 10^35.
    for (int i = 0; i < 200; ++i) {
        double value = -1;
        ASSERT_TRUE(calc.Calc("RANDOM(3.9)", value));
        // Must stay an ASSERT: the value indexes seen on the next line.
        ASSERT_TRUE(value == 0 || value == 1 || value == 2) << value;
        seen[int(value)] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    double value = -1;
    ASSERT_TRUE(calc.Calc("RANDOM(1)", value));
    EXPECT_EQ(value, 0);
}

} // namespace
