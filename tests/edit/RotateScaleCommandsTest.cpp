/*
 * Runs the rotate and scale commands on small drawings and compares the resulting geometry with
 * values worked out by hand. A test adds entities, selects them and then plays the dialogue in its
 * fixed order: start the command, give the centre or base point, give the angle or factor. One
 * helper per fixture wraps that sequence; some rotate tests snap reference points instead of
 * typing an angle. The step number, error texts, beeps, selected set and undo groups show whether
 * input was taken or asked for again.
 */
#include "edit/EditFixture.h"
#include "edit/EllipseSamples.h"

#include "document/Geometry.h"

#include <numbers>

namespace {

using namespace test_support;

using edit_test::EditFixture;
using std::numbers::pi;

class RotateCommandTest : public EditFixture {
protected:
    // The rotation about (cx, cy) by a typed angle.
    void Rotate(double cx, double cy, double degrees) {
        Start(8090);
        Pair(cx, cy);
        Value(degrees);
    }
    LineGeom LineOf(int i) const { return form.Entities[i].Geometry<LineGeom>(); }
};

TEST_F(RotateCommandTest, ATypedAngleTurnsTheSetAndAnArcKeepsItsAnglesInOneTurn) {
    const struct {
        // An empty p2 means the second end is not compared. For 359.9 degrees the first end is
        // (cos, sin) of -0.1 degrees, written to eight decimals, hence the 1e-8 tolerance below.
        double degrees;
        tgPoint p1, p2;
    } cases[] = {{90, {0, 1}, {0, 2}}, {-90, {0, -1}, {0, -2}}, {359.9, {0.99999848, -0.00174533}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        form.NewDrawing("/drawings/Part.lv1");
        const int line = Line(1, 0, 2, 0);
        Select({line});
        Rotate(0, 0, c.degrees);
        EXPECT_NEAR(LineOf(line).X1, c.p1.X, 1e-8);
        EXPECT_NEAR(LineOf(line).Y1, c.p1.Y, 1e-8);
        if (c.p2.X != 0 || c.p2.Y != 0) ExpectLine(LineOf(line), c.p1.X, c.p1.Y, c.p2.X, c.p2.Y);
        EXPECT_EQ(Step(), 1);
    }
    // Both angles pass a full turn here: pi + pi = 2 pi must come back as 0, and 1.5 pi + pi = 2.5
    // pi as pi / 2.
    const int arc = Arc(0, 0, 20, pi, 1.5 * pi);
    Select({arc});
    Rotate(0, 0, 180);
    const auto g = form.Entities[arc].Geometry<ArcGeom>();
    EXPECT_NEAR(g.Start, 0, 1e-12);
    EXPECT_NEAR(g.End, pi / 2, 1e-12);
    EXPECT_TRUE(ScreenIsClean());
}

// The limit is exclusive in both directions: 360 and -360 are refused, while 359.9 is taken in the
// test above. A refusal leaves the command at step 2, waiting for the angle, and the line
// untouched.
TEST_F(RotateCommandTest, AngleOfAFullTurnOrMoreIsAskedAgain) {
    const int line = Line(1, 0, 2, 0);
    Select({line});
    for (double degrees : {360.0, -360.0}) {
        Rotate(0, 0, degrees);
        EXPECT_EQ(Step(), 2);
    }
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8093), Text(0x8093)}));
    ExpectLine(LineOf(line), 1, 0, 2, 0);
}

TEST_F(RotateCommandTest, ReferenceDirectionsAreSubtractedWithoutWrapping) {
    const int line = Line(1, 0, 2, 0);
    Select({line});
    Start(8090);
    Snap(0, 0);
    // The first direction is 350 degrees and the second 10, so the angle is 10 - 350 = -340.
    Snap(std::cos(DegToRad(350)), std::sin(DegToRad(350)));
    EXPECT_EQ(LastPrompt(), 0x8096);
    Snap(std::cos(DegToRad(10)), std::sin(DegToRad(10)));
    // -340 degrees lands where +20 would.
    const double c = std::cos(DegToRad(20)), s = std::sin(DegToRad(20));
    ExpectLine(LineOf(line), c, s, 2 * c, 2 * s);
    const auto symbol = form.AddSymbol(5, 0, 0, 1, "none.lvs", false);
    // The line leaves the set so that the next rotations are about the symbol.
    form.Entities[line].Trap = 0;
    Select({symbol});
    // Two turns of 270 degrees add up to 540, which is 3 pi. Unlike an arc's angles, a symbol's
    // angle may therefore grow beyond one turn.
    Rotate(0, 0, 270);
    Rotate(0, 0, 270);
    EXPECT_NEAR(form.Entities[symbol].Geometry<SymbolGeom>().Angle, 3 * pi, 1e-12); // not brought back
}

