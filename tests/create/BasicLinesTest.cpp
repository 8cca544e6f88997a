/*
 * Runs the line commands, started by number, and checks what they leave in the drawing, the undo
 * journal and the preview. The tests feed clicks, cursor moves, picks and typed values through the
 * fixture's helpers, which act on one form and one command, so the order of the calls is the
 * scenario itself. The step reached is read from the prompt number, the pick mask and the input
 * flags, the result from the entities and the undo records. After its last step a command waits at
 * step 1 again, while the chain and the centre lines stay at step 2 for further points.
 */
#include "create/CommandFixture.h"

#include "display/PenCodes.h"
#include "document/Geometry.h"

#include <cmath>

namespace {

using namespace test_support;

using BasicLines = CommandFixture;

// The pick mask expected at steps that ask for a point. Steps that take a typed number or one kind
// of element expect another mask, such as 0 or pmLine.
constexpr int PointMask = 0x003F;

TEST_F(BasicLines, TwoPointLineIsDrawnStampedJournalledAndTheCommandStartsAgain) {
    Start(2000);
    EXPECT_EQ(LastPrompt(), 0x2001);
    EXPECT_EQ(form.PickMask, PointMask);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Click(10, 10);
    EXPECT_EQ(LastPrompt(), 0x2002);
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase | ifPair);
    EXPECT_EQ(form.BaseX, 10);
    EXPECT_EQ(form.BaseY, 10);
    EXPECT_EQ(Preview(), pkLine);
    // Two moves make the band change its end once before the snap, so the final screen check also
    // covers a band that was redrawn.
    Move(60, 30);
    Move(50, 20);
    Snap(50, 20);

