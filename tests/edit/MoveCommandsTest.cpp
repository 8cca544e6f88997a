/*
 * Drives command 8070, which moves the selected set by a typed displacement, and command 8080,
 * which moves it from a base point to a second point. With the copy switch on, both add copies
 * instead, and 8070 first asks how many. A test selects the set, sets the switch, starts the
 * command and gives the displacement; the count, where one is asked for, comes last. Results are
 * read back through entity indices, the set and the undo groups.
 */
#include "edit/EditFixture.h"

namespace {

using namespace test_support;

using edit_test::EditFixture;

class MoveCommandsTest : public EditFixture {
protected:
    // The parallel move by a typed displacement, and with the copy switch down the typed count.
    void ParallelMove(double dx, double dy) {
        // With the copy switch on, the command is still waiting for the count when this returns,
        // and the caller has to supply it.
        Start(8070);
        Pair(dx, dy);
    }
    LineGeom LineOf(int i) const { return form.Entities[i].Geometry<LineGeom>(); }
};

TEST_F(MoveCommandsTest, ThreeParallelCopiesLieOneStepApartAndOnlyTheLastJoinTheSet) {
    const int a = Line(0, 0, 0, 10), b = Circle(5, 5, 2);
    Select({a, b});
    CopySwitch(true);
    ParallelMove(10, 0);
    EXPECT_EQ(LastPrompt(), 0x8073);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(3);
    // Two sources and three repetitions of two make eight.
    ASSERT_EQ(form.EntityCount, 8);
    // Repetition by repetition, each in the order of the sources.
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // The sources have indices 0 and 1, so repetition r starts at 2 * r: the second one is
        // entities 4 and 5, shifted by 20.
        ExpectLine(LineOf(2 * r), 10 * r, 0, 10 * r, 10);
        EXPECT_EQ(form.Entities[2 * r + 1].Geometry<ArcGeom>().CX, 5 + 10 * r);
    }
    // Entities 6 and 7 are the third repetition; the sources and the earlier copies are not in the
    // set.
    EXPECT_EQ(Trapped(), (std::vector<int>{6, 7}));
    ExpectLine(LineOf(a), 0, 0, 0, 10);
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1); // restarted
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    EXPECT_EQ(Deleted().size(), 6u);
    EXPECT_TRUE(Trapped().empty()); // the sources stay out of the set
}

// The range is checked after truncation: 256.9 counts as 256 and is taken, while 0.99 becomes 0
// and is refused.
TEST_F(MoveCommandsTest, TheCountIsTruncatedAndOutsideOneTo256AskedAgain) {
    const struct {
        double typed;
        int copies; // 0: refused
    } cases[] = {{256.9, 256}, {0.99, 0}, {257, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form.NewDrawing("/drawings/Part.lv1");
        ui.boxes.clear();
        Select({Point(0, 0)});
        CopySwitch(true);
        ParallelMove(1, 0);
        Value(c.typed);
        if (c.copies == 0) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8074)});
            EXPECT_EQ(Step(), 2); // another try
            EXPECT_EQ(form.EntityCount, 1);
            // The displacement survives the refusal, so a new count is enough: one source and two
            // copies make three.
            Value(2);
            EXPECT_EQ(form.EntityCount, 3);
        } else {
            EXPECT_EQ(form.EntityCount, 1 + c.copies);
            // The only source has index 0, so the index of the last copy equals the count, and so
            // does its x at one unit per step.
            EXPECT_EQ(Trapped(), std::vector<int>{c.copies});
            EXPECT_NEAR(form.Entities[c.copies].Geometry<PointGeom>().X, c.copies, 1e-9);
        }
    }
}

TEST_F(MoveCommandsTest, ASwitchReleasedBeforeTheCountMovesTheSetWithoutReadingIt) {
    const int a = Line(0, 0, 10, 0);
    Select({a});
    CopySwitch(true);
    ParallelMove(0, 5);
    CopySwitch(false);
    // The switch is looked at again when the number arrives. 999 would be refused as a count, but
    // now it merely lets the move go ahead.
    Value(999);
    EXPECT_EQ(form.EntityCount, 1);
    ExpectLine(LineOf(a), 0, 5, 10, 5);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Trapped(), std::vector<int>{a});
}

