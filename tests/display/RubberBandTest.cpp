/*
 * Draws preview figures over a finished drawing and compares the screen with an image saved
 * beforehand, pixel for pixel. Bands start with pfStart, follow the view's input point through
 * UpdatePreview and go with EndPreview, while candidate and snap marks go when they are drawn a
 * second time. The figures are inverted onto the screen, so a repeat with other coordinates would
 * leave traces, and the whole-image comparison finds them.
 */
#include "EntityViewFixture.h"

#include <functional>

namespace {

using namespace test_support;

// A drawing on the screen, so that not-XOR figures cross ink as well as background.
class RubberBandTest : public EntityViewTest {
protected:
    // The reference is taken after Refresh, once the circle and the line are on the screen, and is
    // a deep copy, so later drawing cannot reach it.
    RubberBandTest() {
        view.AddCircle(1, ltSolid, lwMedium, 50, 50, 40, false);
        Line(4, -50, 20, 300, 20);
        view.Refresh(true);
        before = view.ScreenImage().copy();
    }

    bool Unchanged() const { return view.ScreenImage() == before; }
    // UpdatePreview takes no coordinates, so the input point must be set first; the one call then
    // erases the old figure and draws the new.
    void MoveTo(double x, double y) {
        view.inputX = x;
        view.inputY = y;
        view.UpdatePreview(pfErase | pfDraw);
    }

