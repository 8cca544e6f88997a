/*
 * Drives the ellipse commands 3060 (create), 3070 (set the rotation) and 3080 (explode into lines)
 * by feeding them clicks, picks and typed values as a user would. After the events a test reads
 * the prompt, step, pick mask and input flags, and then the stored geometry, the undo records and
 * the screen. Entities placed directly as setup leave no undo record, so the journal of a test
 * holds just what the command did and its groups count from 0. A refused value shows a message and
 * leaves the command at the same step, which the tests rely on when they go on typing.
 */
#include "create/CommandFixture.h"

#include "display/EllipsePoint.h"
#include "document/Geometry.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>

namespace {

using namespace test_support;

using std::numbers::pi;

class EllipseCommands : public CommandFixture {
protected:
    EllipseGeom EllipseOf(int index) const { return form.Entities[index].Geometry<EllipseGeom>(); }

    // The ellipse command from the centre (0, 0) through the typed width, height and rotation.
    void TypeEllipse(double width, double height, double degrees) {
        Start(3060);
        Click(0, 0);
        Value(width);
        Value(height);
        Value(degrees);
    }
    // The explode of the ellipse into the typed number of pieces.
    void Explode(int ellipse, double pieces) {
        Start(3080);
        Pick(ellipse, 0, 0);
        Value(pieces);
    }
    // An ellipse in colour 5, dashed, thick: its own attributes, not the current ones.
    int OwnEllipse(double start, double end) {
        // 40 and 16 are the full axis lengths, not the half ones, and 0.3 is the rotation in
        // radians. The attributes 5, 1 and 3 differ from the current colour 3 and width 2 that a
        // newly created ellipse gets, so a piece that took the current ones would show.
        return form.AddEllipse(5, 1, 3, 10, -20, 0.3, 40, 16, start, end, true);
    }
};

TEST_F(EllipseCommands, EllipseByCentreWidthHeightAndRotationStandsUprightAt90Degrees) {
    Start(3060);
    EXPECT_EQ(LastPrompt(), 0x3061);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    // The centre is a point of the drawing, not that of a picked element.
    Pick(Circle(100, 100, 5), 105, 100);
    EXPECT_EQ(Beeps(), 1);
    Snap(30, 40);
    EXPECT_EQ(LastPrompt(), 0x3062);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(-10); // the length, whatever its sign
    EXPECT_EQ(LastPrompt(), 0x3064);
    Value(5);
    EXPECT_EQ(LastPrompt(), 0x3066);
    Value(90);

    ASSERT_EQ(form.EntityCount, 2);
    const int ellipse = 1;
    const tgDrawBase& e = form.Entities[ellipse];
    EXPECT_EQ(e.Kind, ekEllipse);
    EXPECT_EQ(e.Color, 3);
    EXPECT_EQ(e.LineWidth, 2);
    const EllipseGeom g = EllipseOf(ellipse);
    EXPECT_EQ(g.Axis1, 10);
    EXPECT_EQ(g.Axis2, 5);
    EXPECT_EQ(g.Start, 0);
    EXPECT_EQ(g.End, FullTurn);
    // The long axis runs along y, the short one along x.
    const tgPoint top = EllipsePoint(g, 0), side = EllipsePoint(g, pi / 2);
    EXPECT_NEAR(top.X, 30, 1e-9);
    EXPECT_NEAR(top.Y, 45, 1e-9);
    EXPECT_NEAR(side.X, 27.5, 1e-9);
    EXPECT_NEAR(side.Y, 40, 1e-9);
    // A record reads group, operation, entity. The setup circle has none, so the single group 0
    // holds the new ellipse.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, ellipse}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x3061);
    EXPECT_TRUE(ScreenIsClean());

    // The next ellipse is offered the values of this one.
    Click(0, 0);
    // The offer shows the stored length, so the -10 typed before comes back as 10.
    EXPECT_EQ(form.repeatCaption, "10");
    Value(12);
    EXPECT_EQ(form.repeatCaption, "5");
    Value(6);
    EXPECT_EQ(form.repeatCaption, "90");
}

TEST_F(EllipseCommands, TypedValuesOutOfRangeShowTheirMessageAndTheStepStays) {
    struct Case {
        double width, height, degrees;
        int error; // 0: the ellipse is created
        int step;  // where the command waits after the error
        // In radians, as the geometry stores it, while the typed value is in degrees.
        double rotation;
    } cases[] = {
        {10, 5, -45, 0, 0, -pi / 4},  {10, 5, 180, 0, 0, pi},        {10, 5, -180, 0, 0, -pi},
        {10, 5, 180.5, 0x3067, 4, 0}, {10, 5, -180.5, 0x3067, 4, 0}, {0.009, 5, 0, 0x3063, 2, 0},
        {-0.01, 0.01, 0, 0, 0, 0},    {10, 0.005, 0, 0x3065, 3, 0},
    };
    // Both ends of the rotation range, -180 and 180, are accepted and kept apart as -pi and pi.
    // Lengths are judged without their sign: -0.01 passes as 0.01, while 0.009 and 0.005 are too
    // short.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.degrees);
        const int before = form.EntityCount;
        // Cleared in each round, because the error list is compared as a whole further down.
        ui.boxes.clear();
        Start(3060);
        Click(0, 0);
        Value(c.width);
        // After a refused width the command still waits for the width, so a height typed now would
        // be taken as the width.
        if (c.error != 0x3063) Value(c.height);
        if (c.error == 0) {
            Value(c.degrees);
            ASSERT_EQ(form.EntityCount, before + 1);
            EXPECT_NEAR(EllipseOf(before).Rotation, c.rotation, 1e-12);
            EXPECT_TRUE(Errors().empty());
            continue;
        }
        if (c.error == 0x3067) Value(c.degrees);
        EXPECT_EQ(Errors(), std::vector<QString>{Text(c.error)});
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(form.EntityCount, before);
        // The same step takes a good value at once.
        for (int step = c.step; step <= 4; ++step) Value(step == 4 ? 0 : 8);
        EXPECT_EQ(form.EntityCount, before + 1);
    }
    // The beeps are not reset between rounds, so this is the total over the four refused cases out
    // of eight.
    EXPECT_EQ(Beeps(), 4); // one with each error box
}

