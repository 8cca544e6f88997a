/*
 * Checks the helpers for number texts, rounding, CP932 text and clipping against tables of inputs
 * and results. The text helpers work on CP932 bytes, where the second byte of a character can
 * equal an ASCII or half-width code, so several cases make sure such a byte is not taken for a
 * character of its own. The rounding cases sit on or next to ties and cut points, where binary
 * fractions differ from the decimal numbers they stand for.
 */
#include "core/Helpers.h"
#include "platform/Codec.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(NumberText, FormatsAndTrimsZeros) {
    struct Case {
        double x;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{12.3456, "12.346"}, Case{2.5, "2.5"}, Case{3, "3"},
                          Case{-1.25, "-1.25"}, Case{1234567.0001, "1234567"}})
        EXPECT_EQ(Float3Text(c.x), c.text) << c.x;

    struct DecimalsCase {
        double x;
        int decimals;
        const char* text;
    };
    // The number of decimals is limited at both ends: asking for 7 gives five, 1.23457, and -1
    // works like 0. Trailing zeros are dropped afterwards, so 3.0 with one decimal is "3".
    for (const DecimalsCase& c :
         {DecimalsCase{12.5, 5, "12.5"}, DecimalsCase{100, 0, "100"}, DecimalsCase{3.0, 1, "3"},
          DecimalsCase{1.23456789, 4, "1.2346"}, DecimalsCase{1.23456789, 7, "1.23457"},
          DecimalsCase{-2, -1, "-2"}, DecimalsCase{0.000001, 3, "0"}, DecimalsCase{10.05, 1, "10.1"}})
        EXPECT_EQ(FloatText(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;

    // Texts longer than any fixed buffer come back whole.
    EXPECT_EQ(FloatText(1e70, 5).size(), 71u);
}

TEST(NumberText, TrimZerosStopsAtThePoint) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Zeros are cut only behind a decimal point, so "100" stays. The point goes together with the
    // zeros after it, but "3." has no zero to cut and keeps its point.
    for (const Case& c : {Case{"2.500", "2.5"}, Case{"3.000", "3"}, Case{"100", "100"}, Case{"3.", "3."},
                          Case{"10.0", "10"}, Case{"0.010", "0.01"}, Case{"", ""}}) {
        std::string text = c.in;
        TrimZeros(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(Rounding, HalfAwayFromZero) {
    struct IntCase {
        double x;
        int value;
    };
    // Values outside the range of int end at its limits; a plain conversion of 1e20 would be
    // undefined behaviour.
    for (const IntCase& c : {IntCase{2.5, 3}, IntCase{-2.5, -3}, IntCase{2.4999, 2}, IntCase{-0.4, 0},
                             IntCase{1e20, INT_MAX}, IntCase{-1e20, INT_MIN}})
        EXPECT_EQ(RoundToInt(c.x), c.value) << c.x;

    struct Case {
        double x;
        double value;
    };
    // As doubles, 1.00005 lies slightly above the tie and 2.00005 slightly below it, so the first
    // goes up to 1.0001 and the second down to 2.
    for (const Case& c : {Case{1.00005, 1.0001}, Case{-1.00005, -1.0001}, Case{2.00005, 2},
                          Case{1.23454, 1.2345}, Case{-0.00004, 0}})
        EXPECT_EQ(Round4(c.x), c.value) << c.x;

    // Whole multiples come back as the whole number itself, so truncating the result is safe.
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.25, 2.75}, Case{0.5, 1}, Case{41.5, 42}})
        EXPECT_EQ(RoundHalfAway(c.x), c.value) << c.x;
    // RoundHalfAway leaves the cut to its caller: 2.25 gives 2.75, and the result for 2.4999 stays
    // below 3, so int() makes it 2.
    EXPECT_EQ(int(RoundHalfAway(2.4999)), 2);
}

