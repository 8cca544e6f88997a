/*
 * Drives two commands that copy entities onto the current layer: 8180 takes what a window of two
 * clicks catches and then asks yes or no, and 8160 takes one picked entity. Sources are drawn on
 * layer 1 through a helper that returns the current layer to 0, so a copy can be told from its
 * source by its layer. Copies are appended after the existing entities, and the tests find them by
 * index. Each run is then judged by its undo records, messages, beeps and the step the command
 * ends on.
 */
#include "edit/EditFixture.h"

#include <array>

namespace {

using namespace test_support;

using edit_test::EditFixture;

// The drawing has layer A (0, current) and layer B (1, shown).
class LayerCopyCommandsTest : public EditFixture {
protected:
    LayerCopyCommandsTest() { form.AddLayer("B"); }

    // Entities drawn on layer B.
    template <class Draw> int OnLayerB(Draw draw) {
        // The draw call puts its entity on whatever layer is current, so the switch must come
        // first. Going back to 0 matters just as much, because the copy commands use the current
        // layer as their target.
        form.CurLayer = 1;
        const int index = draw();
        form.CurLayer = 0;
        return index;
    }
    int CurveOnB() {
        const std::array<tgPoint, 3> points{{{0, 0}, {5, 5}, {10, 0}}};
        return OnLayerB([&] { return form.AddCurve(4, 1, 2, points, false, true); });
    }
    // The range copy over a window, answered with yes or no.
    void RangeCopy(double x1, double y1, double x2, double y2, bool yes) {
        // Use this only with a window that catches something: an empty one restarts the command at
        // the second click, before an answer is due.
        Start(8180);
        Click(x1, y1);
        Click(x2, y2);
        form.CommandEvent(yes ? evYes : evNo);
    }
    // Needs at least one entity, since the index would otherwise be -1.
    const tgDrawBase& Newest() const { return form.Entities[form.EntityCount - 1]; }
};

TEST_F(LayerCopyCommandsTest, ARangeCopyPutsWhatTheWindowCatchesOntoTheCurrentLayerAsOneUndoStep) {
    const int line = OnLayerB([&] { return form.AddLine(9, 2, 3, 0, 0, 10, 0, true); });
    const int note = OnLayerB([&] { return form.AddNote(5, 2, 2, 0, 3, "ABC", "", false, true); });
    const int own = Line(0, 5, 10, 5); // the current layer's are copied onto it once more
    Line(50, 50, 60, 50);              // outside
    form.Refresh(false);
    // The window ends at y 6, so it takes in the line at y 5 but not the one at y 50. Four drawn
    // entities and three copies make seven.
    RangeCopy(-1, -1, 11, 6, true);
    ASSERT_EQ(form.EntityCount, 7);
    for (int i = 4; i < 7; ++i) {
        SCOPED_TRACE(i);
        const tgDrawBase& copy = form.Entities[i];
        // Copies come in the order of their sources, so 4, 5 and 6 belong to line, note and own.
        const tgDrawBase& source = form.Entities[std::array{line, note, own}[i - 4]];
        EXPECT_EQ(copy.Kind, source.Kind);
        EXPECT_EQ(copy.Layer, 0);
        EXPECT_EQ(copy.Color, source.Color);
        EXPECT_EQ(copy.LineType, source.LineType);
        EXPECT_EQ(copy.LineWidth, source.LineWidth);
        // The bytes can be equal because neither lines nor notes keep a block number in their
        // geometry; a copied curve has a different one.
        EXPECT_EQ(0, std::memcmp(copy.Geom, source.Geom, sizeof copy.Geom));
        EXPECT_FALSE(copy.Trap);
    }
    // The note's text is a pool entry of its own.
    EXPECT_NE(form.Entities[5].Text1, form.Entities[note].Text1);
    EXPECT_EQ(form.GetText(form.Entities[5].Text1), "ABC");
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    form.Undo();
    EXPECT_EQ(Deleted(), (std::vector<int>{4, 5, 6}));
}

TEST_F(LayerCopyCommandsTest, NoCopiesNothingAndShowsTheCaughtAsBefore) {
    OnLayerB([&] { return Line(0, 0, 10, 0); });
    Line(0, 5, 10, 5);
    form.Refresh(false);
    RangeCopy(-1, -1, 11, 6, false);
    EXPECT_EQ(form.EntityCount, 2);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(LayerCopyCommandsTest, HiddenLayersAndOtherPagesAreNeverCaught) {
    // Both were drawn, so both still carry their on-screen flag.
    const int hidden = OnLayerB([&] { return Line(0, 0, 10, 0); });
    form.SetLayerVisible(1, false);
    form.Entities[Line(0, 5, 10, 5)].Page = 1;
    // Guards the premise: with the flag already cleared, the window could miss the line for that
    // reason and the test would prove nothing about layers.
    ASSERT_TRUE(form.Entities[hidden].InView);
    Start(8180);
    Click(-1, -1);
    Click(11, 6);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(form.EntityCount, 2);
}

TEST_F(LayerCopyCommandsTest, CopiesOfSelectedEntitiesLeaveTheSetAsItWas) {
    const int line = OnLayerB([&] { return Line(0, 0, 10, 0); });
    Select({line});
    RangeCopy(-1, -1, 11, 1, true);
    EXPECT_EQ(Trapped(), std::vector<int>{line});
    EXPECT_EQ(form.EntityCount, 2);
}

TEST_F(LayerCopyCommandsTest, CornersAreClicksAndATinyWindowIsAskedAgain) {
    Start(8180);
    Pair(1, 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 1);
    Click(0, 0);
    // The refused corner leaves the first one in place, so the next click at (5, 5) completes the
    // window from (0, 0).
    Click(0.005, 0.005);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 2);
    Click(5, 5); // nothing inside: a beep and a restart, no message
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LayerCopyCommandsTest, CopiedCurvesGetTheirOwnPointBlock) {
    const int curve = CurveOnB();
    form.Refresh(false);
    RangeCopy(-1, -1, 11, 6, true);
    // Read before the second copy is made, because Newest then means another entity.
    const int range = Newest().Geometry<CurveGeom>().Block;
    Start(8160);
    Pick(curve, 5, 5);
    const int single = Newest().Geometry<CurveGeom>().Block;
    const int source = form.Entities[curve].Geometry<CurveGeom>().Block;
    EXPECT_NE(range, source);
    EXPECT_NE(single, source);
    EXPECT_NE(single, range);
    EXPECT_EQ(form.Curves[single][1].Y, 5);
    EXPECT_EQ(Newest().Geometry<CurveGeom>().Count, 3);
}

TEST_F(LayerCopyCommandsTest, ASingleCopyTakesAnElementOfAnotherLayerOnly) {
    const int line = OnLayerB([&] { return form.AddLine(9, 2, 3, 0, 0, 10, 0, true); });
    const int own = Line(0, 5, 10, 5);
    Start(8160);
    EXPECT_EQ(form.PickMask, 0x0FFF);
    // The refusal returns to step 1 with the command still running, so the next pick needs no new
    // start.
    Pick(own, 5, 5);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8162)});
    EXPECT_EQ(Step(), 1);
    Pick(line, 5, 0);
    ASSERT_EQ(form.EntityCount, 3);
    EXPECT_EQ(Newest().Layer, 0);
    EXPECT_EQ(Newest().Color, 9);
    EXPECT_FALSE(Newest().Trap);
    ExpectLine(Newest().Geometry<LineGeom>(), 0, 0, 10, 0);
    // Just the copy, entity 2, is recorded; the source is not changed.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 2}}));
    EXPECT_EQ(Step(), 1);
}

} // namespace
