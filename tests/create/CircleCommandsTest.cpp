/*
 * Tests the commands that create circles and arcs: from a centre and a radius, through three
 * points, and from two ends and a radius. Points, picks and typed values go in step by step, and
 * the entity added last is then compared with the expected centre, radius and angles. The radius
 * is shared state: typing or picking one changes what the next command offers. Input that can't be
 * used gives a beep or a message box, and the tests check which step the command is at afterwards.
 */
#include "create/CommandFixture.h"

#include "create/CircleFrame.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

class CircleCommands : public CommandFixture {
protected:
    // The shared radius as at program start.
    CircleCommands() { SharedRadius = 5; }

    // The circle or arc the command created last.
    ArcGeom Created(int kind) const {
        // Needs at least one entity in the drawing. A wrong kind is reported, but the geometry is
        // still read as that of an arc.
        const tgDrawBase& e = form.Entities[form.EntityCount - 1];
        EXPECT_EQ(e.Kind, kind);
        return e.Geometry<ArcGeom>();
    }
};

// The start angle compared as a direction, the end by the span from it.
void ExpectRound(const ArcGeom& g, double cx, double cy, double r, double start, double end) {
    EXPECT_NEAR(g.CX, cx, 1e-9);
    EXPECT_NEAR(g.CY, cy, 1e-9);
    EXPECT_NEAR(g.R, r, 1e-9);
    // The remainder drops whole turns, so a start stored as 5 pi / 3 matches an expected -pi / 3.
    // The span is checked without this, as a full circle would otherwise equal an empty arc.
    EXPECT_NEAR(std::remainder(g.Start - start, FullTurn), 0, 1e-9) << g.Start;
    EXPECT_NEAR(g.End - g.Start, end - start, 1e-9) << g.End;
}

TEST_F(CircleCommands, CircleByCentreAndTypedRadius) {
    Start(3000);
    EXPECT_EQ(LastPrompt(), 0x3001);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Click(10, 20);
    EXPECT_EQ(LastPrompt(), 0x3002);
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase | ifValue);
    EXPECT_EQ(form.BaseX, 10);
    EXPECT_EQ(form.BaseY, 20);
    EXPECT_EQ(Preview(), pkCircle);
    EXPECT_EQ(form.repeatCaption, "5");
    Move(40, 20);
    Move(30, 20);
    // The sign of a typed radius is dropped: -7.5 draws and remembers 7.5.
    Value(-7.5);

    ExpectRound(Created(ekCircle), 10, 20, 7.5, 0, FullTurn);
    EXPECT_EQ(form.Entities[0].Color, 3);
    EXPECT_EQ(form.Entities[0].LineWidth, 2);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_TRUE(ScreenIsClean());

    // The radius is offered again, by this command and the others that share it.
    Click(0, 0);
    EXPECT_EQ(form.repeatCaption, "7.5");
}

// The centre is (0, 0) in all cases. The circle at (10, 0) with radius 2 can be touched at 10 - 2
// = 8 or 10 + 2 = 12, and the click chooses, with a tie going to 8. For the circle at (4, 0) with
// radius 10, which surrounds the centre, the result is 10 - 4 = 6 although the click lies at the
// far touch, 14 away.
TEST_F(CircleCommands, TheRadiusByAPointOrAPickedElement) {
    const int point = Point(3, 4);
    const int line = Line(100, 10, 110, 10); // the foot of the centre lies beyond its end
    const int inside = Circle(4, 0, 10);
    const int apart = Circle(10, 0, 2);
    struct Case {
        const char* what;
        int index; // -1: a snapped point at the click
        double clickX, clickY;
        double r;
    } cases[] = {
        {"a snapped point", -1, 0, 6, 6},
        {"a point", point, 3, 4, 5},
        {"a line as an infinite line", line, 105, 10, 10},
        {"a circle around the centre: touching it inside", inside, 14, 0, 6},
        {"a circle apart, the click nearer the outer touch", apart, 12.5, 0, 12},
        {"a circle apart, the click nearer the inner touch", apart, 7.5, 0, 8},
        {"a circle apart, the click between both", apart, 10, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3000);
        Click(0, 0);
        if (c.index < 0)
            Snap(c.clickX, c.clickY);
        else
            Pick(c.index, c.clickX, c.clickY);
        ExpectRound(Created(ekCircle), 0, 0, c.r, 0, FullTurn);
        EXPECT_EQ(SharedRadius, c.r);
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(CircleCommands, ARadiusBelowAHundredthBeepsAndTheStepStays) {
    Start(3000);
    Click(0, 0);
    // The typed value, the click 0.005 from the centre and the end key are each refused, which
    // makes the three beeps.
    Value(0.009);
    Click(0.005, 0);
    End();
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.EntityCount, 0);
    EXPECT_EQ(Preview(), pkCircle);
    EXPECT_EQ(SharedRadius, 0.005); // remembered even so
    // The limit itself is taken, and the step that refused the smaller values is still open for
    // it.
    Value(0.01);
    ExpectRound(Created(ekCircle), 0, 0, 0.01, 0, FullTurn);
}

TEST_F(CircleCommands, CircleThroughThreePoints) {
    Start(3030);
    EXPECT_EQ(LastPrompt(), 0x3031);
    Click(0, 0);
    EXPECT_EQ(LastPrompt(), 0x3032);
    // A second point 0.00004 away counts as the first one again. It beeps and the step stays, so
    // the circle can go on with (1, 1).
    Click(0.00004, 0); // the same point
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    Click(1, 1);
    EXPECT_EQ(LastPrompt(), 0x3033);
    EXPECT_EQ(Preview(), pkCircle3P);
    Move(2, 0.5);
    Pair(2, 0);
    ExpectRound(Created(ekCircle), 1, 0, 1, 0, FullTurn);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // Points on one line: the message, and the command starts again.
    Click(0, 0);
    Click(1, 1);
    // All three points differ, so none is refused by itself. That no circle passes through them
    // shows with the last one.
    Click(5, 5);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x3034)});
    EXPECT_EQ(form.EntityCount, 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_TRUE(ScreenIsClean());
}