TEST(Rounding, Trunc4CutsTheDecimalNumberNotItsBinaryNeighbour) {
    struct Case {
        double x;
        double value;
    };
    // The double nearest to 0.57 is slightly less than 0.57, so simply cutting its digits would
    // give 0.5699. Trunc4 must return 0.57 and still cut 2.99999 to 2.9999.
    for (const Case& c : {Case{1.23456, 1.2345}, Case{-1.23456, -1.2345}, Case{0.57, 0.57},
                          Case{-0.57, -0.57}, Case{1.15, 1.15}, Case{123.4567, 123.4567}, Case{0.00009, 0},
                          Case{2.99999, 2.9999}, Case{1e20, 1e20}})
        EXPECT_EQ(Trunc4(c.x), c.value) << c.x;
    // Comparison treats -0.0 and 0.0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(Trunc4(-0.00001)));
}

TEST(Spaces, ClampsToAByteCount) {
    EXPECT_EQ(Spaces(3), "   ");
    // The length is capped at 255, so a caller may get fewer spaces than it asked for.
    EXPECT_EQ(Spaces(300), std::string(255, ' '));
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(-5), "");
}

TEST(CleanFileName, RemovesReservedCharactersButNotTrailBytes) {
    EXPECT_EQ(CleanFileName("a/b:c*d?e<f>g|h.DXF"), "abcdefgh.DXF");
    // "ポ" is 0x83 0x7C: its trail byte is the code of "|" and must stay.
    EXPECT_EQ(CleanFileName("\x83\x7C|x"), "\x83\x7Cx");
}

TEST(FindCp932, MatchesOnlyAtCharacterStarts) {
    // The trail byte of 衣 (0x88 0xDF) is the half-width degree sign; 堰 (0x89 0x81) and "}" hold the
    // bytes of ± (0x81 0x7D) across two characters.
    struct Case {
        const char* text;
        const char* what;
        size_t at;
    };
    // Results are byte offsets: in 88 DF DF the first DF belongs to the character before it, so
    // the match is at 2. An empty search text is found at 0. The literal holding "20" is split
    // because the digits would otherwise join the hex escape.
    for (const Case& c :
         {Case{"\x88\xDF", "\xDF", std::string_view::npos}, Case{"\x88\xDF\xDF", "\xDF", 2},
          Case{"\x89\x81}", "\x81\x7D", std::string_view::npos}, Case{"R10\x81\x7D", "\x81\x7D", 3},
          Case{"\x83\xD3"
               "20",
               "\x83\xD3", 0},
          Case{"12.5", "", 0}, Case{"", "\xDF", std::string_view::npos}})
        EXPECT_EQ(FindCp932(c.text, c.what), c.at) << Codec::Cp932ToUtf8(c.text);
}

TEST(FullWidth, MapsHalfWidthCodes) {
    struct Case {
        uint16_t in;
        uint16_t out;
    };
    // Digits and letters keep their distance from the first of their run, so 'z' is 0x8281 + 25 =
    // 0x829A. Kana and punctuation have no such common offset. Control codes and codes that are
    // already two bytes wide come back unchanged.
    for (const Case& c : {Case{' ', 0x8140},  Case{0xA0, 0x8140}, Case{'0', 0x824F},  Case{'9', 0x8258},
                          Case{'A', 0x8260},  Case{'Z', 0x8279},  Case{'a', 0x8281},  Case{'z', 0x829A},
                          Case{'!', 0x8149},  Case{'"', 0x8168},  Case{'\'', 0x8166}, Case{'-', 0x817C},
                          Case{'/', 0x815E},  Case{'@', 0x8197},  Case{'\\', 0x818F}, Case{'^', 0x814F},
                          Case{'`', 0x8165},  Case{'|', 0x8162},  Case{'~', 0x8150},  Case{0xA1, 0x8142},
                          Case{0xA6, 0x8392}, Case{0xA7, 0x8340}, Case{0xAB, 0x8348}, Case{0xAC, 0x8383},
                          Case{0xAF, 0x8362}, Case{0xB0, 0x815B}, Case{0xB1, 0x8341}, Case{0xB6, 0x834A},
                          Case{0xC0, 0x835E}, Case{0xC4, 0x8367}, Case{0xCA, 0x836E}, Case{0xD4, 0x8384},
                          Case{0xDC, 0x838F}, Case{0xDD, 0x8393}, Case{0xDE, 0x814A}, Case{0xDF, 0x814B},
                          Case{0x7F, 0x7F},   Case{0x80, 0x80},   Case{0x1F, 0x1F},   Case{0x8140, 0x8140}})
        EXPECT_EQ(ToFullWidthChar(c.in), c.out) << std::hex << c.in;
}

