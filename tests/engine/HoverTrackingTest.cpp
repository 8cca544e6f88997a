/*
 * Follows the pointer through TrackMouse and checks what a pick step and a point step make of it:
 * the entity taken into PickIndex, the input point, the highlight, the snap mark, the cursor and
 * the text shown. TrackMouse compares each position with the state of the previous one, so many
 * tests make several calls in a row and look at what changed, often by reading pixels of the
 * screen image. The last tests use what a hover leaves behind, PickIndex with inputX and inputY,
 * to find crossings, end points and tangent points.
 */
#include "PickFixture.h"

#include "engine/CommandCodes.h"
#include "platform/Cursors.h"
#include "support/RecordingCanvas.h"

#include <algorithm>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;
class HoverTest : public PickTest {
protected:
    // The colour of the screen pixel at a world point.
    QRgb ScreenAt(double x, double y) const {
        // WorldToScreen gives fractions; the pixel is found by cutting them off, so points tested
        // here should lie on a drawn line and not beside it.
        double sx, sy;
        view.WorldToScreen(x, y, sx, sy);
        return view.ScreenImage().pixel(int(sx), int(sy));
    }
    QRgb Rgb(int pen) const {
        const Color c = view.PenColorOf(pen);
        // The colour value holds red in its lowest byte and blue in the third, the reverse of
        // QRgb, so it is taken apart and put together again.
        return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    // The flags are 0 here and ifSnap in PointStep. That is the difference between the two kinds
    // of step: the first picks entities, the second asks for a position and may snap to one.
    void PickStep(int mask) { view.step = {mask, 0, 0, 0}; }
    void PointStep(int mask = 0) { view.step = {mask, ifSnap, 0, 0}; }
};

TEST_F(HoverTest, PointStepWithNothingNearOffersTheGridPointOrWithShiftThePointerItself) {
    PointStep();
    view.GridPitch = 5;
    // With a pitch of 5, 7.4 rounds down to 5 and -2.6 rounds away from zero to -5, the nearest
    // grid lines. Shift leaves both values as they are.
    view.TrackMouse(7.4, -2.6);
    EXPECT_EQ(view.PickIndex, PickView::PickGridPoint);
    EXPECT_EQ(view.inputX, 5);
    EXPECT_EQ(view.inputY, -5);
    KeyState::SetKeyStateForTest(Qt::ShiftModifier);
    view.TrackMouse(7.4, -2.6);
    EXPECT_EQ(view.inputX, 7.4);
    EXPECT_EQ(view.inputY, -2.6);
}

TEST_F(HoverTest, PickStepHighlightsTheNearestAndShowsItsData) {
    PickStep(pmLine);
    const int line = Line(0, 0, 12.5, 3);
    view.TrackMouse(6, 2);
    EXPECT_EQ(view.PickIndex, line);
    EXPECT_EQ(ScreenAt(0, 0), Rgb(pcHit));
    EXPECT_EQ(view.hoverTexts, std::vector<std::string>{"L 0, 0, 12.5, 3"});
    EXPECT_EQ(view.cursor, crArrow);
    // A pick step keeps the raw pointer position and does not round it to the grid.
    EXPECT_EQ(view.inputX, 6);
    // Along the same line: no redraw, no new text.
    view.TrackMouse(7, 2.5);
    // The count stays at 1 because the text is sent when the picked entity changes, not on every
    // move.
    EXPECT_EQ(view.hoverTexts.size(), 1u);
    // Off every element: the highlight goes, the text stays.
    view.TrackMouse(50, 50);
    EXPECT_EQ(view.PickIndex, PickView::PickNone);
    EXPECT_EQ(ScreenAt(0, 0), Rgb(1));
    EXPECT_EQ(view.hoverTexts.size(), 1u);
}

// A circle and an arc show the radius with the diameter in brackets, and an arc's angles are in
// degrees, so pi/2 reads as 90. Ellipses and notes give an empty text.
TEST_F(HoverTest, HoverTextsOfEveryKindThatHasOne) {
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {Point(1.25, -3), "P 1.25, -3"},
        {Circle(10, 20, 5), "C 10, 20, 5(10)"},
        {Arc(0, 0, 2.5, 0, pi / 2), "A 0, 0, 2.5(5), 0, 90"},
        {view.AddSymbol(3, 4.5, 0, 1, "bolt.lvs", false), "S 3, 4.5, bolt.lvs"},
        {view.AddEllipse(1, 0, 1, 0, 0, 0, 2, 1, 0, 2 * pi, false), ""},
        {view.AddNote(1, 0, 0, 0, 3, "AB", "", false, false), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(view.HoverText(c.index), c.text);
}

TEST_F(HoverTest, EqualDistancesHighlightTheLowerIndexAndInsertStepsToTheNext) {
    PickStep(pmLine);
    const int below = Line(-10, -1, 10, -1);
    const int above = Line(-10, 1, 10, 1);
    view.TrackMouse(0, 0);
    // Both lines are 1 away from the pointer, so the one added first wins, and the cursor changes
    // to tell that another candidate can be reached.
    EXPECT_EQ(view.PickIndex, below);
    EXPECT_EQ(view.cursor, Cursors::Next);
    EXPECT_TRUE(view.StepToNextCandidate());
    EXPECT_EQ(view.PickIndex, above);
    EXPECT_EQ(ScreenAt(0, 1), Rgb(pcHit));
    EXPECT_EQ(ScreenAt(0, -1), Rgb(1));
    EXPECT_EQ(view.hoverTexts.size(), 1u); // the text stays that of the first
    // No wrap-around after the last one.
    EXPECT_FALSE(view.StepToNextCandidate());
    // At the end of the list the step fails with a beep and leaves the pick and its highlight
    // where they are.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(view.PickIndex, above);
}

TEST_F(HoverTest, TheEntityTakenByAnEarlierStepKeepsItsColour) {
    PickStep(pmLine);
    const int taken = Line(-10, 0, 10, 0);
    const int other = Line(-10, 2, 10, 2);
    view.TrackMouse(0, 0.1);
    ASSERT_EQ(view.PickIndex, taken);
    // The step takes it and shows it in its own way.
    view.SelIndex = taken;
    view.DrawEntity(taken, pcSeek);
    view.TrackMouse(0, 1.9);
    EXPECT_EQ(view.PickIndex, other);
    EXPECT_EQ(ScreenAt(0, 0), Rgb(pcSeek));
    view.TrackMouse(0, 30);
    EXPECT_EQ(ScreenAt(0, 2), Rgb(1));
    // Also when the pointer leaves everything while the taken entity is still the picked one.
    view.PickIndex = taken;
    view.TrackMouse(0, 30);
    EXPECT_EQ(ScreenAt(0, 0), Rgb(pcSeek));
}

TEST_F(HoverTest, EntitiesOfOtherLayersReturnToTheBackPageColour) {
    PickStep(pmLine);
    const int line = Line(-10, 0, 10, 0);
    view.CurLayer = view.AddLayer("Other");
    view.TrackMouse(0, 0.1);
    ASSERT_EQ(view.PickIndex, line);
    // Removes the colour and leaves PickIndex alone, so it can be called twice. The line is not on
    // the current layer and returns to pcBackPage; with backLayerColorDown set, it returns to its
    // own pen 1.
    view.UnhighlightPick();
    EXPECT_EQ(ScreenAt(0, 0), Rgb(pcBackPage));
    EXPECT_EQ(view.PickIndex, line);
    view.backLayerColorDown = true;
    view.UnhighlightPick();
    EXPECT_EQ(ScreenAt(0, 0), Rgb(1));
}

TEST_F(HoverTest, SnapPointShowsAMarkThatStaysForAPointerOnTheSameSnapPoint) {
    PointStep();
    RecordingCanvas canvas;
    view.DrawCanvas = &canvas;
    Point(0, 0);
    // Counts the recorded calls whose text begins with "Rectangle". An unchanged count means the
    // mark was not drawn again. Taking it away draws rectangles too, so the count rises rather
    // than falls when the pointer leaves.
    auto marks = [&] {
        return std::count_if(canvas.calls.begin(), canvas.calls.end(),
                             [](const std::string& c) { return c.rfind("Rectangle", 0) == 0; });
    };
    view.TrackMouse(0.5, 0.5);
    EXPECT_EQ(view.PickIndex, PickView::PickSnapPoint);
    EXPECT_EQ(view.inputX, 0);
    EXPECT_EQ(view.PickCount, 0);
    const auto drawn = marks();
    EXPECT_GT(drawn, 0);
    view.TrackMouse(-0.5, 0.2);
    EXPECT_EQ(marks(), drawn);
    // Away from it: the mark is erased and the grid point offered.
    view.TrackMouse(20, 20);
    EXPECT_GT(marks(), drawn);
    EXPECT_EQ(view.PickIndex, PickView::PickGridPoint);
}

TEST_F(HoverTest, TheSnapMarkIsRemovedWhereItStandsAfterTheInputPointChanged) {
    PointStep();
    Point(0, 0);
    // The whole image is compared, so a single pixel of the mark left behind would fail the test.
    const QImage before = view.ScreenImage();
    view.TrackMouse(0.5, 0.5);
    ASSERT_NE(view.ScreenImage(), before);
    // A typed coordinate pair moves the input point while the mark is shown.
    view.inputX = 40, view.inputY = 40;
    view.UnhighlightPick();
    EXPECT_EQ(view.ScreenImage(), before);
    EXPECT_EQ(view.PickIndex, PickView::PickNone);
}

TEST_F(HoverTest, TheSnapMasterSwitchTurnsPointStepsIntoPicksUnlessTheyCancelSnapping) {
    const int line = Line(-10, 0, 10, 0);
    // With snapping released, a point step with pmLine acts as a pick step and takes the line.
    // Adding pmCancelSnap keeps it a point step: the pointer at y = 0.4 gets the grid point at 0
    // and the highlight goes.
    view.snapReleased = true;
    PointStep(pmLine);
    view.TrackMouse(0, 0.5);
    EXPECT_EQ(view.PickIndex, line);
    PointStep(pmLine | pmCancelSnap);
    view.TrackMouse(0, 0.4);
    EXPECT_EQ(view.PickIndex, PickView::PickGridPoint);
    EXPECT_EQ(view.inputY, 0);
    EXPECT_EQ(ScreenAt(0, 0), Rgb(1));
}

TEST_F(HoverTest, AFreePointStepOffersGridPointsAndTheRedrawForgetsTheHover) {
    Line(-10, 0, 10, 0);
    view.step = {pmLine, ifFree, 0, 0};
    // The line is 0.6 away and its kind is in the mask, yet a free step offers the grid point: 0.3
    // rounds to 0 and 0.6 to 1.
    view.TrackMouse(0.3, 0.6);
    EXPECT_EQ(view.PickIndex, PickView::PickGridPoint);
    EXPECT_EQ(view.inputX, 0);
    EXPECT_EQ(view.inputY, 1);
    view.Refresh(false);
    EXPECT_EQ(view.PickIndex, PickView::PickNone);
    EXPECT_EQ(view.PickCount, 0);
}

TEST_F(HoverTest, CtrlClickSnapsToTheCrossingOfTwoLinesAndMarksIt) {
    Line(-10, -10, 10, 10);
    Line(-10, 10, 10, -10);
    double sx, sy;
    // The pointer is near both lines but not on their crossing at the origin. It passes through
    // whole pixels, so the result is compared with a tolerance and must be the crossing, not the
    // pointer.
    view.WorldToScreen(0.5, 0.2, sx, sy);
    EXPECT_TRUE(view.SnapIntersection(int(sx), int(sy)));
    EXPECT_NEAR(view.inputX, 0, 1e-9);
    EXPECT_NEAR(view.inputY, 0, 1e-9);
    // The orange target square about the point.
    view.WorldToScreen(0, 0, sx, sy);
    EXPECT_EQ(view.ScreenImage().pixel(int(sx) - 3, int(sy) - 3), qRgb(0xFF, 0xA5, 0x00));
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(HoverTest, CtrlClickNearASingleLineIsSilentAndOnNothingBeeps) {
    Line(-10, 0, 10, 0);
    double sx, sy;
    view.WorldToScreen(0, 1, sx, sy);
    // A value the search would not produce, to show that a failed snap leaves the input point
    // alone. One line within reach gives no crossing but is no miss either, so the beep is kept
    // for a click with nothing near.
    view.inputX = 7;
    EXPECT_FALSE(view.SnapIntersection(int(sx), int(sy)));
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(view.inputX, 7);
    view.WorldToScreen(0, 20, sx, sy);
    EXPECT_FALSE(view.SnapIntersection(int(sx), int(sy)));
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(HoverTest, CtrlClickRefusesACrossingSixteenPixelsAway) {
    Line(-10, 0, 10, 0);
    // It climbs 1 over 20 units and passes the pointer at y = 1, so both lines are candidates.
    // Their crossing lies 20 units away, about 71 pixels at 0.28 units each, and is refused for
    // that.
    Line(-10, 0.5, 10, 1.5); // crosses it at x = -20
    double sx, sy;
    view.WorldToScreen(0, 0.3, sx, sy);
    EXPECT_FALSE(view.SnapIntersection(int(sx), int(sy)));
    EXPECT_EQ(view.PickCount, 2);
}

TEST_F(HoverTest, PickedEndPointIsTheNearerEndOrWithShiftTheMidpoint) {
    view.PickIndex = Line(0, 0, 10, 0);
    // From x = 4 the first end is 4 away and the second 6, so 0 is given. At x = 5 they are
    // equally far and the second end wins; for an arc the start wins instead.
    view.inputX = 4, view.inputY = 1;
    double x = -1, y = -1;
    view.GetPickedEndPoint(x, y);
    EXPECT_EQ(x, 0);
    view.inputX = 5; // a tie gives the second end
    view.GetPickedEndPoint(x, y);
    EXPECT_EQ(x, 10);
    KeyState::SetKeyStateForTest(Qt::ShiftModifier);
    view.GetPickedEndPoint(x, y);
    EXPECT_EQ(x, 5);
    KeyState::SetKeyStateForTest(Qt::NoModifier);
    // An arc's tie gives its start.
    view.PickIndex = Arc(0, 0, 10, 0, pi);
    view.inputX = 0, view.inputY = 5;
    view.GetPickedEndPoint(x, y);
    EXPECT_NEAR(x, 10, 1e-9);
    // Curves and annotations have none.
    const tgPoint points[] = {{0, 0}, {1, 1}};
    view.PickIndex = view.AddCurve(1, 0, 1, points, false, false);
    // Set to a value no end of the curve has, so that it shows whether x was written: a curve
    // gives a beep and leaves it untouched.
    x = y = 99;
    view.GetPickedEndPoint(x, y);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(HoverTest, PickedTangentPointTouchesTheCircleAlongTheBandDirection) {
    view.PickIndex = Circle(0, 0, 5);
    // The touching points lie at right angles to the band, at (0, 5) and (0, -5), and the one
    // nearer the input point is taken, so the sign of inputY decides between them.
    view.RubberAngle = 0; // a horizontal line touches at the top and the bottom
    view.inputX = 1, view.inputY = 4;
    double x, y;
    view.GetPickedTangentPoint(x, y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    view.inputY = -4;
    view.GetPickedTangentPoint(x, y);
    EXPECT_NEAR(y, -5, 1e-9);
    // A line has no tangent point; its nearer end is given instead, here the one at x = 10 for an
    // input at 9.
    view.PickIndex = Line(0, 0, 10, 0);
    view.inputX = 9;
    view.GetPickedTangentPoint(x, y);
    EXPECT_EQ(x, 10);
}

} // namespace
