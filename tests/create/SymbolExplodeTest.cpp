/*
 * Breaks placed symbols up into ordinary entities and checks what becomes of each record in the
 * symbol file. Picking a symbol reads its file, turns the usable records into lines, circles, arcs
 * and notes at the symbol's position, scale and angle, and marks the symbol deleted. Pieces are
 * appended after the existing entities in file order, which is why the tests address them by fixed
 * indices. If no piece results, the symbol stays.
 */
#include "create/SymbolFixture.h"

#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;
using symbol_test::SymbolBytes;

using SymbolExplode = symbol_test::SymbolFixture;

TEST_F(SymbolExplode, PiecesArePlacedScaledAndTurnedAndUndoneInTwoSteps) {
    WriteSymbol("gear.lvs", SymbolBytes()
                                .Circle(0, 0, 5)
                                .Line(1, 0, 3, 0)
                                .Arc(2, 0, 1, 0.5, 6)
                                .Text(0, 1, 0.25, 3, "M5", "", 1)
                                .Text(0, 2, 0, 3, "", "", 0)
                                .bytes);
    // The name differs in case from gear.lvs and still has to find the file.
    const int straight = Symbol(10, 20, 0, 2, "GEAR.LVS");
    const int turned = Symbol(5, 5, pi / 2, 2, "gear.lvs");
    form.Pages[0].DimScale = 2;
    Start(4070);
    EXPECT_EQ(form.PickMask, pmSymbol | pmCurLayer);
    Pick(straight, 10, 20);
    // Two symbols and four pieces: the record with the empty text makes no entity.
    ASSERT_EQ(form.EntityCount, 6);
    EXPECT_TRUE(form.Entities[straight].Deleted);
    const tgDrawBase& circle = form.Entities[2];
    EXPECT_EQ(circle.Kind, ekCircle);
    EXPECT_EQ(circle.Color, 5);
    EXPECT_EQ(circle.LineType, 2);
    EXPECT_EQ(circle.LineWidth, 3);
    const auto c = circle.Geometry<ArcGeom>();
    EXPECT_EQ(c.R, 10);
    EXPECT_EQ(c.CX, 10);
    // X is 10 + 2 * 1 = 12 and 10 + 2 * 3 = 16.
    ExpectLine(form.Entities[3].Geometry<LineGeom>(), 12, 20, 16, 20);
    EXPECT_EQ(form.Entities[4].Geometry<ArcGeom>().Start, 0.5);
    const tgDrawBase& note = form.Entities[5];
    EXPECT_EQ(note.Kind, ekNote);
    EXPECT_EQ(form.GetText(note.Text1), "M5");
    const auto n = note.Geometry<NoteGeom>();
    EXPECT_EQ(n.Y, 22);
    EXPECT_EQ(n.Angle, 0.25);
    EXPECT_EQ(n.Height, 3); // 3 times 2, divided by the page's 2
    EXPECT_EQ(n.Italic, 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // The first undo takes back only the pieces, the second brings the symbol back. Undone pieces
    // keep their slots 2 to 5, so the next explosion starts at index 6.
    form.Undo();
    for (int i = 2; i < form.EntityCount; ++i) EXPECT_TRUE(form.Entities[i].Deleted) << i;
    EXPECT_TRUE(form.Entities[straight].Deleted);
    form.Undo();
    EXPECT_FALSE(form.Entities[straight].Deleted);

    // A quarter turn: the record point (1, 0) at scale 2 lands 2 above the insertion point.
    Start(4070);
    Pick(turned, 5, 5);
    ExpectLine(form.Entities[7].Geometry<LineGeom>(), 5, 7, 5, 11);
    const auto arc = form.Entities[8].Geometry<ArcGeom>();
    EXPECT_NEAR(arc.Start, 0.5 + pi / 2 - 2 * pi, 1e-12); // the end passed a full turn
}

TEST_F(SymbolExplode, TheSymbolColourSettingPaintsEveryPiece) {
    WriteSymbol("two.lvs", SymbolBytes().Line(0, 0, 5, 0, 4).Circle(0, 0, 1, 9).bytes);
    settings.SymbolColor = 3;
    Start(4070);
    Pick(Symbol(0, 0, 0, 1, "two.lvs"), 0, 0);
    // The setting counts from 1 and the entity's colour from 0, so 3 becomes 2; the recorded 4 and
    // 9 are ignored.
    EXPECT_EQ(form.Entities[1].Color, 2);
    EXPECT_EQ(form.Entities[2].Color, 2);
}

TEST_F(SymbolExplode, AMissingOrForeignFileIsReportedAndAFileWithoutPiecesKeepsTheSymbol) {
    WriteSymbol("foreign.lvs", "LORVEX WK1");
    // Neither record is usable: the text is empty and the line is too short to be drawn.
    WriteSymbol("empty.lvs", SymbolBytes().Text(0, 0, 0, 3, "", "", 0).Line(0, 0, 0.0001, 0).bytes);
    const int missing = Symbol(0, 0, 0, 1, "none.lvs");
    const int foreign = Symbol(10, 0, 0, 1, "foreign.lvs");
    const int empty = Symbol(20, 0, 0, 1, "empty.lvs");
    Start(4070);
    Pick(missing, 0, 0);
    Pick(foreign, 10, 0);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[0], Text(0x4072));
    EXPECT_EQ(Errors()[1], Text(0x4073));
    EXPECT_EQ(Step(), 1);

    Pick(empty, 20, 0);
    EXPECT_FALSE(form.Entities[empty].Deleted);
    EXPECT_EQ(form.EntityCount, 3);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(SymbolExplode, ALengthBeyondWhatATextHoldsEndsTheReading) {
    SymbolBytes bytes;
    bytes.Line(0, 0, 5, 0);
    // The record announces 300 characters and 301 bytes follow, one more for the closing byte. The
    // second line thus sits where a reader that went on would find it, and its absence shows that
    // reading stopped.
    bytes.AddRecord(32, 1, 0, 0, {0, 0, 0, 3, 0}, 300, 0, 0);
    bytes.bytes += std::string(301, 'x');
    bytes.Line(0, 0, 0, 5);
    WriteSymbol("long.lvs", bytes.bytes);
    Start(4070);
    Pick(Symbol(0, 0, 0, 1, "long.lvs"), 0, 0);
    EXPECT_EQ(form.EntityCount, 2);
    EXPECT_EQ(form.Entities[1].Kind, ekLine);
}

} // namespace
