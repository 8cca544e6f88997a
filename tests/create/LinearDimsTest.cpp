/*
 * Drives the linear dimension commands 5000 (horizontal) and 5010 (vertical) through their three
 * steps: first element, second element, text point. Picks and snapped points supply the measured
 * points, and the free click that places the text also settles where upright or flat lines are
 * measured. The finished dimension is then read back from the last entity, with its points, text,
 * arrows and undo record. Settings such as rounding, arrow and slant come from the command's
 * dimension state, which tests write before they start the command.
 */
#include "create/DimFixture.h"

#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// The dimension commands with their state as the main window's tool bars set it, and what the last
// dimension made holds.
class LinearDims : public dimtests::DimFixture {
protected:
    LinearDimGeom LastDim() const { return Last().Geometry<LinearDimGeom>(); }
    // A reference, so that a test writes into the very state the command reads.
    DimensionState& Dims() { return command.Dimension; }
};

using dimtests::ExpectPoints;

TEST_F(LinearDims, HorizontalDimensionBetweenTwoLineEnds) {
    const int left = Line(-20, -30, -5, 10);
    const int right = Line(35, 10, 50, -30);
    Start(5000);
    EXPECT_EQ(LastPrompt(), 0x5001);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap);
    Pick(left, -7, 5);
    EXPECT_EQ(LastPrompt(), 0x5003);
    Pick(right, 37, 6);
    EXPECT_EQ(LastPrompt(), 0x5004);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    EXPECT_EQ(form.InputFlags, 0);
    Click(12, 40);

    ASSERT_EQ(form.EntityCount, 3);
    const tgDrawBase& e = Last();
    EXPECT_EQ(e.Kind, ekLinearDim);
    EXPECT_EQ(e.Color, 3);
    EXPECT_EQ(e.LineWidth, 2);
    const LinearDimGeom g = LastDim();
    // Each line gives its end nearer the click: (-7, 5) is next to (-5, 10) and (37, 6) next to
    // (35, 10). The measured value is the difference in x, 35 - (-5) = 40.
    ExpectPoints(g, {-5, 10}, {35, 10});
    EXPECT_EQ(g.TextX, 12);
    EXPECT_EQ(g.TextY, 40);
    // A horizontal dimension stores pi / 2 and a vertical one 0, so this is not the angle of the
    // measured distance.
    EXPECT_EQ(g.Direction, pi / 2);
    EXPECT_EQ(g.Arrow1, acOpen);
    EXPECT_EQ(g.Arrow2, acOpen);
    EXPECT_EQ(g.Oblique + g.HideExt1 + g.HideExt2 + g.Italic, 0);
    EXPECT_EQ(LastText(), "40");
    EXPECT_EQ(e.Text2, -1);
    EXPECT_EQ(e.Text3, -1);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 2}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x5001);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ScreenIsClean()); // drawn at once
}

TEST_F(LinearDims, AHorizontalLinePickedFirstIsMeasuredAtOnce) {
    // The ends differ by 0.00001 in y, which still counts as horizontal. Such a line supplies both
    // measured points, in its own order from start to end, so the command goes from step 1
    // straight to step 3. The text is 30 - (-12.5) = 42.5.
    const int line = Line(30, 5, -12.5, 5.00001);
    Start(5000);
    Pick(line, 0, 5);
    EXPECT_EQ(LastPrompt(), 0x5002);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    Click(0, -20);
    ExpectPoints(LastDim(), {30, 5}, {-12.5, 5.00001});
    EXPECT_EQ(LastText(), "42.5");
}

TEST_F(LinearDims, EachKindOfElementGivesItsMeasuredPoint) {
    const int upright = Line(0, 0, 0, 50);
    const int upright2 = Line(40, 10, 40, 60);
    const int circle = Circle(100, 0, 10);
    const int arc = Arc(-100, 0, 10, 0, pi / 2); // cx - r lies off the arc
    const int point = Point(70, 80);
    const int slanted = Line(-60, 0, -50, 30);
    struct Case {
        const char* what;
        // A side is an element with its click, and optionally Shift. The element -1 stands for a
        // bare point at the coordinates.
        Side first, second;
        double textX, textY;
        tgPoint p1, p2;
    } cases[] = {
        {"two upright lines beside the text point: level with it",
         {upright, 0, 5},
         {upright2, 40, 50},
         20,
         30,
         {0, 30},
         {40, 30}},
        {"two upright lines below the text point: their nearer ends",
         {upright, 0, 5},
         {upright2, 40, 50},
         20,
         70,
         {0, 50},
         {40, 60}},
        {"a circle clicked on its left half", {circle, 92, 3}, {-1, 0, 0}, 50, 20, {90, 0}, {0, 0}},
        {"a circle with Shift: its centre", {circle, 92, 3, true}, {-1, 0, 0}, 50, 20, {100, 0}, {0, 0}},
        {"an arc on its full circle", {arc, -105, 5}, {-1, 0, 0}, 50, 20, {-110, 0}, {0, 0}},
        {"a slanted line at its end nearer the click",
         {slanted, -52, 25},
         {point, 70, 80},
         0,
         90,
         {-50, 30},
         {70, 80}},
        {"an upright line first and a point: the point comes first",
         {upright, 0, 5},
         {point, 70, 80},
         20,
         30,
         {70, 80},
         {0, 30}},
        {"an upright line first and a circle: kept in order",
         {upright, 0, 5},
         {circle, 108, 0},
         20,
         30,
         {0, 30},
         {110, 0}},
    };
    // The text height y = 30 lies within both upright lines, 0 to 50 and 10 to 60, so both are
    // measured at 30. At y = 70 it lies above both, and their upper ends 50 and 60 are used. A
    // circle gives the side of the clicked half: 100 - 10 = 90 for the click at x = 92, and 100 +
    // 10 = 110 for the one at 108.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount;
        Start(5000);
        Take(c.first);
        Take(c.second);
        Click(c.textX, c.textY);
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectPoints(LastDim(), c.p1, c.p2);
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(LinearDims, PointsLevelOnTheAxisAreAnErrorAndNothingIsMade) {
    Start(5000);
    Snap(10, 0);
    // The points are 50 apart in y, but a horizontal dimension measures x, where a difference of
    // 0.00004 counts as none.
    Snap(10.00004, 50);
    Click(30, 30);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x5005)});
    EXPECT_EQ(form.EntityCount, 0);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(Step(), 1);
}