TEST_F(EllipseCommands, RotationIsSetNotAddedAsOneJournalledChange) {
    const int ellipse = OwnEllipse(0, FullTurn);
    const int circle = Circle(0, 0, 5);
    Start(3070);
    EXPECT_EQ(LastPrompt(), 0x3071);
    EXPECT_EQ(form.PickMask, pmEllipse | pmCurLayer);
    Pick(circle, 5, 0);
    EXPECT_EQ(Beeps(), 1);
    Pick(ellipse, 10, -20);
    EXPECT_EQ(LastPrompt(), 0x3072);
    EXPECT_EQ(form.InputFlags, ifValue);
    Value(180.5);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x3073)});
    EXPECT_EQ(Step(), 2);
    Value(-30);

    // The ellipse started at 0.3. Adding the typed -30 degrees would give about -0.22, setting it
    // gives about -0.52.
    EXPECT_NEAR(EllipseOf(ellipse).Rotation, -pi / 6, 1e-12);
    EXPECT_EQ(EllipseOf(ellipse).Axis1, 40);
    // Neither the refused circle nor the refused 180.5 leaves a record, and the change is
    // journalled on the existing entity instead of as a delete and an add.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, ellipse}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(ScreenIsClean());
    EXPECT_EQ(Step(), 1);

    Pick(ellipse, 10, -20);
    EXPECT_EQ(form.repeatCaption, "-30");
    // Undo works while the command waits for the next value, and the old rotation returns exactly,
    // not within a tolerance.
    form.Undo();
    EXPECT_EQ(EllipseOf(ellipse).Rotation, 0.3);
}

TEST_F(EllipseCommands, ExplodeGivesThePieceCountTruncatedOrItsMessage) {
    struct Case {
        double typed;
        // The count is cut to a whole number before its range is checked: 360.5 becomes 360 and
        // passes, 9.99 becomes 9 and fails. The sign is not dropped as it is for lengths, so -12
        // fails although 12 pieces would be allowed.
        int lines; // 0: the message, and the step stays
    } cases[] = {{10, 10}, {10.9, 10}, {360, 360}, {-12, 0}, {9.99, 0}, {360.5, 360}, {361, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.boxes.clear();
        ClearDrawing();
        const int ellipse = OwnEllipse(0, FullTurn);
        Explode(ellipse, c.typed);
        if (c.lines == 0) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x3083)});
            EXPECT_EQ(Step(), 2);
            EXPECT_FALSE(form.Entities[ellipse].Deleted);
            // The refused count left the command waiting at step 2, so it is ended before the next
            // round clears the drawing.
            Escape();
            continue;
        }
        // A closed polygon of lines in the ellipse's own attributes, corners at equal parameter steps.
        const std::vector<LineGeom> lines = Lines(ellipse + 1);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.lines));
        const EllipseGeom g = EllipseOf(ellipse);
        for (int i = 0; i < c.lines; ++i) {
            const tgPoint a = EllipsePoint(g, FullTurn * i / c.lines),
                          b = EllipsePoint(g, FullTurn * (i + 1) / c.lines);
            ExpectLine(lines[i], a.X, a.Y, b.X, b.Y);
            const tgDrawBase& e = form.Entities[ellipse + 1 + i];
            EXPECT_EQ(e.Color, 5);
            EXPECT_EQ(e.LineType, 1);
            EXPECT_EQ(e.LineWidth, 3);
        }
        // Compared exactly: the last piece has to end at the end parameter itself, since a sum of
        // rounded steps could leave a small gap.
        EXPECT_EQ(lines.back().X2, EllipsePoint(g, FullTurn).X);
        EXPECT_EQ(lines.back().Y2, EllipsePoint(g, FullTurn).Y);
        EXPECT_TRUE(form.Entities[ellipse].Deleted);
        EXPECT_TRUE(ScreenIsClean());
    }
}