TEST(FullWidth, KanaAgreeWithTheCompatibilityMapping) {
    // Apart from the two sound marks, the half-width kana decompose to exactly the full-width forms.
    for (int code = 0xA1; code <= 0xDD; ++code) {
        const std::string half(1, char(code));
        // Qt's compatibility normalization serves as an independent source for the kana. The loop
        // ends before the sound marks 0xDE and 0xDF.
        const QString wide = Codec::ToQString(half).normalized(QString::NormalizationForm_KC);
        const std::string expected = Codec::FromQString(wide);
        const uint16_t full = ToFullWidthChar(uint16_t(code));
        EXPECT_EQ(std::string({char(full >> 8), char(full & 0xFF)}), expected) << std::hex << code;
    }
}

TEST(FullWidth, ConvertsTextToTwoByteCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A kana and its sound mark stay two characters and are not merged. Two-byte characters are
    // copied, the tab is dropped, and a lone lead byte at the end is kept.
    for (const Case& c : {Case{"A1", "\x82\x60\x82\x50"}, Case{"\xB1\x8A\xBF", "\x83\x41\x8A\xBF"},
                          Case{"\xB6\xDE", "\x83\x4A\x81\x4A"}, Case{"a\tb", "\x82\x81\x82\x82"},
                          Case{"x\x82", "\x82\x98\x82"}, Case{"", ""}})
        EXPECT_EQ(ToFullWidth(c.in), c.out) << c.in;
    // The result may exceed 255 bytes.
    EXPECT_EQ(ToFullWidth(std::string(200, '1')).size(), 400u);
}

TEST(Clipping, OutCodes) {
    // Rectangle left 0, top 10, right 20, bottom 0.
    struct Case {
        double x, y;
        int code;
    };
    // The codes add up from 1 for left, 2 for right, 4 for below and 8 for above, so the point
    // (-1, 11) gives 1 + 8 = 9. Points on the border count as inside and give 0.
    for (const Case& c : {Case{-1, 11, 9}, Case{21, -1, 6}, Case{21, 5, 2}, Case{5, 5, 0}, Case{0, 10, 0},
                          Case{20, 0, 0}, Case{5, -0.1, 4}})
        EXPECT_EQ(ClipOutCode(0, 10, 20, 0, c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(Clipping, SegmentInRect) {
    struct Case {
        double x1, y1, x2, y2;
        int inside;
    };
    // Touching the border counts as inside. The segment from (-5, 8) to (5, 18) has end codes 1
    // and 8 with no bit in common, so the codes alone cannot reject it: at x = 0 it is at height
    // 13, above the top edge at 10.
    for (const Case& c : {
             Case{-5, 5, 25, 5, 1},   // crosses from left to right
             Case{10, -5, 10, 15, 1}, // crosses from below to above
             Case{-5, 0, -1, 10, 0},  // wholly left
             Case{5, 5, 30, 30, 1},   // one end inside
             Case{-5, 8, 5, 18, 0},   // passes the top-left corner outside
             Case{-5, 5, 5, 15, 1},   // touches the top-left corner
             Case{25, 5, 15, -5, 1},  // cuts the bottom-right corner
             Case{0, -1, 20, -1, 0},  // just below
         })
        EXPECT_EQ(SegmentInRect(0, 10, 20, 0, c.x1, c.y1, c.x2, c.y2), c.inside)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

} // namespace