TEST_F(LinearDims, VerticalDimensionExchangesTheAxes) {
    const int upright = Line(5, -20, 5, 30);
    const int flat = Line(0, 0, 50, 0);
    const int circle = Circle(100, 40, 10);
    Start(5010);
    EXPECT_EQ(LastPrompt(), 0x5011);
    Pick(upright, 5, 0);
    EXPECT_EQ(LastPrompt(), 0x5012);
    Click(-40, 0);
    ExpectPoints(LastDim(), {5, -20}, {5, 30});
    EXPECT_EQ(LastDim().Direction, 0);
    EXPECT_EQ(LastText(), "50");

    // No new start is needed: after a finished dimension the command waits at step 1 again.
    Pick(flat, 45, 0);
    EXPECT_EQ(LastPrompt(), 0x5013);
    Pick(circle, 101, 45);
    EXPECT_EQ(LastPrompt(), 0x5014);
    // The text point at x = 70 lies beyond the flat line's end at 50, so that end is used. The
    // click at y = 45 is on the upper half of the circle, whose top is 40 + 10 = 50.
    Click(70, 20);
    // The flat line stays a line, measured at its end nearer the text point; the circle at its top.
    ExpectPoints(LastDim(), {50, 0}, {100, 50});

    Snap(0, 7);
    Snap(80, 7);
    Click(0, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x5015)});
}

TEST_F(LinearDims, TakesRoundingArrowAndSlantFromTheMainWindowState) {
    Dims().Rounding = 1;
    Dims().ArrowItem = 7;
    Dims().Slanted = true;
    Start(5000);
    Snap(0, 0);
    Snap(12.345, 0);
    Click(5, 20);
    // One decimal is kept: 12.345 becomes 12.3.
    EXPECT_EQ(LastText(), "12.3");
    EXPECT_EQ(LastDim().Arrow1, acTriangle);
    EXPECT_EQ(LastDim().Arrow2, acTriangle);
    EXPECT_EQ(LastDim().Italic, 1);
    EXPECT_EQ(LastDim().TextX, 5);
}

TEST_F(LinearDims, TheCentringSwitchOrCtrlCentresTheText) {
    // Each of the two characters counts as half the scaled text height in width, so half of the
    // whole text is 2 * 0.25 of that height.
    const double halfWidth = 2 * 0.25 * form.Pages[form.CurPage].DimScale * form.TextHeight; // "40"
    for (bool byCtrl : {false, true}) {
        SCOPED_TRACE(byCtrl ? "Ctrl" : "switch");
        // Exactly one of the two ways is on in each round, so each is shown to be enough by
        // itself.
        Dims().Centred = !byCtrl;
        Start(5000);
        Snap(-20, 0);
        Snap(20, 0);
        Ctrl(byCtrl);
        Click(13, 25);
        Ctrl(false);
        // The middle between -20 and 20 is 0, and the text starts half its width to the left of
        // it. The clicked x of 13 is ignored, while the clicked y of 25 is kept.
        EXPECT_NEAR(LastDim().TextX, -halfWidth, 1e-9);
        EXPECT_NEAR(LastDim().TextY, 25, 1e-9);
    }
}

TEST_F(LinearDims, StepsRefuseEventsTheyDoNotTake) {
    const int line = Line(0, 0, 10, 30);
    Start(5000);
    Click(0, 0); // a free point is no element
    Pair(1, 1);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 1);
    Pick(line, 1, 1);
    Click(3, 3);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 2);
    Snap(40, 0);
    Snap(50, 50); // the text point must be a free click
    Pick(line, 1, 1);
    EXPECT_EQ(Beeps(), 5);
    // A refused event beeps and changes neither the step nor the points taken so far, so the valid
    // events in between still lead on to step 3.
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(form.EntityCount, 1);
}

} // namespace
