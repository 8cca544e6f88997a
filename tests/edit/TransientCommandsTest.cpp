/*
 * Tests commands that interrupt a running one: box zoom, setting the local origin and picking up
 * attributes. Most tests start the line command, interrupt it, finish the transient command and
 * check that the line command comes back. Its step, prompt, preview and input flags must return,
 * as well as the points already given. Refused input must leave the transient command active.
 */
#include "edit/EditFixture.h"

#include "display/PenCodes.h"

#include <cmath>

namespace {

using edit_test::EditFixture;
using TransientCommandsTest = EditFixture;

TEST_F(TransientCommandsTest, BoxZoomDuringALinesSecondStepResumesThatStepWithItsBand) {
    Start(2000);
    Click(-100, -100);
    Move(-50, -80);
    ASSERT_EQ(Preview(), pkLine);
    Interrupt(ccBoxZoom);
    EXPECT_EQ(LastPrompt(), 0x0A20);
    EXPECT_EQ(Preview(), pkNone);
    Click(-200, -100);
    EXPECT_EQ(Preview(), pkZoomRect);
    Move(0, 0);
    // The width allows 802 / 400 = 2.005 and the height 602 / 200 = 3.01. The smaller factor is
    // used so that the whole box fits.
    Click(200, 100); // 400 x 200 pixels on an 802 x 602 view: the width decides
    EXPECT_EQ(command.CommandCode, 2000);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(LastPrompt(), 0x2002);
    EXPECT_EQ(Preview(), pkLine);
    EXPECT_EQ(form.InputFlags, ifSnap | ifBase | ifPair);
    EXPECT_NEAR(form.ViewScale, 0.28 * 802 / 400.0, 1e-12);
    EXPECT_EQ(form.ViewUndoCount, 1);
    // The box centre (0, 0) stays at the view centre.
    double sx, sy;
    form.WorldToScreen(0, 0, sx, sy);
    EXPECT_NEAR(sx, 401, 1);
    EXPECT_NEAR(sy, 301, 1);
    EXPECT_TRUE(ScreenIsClean());

    // The line starts at the point clicked before the zoom, which proves that the interruption
    // kept it.
    Click(-50, -80);
    ASSERT_EQ(Lines().size(), 1u);
    ExpectLine(Lines()[0], -100, -100, -50, -80);
}

TEST_F(TransientCommandsTest, BoxZoomCentresATallBoxAndRefusesOneWithoutHeight) {
    Interrupt(ccBoxZoom);
    Click(100, 100);
    // The 0.2 units between the corners are less than a pixel at the starting scale, so the box
    // has no usable height.
    Click(300, 100.2); // the same screen row
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    form.CommandEvent(evSnap);
    EXPECT_EQ(Beeps(), 2);
    // The first corner (100, 100) has survived both refusals. The height gives 602 / 400 = 1.505
    // and the width 802 / 50 = 16.04, so the height limits the zoom and the centre is (125, 300).
    Click(150, 500); // 50 x 400 pixels: the height decides
    EXPECT_NEAR(form.ViewScale, 0.28 * 602 / 400.0, 1e-12);
    double sx, sy;
    form.WorldToScreen(125, 300, sx, sy);
    EXPECT_NEAR(sx, 401, 1);
    EXPECT_NEAR(sy, 301, 1);
}

TEST_F(TransientCommandsTest, TheLocalOriginIsSwitchedOffOnlyAtZeroZero) {
    const int line = Line(30, 40, 60, 40);
    const int fromOrigin = Line(0, 0, 20, 0);
    struct Case {
        const char* what;
        int picked; // -1: the point is typed
        double x, y;
        bool on;
    } cases[] = {
        {"a typed point", -1, 0, 5, true},
        {"zero, zero", -1, 0, 0, false},
        {"a picked line's nearer end", line, 33, 40, true},
        {"a picked line's end at zero, zero", fromOrigin, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(2000);
        Interrupt(ccLocalOrigin);
        EXPECT_EQ(form.PickMask, 0x003F);
        EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
        if (c.picked >= 0)
            Pick(c.picked, c.x, c.y);
        else
            Pair(c.x, c.y);
        EXPECT_EQ(form.LocalOriginOn, c.on);
        EXPECT_EQ(command.CommandCode, 2000);
        EXPECT_EQ(Step(), 1);
        EXPECT_TRUE(ScreenIsClean());
    }
    // Switched off, the origin keeps its last place.
    EXPECT_EQ(form.LocalOriginX, 30);
    EXPECT_EQ(form.LocalOriginY, 40);
}

TEST_F(TransientCommandsTest, TheAttributePickTakesLineTypeWidthColourAndANotesSize) {
    attributes.CurLineWidth = 2;
    const int line = form.AddLine(5, 3, 3, 0, 0, 10, 0, true);
    const int note = form.AddNote(9, 0, 20, 0, 3.5, "A", "", false, true);
    const int symbol = form.AddSymbol(0, 50, 0, 1, "NONE.LVS", true);
    Start(2000);
    for (const int picked : {line, note, symbol}) {
        Interrupt(ccSpoide);
        EXPECT_EQ(form.PickMask, 0x8FFF);
        Pick(picked, 0, 0);
        EXPECT_EQ(command.CommandCode, 2000);
    }
    // Notes and symbols have no width of their own: the current one (2) stays valid.
    EXPECT_EQ(form.currentAttributes,
              (std::vector<std::array<int, 3>>{{3, 3, 5}, {0, 2, 9}, {0, 2, form.Entities[symbol].Color}}));
    EXPECT_EQ(form.noteSizes, std::vector<double>{3.5});
    Interrupt(ccSpoide);
    // A click on empty space beeps and keeps the pick waiting.
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(command.CommandCode, ccSpoide);
}

} // namespace