    QImage before;
};

TEST_F(RubberBandTest, ABandStartedWithNineAndEndedLeavesTheScreenAsItWas) {
    using Start = std::function<void(double, double, uint8_t)>;
    // The lambdas bring different signatures to one form. Extra arguments such as the tool
    // circle's 12.5 are given only at the start, so the band must remember them for later moves.
    const std::pair<int, Start> bands[] = {
        {pkLine, [&](double x, double y, uint8_t f) { view.PreviewLine(x, y, f); }},
        {pkAxisLine, [&](double x, double y, uint8_t f) { view.PreviewAxisLine(x, y, f); }},
        {pkRect, [&](double x, double y, uint8_t f) { view.PreviewRect(x, y, f); }},
        {pkZoomRect, [&](double x, double y, uint8_t f) { view.PreviewZoomRect(x, y, f); }},
        {pkAngleLine, [&](double x, double y, uint8_t f) { view.PreviewAngleLine(x, y, f); }},
        {pkCircle, [&](double x, double y, uint8_t f) { view.PreviewCircle(x, y, f); }},
        {pkToolCircle, [&](double x, double y, uint8_t f) { view.PreviewToolCircle(x, y, 12.5, f); }},
        {pkRadius, [&](double x, double y, uint8_t f) { view.PreviewRadius(x, y, 0.5, 4, f); }},
        {pkMovedCircle, [&](double x, double y, uint8_t f) { view.PreviewMovedCircle(x, y, 30, 1, 5, f); }},
    };
    view.RubberAngle = 0.4;
    for (const auto& [kind, start] : bands) {
        view.inputX = 10, view.inputY = 15;
        start(10, 15, pfStart | pfDraw);
        EXPECT_EQ(view.PreviewKind, kind);
        MoveTo(80, 60);
        EXPECT_FALSE(Unchanged()) << kind;
        MoveTo(-20, 60);
        view.EndPreview();
        EXPECT_EQ(view.PreviewKind, pkNone);
        // Were the pen mode left inverted, whatever is drawn next would be mixed with the pixels
        // beneath it.
        EXPECT_EQ(view.DrawCanvas->GetPenMode(), PenMode::Copy);
        EXPECT_TRUE(Unchanged()) << kind;
    }
}

TEST_F(RubberBandTest, KindsWithoutABandDrawNothing) {
    for (int kind : {0, 1, 19, 22, -3}) {
        // The kind is set directly, past any start call, so updating and ending must cope with
        // numbers that no band uses, negative ones included.
        view.PreviewKind = kind;
        view.UpdatePreview(pfDraw);
        view.EndPreview();
        EXPECT_TRUE(Unchanged()) << kind;
        EXPECT_EQ(view.PreviewKind, pkNone);
    }
}

TEST_F(RubberBandTest, TheAxisAndAngleBandsFollowTheirDirection) {
    // On a diagonal the axis band runs vertically.
    view.PreviewAxisLine(0, 0, pfStart | pfDraw);
    MoveTo(30, 30);
    // The probe is at 29, not 30, because a line leaves out its end pixel.
    EXPECT_NE(view.ScreenImage().pixel(Pixel(0, 29)), before.pixel(Pixel(0, 29)));
    EXPECT_EQ(view.ScreenImage().pixel(Pixel(15, 0)), before.pixel(Pixel(15, 0)));
    view.EndPreview();

    // Angle 0 from the origin: the foot of (5, 3) is (5, 0).
    view.RubberAngle = 0;
    view.PreviewAngleLine(0, 0, pfStart);
    view.PreviewAngleLine(5, 3, pfDraw);
    EXPECT_NE(view.ScreenImage().pixel(Pixel(4, 0)), before.pixel(Pixel(4, 0)));
    EXPECT_EQ(view.ScreenImage().pixel(Pixel(5, 0)), before.pixel(Pixel(5, 0))) << "the end pixel stays";
    // A band drawn straight to the cursor at (5, 3) would pass x = 4 at height 2.4; this pixel
    // shows that it does not.
    EXPECT_EQ(view.ScreenImage().pixel(Pixel(4, 2)), before.pixel(Pixel(4, 2)));
    view.PreviewAngleLine(5, 3, pfErase);
    EXPECT_TRUE(Unchanged());
}

TEST_F(RubberBandTest, TheZoomWindowKeepsTheInterruptedRectangleBand) {
    view.PreviewRect(0, 0, pfStart | pfDraw);
    MoveTo(100, 80);
    const QImage withRect = view.ScreenImage().copy();
    // The box zoom runs inside: the dispatcher ends the rectangle, the zoom window starts and ends.
    view.EndPreview();
    // EndPreview sets PreviewKind to pkNone, so the caller has to keep the kind if it wants to
    // resume.
    const int saved = pkRect;
    view.PreviewZoomRect(20, 20, pfStart | pfDraw);
    MoveTo(60, 150);
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
    // Resumed, the rectangle shows again at once at the input point and still follows its own anchor.
    view.inputX = 100, view.inputY = 80;
    view.ResumePreview(saved);
    EXPECT_EQ(view.ScreenImage(), withRect);
    MoveTo(40, 40);
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

TEST_F(RubberBandTest, CandidateMarksAreAtMostEightAndASecondDrawingRemovesThem) {
    view.ClearXorMarks();
    // The ninth mark would run along y = -50 through x = 100, which is the pixel probed below.
    for (int i = 0; i < 8; ++i) view.AddXorMark(2, 20 + 20 * i, 50, 8, 0, 0);
    view.AddXorMark(1, 0, -50, 200, -50, 0); // a ninth: ignored
    EXPECT_EQ(view.XorMarkCount, 8);
    view.DrawXorMarks();
    EXPECT_FALSE(Unchanged());
    EXPECT_EQ(view.ScreenImage().pixel(Pixel(100, -50)), before.pixel(Pixel(100, -50)));
    view.DrawXorMarks();
    EXPECT_TRUE(Unchanged());

    // Arcs and kinds without a figure.
    view.ClearXorMarks();
    view.AddXorMark(3, 50, 50, 20, 0.5, 2.5);
    view.AddXorMark(7, 0, 0, 100, 100, 0);
    view.DrawXorMarks();
    view.DrawXorMarks();
    EXPECT_TRUE(Unchanged());

    // A redraw keeps the marks on the screen.
    view.AddXorMark(2, 50, 50, 10, 0, 0);
    view.DrawXorMarks();
    const QImage shown = view.ScreenImage().copy();
    view.Refresh(false);
    EXPECT_EQ(view.ScreenImage(), shown);
}

TEST_F(RubberBandTest, TheSnapMarkDrawnTwiceAtOnePointIsGone) {
    // This mark has no start or end call: the caller must repeat the same point to remove it.
    view.DrawSnapMark(50.3, 10.7);
    EXPECT_FALSE(Unchanged());
    EXPECT_EQ(view.DrawCanvas->GetPenMode(), PenMode::Copy);
    view.DrawSnapMark(50.3, 10.7);
    EXPECT_TRUE(Unchanged());
}

} // namespace
