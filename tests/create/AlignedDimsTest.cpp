/*
 * Runs the distance dimension command through scripted clicks, snaps and picks, then reads the
 * resulting entity back. The command takes two sides and then a free click for the text, and
 * returns to its first step afterwards. The text point does more than place the text: it decides
 * on which side the dimension lies, where along a line it is measured, and in which direction
 * concentric circles are. Refused input is told apart by its effect, a beep or an error message,
 * and by the step the command stays at.
 */
#include "create/DimFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

class DistanceDims : public dimtests::DimFixture {
protected:
    // Reads the geometry as that of a linear dimension without checking the kind, so the last
    // entity must be one.
    LinearDimGeom LastDim() const { return Last().Geometry<LinearDimGeom>(); }
    // The whole command: both sides, then the text point.
    void Dimension(const Side& first, const Side& second, double textX, double textY) {
        Start(5020);
        Take(first);
        Take(second);
        Click(textX, textY);
    }
};

using dimtests::ExpectPoints;

TEST_F(DistanceDims, TwoSnappedPointsWithABandFromTheFirst) {
    Start(5020);
    EXPECT_EQ(LastPrompt(), 0x5021);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap);
    Snap(0, 0);
    EXPECT_EQ(LastPrompt(), 0x5022);
    // The first point now serves as the base for the second, and the preview line is drawn from
    // it; both are gone again once the text point is awaited.
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase);
    EXPECT_EQ(Preview(), pkLine);
    Move(12, 7);
    Snap(30, 40);
    EXPECT_EQ(LastPrompt(), 0x5024);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    EXPECT_EQ(form.InputFlags, 0);
    EXPECT_EQ(Preview(), pkNone);
    Click(-40, 30); // left of the way from the first point to the second

    ASSERT_EQ(form.EntityCount, 1);
    EXPECT_EQ(Last().Kind, ekLinearDim);
    EXPECT_EQ(Last().Color, 3);
    const LinearDimGeom g = LastDim();
    ExpectPoints(g, {0, 0}, {30, 40});
    // The way (30, 40) turned left is (-40, 30). Direction is thus perpendicular to the measured
    // distance and points to the side of the text.
    EXPECT_NEAR(g.Direction, std::atan2(30, -40), 1e-9); // the way turned left
    EXPECT_EQ(g.TextX, -40);
    EXPECT_EQ(g.Arrow1, acOpen);
    EXPECT_EQ(g.Arrow2, acOpen);
    EXPECT_EQ(LastText(), "50");
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ScreenIsClean());

    Dimension({-1, 0, 0}, {-1, 30, 40}, 40, -30); // on the right: the way turned right
    // A right turn gives (40, -30), whose atan2 is negative; the full turn added shows that the
    // stored angle is kept positive.
    EXPECT_NEAR(LastDim().Direction, std::atan2(-30, 40) + 2 * pi, 1e-9);
}