    ASSERT_EQ(Lines().size(), 1u);
    ExpectLine(Lines()[0], 10, 10, 50, 20);
    const tgDrawBase& e = form.Entities[0];
    EXPECT_EQ(e.Color, 3);
    EXPECT_EQ(e.LineType, 0);
    EXPECT_EQ(e.LineWidth, 2);
    // A record reads as group, operation and entity index, so this is entity 0 added in group 0.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x2001);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(BasicLines, PointStepsTakeTypedPairsAndThePointsOfPickedElements) {
    // The clicks lie off the middle so that the nearer end is clear: x = 130 is 10 from the end at
    // 140 and 30 from the end at 100, while Shift gives the middle, (100 + 140) / 2 = 120.
    const int line = Line(100, 0, 140, 0);
    const int arc = Arc(0, 100, 20, 0, 1.5707963267948966); // from (20, 100) to (0, 120)
    const int circle = Circle(-100, 0, 10);
    struct Case {
        const char* what;
        int index;
        double clickX, clickY;
        bool shift;
        double x, y;
    } cases[] = {
        {"a line's nearer end", line, 130, 1, false, 140, 0},
        {"a line's midpoint with Shift", line, 130, 1, true, 120, 0},
        {"an arc's nearer end", arc, 19, 102, false, 20, 100},
        {"an arc's centre with Shift", arc, 19, 102, true, 0, 100},
        {"a circle's centre", circle, -90, 0, false, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lines of earlier cases stay in the drawing, so the count before the command is the
        // index of the line it will add.
        const int before = form.EntityCount;
        Start(2000);
        Pair(-200, -200);
        Shift(c.shift);
        Pick(c.index, c.clickX, c.clickY);
        // Shift is let go at once, so that the typed first point of the next case is entered
        // without it.
        Shift(false);
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectLine(form.Entities[before].Geometry<LineGeom>(), -200, -200, c.x, c.y);
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(BasicLines, APointStepBeepsAtEventsThatAreNoPoint) {
    Start(2000);
    // Five events, five beeps, and the step stays at 1. The prompt list at the end of the test
    // shows that a refusal doesn't repeat the prompt.
    for (int event : {int(evEnd), int(evBack), int(evYes), int(evNo), int(evFile)}) form.CommandEvent(event);
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(Step(), 1);
    Click(0, 0);
    Move(30, 0);
    // A single line has no use for the end key even at its second step, unlike the chain, which
    // finishes on it.
    End();
    EXPECT_EQ(Beeps(), 6);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Preview(), pkLine);
    EXPECT_EQ(form.prompts, (std::vector<int>{0x2001, 0x2002}));
    EXPECT_EQ(form.EntityCount, 0);
}

TEST_F(BasicLines, ASecondPointNearerThanATenThousandthBeepsAndKeepsTheBand) {
    Start(2000);
    Click(10, 10);
    // The distance is 0.00005, half of the limit of 0.0001.
    Move(10.00005, 10);
    Click(10.00005, 10);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Preview(), pkLine);
    // A valid point after the refusal completes the step.
    Move(20, 10);
    Click(20, 10);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(BasicLines, ASecondPointATenThousandthAwayIsTakenButTheLineIsRefusedAndTheCommandStartsAgain) {
    // Guards the premise of the test: if rounding put this distance below 0.0001, the second click
    // would be refused with a beep and the case below would not be reached.
    ASSERT_GE(Distance(0, 0, 0.0001, 0), 0.0001);
    Start(2000);
    Click(0, 0);
    // Two limits are at work. The command takes the point without a beep, but no entity is added,
    // so no undo group may be closed and the drawing must not count as modified.
    Click(0.0001, 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(form.EntityCount, 0);
    EXPECT_EQ(form.UndoCount, 0);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_FALSE(form.Modified);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x2001);
    EXPECT_EQ(Preview(), pkNone);
}

TEST_F(BasicLines, EscapeRemovesTheBandAndAsksForTheFirstPointAgain) {
    Start(2000);
    Click(0, 0);
    Move(40, 40);
    Escape();
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x2001);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(BasicLines, AChainGoesOnFromEachEndUntilTheEndKey) {
    Start(2020);
    Click(0, 0);
    Click(30, 0);
    Move(30, 20);
    // The second line starts where the first ended, and its own end becomes the base of the next
    // one.
    Snap(30, 20);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.BaseX, 30);
    EXPECT_EQ(form.BaseY, 20);
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase | ifPair);
    EXPECT_EQ(Preview(), pkLine);
    // The prompt is shown once; each line is a group of its own.
    EXPECT_EQ(form.prompts, (std::vector<int>{0x2021, 0x2022}));
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}, {1, uoAdd, 1}}));

    // Stepping back is refused in a chain: the beep comes and both lines stay.
    Back();
    EXPECT_EQ(Beeps(), 1);
    Click(30, 20.00001); // too near the chain's end
    EXPECT_EQ(Beeps(), 2);
    Move(0, 0);
    // The end key drops the band that was being drawn to (0, 0), so the chain keeps its two lines
    // and gains no closing one.
    End();
    ASSERT_EQ(Lines().size(), 2u);
    ExpectLine(Lines()[0], 0, 0, 30, 0);
    ExpectLine(Lines()[1], 30, 0, 30, 20);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x2021);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(BasicLines, EndAfterTheFirstPointOfAChainCreatesNothing) {
    Start(2020);
    Click(5, 5);
    // Here the end key is valid input although no line exists yet, hence no beep.
    End();
    EXPECT_EQ(form.EntityCount, 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(BasicLines, RectangleIsFourLinesInOneUndoGroup) {
    Start(2030);
    Click(0, 0);
    EXPECT_EQ(LastPrompt(), 0x2032);
    EXPECT_EQ(Preview(), pkRect);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Move(30, 20);
    Click(30, 20);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // The sides run round the rectangle, each starting where the one before ended, and the last
    // returns to the first corner.
    ExpectLine(lines[0], 0, 0, 30, 0);
    ExpectLine(lines[1], 30, 0, 30, 20);
    ExpectLine(lines[2], 30, 20, 0, 20);
    ExpectLine(lines[3], 0, 20, 0, 0);
    // All four records carry group 0, which makes the rectangle one unit for undo.
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{
                  {0, uoGroupAdd, 0}, {0, uoGroupAdd, 1}, {0, uoGroupAdd, 2}, {0, uoGroupAdd, 3}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(BasicLines, RectangleWithBothCornersOnOneHorizontalLineMakesTwoLinesInOneGroup) {
    Start(2030);
    Click(0, 0);
    Click(30, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Sides two and four would have no length and are left out. Sides one and three remain and lie
    // on top of each other in opposite directions.
    ExpectLine(lines[0], 0, 0, 30, 0);
    ExpectLine(lines[1], 30, 0, 0, 0);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupAdd, 0}, {0, uoGroupAdd, 1}}));
    EXPECT_EQ(UndoGroups(), 1);
}

TEST_F(BasicLines, RectangleWhoseCornersAllMeetCreatesNothingAndClosesNoGroup) {
    Start(2030);
    Click(0, 0);
    // The corners are about 0.00032 apart, above the 0.0001 the command asks for, but the sides
    // measure 0.0001 and 0.0003.
    Click(0.0001, 0.0003); // far enough apart for the command, every side too short for the drawing
    EXPECT_EQ(form.EntityCount, 0);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_FALSE(form.Modified);
    EXPECT_EQ(Step(), 1);
}

// The larger cursor offset picks the axis and its sign the direction, then the length is laid off
// along it. Cursor (-10, 3) with length 25 gives (-25, 0), and cursor (10, 3) with length -25
// gives the same end. Equal offsets count as vertical.
TEST_F(BasicLines, AxisLineWithATypedLengthRunsTowardsTheCursorSide) {
    struct Case {
        double cursorX, cursorY, length, x, y;
    } cases[] = {
        {10, 3, 25, 25, 0},   {-10, 3, 25, -25, 0}, {3, 10, 25, 0, 25},
        {3, -10, 25, 0, -25}, {5, 5, 25, 0, 25},    // on the diagonal: vertical
        {-5, 5, 25, 0, 25},   {10, 3, -25, -25, 0}, // a negative length turns away from the cursor
        {0, 0, 25, 0, -25},                         // the cursor on the first point: vertical, downwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursorX << ", " << c.cursorY << " length " << c.length);
        const int before = form.EntityCount;
        Start(2010);
        Click(0, 0);
        // The cursor is moved without a click, since a click would already fix the end point. The
        // typed length then takes its direction from this position.
        Move(c.cursorX, c.cursorY);
        Value(c.length);
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectLine(form.Entities[before].Geometry<LineGeom>(), 0, 0, c.x, c.y);
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(BasicLines, AxisLineOffersTheLastTypedLength) {
    Start(2010);
    EXPECT_FALSE(command.RepeatOn);
    EXPECT_EQ(LastPrompt(), 0x2011);
    Click(0, 0);
    EXPECT_EQ(LastPrompt(), 0x2012);
    EXPECT_EQ(form.InputFlags, ifSnap | ifValue);
    EXPECT_EQ(Preview(), pkAxisLine);
    Move(5, 1);
    // This completes a line, so the click below is the first point of a new one and brings up the
    // step that offers the length. The sign is kept in the offer, unlike with the centre lines.
    Value(-12.5);
    Click(0, 0);
    EXPECT_TRUE(command.RepeatOn);
    EXPECT_EQ(command.RepeatValue, -12.5);
    EXPECT_EQ(form.repeatCaption, "-12.5");
}

TEST_F(BasicLines, AxisLineEndsOnPointsAndElementsOnItsAxis) {
    // The first point is (0, 0), so the axis is y = 0 or x = 0 depending on the click. The circle
    // at (40, 30) with radius 5 stays clear of y = 0, while the one at (0, -100) cuts x = 0 at -95
    // and -105, of which -95 is nearer the click at y = -97.
    const int vertical = Line(30, -50, 30, 50);
    const int parallel = Line(-50, 10, 50, 10);
    const int missed = Circle(40, 30, 5);
    const int cut = Circle(0, -100, 5);
    const int point = Point(20, 3);
    const int ellipse = Ellipse(-3, 60, 8, 4);
    // An index of -1 stands for a plain click instead of a pick. Where nothing is created, x and y
    // are not looked at.
    struct Case {
        const char* what;
        int index;
        double clickX, clickY;
        bool created;
        double x, y;
    } cases[] = {
        {"a free point off the axis", -1, 40, 7, true, 40, 0},
        {"a crossing line", vertical, 30, 8, true, 30, 0},
        {"a line parallel to the axis", parallel, 40, 10, false, 0, 0},
        {"a circle the axis misses: its centre put on the axis", missed, 40, 25, true, 40, 0},
        {"a circle the axis cuts: the crossing nearer the cursor", cut, 3, -97, true, 0, -95},
        {"a point", point, 20, 3, true, 20, 0},
        {"an ellipse's centre", ellipse, 1, 60, true, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount, beeps = Beeps();
        Start(2010);
        Click(0, 0);
        if (c.index < 0)
            Click(c.clickX, c.clickY);
        else
            Pick(c.index, c.clickX, c.clickY);
        // A line parallel to the axis has no crossing with it, so the pick beeps and the command
        // waits at step 2. The next case gets out of that step by starting the command anew.
        if (!c.created) {
            EXPECT_EQ(Beeps(), beeps + 1);
            EXPECT_EQ(Step(), 2);
            EXPECT_EQ(form.EntityCount, before);
            continue;
        }
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectLine(form.Entities[before].Geometry<LineGeom>(), 0, 0, c.x, c.y);
    }
}

// Both limits belong to the range, and the size counts without its sign: -20 is taken, 0.5 and
// 10000.5 are not.
TEST_F(BasicLines, CentreLineLengthMustLieWithinOneAndTenThousand) {
    struct Case {
        double length;
        bool taken;
    } cases[] = {{0.5, false}, {10000.5, false}, {1, true}, {10000, true}, {-20, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Boxes from earlier cases would otherwise still be listed, and a valid length after a
        // refused one would seem to fail.
        ui.boxes.clear();
        Start(2100);
        Value(c.length);
        if (c.taken) {
            EXPECT_TRUE(Errors().empty());
            EXPECT_EQ(Step(), 2);
            EXPECT_EQ(LastPrompt(), 0x2103);
        } else {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x2102)});
            EXPECT_EQ(Step(), 1);
            EXPECT_EQ(LastPrompt(), 0x2101);
        }
    }
    // After the box the same step takes a valid length.
    Start(2100);
    Value(0.5);
    Value(8);
    EXPECT_EQ(Step(), 2);
}

TEST_F(BasicLines, CentreLinesCrossAtEveryPointGiven) {
    Start(2100);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifValue);
    // The first step takes a typed length only, so a click is refused.
    Click(1, 1);
    EXPECT_EQ(Beeps(), 1);
    // Half of the length goes to either side of the point: 10 around (5, 5) gives x from -5 to 15
    // and y from 15 down to -5.
    Value(-20);
    EXPECT_FALSE(command.RepeatOn);
    EXPECT_EQ(form.PickMask, PointMask);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Click(5, 5);
    Pair(100, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectLine(lines[0], -5, 5, 15, 5);
    ExpectLine(lines[1], 5, 15, 5, -5);
    ExpectLine(lines[2], 90, 0, 110, 0);
    ExpectLine(lines[3], 100, 10, 100, -10);
    // The two lines of a cross share a group, and the next cross gets a new one, so crosses are
    // undone one at a time.
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{
                  {0, uoGroupAdd, 0}, {0, uoGroupAdd, 1}, {1, uoGroupAdd, 2}, {1, uoGroupAdd, 3}}));
    EXPECT_EQ(Step(), 2);
    // The next start offers the length.
    Start(2100);
    EXPECT_TRUE(command.RepeatOn);
    // The length comes back without the sign it was typed with.
    EXPECT_EQ(command.RepeatValue, 20);
}