// Arcs are stored counter-clockwise, so points given clockwise swap the ends: (0, 0), (1, 1), (2,
// 0) is stored from (2, 0) at angle 0 to (0, 0) at pi. The middle point decides which half is
// meant.
TEST_F(CircleCommands, ArcThroughThreePointsRunsCounterClockwiseWhicheverWayTheyWereGiven) {
    struct Case {
        const char* what;
        tgPoint p1, p2, p3;
        double start, end;
    } cases[] = {
        {"clockwise points: the upper half from the last point", {0, 0}, {1, 1}, {2, 0}, 0, pi},
        {"counter-clockwise points: the upper half from the first", {2, 0}, {1, 1}, {0, 0}, 0, pi},
        {"the lower half", {0, 0}, {1, -1}, {2, 0}, pi, 2 * pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3050);
        EXPECT_EQ(LastPrompt(), 0x3051);
        Click(c.p1.X, c.p1.Y);
        EXPECT_EQ(LastPrompt(), 0x3052);
        Click(c.p2.X, c.p2.Y);
        EXPECT_EQ(LastPrompt(), 0x3053);
        EXPECT_EQ(Preview(), pkArc3P);
        Click(c.p3.X, c.p3.Y);
        ExpectRound(Created(ekArc), 1, 0, 1, c.start, c.end);
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_TRUE(ScreenIsClean());

    // The command is still running after the last case, so these clicks go to a fresh first step.
    // The count of 3 below is the arcs of the three cases.
    Click(0, 0);
    Click(0, 0.00001);
    EXPECT_EQ(Beeps(), 1);
    Click(1, 0);
    Click(3, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x3054)});
    EXPECT_EQ(form.EntityCount, 3);
    EXPECT_EQ(Step(), 1);
}

TEST_F(CircleCommands, TwoPointArcOffersBothCentresAndTheClickChoosesCentreAndSide) {
    struct Case {
        const char* what;
        double clickX, clickY;
        double cy, start, end;
    } cases[] = {
        // Ends (0, 0) and (10, 0), radius 10: centres (5, +-8.66).
        {"the short arc below the upper centre", 5, -1.5, 8.660254037844387, -2 * pi / 3, -pi / 3},
        {"the long arc around the upper centre", 5, 18, 8.660254037844387, -pi / 3, 4 * pi / 3},
        {"the short arc above the lower centre", 5, 1.5, -8.660254037844387, pi / 3, 2 * pi / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3040);
        EXPECT_EQ(LastPrompt(), 0x3041);
        Click(0, 0);
        EXPECT_EQ(LastPrompt(), 0x3042);
        Click(10, 0);
        EXPECT_EQ(LastPrompt(), 0x3044);
        EXPECT_EQ(form.InputFlags, ifValue);
        EXPECT_EQ(form.PickMask, 0);
        EXPECT_TRUE(form.repeatShown);
        Click(3, 3); // only a typed radius
        Value(-10);
        EXPECT_EQ(LastPrompt(), 0x3046);
        EXPECT_EQ(form.InputFlags, ifFree);
        EXPECT_EQ(MarkCount(), 2);
        EXPECT_FALSE(form.repeatShown);
        Pair(5, 5); // only a click
        Click(c.clickX, c.clickY);
        ExpectRound(Created(ekArc), 5, c.cy, 10, c.start, c.end);
        EXPECT_EQ(MarkCount(), 0);
        EXPECT_EQ(Step(), 1);
        EXPECT_TRUE(ScreenIsClean());
    }
    // Two refused inputs in each of the three cases: the click at the radius step and the typed
    // pair at the choice of the centre.
    EXPECT_EQ(Beeps(), 6);
    EXPECT_EQ(SharedRadius, 10);
}

TEST_F(CircleCommands, TwoPointArcRefusesCoincidingEndsAndARadiusWithoutTwoCentres) {
    Start(3040);
    Click(0, 0);
    // Coinciding ends bring a message here instead of a beep, and the first end is kept.
    Click(0.00003, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x3043)});
    EXPECT_EQ(Step(), 2);
    Click(10, 0);
    // With ends 10 apart, radius 5 leaves a single centre halfway between them and radius 4 none.
    // Both are refused, as the next step needs two centres to choose from.
    for (double r : {5.0, 4.0}) { // touching circles; circles apart
        Value(r);
        EXPECT_EQ(Errors().back(), Text(0x3045));
        EXPECT_EQ(Step(), 3);
    }
    EXPECT_EQ(Errors().size(), 3u);
    EXPECT_EQ(MarkCount(), 0);
    // Slightly above half the distance is enough: the centres then lie about 0.1 to either side of
    // the chord.
    Value(5.001);
    EXPECT_EQ(MarkCount(), 2);
    EXPECT_EQ(form.EntityCount, 0);
    // Escape takes the marks off.
    Escape();
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
