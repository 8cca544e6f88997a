/*
 * Tests the commands that build and use the selected set, which is kept in each entity's Trap
 * flag. Window, toggle and class picks change the flags; the whole-set commands ask yes or no
 * before they release, delete or restyle what is flagged. Several tests add a line on a second
 * layer to show which commands respect hidden or other layers. Changes to the set itself are not
 * undone, while deleting and restyling each form one undo step.
 */
#include "edit/EditFixture.h"

#include "display/PenCodes.h"

namespace {

using edit_test::EditFixture;

class TrapCommandsTest : public EditFixture {
protected:
    // Three lines side by side on the current layer: x = 0, 10 and 20, from y = 0 to 10.
    TrapCommandsTest() {
        for (int x : {0, 10, 20}) lines.push_back(Line(x, 0, x, 10));
    }
    // The window trap dragged from a to b.
    void Drag(tgPoint a, tgPoint b) {
        // The first click sets one corner, the move updates the preview and the second click
        // closes the window.
        Start(8000);
        Click(a.X, a.Y);
        Move(b.X, b.Y);
        Click(b.X, b.Y);
    }
    // A whole-set command answered yes or no.
    void Answer(int code, bool yes) {
        Start(code);
        form.CommandEvent(yes ? evYes : evNo);
    }
    // The extra line is put into the set at once, and layer 0 becomes current again. A test that
    // needs it unselected has to clear the flag itself.
    void AddLayerWithLine(bool visible) {
        const int layer = form.AddLayer("");
        form.CurLayer = layer;
        otherLine = Line(5, 2, 5, 8);
        form.Entities[otherLine].Trap = 1;
        form.SetLayerVisible(layer, visible);
        form.CurLayer = 0;
        form.Refresh(false);
    }

    std::vector<int> lines;
    int otherLine = -1;
};

TEST_F(TrapCommandsTest, AWindowSelectsTheSameWhicheverWayItIsDragged) {
    // A window over x = 5 .. 15 catches the middle line only.
    const tgPoint corners[][2] = {
        {{5, -1}, {15, 11}}, {{15, 11}, {5, -1}}, {{15, -1}, {5, 11}}, {{5, 11}, {15, -1}}};
    for (const auto& c : corners) {
        for (int i : lines) form.Entities[i].Trap = 0;
        Drag(c[0], c[1]);
        EXPECT_EQ(Trapped(), std::vector<int>{lines[1]});
    }
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x8001);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(UndoRecords().size(), 0u); // the set is not journalled
    EXPECT_FALSE(form.Modified);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TrapCommandsTest, CtrlTakesTheWindowOutOfTheSetAndRedrawsInOwnColours) {
    Drag({-1, -1}, {21, 11});
    ASSERT_EQ(Trapped(), lines);
    Ctrl(true);
    // This window spans x = -1 to 15 and removes the lines at 0 and 10; the one at 20 lies outside
    // and stays in the set.
    Drag({15, -1}, {-1, 11});
    Ctrl(false);
    EXPECT_EQ(Trapped(), std::vector<int>{lines[2]});
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TrapCommandsTest, AWindowTakesOnlyWhatWasOnScreenOnShownLayersOfThePage) {
    AddLayerWithLine(false); // hidden
    form.Entities[otherLine].Trap = 0;
    // The window encloses all four lines, so the two missing from the result are left out by the
    // hidden layer and by this cleared flag.
    form.Entities[lines[0]].InView = 0;
    Drag({-1, -1}, {21, 11});
    EXPECT_EQ(Trapped(), (std::vector<int>{lines[1], lines[2]}));
}