TEST_F(BasicLines, EndPointMoveMovesTheEndNearerTheClickAndJournalsTheLineAsItWas) {
    const int line = Line(0, 0, 40, 0);
    Start(2120);
    EXPECT_EQ(form.PickMask, pmLine);
    EXPECT_EQ(form.InputFlags, 0);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);
    // The click at x = 30 is nearer to (40, 0), so that end moves and the fixed end (0, 0) becomes
    // the base of the band.
    Pick(line, 30, 1);
    EXPECT_EQ(form.SelIndex, line);
    EXPECT_EQ(LastPrompt(), 0x2122);
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase | ifPair);
    EXPECT_EQ(form.BaseX, 0);
    EXPECT_EQ(form.BaseY, 0);
    EXPECT_EQ(Preview(), pkLine);
    Move(50, 10);
    Click(50, 10);

    ExpectLine(form.Entities[line].Geometry<LineGeom>(), 0, 0, 50, 10);
    // A single record also shows that the line put in by the fixture left none of its own.
    ASSERT_EQ(form.UndoCount, 1);
    EXPECT_EQ(form.UndoList[0].Op, uoChange);
    // The record holds the line as it was before the move, which is what the undo below puts back.
    ExpectLine(form.UndoList[0].Image.Geometry<LineGeom>(), 0, 0, 40, 0);
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(form.SelIndex, -1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    ExpectLine(form.Entities[line].Geometry<LineGeom>(), 0, 0, 40, 0);
}

