/*
 * Checks the command that makes a balloon and the one that changes its diameter. Making one takes
 * an arrow point, a centre, a typed diameter and a text, in that order, and the entity is added
 * with the text. Both commands store half the typed diameter as the radius, apply an upper limit
 * of 300 and share the last accepted diameter, which is offered again at the next diameter step. A
 * refused value leaves the command at the same step.
 */
#include "create/CommandFixture.h"

#include "display/DrawBuf.h"

#include <string>

namespace {

using namespace test_support;

class BalloonCommands : public CommandFixture {
protected:
    const tgDrawBase& Last() const { return form.Entities[form.EntityCount - 1]; }
    BalloonGeom BalloonAt(int index) const { return form.Entities[index].Geometry<BalloonGeom>(); }
    // A balloon from its arrow point (0, 0) to its centre (30, 30), as far as the diameter step.
    void UpToTheDiameter() {
        // Starting the command again also drops whatever step an earlier run had reached, so it
        // can be called after a refused diameter.
        Start(6050);
        Click(0, 0);
        Click(30, 30);
    }
};

TEST_F(BalloonCommands, ABalloonTakesItsArrowPointCentreDiameterAndText) {
    // Item 2 of the arrow menu is the closed head found in the geometry below.
    command.Dimension.ArrowItem = 2;
    command.Dimension.Slanted = true;
    Start(6050);
    EXPECT_EQ(LastPrompt(), 0x6051);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Click(0, 0);
    EXPECT_EQ(LastPrompt(), 0x6052);
    Click(0.09, 0); // too near the arrow point
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    Click(30, 30);
    EXPECT_EQ(LastPrompt(), 0x6053);
    EXPECT_EQ(form.InputFlags, ifValue);
    EXPECT_TRUE(form.repeatShown);
    Value(12);
    EXPECT_FALSE(form.repeatShown);
    EXPECT_EQ(LastPrompt(), 0x6055);
    EXPECT_EQ(form.PickMask, pmNote);
    EXPECT_EQ(form.InputFlags, ifText);
    EXPECT_EQ(form.inputMode, 1);
    ui.boxes.clear();
    Typed("");
    // 256 bytes are one too many for a text and get a message of their own; after both refusals
    // the text step still takes the 3.
    Typed(std::string(256, '1'));
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6056), Text(0x6006)}));
    Typed("3");

    const tgDrawBase& e = Last();
    EXPECT_EQ(e.Kind, ekBalloon);
    EXPECT_EQ(e.Color, form.TextColor());
    EXPECT_EQ(e.LineWidth, 2);
    EXPECT_EQ(form.GetText(e.Text1), "3");
    const BalloonGeom g = BalloonAt(form.EntityCount - 1);
    EXPECT_EQ(g.CX, 30);
    EXPECT_EQ(g.CY, 30);
    EXPECT_EQ(g.TipX, 0);
    EXPECT_EQ(g.TipY, 0);
    // The typed 12 is a diameter, the stored value a radius.
    EXPECT_EQ(g.R, 6);
    EXPECT_EQ(g.Arrow, acClosed);
    EXPECT_EQ(g.Italic, 1);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // The diameter is offered again, by the resize command too.
    UpToTheDiameter();
    EXPECT_EQ(form.repeatCaption, "12");
    Start(6060);
    Pick(form.EntityCount - 1, 30, 30);
    EXPECT_EQ(form.repeatCaption, "12");
}

TEST_F(BalloonCommands, DiametersFrom005To300AreTaken) {
    const struct {
        double typed;
        bool accepted;
    } diameters[] = {{0.04, false}, {301, false}, {-10, false}, {0.05, true}, {300, true}};
    // The refused values come first, so the last balloon made is the one with diameter 300 and the
    // radius checked after the loop is 150.
    for (const auto& d : diameters) {
        UpToTheDiameter();
        ui.boxes.clear();
        Value(d.typed);
        if (!d.accepted) {
            EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6054)})) << d.typed;
            EXPECT_EQ(Step(), 3);
            continue;
        }
        Typed("1");
        EXPECT_EQ(BalloonAt(form.EntityCount - 1).R, d.typed / 2) << d.typed;
    }
    EXPECT_EQ(BalloonAt(form.EntityCount - 1).R, 150);
    // A refused value is not remembered.
    UpToTheDiameter();
    EXPECT_EQ(form.repeatCaption, "300");
}

TEST_F(BalloonCommands, ABalloonIsResizedAndRedrawnAtOnce) {
    const int note = form.AddNote(2, 0, 60, 0, 3.2, "N", {}, false, true);
    const int balloon = form.AddBalloon(2, 1, {30, 30}, {0, 0}, 5, "7", acOpen, false, true);
    // A balloon read from a file may have no text: it shows its circle and leader.
    const int empty = form.AddBalloon(2, 1, {-40, 30}, {-60, 0}, 5, "", acOpen, false, true);
    Start(6060);
    EXPECT_EQ(LastPrompt(), 0x6061);
    EXPECT_EQ(form.PickMask, pmNote | pmCurLayer);
    Pick(note, 0, 60);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6062)}));
    // Refusing the note left the command at its first step, so the balloon can be picked straight
    // away.
    Pick(balloon, 30, 30);
    EXPECT_EQ(LastPrompt(), 0x6063);
    EXPECT_EQ(form.InputFlags, ifValue);
    EXPECT_TRUE(form.repeatShown);
    Value(300.5);
    EXPECT_EQ(Errors().back(), Text(0x6064));
    EXPECT_EQ(Step(), 2);
    Value(20);
    EXPECT_EQ(BalloonAt(balloon).R, 10);
    // A resize is recorded as a change of the existing entity; no entity is added.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, balloon}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    Pick(empty, -40, 30);
    // The offered value is the last one typed, 20, not the picked balloon's own diameter of 10.
    EXPECT_EQ(form.repeatCaption, "20");
    Value(30);
    EXPECT_EQ(BalloonAt(empty).R, 15);
    EXPECT_TRUE(ScreenIsClean());

    // Two resizes need two undos: the first restores the balloon without text, the second this
    // one, back to radius 5.
    form.Undo();
    form.Undo();
    EXPECT_EQ(BalloonAt(balloon).R, 5);
}

} // namespace
