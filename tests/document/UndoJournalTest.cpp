/*
 * Drives the undo and redo journals the way an editing command does: push an operation for an
 * entity, alter the entity, then close the step with EndUndoGroup. Changes and deletions are
 * pushed before the entity is touched, because the journal must hold the old image, while an
 * addition is pushed once the entity exists and has an index. Undo and Redo then carry whole
 * groups between the two journals. The checks compare raw entity bytes as well as the record and
 * group counters, so a field that fails to come back shows up whichever it is.
 */
#include "DocumentFixture.h"

namespace {

using namespace test_support;

using Journal = DocumentTest;
using Paint = RecordingDocument::EntityPaint;

// Changes the first double of the geometry and leaves the rest, so it is no true move for every
// kind, but it is enough to make the entity's bytes differ.
void Move(tgDrawBase& e, double dx) {
    const double x = GeomDouble(e, 0) + dx;
    std::memcpy(e.Geom, &x, sizeof x);
}

TEST_F(Journal, EmptyJournalBeeps) {
    // The line is added without a push, so the journals stay empty and the undo must leave it
    // alive.
    LineOn(0);
    doc.Undo();
    EXPECT_EQ(ui.beeps, 1);
    doc.Redo();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(doc.Entities[0].Deleted, 0);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.restarts, 0);

    // A failed push opens no group.
    EXPECT_FALSE(doc.PushUndo(uoAdd, -1));
    // One entity exists, so index 1 is the first past the end; with -1 above, both ends of the
    // range are covered.
    EXPECT_FALSE(doc.PushUndo(uoAdd, doc.EntityCount));
    EXPECT_EQ(doc.UndoCount, 0);
    EXPECT_TRUE(doc.UndoList.empty());
}

TEST_F(Journal, SingleAddIsUndoneAndRedoneAsAFlagFlip) {
    const int line = doc.AddLine(0, 0, 1, 0, 0, 10, 0, true);
    ASSERT_TRUE(doc.PushUndo(uoAdd, line));
    doc.EndUndoGroup();
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.UndoGroup, 1);
    const auto added = doc.Entities;
    // Cleared here so that the checks below see only what the undo itself sets and paints.
    doc.Modified = false;
    doc.paints.clear();

    doc.Undo();
    EXPECT_EQ(doc.Entities[line].Deleted, 1);
    EXPECT_EQ(doc.EntityCount, 1);
    EXPECT_EQ(doc.UndoGroup + doc.UndoCount, 0);
    EXPECT_EQ(doc.RedoGroup, 1);
    ASSERT_EQ(doc.RedoCount, 1);
    // The group crosses over with its operation inverted: the add waits as a delete, and the redo
    // below turns it back into an add.
    EXPECT_EQ(doc.RedoList[0].Op, uoDelete);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.restarts, 1);
    ASSERT_EQ(doc.paints.size(), 1u);
    EXPECT_EQ(doc.paints[0].how, Paint::Erase);

    doc.Redo();
    EXPECT_TRUE(SameBytes(doc.Entities, added));
    EXPECT_EQ(doc.UndoGroup, 1);
    ASSERT_EQ(doc.UndoCount, 1);
    EXPECT_EQ(doc.UndoList[0].Op, uoAdd);
    EXPECT_EQ(doc.RedoGroup + doc.RedoCount, 0);
    EXPECT_EQ(doc.paints.back().how, Paint::Own);
    EXPECT_EQ(doc.restarts, 2);
}

