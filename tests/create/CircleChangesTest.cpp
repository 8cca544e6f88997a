/*
 * Tests the commands that change circles, arcs and ellipses already in the drawing: making an arc
 * whole, cutting a circle to an arc, moving a centre and changing a radius. An element is put in
 * directly, picked as the first step, and then given values or points. The entity keeps its index
 * throughout, so its new state is read from the same place and its old one from the image in the
 * last undo record. The radius is state shared between commands and is set afresh for each test.
 */
#include "create/CommandFixture.h"

#include "create/CircleFrame.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

class CircleChanges : public CommandFixture {
protected:
    // The shared radius outlives a command, and the radius test leaves it at 3, so a fixed start
    // value keeps the tests independent of their order.
    CircleChanges() { SharedRadius = 5; }

    // Circles and arcs are stored in the same geometry. A circle is one that runs from 0 to
    // FullTurn, so this serves both kinds.
    ArcGeom Round(int index) const { return form.Entities[index].Geometry<ArcGeom>(); }
    EllipseGeom EllipseOf(int index) const { return form.Entities[index].Geometry<EllipseGeom>(); }
    // The single record of the last closed group: the entity as it was before the change.
    const tgUndo& LastChange() const {
        // Needs at least one undo record, or the index would be -1. UndoGroup is the number the
        // next group will get, so the last closed group is one less. A failed check is reported,
        // but the record is returned all the same.
        EXPECT_EQ(form.UndoList[form.UndoCount - 1].Op, uoChange);
        EXPECT_EQ(form.UndoList[form.UndoCount - 1].Group, form.UndoGroup - 1);
        return form.UndoList[form.UndoCount - 1];
    }
};

// Angles are compared as stored, not as directions: an arc starting at -2 pi does not match one
// starting at 0.
void ExpectArc(const ArcGeom& g, double cx, double cy, double r, double start, double end) {
    EXPECT_NEAR(g.CX, cx, 1e-12);
    EXPECT_NEAR(g.CY, cy, 1e-12);
    EXPECT_NEAR(g.R, r, 1e-12);
    EXPECT_NEAR(g.Start, start, 1e-12);
    EXPECT_NEAR(g.End, end, 1e-12);
}

TEST_F(CircleChanges, ArcToCircleMakesArcsAndEllipticArcsWholeOnePickEach) {
    const int arc = Arc(10, 10, 5, 0.5, 2);
    const int ellipticArc = form.AddEllipse(1, 0, 1, 0, 0, 0.3, 20, 10, 1, 2, true);
    const int circle = Circle(0, 0, 3);
    Start(3090);
    EXPECT_EQ(LastPrompt(), 0x3091);
    EXPECT_EQ(form.PickMask, pmArc | pmEllipse | pmCurLayer);
    EXPECT_EQ(form.InputFlags, 0);
    // A circle is already whole and a plain click picks nothing, so each of these two inputs
    // beeps.
    Pick(circle, 3, 0);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 2);

    Pick(arc, 15, 10);
    EXPECT_EQ(form.Entities[arc].Kind, ekCircle);
    ExpectArc(Round(arc), 10, 10, 5, 0, FullTurn);
    EXPECT_EQ(LastChange().Index, arc);
    EXPECT_EQ(LastChange().Image.Kind, ekArc);
    EXPECT_EQ(Step(), 1);

    // The command is back at its first step after a pick, so the next element needs no new start.
    Pick(ellipticArc, 0, 0);
    EXPECT_EQ(form.Entities[ellipticArc].Kind, ekEllipse);
    EXPECT_EQ(EllipseOf(ellipticArc).Start, 0);
    EXPECT_EQ(EllipseOf(ellipticArc).End, FullTurn);
    EXPECT_EQ(EllipseOf(ellipticArc).Rotation, 0.3);
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_TRUE(ScreenIsClean());

    // The changes are undone in reverse order, the ellipse first and then the arc.
    form.Undo();
    form.Undo();
    EXPECT_EQ(form.Entities[arc].Kind, ekArc);
    ExpectArc(Round(arc), 10, 10, 5, 0.5, 2);
    EXPECT_EQ(EllipseOf(ellipticArc).End, 2);
}

// Several cases break more than one rule and so fix the order of the checks. 300 to -361 also runs
// backwards, but reports the end beyond a whole turn (0x3105) first. After that come an end below
// the start (0x3106), a span of a whole turn (0x3107) and a span close to nothing (0x3108).
TEST_F(CircleChanges, CircleToArcBetweenTypedAnglesOrTheMessageOfTheFirstCheckThatFails) {
    struct Case {
        double start, end;
        int error;
    } cases[] = {
        {90, 180, 0},     {-90, 90, 0},           {180, 90, 0x3106}, {-90, 270, 0x3107},  {0, 360, 0x3107},
        {45, 45, 0x3108}, {10, 10.00005, 0x3108}, {0, 361, 0x3105},  {300, -361, 0x3105},
    };
    const int circle = Circle(0, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        // A case that succeeds turns the entity into an arc, so the circle is put back by hand.
        // This writes no undo record, which keeps the group counts exact.
        form.Entities[circle].Kind = ekCircle;
        form.Entities[circle].SetGeometry(ArcGeom{0, 0, 10, 0, FullTurn});
        const int groups = UndoGroups();
        const size_t errors = Errors().size();
        Start(3100);
        EXPECT_EQ(LastPrompt(), 0x3101);
        EXPECT_EQ(form.PickMask, pmCircle | pmEllipse | pmCurLayer);
        Pick(circle, 10, 0);
        EXPECT_EQ(LastPrompt(), 0x3102);
        EXPECT_EQ(form.InputFlags, ifValue);
        EXPECT_EQ(form.PickMask, 0);
        Value(c.start);
        EXPECT_EQ(LastPrompt(), 0x3104);
        Value(c.end);
        // A refused end angle gives up the whole command, whereas a refused start angle only
        // repeats its own step.
        EXPECT_EQ(Step(), 1); // in every case
        if (c.error) {
            ASSERT_EQ(Errors().size(), errors + 1);
            EXPECT_EQ(Errors().back(), Text(c.error));
            EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
            EXPECT_EQ(UndoGroups(), groups);
        } else {
            EXPECT_EQ(form.Entities[circle].Kind, ekArc);
            // Angles are typed in degrees and stored in radians.
            ExpectArc(Round(circle), 0, 0, 10, DegToRad(c.start), DegToRad(c.end));
            EXPECT_EQ(UndoGroups(), groups + 1);
            EXPECT_EQ(LastChange().Image.Kind, ekCircle);
        }
    }
}

