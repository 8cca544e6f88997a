/*
 * Runs the commands that place, move, scale, rotate and flip symbols, and the comparison of symbol
 * names. A command gathers its input in steps: refused input leaves the step as it was, accepted
 * input leads on. Placing, scaling and rotating then stay in their last step to serve further
 * symbols, while moving and flipping return to step 1. Results are read back from the symbol's
 * geometry, where angles are in radians although they are entered in degrees.
 */
#include "create/SymbolFixture.h"
#include "create/SymbolNames.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;
using symbol_test::SymbolBytes;

class SymbolCommands : public symbol_test::SymbolFixture {
protected:
    // The base constructor has already set the symbol folder, so the file lands where the commands
    // look for it.
    SymbolCommands() { WriteSymbol("bolt.lvs", SymbolBytes().Line(0, 0, 10, 0).bytes); }
};

TEST_F(SymbolCommands, PlacingChecksTheFileThenTakesAnAngleAndPlacesCopiesUntilEscape) {
    // This header ends in 0 where SymbolBytes writes a 1: the file exists but is refused, with
    // another message than the absent nut.
    WriteSymbol("plain.lvs", "LORVEX SYM0");
    Start(4000);
    EXPECT_EQ(LastPrompt(), 0x4001);
    EXPECT_EQ(form.PickMask, pmSymbol);
    EXPECT_EQ(form.InputFlags, ifText | ifOpenFile);
    Type("plain");
    Type("nut");
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[0], Text(0x4003));
    EXPECT_EQ(Errors()[1], Text(0x4004));
    EXPECT_EQ(Step(), 1);

    Type("BOLT"); // the file bolt.lvs, whatever the case
    EXPECT_EQ(LastPrompt(), 0x4005);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(-361);
    EXPECT_EQ(Errors().back(), Text(0x4006));
    // The accepted name led straight to step 3, and an angle beyond a full turn leaves the command
    // there.
    EXPECT_EQ(Step(), 3);
    Value(-90);
    EXPECT_EQ(LastPrompt(), 0x4007);
    EXPECT_EQ(Preview(), pkSymbolPlace);
    EXPECT_FALSE(form.repeatShown);
    Snap(50, 60);
    Snap(70, 80);
    ASSERT_EQ(form.EntityCount, 2);
    for (int i : {0, 1}) {
        // The stored name keeps the case it was typed in, not that of the file, and gains the
        // extension.
        EXPECT_EQ(NameOf(i), "BOLT.lvs");
        EXPECT_NEAR(SymbolOf(i).Angle, -pi / 2, 1e-12);
        EXPECT_EQ(SymbolOf(i).Scale, 1.0);
    }
    EXPECT_EQ(SymbolOf(1).X, 70);
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_EQ(Step(), 4);
    // Escape leads back to the step that takes a name: the next Type works without a new Start.
    Escape();
    EXPECT_TRUE(ScreenIsClean());

    // The next placement offers the last angle.
    Type("bolt");
    EXPECT_TRUE(form.repeatShown);
    EXPECT_EQ(form.repeatCaption, "-90");
}

TEST_F(SymbolCommands, APickedLineGivesItsDirectionOrTheOppositeOneRightOfIt) {
    const int line = Line(0, 0, 10, 10);
    // The side follows from the cross product of the line's direction and the picked point: 100
    // for (0, 10) is left, -100 for (10, 0) is right. A point on the line gives 0 and counts as
    // right.
    const struct { double x, y, angle; } cases[] = {{0, 10, pi / 4}, {10, 0, 5 * pi / 4}, {5, 5, 5 * pi / 4}};
    for (const auto& c : cases) {
        Start(4000);
        Type("bolt");
        Pick(line, c.x, c.y);
        Snap(0, 0);
        EXPECT_NEAR(SymbolOf(form.EntityCount - 1).Angle, c.angle, 1e-12) << c.x << ", " << c.y;
    }
}

TEST_F(SymbolCommands, AChosenFileIsNamedBelowTheSymbolFolderInItsOwnCase) {
    WriteSymbol("Parts/Hex Bolt.lvs", SymbolBytes().Line(0, 0, 1, 1).bytes);
    // Only the folder part is put in capitals: it has to match in any case, while the part below
    // it is stored as given.
    const QString folderUpper = QString::fromStdString(settings.SymbolFolder).toUpper();
    Start(4000);
    Browse("/elsewhere/Hex Bolt.lvs");
    Browse(settings.SymbolFolder + "x/Parts/Hex Bolt.lvs"); // a folder that only starts alike
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 1);
    Browse((folderUpper + "/Parts/Hex Bolt.lvs").toStdString());
    EXPECT_EQ(Step(), 3);
    Value(0);
    Snap(5, 5);
    EXPECT_EQ(NameOf(0), "Parts/Hex Bolt.lvs");

    const int placed = 0;
    Start(4000);
    Pick(placed, 5, 5); // a picked symbol gives its name
    EXPECT_EQ(Step(), 3);
}

