/*
 * Runs the commands 2040, 2050, 2060, 2070 and 2090, which draw a line along a direction found
 * beforehand from a typed angle or from picked lines. Events go in the order the command steps
 * through them: direction first, then a start point where one is asked for, then an end. The end
 * is often the click's foot on the direction, so many expected coordinates below are projections.
 * Step numbers, beeps and error texts show what a refused event left as it was.
 */
#include "create/CommandFixture.h"

#include "document/Geometry.h"

#include <cmath>

namespace {

using namespace test_support;

using ConstructedLines = CommandFixture;

using std::numbers::pi;

TEST_F(ConstructedLines, AngleLineOfThirtyDegreesAndLengthFiftyThenTheNextStartWithTheSameAngle) {
    Start(2040);
    EXPECT_EQ(form.PickMask, pmLine);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(30);
    EXPECT_EQ(LastPrompt(), 0x2042);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifValue);
    EXPECT_FALSE(command.RepeatOn);
    Click(10, 10);
    EXPECT_EQ(LastPrompt(), 0x2043);
    EXPECT_EQ(Preview(), pkAngleLine);
    EXPECT_TRUE(command.RepeatOn);
    // The pointer rests at (60, 30), so an end at (53.3, 35) can only come from the typed length:
    // 10 + 50 cos 30° = 53.3 and 10 + 50 sin 30° = 35.
    Move(60, 30);
    Value(50);

    ASSERT_EQ(Lines().size(), 1u);
    ExpectLine(Lines()[0], 10, 10, 10 + 50 * std::cos(pi / 6), 35);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(LastPrompt(), 0x2042);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_TRUE(ScreenIsClean());

    // The next line keeps the direction; a clicked end is put on it, and the length is offered again.
    Click(0, 0);
    EXPECT_EQ(command.RepeatValue, 50);
    // The foot of (100, 0) on the 30 degree direction lies 100 cos 30° = 86.6 along it, which
    // gives x = 75 and y = 43.3. Even a snap point is projected here.
    Snap(100, 0);
    ASSERT_EQ(Lines().size(), 2u);
    ExpectLine(Lines()[1], 0, 0, 75, 50 * std::sin(pi / 3));
    EXPECT_EQ(Step(), 2);
}

TEST_F(ConstructedLines, AngleLineTakesTheCursorPointForATypedStartAndItsDirectionFromAPickedLine) {
    // Running down and to the left, this line gives 225 degrees, not 45.
    const int line = Line(0, 0, -10, -10);
    Start(2040);
    // The direction is still unknown at this step, so a click on empty space is refused with a
    // beep.
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(line, -5, -5);
    EXPECT_NEAR(form.RubberAngle, 1.25 * pi, 1e-12);
    Move(3, 4);
    Value(7); // no start point: the cursor point is
    // A negative length runs backwards: -10 along 225 degrees ends 10 units along 45 degrees, near
    // (10.07, 11.07).
    Value(-10);
    ASSERT_EQ(Lines(1).size(), 1u);
    ExpectLine(Lines(1)[0], 3, 4, 3 + 10 * std::sqrt(0.5), 4 + 10 * std::sqrt(0.5));
}

TEST_F(ConstructedLines, AngleLineOffersTheDirectionTheLastConstructedLineLeftInDegrees) {
    const int line = Line(-50, -100, 50, -100);
    Start(2070);
    Pick(line, 0, -100);
    Click(10, 10);
    Click(40, 70);
    // The perpendicular drawn just before ran straight up, so command 2040 offers 90 although no
    // angle was ever typed.
    Start(2040);
    EXPECT_TRUE(command.RepeatOn);
    EXPECT_DOUBLE_EQ(command.RepeatValue, 90);
    EXPECT_EQ(form.repeatCaption, "90");
}

TEST_F(ConstructedLines, RelativeAngleMustLieStrictlyWithinAHalfTurn) {
    // The picked line lies at 0 degrees, so the resulting direction equals the typed angle alone,
    // and a refused angle leaves the 0 in place.
    const int line = Line(0, 0, 10, 0);
    struct Case {
        double degrees;
        bool taken;
    } cases[] = {{180, false}, {-180, false}, {179.9, true}, {-179.9, true}, {0, true}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Errors() reads the boxes collected since the start of the test; without clearing them, a
        // later case would also see the messages of earlier ones.
        ui.boxes.clear();
        Start(2050);
        Pick(line, 5, 0);
        Value(c.degrees);
        if (c.taken) {
            EXPECT_TRUE(Errors().empty());
            EXPECT_EQ(Step(), 3);
            EXPECT_NEAR(form.RubberAngle, c.degrees * pi / 180, 1e-12);
        } else {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x2053)});
            EXPECT_EQ(Step(), 2);
            EXPECT_EQ(form.RubberAngle, 0);
        }
    }
}

