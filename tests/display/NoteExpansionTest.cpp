/*
 * Checks how annotations are broken down into the simple items of view.DrawBuf: lines, triangles,
 * dots, circles, arcs and texts. The Expand functions are called with plain coordinates first, and
 * BufferIs compares the kind, numbers, text and order of the items. The later cases store entities
 * and go through ExpandEntity, which must give the same items from the stored fields. Each
 * expansion replaces the buffer's former content, which is why calls can follow one another
 * without clearing. Unless a case says otherwise the text height is 3.2, and a character is half
 * its height wide.
 */
#include "AnnotationFixture.h"

#include <numbers>
#include <string>

namespace {

using namespace test_support;

using std::numbers::pi;

// The underline is as long as the text, 2 * 3.2 / 2 = 3.2, and the text stands 0.5 above it. The
// arrowhead is 2.5 long and 1 wide, with its point on the tip.
TEST_F(AnnotationTest, LeaderNoteUnderlinesAwayFromTheTip) {
    view.ExpandLeaderNote(10, 5, 10, 0, "AB", acClosed, 1); // the same x: to the right
    EXPECT_TRUE(BufferIs({{dbLine, {10, 5, 10, 0}},
                          {dbTriangle, {10.5, 2.5, 10, 0, 9.5, 2.5}},
                          {dbLine, {10, 5, 13.2, 5}},
                          {dbText, {10, 5.5, 0, 3.2}, "AB"}}));
    EXPECT_EQ(view.DrawBuf[3].Italic, 1);

    // With the tip to the right the underline runs left to -3.2, and the text starts at that far
    // end, so it still reads from left to right above the line.
    view.ExpandLeaderNote(0, 5, 10, 0, "AB", acNone, 0);
    EXPECT_TRUE(
        BufferIs({{dbLine, {0, 5, 10, 0}}, {dbLine, {0, 5, -3.2, 5}}, {dbText, {-3.2, 5.5, 0, 3.2}, "AB"}}));
}

// Arguments are start, tip, then the knees, with the knee nearest the tip first. The piece that
// touches the tip comes first in the buffer and the one that touches the start comes last.
TEST_F(AnnotationTest, ArrowsWithKnees) {
    view.ExpandArrow(0, 0, 10, 0, acFilledCircle);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 10, 0}}, {dbFilledDot, {10, 0, 1}}}));
    view.ExpandArrow2(0, 0, 10, 0, 5, 5, acNone);
    EXPECT_TRUE(BufferIs({{dbLine, {5, 5, 10, 0}}, {dbLine, {5, 5, 0, 0}}}));
    view.ExpandArrow3(0, 0, 10, 0, 8, 5, 2, 5, acNone);
    EXPECT_TRUE(BufferIs({{dbLine, {8, 5, 10, 0}}, {dbLine, {8, 5, 2, 5}}, {dbLine, {2, 5, 0, 0}}}));
}

TEST_F(AnnotationTest, BalloonWithTwoRows) {
    // "AB,C": the tail above the separator, the head below it; D = 2, so h = 0.7 r and the gap is 0.3.
    view.ExpandBalloon(0, 0, 20, 0, 5, "AB,C", acNone, 1);
    EXPECT_TRUE(BufferIs({{dbLine, {5, 0, 20, 0}},
                          {dbText, {-0.875, 0.3, 0, 3.5}, "C"},
                          {dbText, {-1.75, -3.8, 0, 3.5}, "AB"},
                          {dbLine, {-5, 0, 5, 0}},
                          {dbCircle, {0, 0, 5}}}));
    EXPECT_EQ(view.DrawBuf[1].Italic, 1);

    // The gap is a world length at any radius; heights are given for the page's dimension scale.
    view.Pages[view.CurPage].DimScale = 2;
    // A lone comma gives two empty rows, each shown as one blank. For one character h = 2 * 0.35 *
    // 10 = 7 in the world, stored as 7 / 2 = 3.5 for the dimension scale of 2, while positions
    // stay world lengths: -7 / 4 = -1.75 and -(7 + 0.1) = -7.1.
    view.ExpandBalloon(0, 0, 0, 50, 10, ",", acNone, 0);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 10, 0, 50}},
                          {dbText, {-1.75, 0.1, 0, 3.5}, " "},
                          {dbText, {-1.75, -7.1, 0, 3.5}, " "},
                          {dbLine, {-10, 0, 10, 0}},
                          {dbCircle, {0, 0, 10}}}));
}

