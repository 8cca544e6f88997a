/*
 * Drives the commands that dimension chamfers, circles and arcs, and the one that shortens a
 * radius dimension, through simulated user events. A test draws its elements, keeps their indices,
 * starts a command by number and feeds it a pick and then a point, checking prompt, pick mask and
 * step on the way. The finished dimension is read back as the newest entity. The counts of beeps,
 * errors and undo groups show whether a refused event left anything behind.
 */
#include "create/DimFixture.h"

#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

class RadialDims : public dimtests::DimFixture {
protected:
    // A dimension of the element made with the command, its text at (x, y).
    void Dimension(int code, int element, double x, double y) {
        // The pick has to come before the click: a click is refused while the command still waits
        // for an element.
        Start(code);
        Pick(element, 0, 0);
        Click(x, y);
    }
};

TEST_F(RadialDims, ChamferDimensionMeasuresTheLegOfTheChamfer) {
    // Both settings are read back from the geometry: item 4 gives acCircle, Slanted gives Italic
    // 1.
    command.Dimension.ArrowItem = 4;
    command.Dimension.Slanted = true;
    const int line = Line(10, 12, 8.585786437626905, 10.585786437626905); // 2 long, running down-left
    Start(5030);
    EXPECT_EQ(LastPrompt(), 0x5031);
    EXPECT_EQ(form.PickMask, pmLine);
    EXPECT_EQ(form.InputFlags, 0);
    Pick(line, 9, 11);
    EXPECT_EQ(LastPrompt(), 0x5032);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    Click(20, 20);

    EXPECT_EQ(Last().Kind, ekChamferDim);
    // The text gives the leg, not the length of 2: 10 - 8.5858 = 1.4142, shown with two decimals.
    EXPECT_EQ(LastText(), "C1.41");
    const auto g = Last().Geometry<ChamferDimGeom>();
    EXPECT_EQ(g.X1, 10);
    EXPECT_EQ(g.Y1, 12);
    EXPECT_EQ(g.X2, 8.585786437626905);
    EXPECT_EQ(g.TextX, 20);
    EXPECT_EQ(g.Arrow, acCircle);
    EXPECT_EQ(g.Italic, 1);
    // Drawing the line left no undo record, so the dimension, entity 1, opens group 0.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 1}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean()); // drawn at once
}