TEST_F(ConstructedLines, RelativeAngleLineRunsAtTheAngleToThePickedLine) {
    const int line = Line(0, -10, 10, -10);
    Start(2050);
    EXPECT_EQ(form.PickMask, pmLine);
    EXPECT_EQ(form.InputFlags, 0);
    Pick(line, 5, -10);
    EXPECT_EQ(LastPrompt(), 0x2052);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(30);
    EXPECT_EQ(LastPrompt(), 0x2054);
    EXPECT_FALSE(command.RepeatOn);
    Pair(1, 1); // a typed pair is no start point here
    EXPECT_EQ(Beeps(), 1);
    Click(0, 0);
    EXPECT_EQ(LastPrompt(), 0x2055);
    EXPECT_EQ(Preview(), pkAngleLine);
    Value(20); // nor is a length an end
    EXPECT_EQ(Beeps(), 2);
    Click(50, 0);
    ASSERT_EQ(Lines(1).size(), 1u);
    // The foot of (50, 0) lies 50 cos 30° = 43.3 along the direction, so x = 37.5 and y = 21.65.
    // Lines(1) skips the picked line at index 0.
    ExpectLine(Lines(1)[0], 0, 0, 37.5, 25 * std::sin(pi / 3));
    EXPECT_EQ(Step(), 1);
    // The relative angle is offered at the next run.
    Start(2050);
    Pick(line, 5, -10);
    EXPECT_TRUE(command.RepeatOn);
    EXPECT_EQ(command.RepeatValue, 30);
}

// The end click supplies only its height: from the start (10, 10), clicks at x = 40, -30 and 10
// give the same end (10, 70). New entities are appended, so the count taken before the command is
// the index of the new line.
TEST_F(ConstructedLines, PerpendicularToAHorizontalLineIsVerticalWhateverTheEndClick) {
    const int line = Line(-50, -100, 50, -100);
    for (double endX : {40.0, -30.0, 10.0}) {
        SCOPED_TRACE(endX);
        const int before = form.EntityCount;
        Start(2070);
        Pick(line, 0, -100);
        EXPECT_EQ(LastPrompt(), 0x2072);
        Click(10, 10);
        EXPECT_EQ(LastPrompt(), 0x2073);
        Click(endX, 70);
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectLine(form.Entities[before].Geometry<LineGeom>(), 10, 10, 10, 70);
    }
}

