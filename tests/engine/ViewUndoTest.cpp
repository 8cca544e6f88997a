/*
 * Drives the view's undo and redo through PushViewUndo, ViewUndo and ViewRedo, and checks the
 * restored scale and offsets, the beeps, the refreshes and the warning boxes. Each change is made
 * by pushing first and altering the view afterwards, since a push records the view as it stands.
 */
#include "PickFixture.h"

namespace {

using ViewUndoTest = PickTest;

TEST_F(ViewUndoTest, ThirtyThreeChangesKeepTheLatestThirtyTwoAndTheThirtyThirdUndoBeeps) {
    for (int i = 0; i < 33; ++i) {
        view.PushViewUndo();
        view.ViewOffsetX = i + 1;
    }
    // The pushes recorded offsets 0 to 32 and the last was dropped nowhere but at the old end, so
    // 32 undos give 32 down to 1 and offset 0 is gone.
    for (int i = 33; i >= 2; --i) {
        view.ViewUndo();
        EXPECT_EQ(view.ViewOffsetX, i - 1);
    }
    EXPECT_EQ(ui.beeps, 0);
    view.ViewUndo();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(view.ViewOffsetX, 1);
    EXPECT_EQ(view.directRefreshes, 32);
}

TEST_F(ViewUndoTest, RedoReturnsToTheViewBeforeTheUndoSteps) {
    view.PushViewUndo();
    view.ViewScale = 2;
    view.PushViewUndo();
    view.ViewScale = 4;
    view.ViewOffsetY = 7;
    view.ViewUndo();
    view.ViewUndo();
    EXPECT_EQ(view.ViewScale, 1);
    view.ViewRedo();
    view.ViewRedo();
    EXPECT_EQ(view.ViewScale, 4);
    EXPECT_EQ(view.ViewOffsetY, 7);
    EXPECT_EQ(ui.beeps, 0);
    view.ViewRedo();
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(ViewUndoTest, ANewChangeAfterUndoKeepsTheRedoRing) {
    view.PushViewUndo();
    view.ViewScale = 2; // the first zoom
    view.ViewUndo();
    // This push must leave the redo entry with scale 2 alone.
    view.PushViewUndo();
    view.ViewScale = 3; // zoom again
    view.ViewRedo();
    EXPECT_EQ(view.ViewScale, 2);
}

TEST_F(ViewUndoTest, ARecordedScaleTooSmallToDrawComesBackAsOneAfterAWarning) {
    view.ViewScale = 0.00001;
    view.ViewOffsetX = 12;
    view.PushViewUndo();
    view.ViewScale = 1.5;
    view.ViewUndo();
    EXPECT_EQ(view.ViewScale, 1.0);
    EXPECT_EQ(view.ViewOffsetX, 12);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Undo 何かへん？"));
    EXPECT_EQ(ui.boxes[0].caption, "ViewUndo Worninng");
    EXPECT_EQ(ui.beeps, 1);
    // Forward again into a view that small.
    view.PushViewUndo();
    // The undo restores scale 1 without a warning; only the redo meets the tiny scale.
    view.ViewScale = 0.00001;
    view.ViewUndo();
    view.ViewRedo();
    EXPECT_EQ(view.ViewScale, 1.0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, QString::fromUtf8("Redo 何かへん？"));
    EXPECT_EQ(ui.boxes[1].caption, "ViewRedo Worninng");
}

} // namespace
