/*
 * Drives commands 4050 and 4060 step by step: pick a symbol, type a file name, then check the
 * drawing. Command 4050 adds a copy of the typed symbol at each namesake in view, while 4060
 * renames existing symbols on the current layer. The constructor writes bolt.lvs and nut.lvs, so
 * other names such as washer are refused.
 */
#include "create/SymbolFixture.h"

namespace {

using namespace test_support;

using symbol_test::SymbolBytes;

class SymbolRenames : public symbol_test::SymbolFixture {
protected:
    SymbolRenames() {
        WriteSymbol("bolt.lvs", SymbolBytes().Line(0, 0, 10, 0).bytes);
        WriteSymbol("nut.lvs", SymbolBytes().Circle(0, 0, 3).bytes);
    }
};

TEST_F(SymbolRenames, CoordinateQuotePlacesTheNewSymbolOnEveryShownNamesake) {
    const int typedLower = Symbol(10, 10, 1, 2, "bolt.lvs");
    const int other = Symbol(20, 20, 0, 1, "BOLT.LVS");
    Symbol(30, 30, 0, 1, "washer.lvs");
    const int hidden = Symbol(40, 40, 0, 1, "Bolt.lvs");
    form.AddPage("second");
    // InView stays 1 while the page is made invisible, so the page alone must rule this namesake
    // out.
    form.Entities[hidden].Page = 1;
    form.Entities[hidden].InView = 1;
    form.Pages[1].Visible = 0;
    form.CurPage = 0;
    const int before = form.EntityCount;

    Start(4050);
    EXPECT_EQ(form.PickMask, pmSymbol);
    Pick(typedLower, 10, 10);
    EXPECT_EQ(LastPrompt(), 0x4052);
    EXPECT_EQ(form.InputFlags, ifText | ifOpenFile);
    Type("washer");
    EXPECT_EQ(Errors().back(), Text(0x4054));
    EXPECT_EQ(Step(), 2);
    // Names match without regard to case, so the symbols at (10, 10) and (20, 20) each get a new
    // one. The typed spelling is kept and .lvs added, but the old angle 1 and scale 2 are not
    // carried over.
    Type("NUT");
    ASSERT_EQ(form.EntityCount, before + 2);
    for (int i : {before, before + 1}) {
        EXPECT_EQ(NameOf(i), "NUT.lvs");
        EXPECT_EQ(SymbolOf(i).Angle, 0);
        EXPECT_EQ(SymbolOf(i).Scale, 1);
    }
    EXPECT_EQ(SymbolOf(before).X, 10);
    EXPECT_EQ(SymbolOf(before + 1).X, SymbolOf(other).X);
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SymbolRenames, CoordinateQuoteWithoutShownNamesakesSaysSo) {
    const int shown = Symbol(10, 10, 0, 1, "bolt.lvs");
    Start(4050);
    Pick(shown, 10, 10);
    // Taken out of view only after the pick, so not even the picked symbol counts when the name
    // arrives.
    form.Entities[shown].InView = 0;
    Type("nut");
    EXPECT_EQ(Errors().back(), Text(0x4055));
    EXPECT_EQ(Step(), 1);
}

TEST_F(SymbolRenames, ReplaceRenamesTheNamesakesOfTheCurrentLayerOnly) {
    const int picked = Symbol(10, 10, 0, 1, "bolt.lvs");
    const int namesake = Symbol(20, -20, 0.5, 3, "Bolt.LVS");
    form.AddLayer("other");
    form.CurLayer = 1;
    const int elsewhere = Symbol(30, 30, 0, 1, "bolt.lvs");
    form.CurLayer = 0;
    form.Refresh(false);

    Start(4060);
    Pick(picked, 10, 10);
    EXPECT_EQ(LastPrompt(), 0x4062);
    Type("washer");
    EXPECT_EQ(Errors().back(), Text(0x4064));
    Type("nut");
    EXPECT_EQ(NameOf(picked), "nut.lvs");
    EXPECT_EQ(NameOf(namesake), "nut.lvs");
    EXPECT_EQ(SymbolOf(namesake).Scale, 3);
    EXPECT_EQ(NameOf(elsewhere), "bolt.lvs");
    // Both renames share one undo group, so the single Undo below brings back the old name in its
    // own spelling.
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // No symbol of the current layer has the name any more.
    Start(4060);
    Pick(elsewhere, 30, 30);
    Type("nut");
    EXPECT_EQ(Errors().back(), Text(0x4065));
    EXPECT_EQ(NameOf(elsewhere), "bolt.lvs");
    EXPECT_EQ(UndoGroups(), 1);
    form.Undo();
    EXPECT_EQ(NameOf(namesake), "Bolt.LVS");
}

} // namespace