// The direction is horizontal and the start is (-50, 0), so a picked element must meet the line y
// = 0 to give an end. The circle about (50, 0) meets it at x = 40 and 60, and the click at x = 58
// selects 60. The other circle reaches down only to y = 40. The slanted line passes y = 0 halfway
// between x = 30 and 40, at 35.
TEST_F(ConstructedLines, ParallelLineEndsOnPickedElements) {
    const int base = Line(0, 0, 10, 0);
    const int circle = Circle(50, 0, 10);
    const int missed = Circle(50, 50, 10);
    const int parallel = Line(-50, 20, 50, 20);
    const int crossing = Line(30, -50, 40, 50);
    const int point = Point(20, 7);
    struct Case {
        const char* what;
        int index;
        double clickX, clickY;
        bool created;
        double x, y;
    } cases[] = {
        {"a circle: the crossing nearer the cursor", circle, 58, 6, true, 60, 0},
        {"a circle the direction misses", missed, 50, 40, false, 0, 0},
        {"a parallel line", parallel, 0, 20, false, 0, 0},
        {"a crossing line", crossing, 35, 0, true, 35, 0},
        {"a point: its foot", point, 20, 7, true, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount, beeps = Beeps();
        Start(2060);
        Pick(base, 5, 0);
        Click(-50, 0);
        Pick(c.index, c.clickX, c.clickY);
        if (!c.created) {
            // A pick that gives no end costs one beep; the step and the rubber band stay, so
            // another end could follow. The next case starts the command afresh.
            EXPECT_EQ(Beeps(), beeps + 1);
            EXPECT_EQ(Step(), 3);
            EXPECT_EQ(Preview(), pkAngleLine);
            continue;
        }
        ASSERT_EQ(form.EntityCount, before + 1);
        ExpectLine(form.Entities[before].Geometry<LineGeom>(), -50, 0, c.x, c.y);
        EXPECT_EQ(Step(), 1);
    }
}

TEST_F(ConstructedLines, ParallelLineStartsWhereItsDirectionTouchesAPickedCircle) {
    const int base = Line(0, -50, 10, -50);
    const int circle = Circle(0, 100, 10);
    Start(2060);
    Pick(base, 5, -50);
    // A horizontal direction touches this circle at (0, 110) and (0, 90), and the click at (0,
    // 112) is nearer the upper point.
    Pick(circle, 0, 112);
    Value(30);
    EXPECT_EQ(Beeps(), 1);
    Click(30, 115);
    ASSERT_EQ(Lines(2).size(), 1u);
    ExpectLine(Lines(2)[0], 0, 110, 30, 110);
}

TEST_F(ConstructedLines, EndTooNearTheStartBeepsAndKeepsTheStep) {
    const int base = Line(0, 0, 10, 0);
    Start(2060);
    Pick(base, 5, 0);
    Click(0, 20);
    // The click itself is 10 units from the start, but its foot on the horizontal direction is
    // only 0.00005 away. The length is therefore judged after the projection, not from the raw
    // click.
    Click(0.00005, 30);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(form.EntityCount, 1);
}

TEST_F(ConstructedLines, BisectorOfLinesAtRightAnglesRunsAtFortyFiveDegreesBetweenTheClickedHalves) {
    const int horizontal = Line(-50, 0, 50, 0);
    const int vertical = Line(0, -50, 0, 50);
    Start(2090);
    EXPECT_EQ(form.PickMask, pmLine);
    // The click decides which half of a line counts: (20, 1) selects the half towards 0 degrees
    // and (1, 20) the half towards 90, so the bisector runs at 45.
    Pick(horizontal, 20, 1);
    EXPECT_EQ(LastPrompt(), 0x2092);
    Pick(vertical, 1, 20);
    EXPECT_NEAR(form.RubberAngle, pi / 4, 1e-12);
    EXPECT_EQ(LastPrompt(), 0x2095);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    EXPECT_EQ(Preview(), pkAngleLine);
    Pair(30, 30);
    EXPECT_EQ(Beeps(), 1);
    Move(30, 10);
    Click(30, 10);
    ASSERT_EQ(Lines(2).size(), 1u);
    // The line starts where the two picked lines cross. The foot of (30, 10) on the diagonal has
    // both coordinates at (30 + 10) / 2 = 20.
    ExpectLine(Lines(2)[0], 0, 0, 20, 20);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(ConstructedLines, BisectorEndsAtAPickedPointOffTheBisector) {
    const int horizontal = Line(-50, 0, 50, 0);
    const int vertical = Line(0, -50, 0, 50);
    const int point = Point(5, 30);
    Start(2090);
    Pick(horizontal, -20, 0);
    Pick(vertical, 0, -20);
    // The halves clicked here point to 180 and 270 degrees, with 225 between them. The wrap into 0
    // to 2 pi lets the angle be held as -135 degrees just as well.
    EXPECT_NEAR(std::fmod(form.RubberAngle + 2 * pi, 2 * pi), 1.25 * pi, 1e-12);
    Pick(point, 5, 30);
    ASSERT_EQ(Lines(3).size(), 1u);
    // A picked point is joined as it stands, so this line leaves the 225 degree bisector; a click
    // on empty space would have been projected.
    ExpectLine(Lines(3)[0], 0, 0, 5, 30);
}

TEST_F(ConstructedLines, BisectorRefusesTheSameLineTwiceAndParallelLines) {
    const int first = Line(-50, 0, 50, 0);
    const int parallel = Line(-50, 10, 50, 10);
    const int crossing = Line(-50, -50, 50, 50);
    Start(2090);
    Pick(first, 20, 0);
    Pick(first, 30, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x2093)});
    EXPECT_EQ(Step(), 2);
    Pick(parallel, 20, 10);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x2093), Text(0x2094)}));
    EXPECT_EQ(Step(), 2);
    // The first line is still held after both refusals, so one valid pick completes the pair:
    // halves at 0 and 45 degrees give 22.5, which is pi / 8.
    Pick(crossing, 20, 20);
    EXPECT_EQ(Step(), 3);
    EXPECT_NEAR(form.RubberAngle, pi / 8, 1e-12);
}

} // namespace
