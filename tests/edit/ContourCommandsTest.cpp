#include "cam/commands/CamCommands.h"
#include "edit/EditFixture.h"

#include <cstring>

namespace {

using namespace test_support;

using edit_test::EditFixture;

// The contour trap and the contour copy: a chain picked from one of its lines.
class ContourCommandsTest : public EditFixture {
protected:
    ContourCommandsTest() {
        RegisterCamCommands();
        rectangle = {Line(0, 0, 40, 0), Line(40, 20, 40, 0), Line(40, 20, 0, 20), Line(0, 20, 0, 0)};
        loose = Line(100, 100, 120, 100);
    }
    // A layer added to the page becomes current.
    void ToNewLayer() {
        form.CurLayer = form.AddLayer("");
        form.Refresh(false);
    }

    std::vector<int> rectangle;
    int loose = -1;
};

TEST_F(ContourCommandsTest, TheContourTrapTakesTheWholeChainAndReleasesItFromAnyOfItsElements) {
    Start(8010);
    EXPECT_EQ(LastPrompt(), 0x8011);
    EXPECT_EQ(form.PickMask, pmCurLayer | pmLine | pmArc);
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(rectangle[2], 20, 19);
    EXPECT_EQ(Trapped(), rectangle);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(form.ContourState, 0);
    EXPECT_TRUE(ScreenIsClean());

    Pick(rectangle[1], 39, 10);
    EXPECT_TRUE(Trapped().empty());
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_TRUE(ScreenIsClean());

    Pick(loose, 110, 101); // an open chain is taken too
    EXPECT_EQ(Trapped(), std::vector<int>{loose});
}

TEST_F(ContourCommandsTest, TheContourCopyCopiesTheChainInOrderToTheCurrentLayerAsOneUndoStep) {
    ToNewLayer();
    Start(8170);
    EXPECT_EQ(LastPrompt(), 0x8171);
    EXPECT_EQ(form.PickMask, pmLine | pmArc);
    const int first = form.EntityCount;
    Pick(rectangle[1], 39, 10); // run from (40, 0) to (40, 20): the inside lies on its left
    ASSERT_EQ(form.EntityCount, first + 4);
    const std::vector<LineGeom> copies = Lines(first);
    ASSERT_EQ(copies.size(), 4u);
    // In chain order from the picked line, each as its source stores it.
    const int order[] = {rectangle[1], rectangle[2], rectangle[3], rectangle[0]};
    for (int k = 0; k < 4; ++k) {
        const tgDrawBase& copy = form.Entities[first + k];
        const tgDrawBase& source = form.Entities[order[k]];
        EXPECT_EQ(std::memcmp(copy.Geom, source.Geom, sizeof copy.Geom), 0) << k;
        EXPECT_EQ(copy.Layer, form.CurLayer);
        EXPECT_EQ(copy.Color, source.Color);
        EXPECT_EQ(copy.Trap, 0);
    }
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(form.Entities[first + k].Deleted);
}

TEST_F(ContourCommandsTest, TheContourCopyRefusesTheCurrentLayerAndCopiesNothingAtTheLimit) {
    Start(8170);
    Pick(rectangle[0], 20, 1);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8172)});
    EXPECT_EQ(Step(), 1);

    // A branch: the chain waits for the user to choose, who ends it instead.
    Line(40, 0, 60, -10);
    ToNewLayer();
    const int count = form.EntityCount;
    Start(8170);
    Pick(rectangle[3], 1, 10);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.ContourState, 2);
    form.ContourState = 0;
    form.CommandEvent(evContourLimit);
    EXPECT_EQ(form.EntityCount, count);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // An open chain is copied as far as it reaches.
    Start(8170);
    Pick(loose, 110, 99);
    ASSERT_EQ(form.EntityCount, count + 1);
    EXPECT_EQ(form.Entities[count].Layer, form.CurLayer);
}

} // namespace