TEST_F(RotateCommandTest, UnusableReferencePointsAreAskedAgain) {
    Select({Line(1, 0, 2, 0)});
    Start(8090);
    Snap(0, 0);
    Snap(0.00001, 0); // on the centre
    EXPECT_EQ(Step(), 2);
    Snap(10, 0);
    Snap(0, 0.00001);    // on the centre
    Snap(10, 0.00001);   // on the first point
    // Seen from the centre this point is only about 5e-9 radians away from the first direction, so
    // it would give no usable angle.
    Snap(20, 0.0000001); // the same direction
    EXPECT_EQ(Step(), 3);
    Click(0, 10); // a free point
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8095), Text(0x8097), Text(0x8098), Text(0x8099)}));
    // Four refusals with a message and the free click, which has none, make five beeps.
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(UndoGroups(), 0);
}

// Copies are numbered from 1, after the original at index 0. Copy k is turned by k * 30 degrees,
// so copy 12 has gone 360 degrees and lies on the original line.
TEST_F(RotateCommandTest, TwelveCopiesOfThirtyDegreesCloseTheTurnAndTheLastFormTheSet) {
    const int line = Line(1, 0, 2, 0);
    Select({line});
    CopySwitch(true);
    Rotate(0, 0, 30);
    EXPECT_EQ(LastPrompt(), 0x8094);
    Value(12);
    ASSERT_EQ(form.EntityCount, 13);
    const double c = std::cos(DegToRad(30)), s = std::sin(DegToRad(30));
    ExpectLine(LineOf(1), c, s, 2 * c, 2 * s);
    ExpectLine(LineOf(12), 1, 0, 2, 0);
    // The original and the earlier copies have left the set, so a following command works on copy
    // 12.
    EXPECT_EQ(Trapped(), std::vector<int>{12});
    EXPECT_EQ(UndoGroups(), 1);

    // An angle given by points makes one copy, without a count.
    Start(8090);
    Snap(0, 0);
    Snap(1, 0);
    Snap(0, 1);
    // The copy switch is still on, and the set is copy 12 at (1, 0) to (2, 0). The points give 90
    // degrees, so the new entity 13 runs from (0, 1) to (0, 2).
    ASSERT_EQ(form.EntityCount, 14);
    ExpectLine(LineOf(13), 0, 1, 0, 2);
    EXPECT_EQ(Trapped(), std::vector<int>{13});
}

// Start and End are measured in the ellipse's own frame, so they must stay exactly equal while
// centre and rotation change. Turning the old sample points by hand then gives the expected new
// ones.
TEST_F(RotateCommandTest, AnEllipseArcTurnsWithItsFrameAndKeepsItsParameters) {
    const int ellipse = form.AddEllipse(1, 0, 1, 3, 2, 0.4, 10, 4, 0.3, 2.0, true);
    const auto before = form.Entities[ellipse].Geometry<EllipseGeom>();
    Select({ellipse});
    Rotate(1, -1, 75);
    const auto after = form.Entities[ellipse].Geometry<EllipseGeom>();
    EXPECT_EQ(after.Start, 0.3);
    EXPECT_EQ(after.End, 2.0);
    std::vector<tgPoint> turned = edit_test::EllipseSamples(before);
    for (tgPoint& p : turned) RotateInPlace(p.X, p.Y, 1, -1, DegToRad(75));
    edit_test::ExpectSamePoints(edit_test::EllipseSamples(after), turned);
}

TEST_F(RotateCommandTest, AnnotationsTurnWithAllTheirPointsAndAngles) {
    const int arrow = form.AddArrow3(1, 1, {10, 0}, {20, 0}, {20, 5}, {10, 5}, 1, true);
    const int dim = form.AddLinearDim(1, 1, {15, 10}, {10, 0}, {20, 0}, pi / 2, 0, 1, 1, false, false, false,
                                      "10", "", "", true);
    const int note = form.AddNote(1, 10, 20, 0.25, 5, "n", "", false, true);
    Select({arrow, dim, note});
    Rotate(0, 0, 90); // (x, y) goes to (-y, x)
    const auto a = form.Entities[arrow].Geometry<ArrowGeom>();
    const double turned[][2] = {
        {a.TailX, a.TailY}, {a.TipX, a.TipY}, {a.Knee1X, a.Knee1Y}, {a.Knee2X, a.Knee2Y}};
    const double expected[][2] = {{0, 10}, {0, 20}, {-5, 20}, {-5, 10}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(turned[k][0], expected[k][0], 1e-12) << k;
        EXPECT_NEAR(turned[k][1], expected[k][1], 1e-12) << k;
    }
    const auto d = form.Entities[dim].Geometry<LinearDimGeom>();
    // The text point (15, 10) goes to (-10, 15) and the second measured point (20, 0) to (0, 20).
    // The direction gains the same quarter turn: pi / 2 becomes pi.
    EXPECT_NEAR(d.TextX, -10, 1e-12);
    EXPECT_NEAR(d.X2, 0, 1e-12);
    EXPECT_NEAR(d.Y2, 20, 1e-12);
    EXPECT_NEAR(d.Direction, pi, 1e-12);
    const auto n = form.Entities[note].Geometry<NoteGeom>();
    EXPECT_NEAR(n.X, -20, 1e-12);
    EXPECT_NEAR(n.Angle, 0.25 + pi / 2, 1e-12);
    EXPECT_EQ(n.Height, 5);
}

