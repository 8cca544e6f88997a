#include "nc/NcBlock.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(NcLine, PercentSkipsTheLineAndCommentsRunToItsEnd) {
    EXPECT_EQ(PrepareNcLine("N10%"), "");
    EXPECT_EQ(PrepareNcLine("G00X1.(RAPID)Y2."), "G00X1.");
    EXPECT_EQ(PrepareNcLine("G01X1.Y2."), "G01X1.Y2.");
    // A "%" in a comment still skips the line.
    EXPECT_EQ(PrepareNcLine("G01X1.(50%)"), "");
}

TEST(NcLine, IsCutAt255Bytes) {
    const std::string line = std::string(250, ' ') + "X123456789.";
    EXPECT_EQ(PrepareNcLine(line).size(), 255u);
    NcBlock block;
    ParseBlock(PrepareNcLine(line), block);
    EXPECT_DOUBLE_EQ(block.WordX, 1.234); // "1234" without its point: thousandths
    // Past the cut nothing counts, not even a "%" or "(".
    EXPECT_EQ(PrepareNcLine(std::string(255, 'G') + "%").size(), 255u);
}

TEST(NcBlockParse, ReadsWordsAndTheirNumbers) {
    struct Case {
        const char* text;
        char letter;
        double value;
    };
    for (Case c : {Case{"X10.5", 'X', 10.5},
                   {"Y-3", 'Y', -0.003},
                   {"X-1500", 'X', -1.5},
                   {"X5.", 'X', 5},
                   {"Z.5", 'Z', 0.5},
                   {"R-.5", 'R', -0.5},
                   {"I5", 'I', 0.005},
                   {"J5", 'J', 0.005},
                   {"Q2000", 'Q', 2},
                   {"F100", 'F', 100},
                   {"G2.7", 'G', 2.7},
                   {"S1200", 'S', 1200},
                   {"X", 'X', 0},
                   {"X-", 'X', 0},
                   {"X--5", 'X', 0},
                   {"X1.2.3", 'X', 1.2},
                   {"X12-3", 'X', 0.012},
                   {"X+5.", 'X', 0}}) {
        NcBlock block;
        ASSERT_EQ(ParseBlock(c.text, block), 1) << c.text;
        EXPECT_EQ(block.Words[0].Letter, c.letter) << c.text;
        EXPECT_DOUBLE_EQ(block.Words[0].Value, c.value) << c.text;
    }
}

TEST(NcBlockParse, SkipsWhatIsNoUpperCaseLetterAndBlankEndsANumber) {
    NcBlock block;
    EXPECT_EQ(ParseBlock("g01x5.", block), 0);
    // "X 10": X is 0 and the 10 that follows the blank belongs to no word.
    ASSERT_EQ(ParseBlock("N5 G01 X 10 Y2.", block), 4);
    EXPECT_EQ(block.Words[1].Letter, 'G');
    EXPECT_EQ(block.WordX, 0);
    EXPECT_EQ(block.WordY, 2);
    EXPECT_EQ(block.WordFlags, unsigned(nwX | nwY));
    // Bytes from 0x80 up are skipped; a CP932 trail byte that reads as a capital starts a word.
    ASSERT_EQ(ParseBlock("\x83\x58X1.", block), 2);
    EXPECT_EQ(block.Words[0].Letter, 'X');
    EXPECT_EQ(block.WordX, 1);
}

TEST(NcBlockParse, LaterWordOfALetterWinsAndEveryParseStartsClean) {
    NcBlock block;
    ParseBlock("X1.Y2.Z3.I4.J5.R6.X7.", block);
    EXPECT_EQ(block.WordX, 7);
    EXPECT_EQ(block.WordR, 6);
    EXPECT_EQ(block.WordCount, 7);
    ParseBlock("G01", block);
    EXPECT_EQ(block.WordFlags, 0u);
    EXPECT_EQ(block.WordX, 0);
    EXPECT_EQ(block.WordR, 0);
    EXPECT_EQ(block.Words[1].Letter, '*');
}

TEST(NcBlockParse, KeepsThirtyTwoWordsAndIgnoresTheRest) {
    std::string text;
    for (int i = 0; i < 32; ++i) text += "F1";
    text += "X5.Y6.";
    NcBlock block;
    EXPECT_EQ(ParseBlock(text, block), 32);
    EXPECT_FALSE(block.Has(nwX | nwY));
    EXPECT_EQ(block.WordX, 0);
}

TEST(NcBlockParse, ReadsALongNumberFromItsFirst82Characters) {
    NcBlock block;
    // 100 digits: the value comes from the first 82, with no point among them.
    ParseBlock("F" + std::string(100, '9'), block);
    EXPECT_DOUBLE_EQ(block.Words[0].Value, 1e82);
    ParseBlock("X" + std::string(90, '1') + ".", block);
    EXPECT_GT(block.WordX, 1e77); // the point lies beyond the 82 characters: thousandths
    EXPECT_LT(block.WordX, 1e79);
}

} // namespace