// The factor is the width of the longer row in radii. A row of n characters is n * h / 2 wide, so
// h = 2 * 5 * factor / n: three characters give 3.33, nine give 1.56. From five characters on
// factor and gap stay the same and only the height shrinks.
TEST_F(AnnotationTest, BalloonRowHeightsByTheLongerRow) {
    struct Case {
        int length;
        double factor, gap;
    };
    const Case cases[] = {{1, 0.35, 0.1}, {2, 0.7, 0.3}, {3, 1.0, 0.4},
                          {4, 1.2, 0.6},  {5, 1.4, 0.6}, {9, 1.4, 0.6}};
    for (const Case& c : cases) {
        // The head is a single "B", so the tail sets the height in every case. It is item 1, above
        // the separator, and the head is item 2.
        view.ExpandBalloon(0, 0, 20, 0, 5, "B," + std::string(c.length, 'A'), acNone, 0);
        const double h = 5 * c.factor / c.length * 2;
        ASSERT_EQ(view.DrawBufCount, 5) << c.length;
        EXPECT_NEAR(view.DrawBuf[1].P[1], c.gap, 1e-9) << c.length;
        EXPECT_NEAR(view.DrawBuf[1].P[3], h, 1e-9) << c.length;
        EXPECT_NEAR(view.DrawBuf[1].P[0], -c.length * h / 4, 1e-9) << c.length;
        EXPECT_NEAR(view.DrawBuf[2].P[1], -h - c.gap, 1e-9) << c.length;
    }
}

// One and two characters both get the height 1.3 * 5 = 6.5, centred on the circle, and there is no
// separator line.
TEST_F(AnnotationTest, BalloonWithOneRowOrNone) {
    view.ExpandBalloon(0, 0, 20, 0, 5, "1", acNone, 0);
    EXPECT_TRUE(
        BufferIs({{dbLine, {5, 0, 20, 0}}, {dbText, {-1.625, -3.25, 0, 6.5}, "1"}, {dbCircle, {0, 0, 5}}}));
    view.ExpandBalloon(0, 0, 20, 0, 5, "12", acNone, 0);
    EXPECT_TRUE(
        BufferIs({{dbLine, {5, 0, 20, 0}}, {dbText, {-3.25, -3.25, 0, 6.5}, "12"}, {dbCircle, {0, 0, 5}}}));

    // An empty balloon shows its circle and leader only.
    view.ExpandBalloon(0, 0, 20, 0, 5, "", acClosed, 0);
    EXPECT_TRUE(BufferIs(
        {{dbLine, {5, 0, 20, 0}}, {dbTriangle, {17.5, 0.5, 20, 0, 17.5, -0.5}}, {dbCircle, {0, 0, 5}}}));
}

// The knee lies left of the attachment point (10, 0), so the frame grows to the right. The symbol
// cell is 5 wide; the text cell is 3 * 1.6 plus a margin of 0.8 on each side, 6.4 in all, and ends
// at 21.4. The last item is the single stroke of symbol 0, centred in its cell.
TEST_F(AnnotationTest, MarkNoteFrameWithOneCell) {
    view.ExpandMarkNote(10, 0, 0, -10, 5, 0, "0.1", 0, acNone, 0);
    EXPECT_TRUE(BufferIs({{dbLine, {5, 0, 0, -10}},
                          {dbLine, {5, 0, 10, 0}},
                          {dbLine, {10, -2.5, 10, 2.5}},
                          {dbLine, {15, -2.5, 15, 2.5}},
                          {dbLine, {10, 2.5, 21.4, 2.5}},
                          {dbLine, {10, -2.5, 21.4, -2.5}},
                          {dbLine, {21.4, -2.5, 21.4, 2.5}},
                          {dbText, {15.8, -1.6, 0, 3.2}, "0.1"},
                          {dbLine, {10.9, 0, 14.1, 0}}}));
}

// The knee is on the right, so the frame grows to the left and its width must be known before it
// is placed: 5 for the symbol, 3.2 for "A" and 1.6 for the empty cell make 9.8. The empty cell
// after the comma still gets its margins, a text item and a closing line.
TEST_F(AnnotationTest, MarkNoteFrameWithTwoCellsEndsAtItsAttachmentPoint) {
    view.ExpandMarkNote(0, 0, 0, -10, 5, 0, "A,", 14, acNone, 0); // no symbol 14
    EXPECT_TRUE(BufferIs({{dbLine, {5, 0, 0, -10}},
                          {dbLine, {5, 0, 0, 0}},
                          {dbLine, {-9.8, -2.5, -9.8, 2.5}},
                          {dbLine, {-4.8, -2.5, -4.8, 2.5}},
                          {dbLine, {-9.8, 2.5, 0, 2.5}},
                          {dbLine, {-9.8, -2.5, 0, -2.5}},
                          {dbLine, {-1.6, -2.5, -1.6, 2.5}},
                          {dbText, {-4, -1.6, 0, 3.2}, "A"},
                          {dbLine, {0, -2.5, 0, 2.5}},
                          {dbText, {-0.8, -1.6, 0, 3.2}, ""}}));
}