TEST_F(DistanceDims, EachPairOfThingsGivesItsEndsAndDistance) {
    const int flat = Line(0, 0, 40, 0);
    const int upper = Line(50, 30, -10, 30); // parallel to flat, the other way round
    const int circle = Circle(30, 60, 10);
    const int right = Circle(80, 60, 15);
    const int around = Circle(30, 60, 25); // concentric with circle
    // An index of -1 makes a side a snapped point; otherwise it is the element picked at the given
    // position, with an optional Shift. On a line, the text point's x, held within the line's
    // ends, sets the measured end: a text at 60 on a line from 0 to 40 gives 40. On a circle, the
    // click chooses between the two crossings with the way through its centre: for the circle
    // around (30, 60) with radius 10, a click at (21, 61) gives x 20 and one at (39, 59) gives x
    // 40.
    struct Case {
        const char* what;
        Side first, second;
        double textX, textY;
        tgPoint d1, d2;
        double direction;
        const char* text;
    } cases[] = {
        {"a point and a line, the text beside the line: level with the text",
         {-1, 10, 20},
         {flat, 30, 0},
         25,
         40,
         {10, 20},
         {25, 0},
         0,
         "20"},
        {"a point and a line, the text beyond the line: its nearer end",
         {-1, 10, 20},
         {flat, 30, 0},
         60,
         40,
         {10, 20},
         {40, 0},
         0,
         "20"},
        {"a line and a point: the point comes first",
         {flat, 30, 0},
         {-1, 10, 20},
         -10,
         5,
         {10, 20},
         {0, 0},
         pi,
         "20"},
        {"a point and a circle clicked on its near side",
         {-1, 0, 60},
         {circle, 21, 61},
         10,
         70,
         {0, 60},
         {20, 60},
         pi / 2,
         "20"},
        {"a point and a circle clicked on its far side",
         {-1, 0, 60},
         {circle, 39, 59},
         10,
         50,
         {0, 60},
         {40, 60},
         3 * pi / 2,
         "40"},
        {"a point at the centre: towards the text point, the radius",
         {-1, 30, 60},
         {circle, 30, 70},
         30,
         90,
         {30, 60},
         {30, 70},
         0,
         "10"},
        {"a circle with Shift: its centre",
         {circle, 21, 61, true},
         {-1, 30, 20},
         50,
         40,
         {30, 60},
         {30, 20},
         0,
         "40"},
        {"parallel lines the other way round",
         {flat, 5, 0},
         {upper, 20, 30},
         45,
         15,
         {40, 0},
         {45, 30},
         0,
         "30"},
        {"a line and a circle", {flat, 5, 0}, {circle, 31, 49}, 20, 25, {20, 0}, {30, 50}, pi, "50"},
        {"a circle and a line: the first end stays on the line",
         {circle, 31, 71},
         {flat, 5, 0},
         60,
         25,
         {40, 0},
         {30, 70},
         0,
         "70"},
        {"two circles clicked on their far sides",
         {circle, 21, 60},
         {right, 94, 61},
         50,
         80,
         {20, 60},
         {95, 60},
         pi / 2,
         "75"},
        {"concentric circles: radially through the text point",
         {circle, 40, 60},
         {around, 55, 60},
         30,
         100,
         {30, 70},
         {30, 85},
         0,
         "15"},
        {"concentric circles, the text at their centre: along +x",
         {circle, 40, 60},
         {around, 55, 60},
         30,
         60,
         {40, 60},
         {55, 60},
         3 * pi / 2,
         "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dimensions of earlier cases stay in the drawing, so each case counts from what it
        // finds.
        const int before = form.EntityCount;
        Dimension(c.first, c.second, c.textX, c.textY);
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectPoints(LastDim(), c.d1, c.d2);
        // A text point exactly on the measured way counts as lying to its right: for the way going
        // up from (30, 60) to (30, 70) with the text at (30, 90), the direction is 0, not pi.
        EXPECT_NEAR(LastDim().Direction, c.direction, 1e-9);
        // The text gives the distance between the elements, not between the two ends: (10, 20) to
        // (25, 0) is 25 long but reads 20, the height above the line.
        EXPECT_EQ(LastText(), c.text);
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(DistanceDims, NearlyParallelLinesAreMeasuredFromTheMiddleOfTheFirst) {
    const int flat = Line(0, 0, 40, 0);
    const int tilted = Line(-100, 60, 40, 60.105); // rises 0.00075 a unit
    // At x = 20 the tilted line has risen 120 * 0.00075 = 0.09 above 60. The order of the picks
    // matters because the slight tilt makes the distance depend on where it is taken.
    Dimension({flat, 5, 0}, {tilted, 0, 60}, 20, 30);
    EXPECT_EQ(LastText(), "60.09"); // from (20, 0)
    Dimension({tilted, 0, 60}, {flat, 5, 0}, 20, 30);
    EXPECT_EQ(LastText(), "60.05"); // from (-30, 60.0525)
}

TEST_F(DistanceDims, WhatCannotBeMeasuredIsAnErrorAndNothingIsMade) {
    const int flat = Line(0, 0, 40, 0);
    const int slanted = Line(0, 10, 40, 20);
    const int collinear = Line(50, 0, 60, 0);
    const int circle = Circle(30, 60, 10);
    const int twin = Circle(30, 60, 10);
    const int touching = Circle(50, 60, 10);
    // The cases with 0x5027 come down to a length below 0.001: both touching circles, for example,
    // give the end (40, 60). The twin circle is an entity of its own, so what is refused there is
    // the equal radius around one centre, not a repeated pick.
    struct Case {
        const char* what;
        Side first, second;
        int error;
    } cases[] = {
        {"lines that are not parallel", {flat, 5, 0}, {slanted, 20, 15}, 0x5025},
        {"lines on one line", {flat, 5, 0}, {collinear, 55, 0}, 0x5027},
        {"the same circle twice", {circle, 21, 60}, {twin, 39, 60}, 0x5026},
        {"touching circles clicked where they touch", {circle, 39, 61}, {touching, 41, 61}, 0x5027},
        {"a point on the line", {-1, 10, 0}, {flat, 30, 0}, 0x5027},
        {"a point on the circle", {-1, 20, 60}, {circle, 25, 60}, 0x5027},
        {"points closer than 0.001", {-1, 5, 5}, {-1, 5, 5.0009}, 0x5027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount;
        // Messages pile up over the cases, so the new one is found by the growth of the list and
        // read from its end.
        const size_t errors = Errors().size();
        Dimension(c.first, c.second, 100, 100);
        EXPECT_EQ(form.EntityCount, before);
        ASSERT_EQ(Errors().size(), errors + 1);
        EXPECT_EQ(Errors().back(), Text(c.error));
        EXPECT_EQ(Step(), 1);
    }
    // A failed dimension must not leave an empty undo group behind, or an Undo would appear to do
    // nothing.
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(DistanceDims, TheSameElementTwiceIsRefusedOnlyWhenPickedTwice) {
    const int flat = Line(0, 0, 40, 0);
    const int circle = Circle(30, 60, 10);
    Start(5020);
    Pick(flat, 5, 0);
    Pick(flat, 30, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x5023)});
    EXPECT_EQ(Step(), 2);
    // The first line is still held after the refusal, so this pick completes the pair: from y = 0
    // to the circle's near side at y = 50.
    Pick(circle, 30, 51);
    Click(50, 20);
    EXPECT_EQ(LastText(), "50");

    // A snapped point is no element: the element it lies on can follow it.
    Dimension({-1, 0, 10}, {flat, 30, 0}, 10, 10);
    EXPECT_EQ(Errors().size(), 1u);
    // Two elements and two dimensions; the refused pick added nothing.
    EXPECT_EQ(form.EntityCount, 4);
}

TEST_F(DistanceDims, StepsRefuseEventsTheyDoNotTake) {
    Start(5020);
    Click(3, 3); // a free point is no element
    Pair(1, 1);
    EXPECT_EQ(Step(), 1);
    Snap(0, 0);
    Click(3, 3);
    EXPECT_EQ(Step(), 2);
    Snap(10, 0);
    Snap(5, 5); // the text point must be a free click
    EXPECT_EQ(Step(), 3);
    // One beep for each refused event: the free click and the typed pair at step 1, the click at
    // step 2 and the snap at step 3.
    EXPECT_EQ(Beeps(), 4);
    Escape();
    EXPECT_TRUE(ScreenIsClean());
    EXPECT_EQ(form.EntityCount, 0);
}

} // namespace
