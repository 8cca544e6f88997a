/*
 * Drives the offset command 8120, which takes a distance at step 1 and then, at step 2, adds a
 * copy for each line, circle or arc picked. The position of the pick decides the side. The
 * distance is kept in the global ContourOffsetDistance: the command offers its value at the start
 * and overwrites it when a typed number is accepted, also while picking.
 */
#include "cam/commands/ContourOffsetCommands.h"
#include "edit/EditFixture.h"

#include <numbers>

namespace {

using namespace test_support;

using edit_test::EditFixture;

class OffsetCommandTest : public EditFixture {
protected:
    // The distance is global and outlives a test, so it is set before each one and put back
    // afterwards; otherwise a test that leaves 2.5 would change what the next one is offered.
    OffsetCommandTest() { ContourOffsetDistance = 10.0; }
    ~OffsetCommandTest() override { ContourOffsetDistance = 10.0; }

    // The offset command with the distance typed.
    void OffsetBy(double d) {
        // Ends at step 2, ready for picks, if the distance is accepted, and at step 1 if it is
        // refused.
        Start(8120);
        Value(d);
    }
    const tgDrawBase& Newest() const { return form.Entities[form.EntityCount - 1]; }
};

// The side is a matter of the click and not of the direction of the line. A click exactly on the
// line, the last case, gives the copy at y 5.
TEST_F(OffsetCommandTest, ALineIsCopiedOnTheClickedSideWhicheverWayItRuns) {
    const struct {
        double x1, x2; // the line along y = 0
        double clickY;
        double y; // of the copy
    } cases[] = {{0, 10, 2, 5}, {0, 10, -2, -5}, {10, 0, 2, 5}, {10, 0, -2, -5}, {0, 10, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " to " << c.x2 << " clicked at y " << c.clickY);
        form.NewDrawing("/drawings/Part.lv1");
        const int line = Line(c.x1, 0, c.x2, 0);
        OffsetBy(5);
        Pick(line, 3, c.clickY);
        ASSERT_EQ(form.EntityCount, 2);
        ExpectLine(Newest().Geometry<LineGeom>(), c.x1, c.y, c.x2, c.y);
        EXPECT_EQ(Step(), 2); // picking goes on
    }
}

TEST_F(OffsetCommandTest, CirclesAndArcsGrowOutsideAndShrinkInsideUntilNothingIsLeft) {
    const int circle = Circle(0, 0, 10);
    const int arc = Arc(50, 0, 10, 0.5, 2);
    OffsetBy(5);
    // The click is 20 from the centre and the radius is 10, so the copy grows to 15. A click 2
    // from the centre shrinks it to 5.
    Pick(circle, 20, 0);
    EXPECT_EQ(Newest().Kind, ekCircle);
    EXPECT_DOUBLE_EQ(Newest().Geometry<ArcGeom>().R, 15);
    Pick(circle, 2, 0);
    EXPECT_DOUBLE_EQ(Newest().Geometry<ArcGeom>().R, 5);
    Pick(arc, 50, 3);
    const auto inner = Newest().Geometry<ArcGeom>();
    EXPECT_EQ(Newest().Kind, ekArc);
    EXPECT_DOUBLE_EQ(inner.R, 5);
    EXPECT_DOUBLE_EQ(inner.Start, 0.5);
    EXPECT_DOUBLE_EQ(inner.End, 2);
    EXPECT_EQ(UndoGroups(), 3); // one step each

    const int count = form.EntityCount;
    // Replaces the distance without a restart. Inside a radius of 10 this leaves 10 - 10 = 0, so
    // both picks are refused, each kind with its own message.
    Value(10);
    Pick(circle, 2, 0);
    Pick(arc, 50, 3);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8124), Text(0x8125)}));
    EXPECT_EQ(form.EntityCount, count);
    EXPECT_EQ(UndoGroups(), 3);
}

TEST_F(OffsetCommandTest, TheDistanceStartsAsTheSharedOneAndTypingOneReplacesIt) {
    const int line = Line(0, 0, 10, 0);
    Start(8120);
    EXPECT_TRUE(form.repeatShown);
    EXPECT_EQ(form.repeatCaption, "10");
    Value(ContourOffsetDistance); // the repeat button
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.PromptText, Text(0x8123) + "10");
    EXPECT_FALSE(form.repeatShown);
    Value(2.5);
    EXPECT_EQ(form.PromptText, Text(0x8123) + "2.5");
    Pick(line, 3, 1);
    ExpectLine(Newest().Geometry<LineGeom>(), 0, 2.5, 10, 2.5);
    EXPECT_EQ(ContourOffsetDistance, 2.5); // the contour offsets start from it too
    Start(8120);
    EXPECT_EQ(form.repeatCaption, "2.5");
}

TEST_F(OffsetCommandTest, DistancesOutsideOneThousandthTo100000AreRefusedKeepingTheOldOne) {
    const struct {
        double typed;
        bool taken;
    } cases[] = {{0.001, true}, {100000, true}, {0.0009, false}, {100000.5, false}, {0, false}, {-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // No case types 7, so a kept distance can be told from an accepted one.
        ContourOffsetDistance = 7;
        ui.boxes.clear();
        OffsetBy(c.typed);
        EXPECT_EQ(Step(), c.taken ? 2 : 1);
        EXPECT_EQ(ContourOffsetDistance, c.taken ? c.typed : 7);
        EXPECT_EQ(Errors(), c.taken ? std::vector<QString>{} : std::vector<QString>{Text(0x8122)});
        if (c.taken) { // also while picking
            // A refusal at this step must also leave the accepted distance in place.
            Value(100001);
            EXPECT_EQ(ContourOffsetDistance, c.typed);
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8122)});
        }
    }
}

TEST_F(OffsetCommandTest, TheCopyTakesTheCurrentLayerAndAttributesNotThePickedOnes) {
    form.CurLayer = form.AddLayer("B");
    // Color 9, line type 4 and width 1 all differ from the current 3, 0 and 2, so an attribute
    // taken over from the source would show.
    const int line = form.AddLine(9, 4, 1, 0, 0, 10, 0, true);
    form.CurLayer = 0;
    form.Refresh(false);
    OffsetBy(1);
    Pick(line, 5, 1);
    const tgDrawBase& copy = Newest();
    EXPECT_EQ(copy.Layer, 0);
    EXPECT_EQ(copy.Color, 3);
    EXPECT_EQ(copy.LineType, 0);
    EXPECT_EQ(copy.LineWidth, 2);
    EXPECT_EQ(form.Entities[line].Layer, 1);
    form.Undo();
    // Undo marks the copy as deleted but leaves it in its place, so Newest still reaches it.
    EXPECT_TRUE(Newest().Deleted);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