TEST_F(TrapCommandsTest, ATinyWindowWaitsForAnotherCornerAndAnEmptyOneBeepsAndRestarts) {
    Start(8000);
    Pair(100, 100); // a typed corner
    // The second corner is too close to the first, so the command beeps and keeps the first corner
    // and its preview. The next window is large enough but holds nothing, which sends the command
    // back to step 1.
    Click(100.005, 100.005);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Preview(), pkRect);
    Click(200, 200);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TrapCommandsTest, TogglePicksOneElementAtATimeAndStays) {
    Start(8020);
    EXPECT_EQ(form.PickMask, 0x8FFF);
    Pick(lines[0], 0, 5);
    Pick(lines[1], 10, 5);
    // The second pick of the same line takes it out again, leaving the middle one.
    Pick(lines[0], 0, 5);
    EXPECT_EQ(Trapped(), std::vector<int>{lines[1]});
    EXPECT_EQ(Step(), 1);
    Click(50, 50);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TrapCommandsTest, ReleaseClearsHiddenLayersToo) {
    AddLayerWithLine(false);
    form.Entities[lines[0]].Trap = 1;
    // The answer no must leave both flags in place; yes then clears the one on the hidden layer as
    // well.
    Answer(8030, false);
    EXPECT_EQ(Trapped().size(), 2u);
    Answer(8030, true);
    EXPECT_TRUE(Trapped().empty());
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TrapCommandsTest, TrapDeleteIsOneUndoStepThatRevivesOutsideTheSet) {
    AddLayerWithLine(false); // hidden: kept
    form.Entities[lines[0]].Trap = form.Entities[lines[2]].Trap = 1;
    Answer(8040, true);
    EXPECT_EQ(Deleted(), (std::vector<int>{lines[0], lines[2]}));
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{{0, uoGroupDelete, lines[0]}, {0, uoGroupDelete, lines[2]}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    EXPECT_TRUE(Deleted().empty());
    // The revived lines come back unselected. The hidden line was never deleted and has kept its
    // flag throughout.
    EXPECT_EQ(Trapped(), std::vector<int>{otherLine});

    // A set with nothing deletable gives an error and opens no undo group; the earlier group was
    // used up by the undo.
    Answer(8040, true); // only the hidden one is in the set
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8042)});
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(TrapCommandsTest, LineTypeAndColourChangesAreOneUndoStepKeepingTheSet) {
    attributes.CurLineType = 3;
    attributes.CurLineWidth = 3;
    attributes.CurColor = 5;
    AddLayerWithLine(true); // another layer: the line type stays, the colour changes
    form.Entities[lines[1]].Trap = 1;
    Answer(8050, true);
    EXPECT_EQ(form.Entities[lines[1]].LineType, 3);
    EXPECT_EQ(form.Entities[lines[1]].LineWidth, 3);
    // Type and width change on the current layer only, whereas the colour command below also
    // reaches the other visible layer.
    EXPECT_EQ(form.Entities[otherLine].LineType, 0);
    Answer(8060, true);
    EXPECT_EQ(form.Entities[lines[1]].Color, 5);
    EXPECT_EQ(form.Entities[otherLine].Color, 5);
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_EQ(Trapped(), (std::vector<int>{lines[1], otherLine}));
    // The two undos take back the colour and then the line type, but the set is the same as before
    // them.
    form.Undo();
    form.Undo();
    EXPECT_EQ(form.Entities[lines[1]].LineType, 0);
    EXPECT_EQ(form.Entities[lines[1]].Color, 1);
    EXPECT_EQ(Trapped(), (std::vector<int>{lines[1], otherLine}));

    // With the automatic colour each entity takes its class colour.
    attributes.CurColor = -1;
    settings.AutoPenLine = 6;
    Answer(8060, true);
    EXPECT_EQ(form.Entities[lines[1]].Color, 6);
    // Nothing to change: a beep.
    for (int i : Trapped()) form.Entities[i].Trap = 0;
    Answer(8050, true);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(TrapCommandsTest, SortTrapTakesTheClassWithItsAttributesAndReleasesItAgain) {
    // Differs from the three lines in colour alone, 4 instead of 1, and so must not be caught with
    // them.
    const int red = form.AddLine(4, 0, 1, 0, 20, 10, 20, true);
    const int circle = Circle(50, 50, 5); // colour 1, solid, thin: same as the lines
    const int p1 = form.AddPoint(2, 0, 30, true);
    const int p2 = form.AddPoint(9, 5, 30, true);
    form.Entities[p2].InView = 0; // off screen, still taken
    struct Case {
        const char* what;
        int picked;
        std::vector<int> trapped;
    } cases[] = {
        {"shapes of the same colour, type and width", lines[0], {lines[0], lines[1], lines[2], circle}},
        {"points whatever their colour", p1, {p1, p2}},
        {"another colour", red, {red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(8190);
        Pick(c.picked, 0, 0);
        EXPECT_EQ(Trapped(), c.trapped);
        // The same pick on a class that is already selected releases it, including the point that
        // is off screen.
        Start(8190);
        Pick(c.picked, 0, 0);
        EXPECT_TRUE(Trapped().empty());
    }
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