TEST_F(MoveCommandsTest, ADisplacementBelowTheToleranceMovesNothing) {
    const int a = Line(0, 0, 10, 0);
    Select({a});
    // The size counts whatever the sign, and both parts are under 0.00005. Further down, one part
    // reaching that value is enough for a move.
    ParallelMove(0.00004, -0.00004);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8072)});
    EXPECT_EQ(Step(), 1);
    ExpectLine(LineOf(a), 0, 0, 10, 0);
    EXPECT_EQ(UndoGroups(), 0);
    ParallelMove(0.00005, 0);
    ExpectLine(LineOf(a), 0.00005, 0, 10.00005, 0);
    // Still the one message from the first try; the second added none.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(MoveCommandsTest, TheSetOfTheCurrentPageMovesHiddenLayersIncludedAsOneUndoStep) {
    const int a = Line(0, 0, 10, 0), b = Point(30, 30);
    const int layer = form.AddLayer("");
    form.CurLayer = layer;
    const int hidden = Circle(0, 0, 5);
    // The layer is hidden after the circle was drawn on it, so the set holds an entity that is not
    // shown but must move all the same.
    form.SetLayerVisible(layer, false);
    form.CurLayer = 0;
    const int page = form.AddPage("");
    form.CurPage = page;
    const int otherPage = Line(0, 0, 1, 1);
    form.CurPage = 0;
    form.CurLayer = 0;
    const int unselected = Line(0, 20, 10, 20);
    // The line on the other page is selected too; it stays in the set but must not move.
    Select({a, b, hidden, otherPage});

    ParallelMove(2, 1);
    ExpectLine(LineOf(a), 2, 1, 12, 1);
    EXPECT_EQ(form.Entities[b].Geometry<PointGeom>().X, 32);
    EXPECT_EQ(form.Entities[hidden].Geometry<ArcGeom>().CY, 1);
    ExpectLine(LineOf(otherPage), 0, 0, 1, 1);
    ExpectLine(LineOf(unselected), 0, 20, 10, 20);
    EXPECT_EQ(Trapped(), (std::vector<int>{a, b, hidden, otherPage}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    ExpectLine(LineOf(a), 0, 0, 10, 0);
    EXPECT_EQ(form.Entities[hidden].Geometry<ArcGeom>().CY, 0);
    EXPECT_EQ(Trapped(), (std::vector<int>{a, b, hidden, otherPage}));
}

TEST_F(MoveCommandsTest, ACurveMovedTwiceGetsANewBlockEachTimeAndUndoGivesTheOldOnesBack) {
    const std::vector<tgPoint> points{{0, 0}, {5, 5}, {10, 0}};
    const int curve = form.AddCurve(1, 0, 1, points, false, true);
    Select({curve});
    const size_t blocks = form.Curves.size();
    const int first = form.Entities[curve].Geometry<CurveGeom>().Block;
    ParallelMove(1, 0);
    ParallelMove(0, 2);
    ASSERT_EQ(form.Curves.size(), blocks + 2);
    const auto g = form.Entities[curve].Geometry<CurveGeom>();
    // Every move appends a block, so the second one has the last index, blocks + 1.
    EXPECT_EQ(g.Block, static_cast<int>(blocks + 1));
    EXPECT_EQ(g.Count, 3);
    // The middle point (5, 5) was moved by (1, 0) and then by (0, 2), which gives (6, 7).
    EXPECT_EQ(form.Curves[g.Block][1].X, 6);
    EXPECT_EQ(form.Curves[g.Block][1].Y, 7);
    // Undo brings back the old block number, so the points in that block must stay as they were.
    EXPECT_EQ(form.Curves[first][1].X, 5); // untouched
    form.Undo();
    form.Undo();
    EXPECT_EQ(form.Entities[curve].Geometry<CurveGeom>().Block, first);
}

TEST_F(MoveCommandsTest, ABasePointCopyKeepsPageAndLayerAndGivesEachCopyItsOwnTexts) {
    const int note = form.AddNote(1, 0, 0, 0, 5, "abc", "", false, true);
    const tgP2Array segments{{0, 0, 10, 0}, {0, 1, 10, 1}};
    const int hatch = form.AddHatch(1, 0, 1, segments, true);
    Select({note, hatch});
    // Makes a new layer current, so that copies on layer 0 show that they keep the layer of their
    // source.
    form.CurLayer = form.AddLayer("");
    CopySwitch(true);
    Start(8080);
    Click(1, 1);
    EXPECT_EQ(LastPrompt(), 0x8082);
    // From (1, 1) to (4, 5) is a displacement of (3, 4). This command asks for no count and copies
    // at once.
    Snap(4, 5);
    ASSERT_EQ(form.EntityCount, 4);
    const tgDrawBase& copy = form.Entities[2];
    EXPECT_EQ(copy.Layer, 0);
    EXPECT_EQ(copy.Page, 0);
    EXPECT_EQ(copy.Geometry<NoteGeom>().X, 3);
    EXPECT_NE(copy.Text1, form.Entities[note].Text1);
    EXPECT_EQ(form.GetText(copy.Text1), "abc");
    const tgP2Array& moved = form.Hatches[form.Entities[3].Geometry<HatchGeom>().List];
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].Y2, 5);
    // The copied hatch has a list of its own: its second segment went from y 1 to 5, while the
    // source still has 1.
    EXPECT_EQ(form.Hatches[form.Entities[hatch].Geometry<HatchGeom>().List][1].Y2, 1);
    EXPECT_EQ(Trapped(), (std::vector<int>{2, 3}));
}

TEST_F(MoveCommandsTest, EmptySetsAndCoincidingPointsAreReportedBeforeAnythingChanges) {
    const int a = Line(0, 0, 10, 0);
    ParallelMove(5, 0);
    Start(8080);
    Click(0, 0);
    Click(1, 0);
    Select({a});
    Start(8080);
    Pick(a, 1, 0); // the nearer end, (0, 0)
    // With the base at (0, 0) this is a displacement of 0.00001, too small to count as a move.
    Pair(0.00001, 0);
    // In order: the empty set in 8070, the empty set in 8080, and the coinciding points.
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8075), Text(0x8084), Text(0x8083)}));
    Start(8080);
    End();                 // neither a point nor a pick
    EXPECT_EQ(Beeps(), 4); // three error boxes and the refused key
    ExpectLine(LineOf(a), 0, 0, 10, 0);
    EXPECT_EQ(UndoGroups(), 0);
}

} // namespace