TEST_F(EllipseCommands, ExplodedArcRunsFromItsStartToItsEnd) {
    const int arc = OwnEllipse(0, pi);
    // The count divides the arc's own span: half a turn typed as 10 gives ten lines of pi / 10
    // each, not five.
    Explode(arc, 10);
    const std::vector<LineGeom> lines = Lines(arc + 1);
    ASSERT_EQ(lines.size(), 10u);
    const EllipseGeom g = EllipseOf(arc);
    const tgPoint start = EllipsePoint(g, 0), end = EllipsePoint(g, pi);
    EXPECT_EQ(lines[0].X1, start.X);
    EXPECT_EQ(lines[0].Y1, start.Y);
    EXPECT_EQ(lines.back().X2, end.X);
    EXPECT_EQ(lines.back().Y2, end.Y);
    for (size_t i = 1; i < lines.size(); ++i) {
        // Neighbouring pieces share their corner bit for bit, so the chain has no gaps.
        EXPECT_EQ(lines[i].X1, lines[i - 1].X2);
        EXPECT_EQ(lines[i].Y1, lines[i - 1].Y2);
    }
}

TEST_F(EllipseCommands, UndoAfterAnExplodeTakesTheLinesAwayThenBringsBackExactlyTheEllipse) {
    // An unrelated line at index 0, which has to survive the explode and both undos.
    Line(0, 0, 5, 5);
    const int ellipse = OwnEllipse(0.5, 5);
    // A copy, not a reference, so that it still holds the state from before the explode.
    const tgDrawBase before = form.Entities[ellipse];
    Explode(ellipse, 12);
    // The delete forms group 0 and the twelve lines, entities 2 to 13, form group 1. It therefore
    // takes two undos to get back, and after the first one the ellipse is still deleted.
    std::vector<UndoRecord> expected{{0, uoDelete, ellipse}};
    for (int i = 0; i < 12; ++i) expected.push_back({1, uoGroupAdd, ellipse + 1 + i});
    EXPECT_EQ(UndoRecords(), expected);
    EXPECT_EQ(UndoGroups(), 2);

    form.Undo();
    EXPECT_TRUE(Lines(ellipse + 1).empty());
    EXPECT_TRUE(form.Entities[ellipse].Deleted);
    form.Undo();
    const tgDrawBase& after = form.Entities[ellipse];
    EXPECT_FALSE(after.Deleted);
    EXPECT_EQ(std::memcmp(after.Geom, before.Geom, sizeof before.Geom), 0);
    EXPECT_EQ(
        std::tie(after.Kind, after.Color, after.LineType, after.LineWidth, after.Page, after.Layer),
        std::tie(before.Kind, before.Color, before.LineType, before.LineWidth, before.Page, before.Layer));
    EXPECT_EQ(Lines().size(), 1u);
}

// Pieces the document refuses (shorter than 0.001) leave nothing to replace the ellipse with: it stays,
// and nothing is journalled. An arc of no span, whose parameter never reaches past its end, still
// stops after the typed count.
TEST_F(EllipseCommands, AnExplodeThatCreatesNoLineKeepsTheEllipse) {
    // The outline is about 0.005 long, so each of the 360 pieces would be near 0.00001, far below
    // the shortest line accepted.
    const int tiny = form.AddEllipse(1, 0, 1, 0, 0, 0, 0.002, 0.001, 0, FullTurn, true);
    const int noSpan = OwnEllipse(1, 1);
    for (int ellipse : {tiny, noSpan}) {
        SCOPED_TRACE(ellipse);
        Explode(ellipse, 360);
        EXPECT_FALSE(form.Entities[ellipse].Deleted);
        EXPECT_EQ(form.EntityCount, 2);
        EXPECT_EQ(UndoGroups(), 0);
        // The command counts as finished and waits for the next pick, although nothing was made.
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_FALSE(form.Modified);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
