/*
 * Checks a line drawer that splits segments into dashes and gaps, by comparing the exact calls it
 * makes on a recording canvas. A type and a resolution give a pattern of pixel lengths that
 * alternate between drawn and skipped; gaps are made by moving, so the pen stays solid.
 * PatternIndex and PatternPos, both counted from 1, hold the next place in the pattern and carry
 * it from one LineTo to the next, until MoveTo starts it afresh.
 */
#include "core/ZVLine.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// A painter on a recording canvas at 100 pixels per inch, where the default lengths are pixels.
struct Painter {
    RecordingCanvas canvas;
    TZVLine line;
    explicit Painter(uint8_t type, int pixelsPerInch = 100) {
        // The line draws through this pointer, so a copied Painter would still draw on the canvas
        // of the one it was copied from.
        line.SetCanvas(&canvas, pixelsPerInch);
        line.SetLineType(type);
    }
    // The calls made since the last look.
    Calls Take() {
        Calls calls = std::move(canvas.calls);
        // A moved-from vector has no guaranteed content; clearing it makes the next look start
        // empty.
        canvas.calls.clear();
        return calls;
    }
    // PatternCount limits the copy to the entries in use, since a type may need fewer than the
    // array holds.
    std::vector<int> Pattern() const {
        return {line.Pattern.begin(), line.Pattern.begin() + line.PatternCount};
    }
};

TEST(TZVLine, BuildsPatternsFromTheLengthsAtTheCanvasResolution) {
    struct Case {
        uint8_t type;
        int pixelsPerInch;
        std::vector<int> pattern;
    };
    for (const Case& c : {
             Case{3, 100, {24, 8}},
             Case{2, 100, {4, 4}},
             Case{4, 100, {16, 8, 4, 8}},
             Case{5, 100, {12, 4, 4, 4, 4, 4}},
             Case{6, 100, {12, 4, 4, 4, 4, 4, 4, 4}},
             Case{3, 96, {23, 8}}, // 23.04 and 7.68
             Case{3, 600, {144, 48}},
             Case{0, 100, {20, 20}}, // the constructor's pattern stays for other types
             Case{1, 100, {20, 20}},
         }) {
        Painter p(c.type, c.pixelsPerInch);
        // The cast prints the type as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(p.Pattern(), c.pattern) << int(c.type) << " at " << c.pixelsPerInch;
        int total = 0;
        for (int v : c.pattern) total += v;
        EXPECT_EQ(p.line.PatternTotal, total);
    }

    // Halves round to the even neighbour: 2.5 gives 2, 7.5 gives 8.
    Painter p(0, 250);
    // Lengths are hundredths of an inch, so at 250 pixels per inch the first two, which type 3
    // uses, give 1 * 2.5 = 2.5 and 3 * 2.5 = 7.5.
    p.line.SetDashLengths({1, 3, 4, 4, 16, 8, 4, 12, 4, 4, 12, 4, 4});
    p.line.SetLineType(3);
    EXPECT_EQ(p.Pattern(), (std::vector<int>{2, 8}));
}

TEST(TZVLine, CarriesThePatternFromOneSegmentToTheNext) {
    Painter p(3); // 24 drawn, 8 gap
    p.line.MoveTo(0, 0);
    p.Take();
    // 24 drawn, 8 skipped and 24 drawn reach 56, which leaves 4 pixels for the second gap. The
    // next segment must finish that gap, up to 64, before it draws.
    p.line.LineTo(60, 0);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 24 0", "MoveTo 32 0", "LineTo 56 0", "MoveTo 60 0"}));
    EXPECT_EQ(p.line.PatternIndex, 2);
    EXPECT_EQ(p.line.PatternPos, 5); // 4 of the gap's 8 pixels used

    p.line.LineTo(70, 0);
    EXPECT_EQ(p.Take(), (Calls{"MoveTo 64 0", "LineTo 70 0"}));
    EXPECT_EQ(p.line.PatternIndex, 1);
    EXPECT_EQ(p.line.PatternPos, 7);

    // Around a corner: 18 more of the dash, the gap, then a new dash.
    p.line.LineTo(70, 40);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 70 18", "MoveTo 70 26", "LineTo 70 40"}));
    EXPECT_EQ(p.line.PatternIndex, 1);
    EXPECT_EQ(p.line.PatternPos, 15);

    // A new path starts with a whole dash.
    p.line.MoveTo(0, 10);
    p.line.LineTo(30, 10);
    EXPECT_EQ(p.Take(), (Calls{"SetPen 000000 1 Solid", "MoveTo 0 10", "LineTo 24 10", "MoveTo 30 10"}));
}