TEST(SymbolNames, ComparedWithoutRegardToCaseButDoubleByteCharactersAsTheyAre) {
    EXPECT_TRUE(SameSymbolName("Bolt.LVS", "bOLT.lvs"));
    EXPECT_FALSE(SameSymbolName("bolt.lvs", "bolt.lvx"));
    // The second byte of this character is an 'a'; another one ends in 'A'.
    EXPECT_TRUE(SameSymbolName("\x83\x61.lvs", "\x83\x61.LVS"));
    // Folding case byte by byte would turn 0x41 into 0x61 and make two different characters equal.
    EXPECT_FALSE(SameSymbolName("\x83\x61.lvs", "\x83\x41.lvs"));
}

TEST_F(SymbolCommands, MovingTakesASnappedOrPickedPointButNoTypedOne) {
    const int symbol = Symbol(0, 0, 0, 1, "bolt.lvs");
    Start(4010);
    EXPECT_EQ(form.PickMask, pmSymbol | pmCurLayer);
    Pick(symbol, 0, 0);
    EXPECT_EQ(LastPrompt(), 0x4012);
    EXPECT_EQ(Preview(), pkSymbolMove);
    Pair(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Snap(40, -20);
    EXPECT_EQ(SymbolOf(symbol).X, 40);
    EXPECT_EQ(SymbolOf(symbol).Y, -20);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    EXPECT_EQ(SymbolOf(symbol).X, 0);
}

TEST_F(SymbolCommands, ScaleOutsideAHundredthToAHundredIsRefusedAndItsSignDropped) {
    const int symbol = Symbol(0, 0, 0, 1, "bolt.lvs");
    Start(4020);
    EXPECT_EQ(LastPrompt(), 0x4021);
    for (double refused : {0.0, 0.005, 150.0}) {
        Value(refused);
        EXPECT_EQ(Errors().back(), Text(0x4022)) << refused;
        EXPECT_EQ(Step(), 1);
    }
    Value(-2);
    EXPECT_EQ(LastPrompt(), 0x4023);
    Pick(symbol, 0, 0);
    EXPECT_EQ(SymbolOf(symbol).Scale, 2);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(UndoGroups(), 1);
    // The remembered scale is the one applied, 2, and not the -2 that was entered.
    Start(4020);
    EXPECT_EQ(form.repeatCaption, "2");
}

TEST_F(SymbolCommands, RotatingGivesEachPickedSymbolTheAngle) {
    // The symbols start at 1 and 2 radians and both end at pi / 2, so the angle replaces the old
    // one and is not added to it.
    const int a = Symbol(0, 0, 1, 1, "bolt.lvs"), b = Symbol(20, 0, 2, 1, "bolt.lvs");
    Start(4030);
    Value(400);
    EXPECT_EQ(Errors().back(), Text(0x4032));
    Value(90);
    EXPECT_EQ(LastPrompt(), 0x4033);
    Pick(a, 0, 0);
    Pick(b, 20, 0);
    EXPECT_NEAR(SymbolOf(a).Angle, pi / 2, 1e-12);
    EXPECT_NEAR(SymbolOf(b).Angle, pi / 2, 1e-12);
    EXPECT_EQ(UndoGroups(), 2);
}

TEST_F(SymbolCommands, FlippingTurnsByHalfATurnAndAFullTurnBecomesNone) {
    // Half a turn is added and a full turn taken off: 3 pi / 2 becomes 5 pi / 2 and then pi / 2. A
    // result within a small tolerance above zero becomes 0, as for -pi + 0.00001, but one just
    // below a full turn stays.
    const struct {
        double angle, flipped;
    } cases[] = {{pi, 0},    {3 * pi / 2, pi / 2}, {0, pi},
                 {-pi, 0},   {-pi + 0.00001, 0},   {pi - 0.00001, FullTurn - 0.00001},
                 {1, 1 + pi}};
    Start(4040);
    for (const auto& c : cases) {
        const int symbol = Symbol(0, 0, c.angle, 1, "bolt.lvs");
        Pick(symbol, 0, 0);
        EXPECT_NEAR(SymbolOf(symbol).Angle, c.flipped, 1e-12) << c.angle;
    }
    EXPECT_EQ(Step(), 1);
}

} // namespace