class ScaleCommandTest : public EditFixture {
protected:
    void Scale(tgPoint base, double factor) {
        Start(8110);
        Pair(base.X, base.Y);
        Value(factor);
    }
};

TEST_F(ScaleCommandTest, FactorsFromAHundredthToAHundredButOneAreTaken) {
    const struct {
        // Both limits belong to the range. A factor of 1 is refused although it lies inside, and
        // so is a negative one.
        double factor;
        bool taken;
    } cases[] = {{0.01, true}, {100, true}, {0.0099, false}, {100.001, false}, {1, false}, {-2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        form.NewDrawing("/drawings/Part.lv1");
        // The boxes are emptied so that Errors() below holds the messages of this case alone.
        ui.boxes.clear();
        const int circle = Circle(1, 1, 1);
        Select({circle});
        Scale({0, 0}, c.factor);
        const auto g = form.Entities[circle].Geometry<ArcGeom>();
        if (c.taken) {
            // Circle centre and radius all start at 1 and the base is the origin, so each of them
            // ends up equal to the factor.
            EXPECT_NEAR(g.CX, c.factor, 1e-12);
            EXPECT_NEAR(g.R, c.factor, 1e-12);
            EXPECT_EQ(Step(), 1);
        } else {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8113)});
            EXPECT_EQ(g.R, 1);
            EXPECT_EQ(Step(), 2);
        }
    }
}

// The base is (1, 1), so the note's X goes from 2 to 1 + (2 - 1) * 0.5 = 1.5. Halving these values
// is exact in binary, which allows EXPECT_EQ.
TEST_F(ScaleCommandTest, SizesScaleWithThePositionsAndAnglesStay) {
    const int note = form.AddNote(1, 2, 2, 0.5, 3, "n", "", false, true);
    const int symbol = form.AddSymbol(4, 4, 0.2, 1.5, "none.lvs", true);
    const int ellipse = form.AddEllipse(1, 0, 1, 1, 1, 0.4, 10, 4, 0.3, 2.0, true);
    const int circle = Circle(1, 1, 1);
    Select({note, symbol, ellipse, circle});
    Scale({1, 1}, 0.5);
    const auto n = form.Entities[note].Geometry<NoteGeom>();
    EXPECT_EQ(n.X, 1.5);
    EXPECT_EQ(n.Height, 1.5);
    EXPECT_EQ(n.Angle, 0.5);
    EXPECT_EQ(form.GetText(form.Entities[note].Text1), "n");
    EXPECT_EQ(form.Entities[symbol].Geometry<SymbolGeom>().Scale, 0.75);
    const auto e = form.Entities[ellipse].Geometry<EllipseGeom>();
    EXPECT_EQ(e.Axis1, 5);
    EXPECT_EQ(e.Axis2, 2);
    EXPECT_EQ(e.Rotation, 0.4);
    EXPECT_EQ(e.Start, 0.3);
    const auto c = form.Entities[circle].Geometry<ArcGeom>();
    EXPECT_EQ(c.CX, 1); // the base point
    EXPECT_EQ(c.R, 0.5);
}

// Without copying, the dimension keeps its geometry and stays selected beside the scaled line.
// With copying, it gets no copy and drops out of the set, which then holds the line's copy alone.
TEST_F(ScaleCommandTest, ADimensionIsNeitherScaledNorCopiedButOnlyACopyLeavesTheSet) {
    const int line = Line(0, 0, 10, 0);
    const int dim = form.AddLinearDim(1, 1, {5, 5}, {0, 0}, {10, 0}, pi / 2, 0, 1, 1, false, false, false,
                                      "10", "", "", true);
    Select({line, dim});
    const tgDrawBase dimBefore = form.Entities[dim];
    Scale({0, 0}, 2);
    ExpectLine(form.Entities[line].Geometry<LineGeom>(), 0, 0, 20, 0);
    // Comparing the raw geometry bytes catches a change in any field of the dimension.
    EXPECT_EQ(std::memcmp(form.Entities[dim].Geom, dimBefore.Geom, sizeof dimBefore.Geom), 0);
    EXPECT_EQ(Trapped(), (std::vector<int>{line, dim}));
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    ExpectLine(form.Entities[line].Geometry<LineGeom>(), 0, 0, 10, 0);

    CopySwitch(true);
    Scale({0, 0}, 2);
    // Line, dimension and the line's copy make three; a fourth entity would mean the dimension had
    // been copied.
    ASSERT_EQ(form.EntityCount, 3);
    ExpectLine(form.Entities[2].Geometry<LineGeom>(), 0, 0, 20, 0);
    EXPECT_EQ(Trapped(), std::vector<int>{2});
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