// At x = 10 the first end is nearer and at x = 35 the second. At x = 20 both are equally far, and
// the tie goes to the second.
TEST_F(BasicLines, EndPointMoveChoosesTheEndByTheClick) {
    struct Case {
        double clickX, clickY;
        double x1, y1, x2, y2;
    } cases[] = {
        {20, 5, 0, 0, -10, -10}, // halfway: the second end moves
        {10, 1, -10, -10, 40, 0},
        {35, -1, 0, 0, -10, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickX);
        const int line = Line(0, 0, 40, 0);
        Start(2120);
        Pick(line, c.clickX, c.clickY);
        Click(-10, -10);
        ExpectLine(form.Entities[line].Geometry<LineGeom>(), c.x1, c.y1, c.x2, c.y2);
    }
}

TEST_F(BasicLines, EndPointMoveRefusesANewEndOnTheFixedOne) {
    const int line = Line(0, 0, 40, 0);
    Start(2120);
    Pick(line, 39, 0);
    // The new end would be 0.00004 from the fixed end at (0, 0). It is refused, but the line stays
    // held, so the next click can still complete the move.
    Click(0.00004, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.UndoCount, 0);
    // Just beyond the geometric zero the move is made, though the line is then very short.
    Click(0.00006, 0);
    ExpectLine(form.Entities[line].Geometry<LineGeom>(), 0, 0, 0.00006, 0);
}

// The first end is off the axes, so a line brought back with altered coordinates would show. No
// undo record may remain, as nothing was changed.
TEST_F(BasicLines, EscapeDuringTheEndPointMoveBringsTheLineBackUnchanged) {
    const int line = Line(-20, -20, 40, 0);
    Start(2120);
    Pick(line, 39, 0);
    Move(0, 50);
    Escape();
    ExpectLine(form.Entities[line].Geometry<LineGeom>(), -20, -20, 40, 0);
    EXPECT_EQ(form.SelIndex, -1);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_EQ(form.UndoCount, 0);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