// The frame unit is 1.5 * 2 = 3, so the symbol cell is 15 wide and its centre is at 10 + 7.5 =
// 17.5. The arc's radius 4.5 and its offset -1.5 are 1.5 and -0.5 units.
TEST_F(AnnotationTest, MarkNoteSymbolsScaleWithThePage) {
    settings.FontFac = 1.5;
    view.Pages[view.CurPage].DimScale = 2; // frame unit 3
    view.ExpandMarkNote(10, 0, 0, -10, 5, 0, "", 4, acNone, 0);
    ASSERT_EQ(view.DrawBufCount, 9);
    const tgDrawBuf& arc = view.DrawBuf[8];
    EXPECT_EQ(arc.Kind, dbArc);
    EXPECT_NEAR(arc.P[0], 17.5, 1e-9);
    EXPECT_NEAR(arc.P[1], -1.5, 1e-9);
    EXPECT_NEAR(arc.P[2], 4.5, 1e-9);
    EXPECT_NEAR(arc.P[4], pi, 1e-12);

    // Items each symbol adds to the eight of leader, frame and text. Number 14 adds none, as there
    // is no such symbol.
    const int strokes[] = {1, 4, 1, 3, 1, 2, 2, 2, 2, 3, 2, 3, 3, 7, 0};
    for (int number = 0; number < 15; ++number) {
        view.ExpandMarkNote(10, 0, 0, -10, 5, 0, "", uint8_t(number), acNone, 0);
        EXPECT_EQ(view.DrawBufCount, 8 + strokes[number]) << number;
    }
}

TEST_F(AnnotationTest, EntitiesExpandFromTheirStoredFieldsAndTexts) {
    const int balloon = view.AddBalloon(1, 1, {0, 0}, {20, 0}, 5, "AB,C", acNone, true, false);
    // A leftover item, which ExpandEntity has to drop before it writes its own.
    view.AddDrawBuf(dbLine, {});
    EXPECT_TRUE(view.ExpandEntity(view.Entities[balloon], false));
    EXPECT_TRUE(BufferIs({{dbLine, {5, 0, 20, 0}},
                          {dbText, {-0.875, 0.3, 0, 3.5}, "C"},
                          {dbText, {-1.75, -3.8, 0, 3.5}, "AB"},
                          {dbLine, {-5, 0, 5, 0}},
                          {dbCircle, {0, 0, 5}}}));
    EXPECT_EQ(view.DrawBuf[1].Italic, 1);

    // The second text is stacked on the first: "Y0" stands 0.5 above the underline, "X0" another
    // 3.2 higher at 13.7, and "X0" is put into the buffer first.
    const int coord = view.AddCoordDim(1, 1, {10, 10}, {0, 0}, acNone, false, "Y0", "X0", false);
    EXPECT_TRUE(view.ExpandEntity(view.Entities[coord], false));
    EXPECT_TRUE(BufferIs({{dbLine, {10, 10, 0, 0}},
                          {dbLine, {10, 10, 13.2, 10}},
                          {dbText, {10, 13.7, 0, 3.2}, "X0"},
                          {dbText, {10, 10.5, 0, 3.2}, "Y0"}}));

    const int arrow = view.AddArrow3(1, 1, {0, 0}, {10, 0}, {8, 5}, {2, 5}, acNone, false);
    EXPECT_TRUE(view.ExpandEntity(view.Entities[arrow], false));
    EXPECT_TRUE(BufferIs({{dbLine, {8, 5, 10, 0}}, {dbLine, {8, 5, 2, 5}}, {dbLine, {2, 5, 0, 0}}}));

    // Only the first measured point gets an extension line, from 1 above the point to 2 beyond the
    // dimension line at y 8. Both arrowheads lie inside, pointing outwards.
    const int dim = view.AddLinearDim(1, 1, {5, 8}, {0, 0}, {10, 0}, pi / 2, 0, acClosed, acClosed, false,
                                      true, false, "10", "", "", false);
    EXPECT_TRUE(view.ExpandEntity(view.Entities[dim], false));
    EXPECT_TRUE(BufferIs({{dbLine, {0, 1, 0, 10}},
                          {dbLine, {0, 8, 10, 8}},
                          {dbTriangle, {2.5, 8.5, 0, 8, 2.5, 7.5}},
                          {dbTriangle, {7.5, 8.5, 10, 8, 7.5, 7.5}},
                          {dbText, {5, 8.5, 0, 3.2}, "10"}}));

    // Kinds drawn directly expand nothing.
    const int line = view.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    const int note = view.AddNote(1, 0, 0, 0, 3, "N", "", false, false);
    for (int index : {line, note}) {
        // The buffer must come back empty even when the result is false, so no old items can be
        // drawn for a line or a note.
        view.AddDrawBuf(dbLine, {});
        EXPECT_FALSE(view.ExpandEntity(view.Entities[index], false));
        EXPECT_EQ(view.DrawBufCount, 0);
    }
}

// Builds the entity field by field instead of through an Add function. The coordinates are those
// of the one-cell frame above, so nine items are expected again, with the text as item 7.
TEST_F(AnnotationTest, AMarkNoteEntityFromAFileExpands) {
    const int index = view.NewEntity();
    tgDrawBase& e = view.Entities[index];
    e.Kind = ekMarkNote;
    e.Text1 = view.AddText("0.1");
    MarkNoteGeom g;
    g.TextX = 10, g.TipY = -10, g.KneeX = 5;
    e.SetGeometry(g);
    EXPECT_TRUE(view.ExpandEntity(view.Entities[index], false));
    EXPECT_EQ(view.DrawBufCount, 9);
    EXPECT_EQ(view.DrawBuf[7].Text, "0.1");
}

} // namespace