TEST_F(RadialDims, CircleDimensionsByCommand) {
    const int circle = Circle(0, 0, 10);
    const int arc = Arc(50, 0, 2.5, 0, pi);
    // The digits of a text stand in a literal of their own because a hex escape takes all hex
    // digits that follow it: \xD3 would swallow the 20.
    struct Case {
        int code, firstPrompt;
        int element;
        int kind;
        const char* text;
        int form; // radius dimensions only: 1 outer, 0 inner
    } cases[] = {
        {5040, 0x5041, circle, ekDiameterDim,
         "\x83\xD3"
         "20",
         -1},
        {5050, 0x5041, circle, ekLeaderDim,
         "\x83\xD3"
         "20",
         -1},
        {5060, 0x5061, circle, ekRadiusDim, "R10", 1},
        {5080, 0x5061, arc, ekRadiusDim, "R2.5", 0},
        {5090, 0x5091, arc, ekLeaderDim, "R2.5", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Start(c.code);
        EXPECT_EQ(LastPrompt(), c.firstPrompt);
        EXPECT_EQ(form.PickMask, pmCircle | pmArc);
        // Pick names the element by index; (0, 10) lies on the circle but nowhere near the arc.
        Pick(c.element, 0, 10);
        EXPECT_EQ(LastPrompt(), c.firstPrompt + 1);
        Click(30, 40);
        const tgDrawBase& e = Last();
        EXPECT_EQ(e.Kind, c.kind);
        EXPECT_EQ(LastText(), c.text);
        const auto centre = form.Entities[c.element].Geometry<ArcGeom>();
        if (c.kind == ekRadiusDim) {
            const auto g = e.Geometry<RadiusDimGeom>();
            EXPECT_EQ(g.CX, centre.CX);
            EXPECT_EQ(g.R, centre.R);
            EXPECT_EQ(g.StartOffset, 0);
            EXPECT_EQ(g.Form, c.form);
            EXPECT_EQ(g.Arrow, acOpen);
        } else {
            const auto g = e.Geometry<DiameterDimGeom>();
            EXPECT_EQ(g.CX, centre.CX);
            EXPECT_EQ(g.R, centre.R);
            EXPECT_EQ(g.TextX, 30);
            EXPECT_EQ(g.Arrow1, acOpen);
            EXPECT_EQ(g.Arrow2, acOpen);
        }
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_EQ(UndoGroups(), 5);
    EXPECT_EQ(Beeps(), 0);
}

// With centre and text on one spot the dimension would have no direction, so X goes from 7 to 8
// while Y stays 3.
TEST_F(RadialDims, ATextPointOnTheCentreMovesOneToTheRight) {
    const int circle = Circle(7, 3, 10);
    for (int code : {5040, 5050, 5060, 5080, 5090}) {
        SCOPED_TRACE(code);
        Dimension(code, circle, 7, 3);
        const auto g = Last().Geometry<DiameterDimGeom>(); // the text point leads every layout
        EXPECT_EQ(g.TextX, 8);
        EXPECT_EQ(g.TextY, 3);
    }
}

TEST_F(RadialDims, StepsRefuseEventsTheyDoNotTake) {
    const int circle = Circle(0, 0, 10);
    Start(5040);
    Click(10, 0);
    EXPECT_EQ(Beeps(), 1);
    Pick(circle, 10, 0);
    Snap(20, 20);
    Pair(20, 20);
    // One beep for the click without an element, and one each for Snap and Pair, as step 2 wants a
    // free click.
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.EntityCount, 1);
}

TEST_F(RadialDims, ShorteningOnlyAnInnerRadiusDimensionAndOnlyInsideItsCircle) {
    const int other = Circle(100, 0, 10);
    Dimension(5060, other, 130, 0);
    const int outer = form.EntityCount - 1;
    Dimension(5090, other, 130, 30);
    const int leader = form.EntityCount - 1;
    const int circle = Circle(0, 0, 10);
    Dimension(5080, circle, 3, 4);
    const int inner = form.EntityCount - 1;
    const int groups = UndoGroups();

    Start(5070);
    EXPECT_EQ(LastPrompt(), 0x5071);
    EXPECT_EQ(form.PickMask, pmDim | pmCurLayer);
    Pick(outer, 130, 0);
    Pick(leader, 130, 30);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x5073), Text(0x5072)}));
    EXPECT_EQ(Step(), 1);

    Pick(inner, 3, 4);
    EXPECT_EQ(LastPrompt(), 0x5074);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    // The limit itself is refused: (6, 8) is exactly one radius, 10, from the centre, and (0, 12)
    // lies beyond it.
    Snap(6, 8); // on the circle
    Pair(0, 12);
    EXPECT_EQ(Errors().size(), 4u);
    EXPECT_EQ(Errors().back(), Text(0x5075));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(UndoGroups(), groups);

    // The offset is the plain distance from the centre, sqrt(9 + 16) = 5. Projected on the line
    // toward the text at (3, 4), the point would give 1.4 instead.
    Pair(-3, 4);
    EXPECT_EQ(form.Entities[inner].Geometry<RadiusDimGeom>().StartOffset, 5);
    // Groups are numbered from 0, so the count taken before the change is the number of the new
    // group.
    EXPECT_EQ(UndoRecords().back(), (UndoRecord{groups, uoChange, inner}));
    EXPECT_EQ(UndoGroups(), groups + 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    // The centre itself: the line starts there again.
    Pick(inner, 3, 4);
    Snap(0, 0);
    EXPECT_EQ(form.Entities[inner].Geometry<RadiusDimGeom>().StartOffset, 0);
}

} // namespace
