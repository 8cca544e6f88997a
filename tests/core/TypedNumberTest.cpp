/*
 * Checks how typed text becomes a number when an input method has left full-width characters,
 * dashes and spaces in it. The two readers return whether the text is a number and write it to the
 * caller's variable on success; the last test looks at the converted text itself.
 */
#include "core/TypedNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedNumber, ReadsWhatAnInputMethodCommitsAndRefusesWhatIsNoNumber) {
    struct Case {
        const char* typed;
        bool read;
        double value;
    } const cases[] = {
        {"-3", true, -3},   {"－３", true, -3},     {"ー３", true, -3},    {"−３", true, -3},
        {"‐３", true, -3},  {"５０", true, 50},     {"２．５", true, 2.5}, {"＋．５", true, 0.5},
        {" 12 ", true, 12}, {"　１２　", true, 12}, {"", false, 0},        {"　", false, 0},
        {"abc", false, 0},  {"１２ミリ", false, 0}, {"1 2", false, 0},     {"3*4", false, 0},
        {"−−３", false, 0}, {"inf", false, 0},      {"１，５", false, 0},
    };
    for (const Case& c : cases) {
        // No case reads as 99, so finding it afterwards shows that a refused text left the
        // caller's value untouched.
        double value = 99;
        EXPECT_EQ(ReadTypedNumber(QString::fromUtf8(c.typed), value), c.read) << c.typed;
        EXPECT_DOUBLE_EQ(value, c.read ? c.value : 99) << c.typed;
    }
}

TEST(TypedNumber, WholeNumbersReadAsTheyAreTypedAndNoOtherText) {
    // 0x10 is read as hexadecimal and gives 16, while 99999999999 is refused because a 32-bit int
    // cannot hold it.
    struct Case {
        const char* typed;
        bool read;
        int value;
    } const cases[] = {
        {"200", true, 200}, {"２００", true, 200},     {"ー１５", true, -15}, {"　＋７　", true, 7},
        {"0x10", true, 16}, {"1.5", false, 0},         {"１．５", false, 0},  {"", false, 0},
        {"－", false, 0},   {"99999999999", false, 0}, {"1 2", false, 0},     {"７ミリ", false, 0},
    };
    for (const Case& c : cases) {
        int value = 99;
        EXPECT_EQ(ReadTypedInteger(QString::fromUtf8(c.typed), value), c.read) << c.typed;
        EXPECT_EQ(value, c.read ? c.value : 99) << c.typed;
    }
}

TEST(TypedNumber, TextKeepsWhatIsNoAsciiFormAsCp932) {
    // "ミリ" stays as its two CP932 characters, the rest becomes ASCII.
    EXPECT_EQ(TypedNumberText(QString::fromUtf8("ー１２ミリ")), "-12\x83\x7E\x83\x8A");
}

} // namespace