TEST_F(Journal, GroupedAddsChangesAndDeletesComeBackByteForByte) {
    // These six get indexes 0 to 5 and are not journalled, so they are the state that undoing
    // everything must reach; the three lines pushed next take 6 to 8.
    doc.AddLine(1, 2, 2, 0, 0, 10, 0, true);
    doc.AddCircle(2, 0, 1, 5, 5, 3, true);
    doc.AddNote(12, 1, 1, 0, 3.5, "note", "Other Font", true, true);
    doc.AddLinearDim(3, 1, {0, 5}, {0, 0}, {10, 0}, 1.5707963267948966, 0, 1, 1, false, false, false, "10",
                     "", "", true);
    doc.AddCurve(0, 0, 1, std::vector<tgPoint>{{0, 0}, {5, 5}, {10, 0}}, false, true);
    doc.AddArc(0, 0, 1, 0, 0, 4, 0, 1, true);
    const auto start = doc.Entities;

    for (int k = 0; k < 3; ++k) ASSERT_TRUE(doc.PushUndo(uoGroupAdd, doc.AddLine(0, 0, 1, k, 0, k, 9, true)));
    doc.EndUndoGroup();
    const auto afterAdd = doc.Entities;

    // Entity 6 comes from the first group, so undoing this second group must give back its image
    // from between the two, not remove it.
    const int moved[] = {0, 1, 2, 3, 6};
    for (int i : moved) {
        ASSERT_TRUE(doc.PushUndo(uoGroupChange, i));
        Move(doc.Entities[i], 10);
        doc.Entities[i].Color = 9;
    }
    doc.EndUndoGroup();
    const auto afterMove = doc.Entities;

    for (int i : {1, 7}) {
        ASSERT_TRUE(doc.PushUndo(uoGroupDelete, i));
        doc.Entities[i].Deleted = 1;
    }
    doc.EndUndoGroup();
    const auto afterDelete = doc.Entities;
    // 3 adds, 5 changes and 2 deletes make 10 records in 3 groups; two undos then leave 3 records
    // here and 7 in the redo journal.
    EXPECT_EQ(doc.UndoCount, 10);
    EXPECT_EQ(doc.UndoGroup, 3);

    doc.Undo();
    EXPECT_TRUE(SameBytes(doc.Entities, afterMove));
    doc.Undo();
    EXPECT_TRUE(SameBytes(doc.Entities, afterAdd));
    EXPECT_EQ(doc.UndoCount, 3);
    EXPECT_EQ(doc.RedoCount, 7);
    EXPECT_EQ(doc.RedoGroup, 2);
    doc.Undo();
    EXPECT_EQ(doc.EntityCount, 9); // the added slots stay, deleted
    for (int i = 6; i < 9; ++i) EXPECT_EQ(doc.Entities[i].Deleted, 1);
    // Only the first six entities are compared, because start was copied before the other three
    // slots existed.
    EXPECT_EQ(std::memcmp(doc.Entities.data(), start.data(), start.size() * sizeof(tgDrawBase)), 0);
    EXPECT_EQ(doc.UndoGroup + doc.UndoCount, 0);
    EXPECT_EQ(doc.RedoCount, 10);
    EXPECT_EQ(doc.RedoGroup, 3);

    doc.Redo();
    EXPECT_TRUE(SameBytes(doc.Entities, afterAdd));
    doc.Redo();
    EXPECT_TRUE(SameBytes(doc.Entities, afterMove));
    doc.Redo();
    EXPECT_TRUE(SameBytes(doc.Entities, afterDelete));
    EXPECT_EQ(doc.UndoCount, 10);
    EXPECT_EQ(doc.UndoGroup, 3);
    EXPECT_EQ(doc.RedoGroup + doc.RedoCount, 0);
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(Journal, AGroupThatTouchesAnEntityTwiceIsUndoneToItsFirstImage) {
    const int line = doc.AddLine(0, 0, 1, 0, 0, 10, 0, true);
    const auto before = doc.Entities;

    const int circle = doc.AddCircle(0, 0, 1, 0, 0, 5, true);
    doc.PushUndo(uoGroupAdd, circle);
    // The two pushes hold images of colour 0 and colour 1. The undo has to end on the first of
    // them; ending on the second would leave colour 1.
    for (int colour : {1, 2}) {
        doc.PushUndo(uoGroupChange, line);
        doc.Entities[line].Color = static_cast<uint8_t>(colour);
    }
    // The circle is both added and changed in this group, so the redo must revive it and also give
    // it colour 7.
    doc.PushUndo(uoGroupChange, circle);
    doc.Entities[circle].Color = 7;
    doc.EndUndoGroup();
    const auto after = doc.Entities;

    doc.Undo();
    EXPECT_EQ(std::memcmp(&doc.Entities[line], &before[line], sizeof(tgDrawBase)), 0);
    EXPECT_EQ(doc.Entities[circle].Deleted, 1);
    doc.Redo();
    EXPECT_TRUE(SameBytes(doc.Entities, after));
}

TEST_F(Journal, ANewCommandAfterUndoEmptiesTheRedoJournal) {
    const int first = LineOn(0);
    doc.PushUndo(uoAdd, first);
    doc.EndUndoGroup();
    doc.Undo();
    EXPECT_EQ(doc.RedoGroup, 1);

    const int second = LineOn(0, 5);
    doc.PushUndo(uoAdd, second);
    doc.EndUndoGroup();
    EXPECT_EQ(doc.RedoGroup + doc.RedoCount, 0);
    EXPECT_TRUE(doc.RedoList.empty());
    doc.Redo();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(doc.Entities[first].Deleted, 1);
}

TEST_F(Journal, UndoOfAChangeRestoresTheImageTakenAtThePush) {
    const int line = doc.AddLine(0, 0, 1, 0, 0, 10, 0, true);
    tgDrawBase before = doc.Entities[line];
    // This step hands over an image the caller took, the next lets PushUndo take it from the
    // entity. The first coordinate rises by 3 and then by 4, and two undos must take off all 7.
    doc.PushUndoImage(uoChange, line, before);
    Move(doc.Entities[line], 3);
    doc.EndUndoGroup();
    doc.PushUndo(uoChange, line);
    Move(doc.Entities[line], 4);
    doc.EndUndoGroup();
    const tgDrawBase moved = doc.Entities[line];

    doc.Undo();
    doc.Undo();
    EXPECT_EQ(std::memcmp(&doc.Entities[line], &before, sizeof before), 0);
    EXPECT_EQ(doc.RedoList[0].Op, uoChange);
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(std::memcmp(&doc.Entities[line], &moved, sizeof moved), 0);
}

TEST_F(Journal, LayerMovesKeepUndoTruthfulAndLayerDeletionEmptiesTheJournal) {
    SetLayers({"L0", "L1", "L2"});
    const int onL2 = LineOn(2), onL0 = LineOn(0);
    doc.PushUndo(uoDelete, onL2);
    doc.Entities[onL2].Deleted = 1;
    doc.EndUndoGroup();
    doc.PushUndo(uoChange, onL0);
    doc.Entities[onL0].Color = 4;
    doc.EndUndoGroup();

    // The journalled image of onL0 was taken on layer 0, which is now layer 1, so the undo must
    // restore the colour without bringing back the old layer number.
    doc.MoveLayer(2, 0); // L2 L0 L1
    doc.Undo();
    EXPECT_EQ(doc.Entities[onL0].Color, 0);
    EXPECT_EQ(doc.Entities[onL0].Layer, 1);
    doc.Undo();
    EXPECT_EQ(doc.Entities[onL2].Deleted, 0);
    EXPECT_EQ(doc.Entities[onL2].Layer, 0);

    doc.MoveLayer(0, 2); // L0 L1 L2 again, with both groups waiting in the redo journal
    doc.Redo();
    EXPECT_EQ(doc.Entities[onL2].Deleted, 1);
    EXPECT_EQ(doc.Entities[onL2].Layer, 2);
    doc.Redo();
    EXPECT_EQ(doc.Entities[onL0].Color, 4);
    EXPECT_EQ(doc.Entities[onL0].Layer, 0);

    // One group now waits in each journal. Neither entity is on layer 1, yet deleting that layer
    // must empty both journals.
    doc.Undo();
    doc.CurLayer = 1;
    ASSERT_TRUE(doc.DeleteLayer(1));
    EXPECT_EQ(doc.UndoCount + doc.UndoGroup + doc.RedoCount + doc.RedoGroup, 0);
    EXPECT_TRUE(doc.UndoList.empty() && doc.RedoList.empty());
}

} // namespace