TEST_F(CircleChanges, CircleToArcKeepsTheStepForAStartBeyondAWholeTurnAndOffersTheLastAngles) {
    const int ellipse = Ellipse(0, 0, 20, 10);
    Start(3100);
    Pick(ellipse, 10, 0);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);
    // The limit itself is allowed: -360.5 brings the message and leaves step 2 open, -360 moves on
    // to step 3.
    Value(-360.5);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x3103)});
    EXPECT_EQ(Step(), 2);
    Value(-360);
    EXPECT_EQ(Step(), 3);
    Value(-180);
    // An ellipse keeps its kind and takes the angles as its parameters.
    EXPECT_EQ(form.Entities[ellipse].Kind, ekEllipse);
    EXPECT_NEAR(EllipseOf(ellipse).Start, -2 * pi, 1e-12);
    EXPECT_NEAR(EllipseOf(ellipse).End, -pi, 1e-12);

    // The start and end angles are remembered separately, and each is offered at its own step.
    Pick(ellipse, 10, 0);
    EXPECT_EQ(form.repeatCaption, "-360");
    Value(0);
    EXPECT_EQ(form.repeatCaption, "-180");
}

TEST_F(CircleChanges, CentreMoveKeepsRadiusAndAnglesAndEscapeDrawsTheHeldArcAgainUnchanged) {
    const int arc = Arc(0, 0, 10, 0.25, 1.5);
    Start(3110);
    EXPECT_EQ(LastPrompt(), 0x3201);
    EXPECT_EQ(form.PickMask, pmCircle | pmArc | pmCurLayer);
    Pick(arc, 10, 1);
    EXPECT_EQ(LastPrompt(), 0x3202);
    EXPECT_EQ(form.SelIndex, arc);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    EXPECT_EQ(Preview(), pkMovedCircle);
    Move(30, 30);
    // The command stays active after Escape and waits for a pick again, which is why the second
    // half of the test picks the arc without a new start.
    Escape();
    EXPECT_EQ(form.SelIndex, -1);
    ExpectArc(Round(arc), 0, 0, 10, 0.25, 1.5);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_TRUE(ScreenIsClean());

    Pick(arc, 10, 1);
    Move(30, 30);
    // The typed pair decides, not the cursor left at (30, 30).
    Pair(40, -20);
    ExpectArc(Round(arc), 40, -20, 10, 0.25, 1.5);
    EXPECT_EQ(LastChange().Index, arc);
    ExpectArc(LastChange().Image.Geometry<ArcGeom>(), 0, 0, 10, 0.25, 1.5);
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(CircleChanges, RadiusChangeByTheRadiusRuleFromTheHeldCentre) {
    const int circle = Circle(0, 0, 10);
    const int line = Line(100, 3, 110, 3); // the centre's foot lies beyond its end
    Start(3120);
    EXPECT_EQ(LastPrompt(), 0x3301);
    EXPECT_EQ(form.PickMask, pmCircle | pmArc | pmCurLayer);
    // A line can't be picked as the element to change, though at the next step the same line is
    // valid as a measure of the radius.
    Pick(line, 105, 3);
    EXPECT_EQ(Beeps(), 1);
    Pick(circle, 10, 0);
    EXPECT_EQ(LastPrompt(), 0x3302);
    EXPECT_EQ(form.SelIndex, circle);
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase | ifValue);
    EXPECT_EQ(form.BaseX, 0);
    EXPECT_EQ(Preview(), pkRadius);
    EXPECT_EQ(form.repeatCaption, "5");
    Move(20, 0);
    // Just under the smallest radius of 0.01, so it beeps and the circle stays held.
    Value(0.0099);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 2);
    // The line counts as endless, so the radius is the distance from (0, 0) to y = 3, which is 3,
    // and not the distance to its end at (100, 3).
    Pick(line, 105, 3);
    ExpectArc(Round(circle), 0, 0, 3, 0, FullTurn);
    EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
    ExpectArc(LastChange().Image.Geometry<ArcGeom>(), 0, 0, 10, 0, FullTurn);
    EXPECT_EQ(SharedRadius, 3);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // The radius is shared with the circle command.
    Start(3000);
    Click(50, 50);
    EXPECT_EQ(form.repeatCaption, "3");
}

} // namespace