TEST(TZVLine, SegmentAsLongAsThePatternEndsWithTheStateReset) {
    Painter p(4); // 16, 8, 4, 8
    p.line.MoveTo(0, 0);
    // 16 + 8 + 4 + 8 = 36, so the last gap is used up exactly and the state wraps to entry 1,
    // position 1, rather than resting past the end.
    p.line.LineTo(36, 0);
    EXPECT_EQ(p.line.PatternIndex, 1);
    EXPECT_EQ(p.line.PatternPos, 1);
    p.Take();
    p.line.LineTo(36, 20);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 36 16", "MoveTo 36 20"}));
}

TEST(TZVLine, DiagonalPiecesEndOnRoundedPixels) {
    Painter p(3);
    p.line.MoveTo(0, 0);
    p.Take();
    // Each pixel covers 0.6 across and 0.8 down. The dash ends at 24, or (14.4, 19.2), and the gap
    // at 32, or (19.2, 25.6); the remaining 18 pixels leave the dash at position 19.
    p.line.LineTo(30, 40); // length 50
    EXPECT_EQ(p.Take(), (Calls{"LineTo 14 19", "MoveTo 19 26", "LineTo 30 40"}));
    EXPECT_EQ(p.line.PatternPos, 19);
}

TEST(TZVLine, SolidTypeAndZeroLengthLeaveTheStateAlone) {
    Painter p(3);
    p.line.MoveTo(0, 0);
    p.line.LineTo(60, 0); // entry 2, position 5
    p.Take();

    p.line.LineTo(60, 0);
    EXPECT_TRUE(p.Take().empty());

    p.line.SetLineType(1);
    p.line.LineTo(100, 0);
    p.line.LineTo(100, 50);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 100 0", "LineTo 100 50"}));
    EXPECT_EQ(p.line.PatternIndex, 2);
    EXPECT_EQ(p.line.PatternPos, 5);
}

TEST(TZVLine, ShorterPatternStartsWithItsFirstEntry) {
    Painter p(4); // 16, 8, 4, 8
    p.line.MoveTo(0, 0);
    // 16 + 8 + 4 = 28, so 2 pixels of the fourth entry are used and the next is its third.
    p.line.LineTo(30, 0);
    EXPECT_EQ(p.line.PatternIndex, 4);
    EXPECT_EQ(p.line.PatternPos, 3);
    p.Take();

    p.line.SetLineType(3); // two entries: the position lies beyond them
    // Entry 4 does not exist in the new pattern, so drawing restarts at entry 1 with a whole dash,
    // and the 10 pixels drawn lead to position 11.
    p.line.LineTo(40, 0);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 40 0"}));
    EXPECT_EQ(p.line.PatternIndex, 1);
    EXPECT_EQ(p.line.PatternPos, 11);
}

TEST(TZVLine, PatternWithoutLengthDrawsSolid) {
    Painter p(0, 1); // 1 pixel per inch: every default length rounds to 0
    p.line.SetLineType(4);
    EXPECT_EQ(p.line.PatternTotal, 0);
    p.line.MoveTo(0, 0);
    p.Take();
    // A pattern with a total of 0 could never advance along the segment, so the line is drawn in
    // one piece.
    p.line.LineTo(500, 0);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 500 0"}));

    p.line.SetDashLengths({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    p.line.SetCanvas(&p.canvas, 600);
    p.line.SetLineType(3);
    p.line.LineTo(500, 500);
    EXPECT_EQ(p.Take(), (Calls{"LineTo 500 500"}));
}

TEST(TZVLine, WidthAndColourReachThePen) {
    Painter p(3);
    p.line.SetWidth(0);
    EXPECT_EQ(p.line.Width, 1);
    p.line.SetWidth(-4);
    EXPECT_EQ(p.line.Width, 1);

    p.line.SetWidth(3);
    p.line.SetColor(0x0000FF);
    EXPECT_EQ(p.Take(), (Calls{"SetPen 0000ff 1 Solid"})); // the width waits for the next move
    p.line.MoveTo(5, 5);
    EXPECT_EQ(p.Take(), (Calls{"SetPen 0000ff 3 Solid", "MoveTo 5 5"}));
}

} // namespace
