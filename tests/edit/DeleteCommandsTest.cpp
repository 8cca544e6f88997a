/*
 * Drives the two delete commands through the fixture's simulated input and checks what is deleted,
 * how the undo records are grouped and which step the command is left in. Command 7070 deletes at
 * each pick, while 7080 takes two window corners and then waits for yes or no. The window tests
 * share one drawing, built in the constructor, and a drag that stops at that question.
 */
#include "edit/EditFixture.h"

#include "display/PenCodes.h"

namespace {

using edit_test::EditFixture;
using DeleteCommandsTest = EditFixture;

TEST_F(DeleteCommandsTest, DeleteTakesOnePickAtATimeEachItsOwnUndoStep) {
    const int a = Line(0, 0, 10, 0), b = Line(0, 20, 10, 20);
    Start(7070);
    EXPECT_EQ(form.PickMask, 0x8FFF);
    // A click that picks no line only beeps; the command stays ready for the picks that follow.
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(a, 5, 0);
    Pick(b, 5, 20);
    EXPECT_EQ(Deleted(), (std::vector<int>{a, b}));
    // Separate groups 0 and 1 are why the single undo below restores b and leaves a deleted.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoDelete, a}, {1, uoDelete, b}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    EXPECT_EQ(Deleted(), std::vector<int>{a});
}

class AreaDeleteTest : public EditFixture {
protected:
    // Two lines on the current layer, a third one off screen at the last redraw, and one on another
    // layer, all inside the window dragged below.
    AreaDeleteTest() {
        inside = {Line(0, 0, 10, 0), Line(0, 10, 10, 10)};
        offScreen = Line(5, 3, 5, 7);
        const int layer = form.AddLayer("");
        form.CurLayer = layer;
        otherLayer = Line(2, 2, 8, 2);
        form.CurLayer = 0;
        form.Refresh(false);
        // Set after the redraw, so that the redraw cannot overwrite it.
        form.Entities[offScreen].InView = 0;
        form.Entities[inside[1]].Trap = 1;
    }
    void Drag() {
        Start(7080);
        Click(-1, -1);
        Move(11, 11);
        Click(11, 11);
    }

    std::vector<int> inside;
    int offScreen = -1, otherLayer = -1;
};

TEST_F(AreaDeleteTest, YesDeletesTheWindowOfTheCurrentLayerAsOneUndoStep) {
    Drag();
    EXPECT_EQ(LastPrompt(), 0x7083);
    EXPECT_EQ(form.InputFlags, ifYesNo);
    form.CommandEvent(evYes);
    // The off-screen line and the one on the other layer also lie within (-1, -1) to (11, 11), yet
    // both survive.
    EXPECT_EQ(Deleted(), inside);
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{{0, uoGroupDelete, inside[0]}, {0, uoGroupDelete, inside[1]}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    form.Undo();
    EXPECT_TRUE(Deleted().empty());
    // A deleted entity that was selected comes back selected.
    EXPECT_EQ(Trapped(), std::vector<int>{inside[1]});
}

TEST_F(AreaDeleteTest, NoLeavesEverythingAsItWas) {
    Drag();
    form.CommandEvent(evNo);
    EXPECT_TRUE(Deleted().empty());
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(Step(), 1);
    form.Entities[offScreen].InView = 1; // the redraw shows it
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(AreaDeleteTest, WrongEventsAndEmptyOrTinyWindowsBeep) {
    Start(7080);
    Pair(0, 0); // typed corners are not taken
    EXPECT_EQ(Beeps(), 1);
    Click(100, 100);
    // A window 0.005 wide and 0 high is refused, but the first corner stands: step 2 still waits
    // for the opposite one.
    Click(100.005, 100);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 2);
    Click(200, 200); // nothing in it
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 1);
    Drag();
    form.CommandEvent(evPoint);
    // The count runs on from the three beeps above; the question stays open at step 3.
    EXPECT_EQ(Beeps(), 4);
    EXPECT_EQ(Step(), 3);
}

} // namespace
