/*
 * Checks two commands that both make an angle dimension: one from two picked lines and a text
 * point, the other from an arc and a text point, which shows the arc's length. For lines, the
 * centre is where they cross when extended, each pick chooses a half of its line, and the text's
 * distance from the centre is the arc's radius. The order of the picks matters, since the angle
 * runs counter-clockwise from the first half to the second.
 */
#include "create/DimFixture.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace test_support;

using std::numbers::pi;
// The half-width degree sign of CP932 texts.
const std::string Degrees = "\xDF";

class AngleDims : public dimtests::DimFixture {
protected:
    // The kind is not checked here, and arc length dimensions share this geometry, so the caller
    // has to know which of the two it made.
    AngleDimGeom LastDim() const { return Last().Geometry<AngleDimGeom>(); }
    // The angle between the lines picked at the given points, its text at (x, y).
    void AngleBetween(int first, tgPoint at1, int second, tgPoint at2, double x, double y) {
        Start(5100);
        Pick(first, at1.X, at1.Y);
        Pick(second, at2.X, at2.Y);
        Click(x, y);
    }
};

TEST_F(AngleDims, TheAngleRunsCounterClockwiseFromTheClickedHalfOfTheFirstLine) {
    const int flat = Line(-50, 0, 50, 0);
    const int upright = Line(0, -50, 0, 50);
    // 50 * cos 60° = 25 and 50 * sin 60° = 43.30127, so the line runs 50 units to each side of the
    // origin.
    const int steep = Line(-25, -43.30127018922193, 25, 43.30127018922193); // at 60 degrees
    struct Case {
        const char* what;
        int first;
        tgPoint at1;
        int second;
        tgPoint at2;
        double start, end;
        std::string text;
    } cases[] = {
        {"perpendicular lines counter-clockwise", flat, {30, 0}, upright, {0, 30}, 0, pi / 2, "90" + Degrees},
        {"the other order: the reflex side",
         upright,
         {0, 30},
         flat,
         {30, 0},
         -3 * pi / 2,
         0,
         "270" + Degrees},
        {"60 degrees", flat, {30, 0}, steep, {10, 17.32}, 0, pi / 3, "60" + Degrees},
        {"the other half of a line: the supplementary angle",
         steep,
         {10, 17.32},
         flat,
         {-30, 0},
         pi / 3,
         pi,
         "120" + Degrees},
        {"the other halves of both: the vertically opposite angle",
         flat,
         {-30, 0},
         steep,
         {-10, -17.32},
         pi,
         4 * pi / 3,
         "60" + Degrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AngleBetween(c.first, c.at1, c.second, c.at2, 20, 20);
        ASSERT_EQ(Last().Kind, ekAngleDim);
        const AngleDimGeom g = LastDim();
        EXPECT_NEAR(g.CX, 0, 1e-9);
        EXPECT_NEAR(g.CY, 0, 1e-9);
        // Start stays below End by going back a full turn where needed: from pi / 2 to 0 it
        // becomes pi / 2 - 2 * pi = -3 * pi / 2, a sweep of 270 degrees.
        EXPECT_NEAR(g.Start, c.start, 1e-9);
        // The angle comes from the line, not from the click: (10, 17.32) lies slightly off the
        // steep line, yet the result is pi / 3 to within 1e-9.
        EXPECT_NEAR(g.End, c.end, 1e-9);
        EXPECT_EQ(LastText(), c.text);
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(AngleDims, ExtensionLinesStartWhereTheArcLeavesTheLines) {
    const int first = Line(10, 0, 40, 0);
    const int second = Line(0, 10, 0, 40);
    // Ext1 and Ext2 are distances from the centre. The text at (20, 20) gives a radius of 28.28,
    // which lies between 10 and 40 on both lines, so both equal the radius. Radii of 70.71 and 5
    // miss the lines, and the ends nearer the clicks at 35 and 15 are taken, 40 and 10.
    struct Case {
        const char* what;
        tgPoint text;
        double ext1, ext2;
    } cases[] = {
        {"the arc meets both lines: no extension lines", {20, 20}, 28.284271247461902, 28.284271247461902},
        {"beyond the lines: from their ends nearer the clicks", {50, 50}, 40, 10},
        {"short of the lines: from the same ends", {3, 4}, 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AngleBetween(first, {35, 0}, second, {0, 15}, c.text.X, c.text.Y);
        const AngleDimGeom g = LastDim();
        EXPECT_NEAR(g.Ext1, c.ext1, 1e-9);
        EXPECT_NEAR(g.Ext2, c.ext2, 1e-9);
        EXPECT_EQ(g.TextX, c.text.X);
        EXPECT_EQ(g.TextY, c.text.Y);
    }
    const AngleDimGeom g = LastDim();
    EXPECT_EQ(g.Arrow1, acOpen);
    EXPECT_EQ(g.Arrow2, acOpen);
    EXPECT_EQ(g.HideExt1 + g.HideExt2 + g.Italic, 0);
    EXPECT_EQ(Last().Text2, -1);
    // This is the third dimension, hence undo group 2, counted from 0; the last field is the index
    // of the added entity.
    EXPECT_EQ(UndoRecords().back(), (UndoRecord{2, uoAdd, form.EntityCount - 1}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(AngleDims, TheSameLineOrAParallelOneIsRefusedAndAnotherIsAwaited) {
    const int flat = Line(-50, 0, 50, 0);
    // Drawn from right to left, so that opposite directions must count as parallel too.
    const int parallel = Line(50, 10, -50, 10);
    const int upright = Line(0, -50, 0, 50);
    Start(5100);
    EXPECT_EQ(LastPrompt(), 0x5101);
    EXPECT_EQ(form.PickMask, pmLine);
    EXPECT_EQ(form.InputFlags, 0);
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(flat, 30, 0);
    EXPECT_EQ(LastPrompt(), 0x5102);
    Pick(flat, 20, 0);
    Pick(parallel, 20, 10);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x5103), Text(0x5104)}));
    // Neither refusal drops the first line: the command still waits for the second one.
    EXPECT_EQ(Step(), 2);
    Pick(upright, 0, 30);
    EXPECT_EQ(LastPrompt(), 0x5105);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    Pick(upright, 0, 30);  // the text point must be a free click
    EXPECT_EQ(Beeps(), 4); // the two error boxes beep too
    Click(20, 20);
    EXPECT_EQ(LastText(), "90" + Degrees);
    EXPECT_EQ(form.EntityCount, 4);
}

TEST_F(AngleDims, ArcLengthOfAnArc) {
    const int arc = Arc(5, 5, 10, 0, pi / 2);
    const int circle = Circle(50, 50, 10);
    Start(5110);
    EXPECT_EQ(LastPrompt(), 0x5111);
    EXPECT_EQ(form.PickMask, pmArc);
    // A full circle has no ends to measure between and is refused with a beep, leaving the command
    // at its first step.
    Pick(circle, 60, 50);
    EXPECT_EQ(Beeps(), 1);
    Pick(arc, 15, 5);
    EXPECT_EQ(LastPrompt(), 0x5112);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    Click(20, 20);

    ASSERT_EQ(form.EntityCount, 3);
    EXPECT_EQ(Last().Kind, ekAngleDim);
    // 10 * pi / 2 = 15.708, rounded to two decimals after the L.
    EXPECT_EQ(LastText(), "L15.71");
    const AngleDimGeom g = LastDim();
    EXPECT_EQ(g.CX, 5);
    EXPECT_EQ(g.CY, 5);
    EXPECT_EQ(g.Start, 0);
    EXPECT_EQ(g.End, pi / 2);
    // Both extension distances equal the radius, so the extension lines have no length.
    EXPECT_EQ(g.Ext1, 10);
    EXPECT_EQ(g.Ext2, 10);
    EXPECT_EQ(g.TextX, 20);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 2}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(AngleDims, TheFactorScalesArcLengthsNotAngles) {
    command.Dimension.Factor = 2;
    const int flat = Line(-50, 0, 50, 0);
    const int upright = Line(0, -50, 0, 50);
    const int arc = Arc(5, 5, 10, 0, pi / 2);
    AngleBetween(flat, {30, 0}, upright, {0, 30}, 20, 20);
    EXPECT_EQ(LastText(), "90" + Degrees);
    Start(5110);
    Pick(arc, 15, 5);
    Click(20, 20);
    // 15.708 * 2 = 31.416; the angle above stays at 90 because scaling a drawing does not change
    // its angles.
    EXPECT_EQ(LastText(), "L31.42");
}

TEST_F(AngleDims, CentringPutsTheTextMidwayAlongTheArc) {
    const int flat = Line(-50, 0, 50, 0);
    const int upright = Line(0, -50, 0, 50);
    // Ctrl is held through the whole command, the text click included, and released afterwards.
    Ctrl(true);
    // The click at (20, 0) still sets the radius of 20; centring then moves the text along that
    // arc to 45 degrees, about (14.14, 14.14).
    AngleBetween(flat, {30, 0}, upright, {0, 30}, 20, 0);
    Ctrl(false);
    EXPECT_NEAR(LastDim().TextX, 20 * std::cos(pi / 4), 1e-9);
    EXPECT_NEAR(LastDim().TextY, 20 * std::sin(pi / 4), 1e-9);
    EXPECT_NEAR(LastDim().Ext1, 20, 1e-9); // measured at the click, before centring
}

} // namespace
