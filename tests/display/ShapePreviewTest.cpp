/*
 * Tests the preview bands of curves, three-point circles and arcs, notes, dimensions and symbols
 * against an image of the screen saved before they start. Fixed points and parameters are given
 * first, with pfStart and, for three-point figures, pfSecond; after that the cursor supplies the
 * moving point. Some cursor positions give no usable figure, and the band then draws nothing or
 * keeps its last one. In either case EndPreview has to erase exactly what is showing, so most
 * tests finish by comparing the whole screen.
 */
#include "EntityViewFixture.h"

#include "display/Circle3Points.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <bit>
#include <cmath>

namespace {

using namespace test_support;

class ShapePreviewTest : public EntityViewTest {
protected:
    ShapePreviewTest() {
        Line(4, -50, 20, 300, 20);
        view.Refresh(true);
        before = view.ScreenImage().copy();
    }

    bool Unchanged() const { return view.ScreenImage() == before; }
    // Compares with the saved image, not with the background colour, so a band crossing the line
    // at y = 20 is noticed as well.
    bool Changed(double x, double y) const {
        return view.ScreenImage().pixel(Pixel(x, y)) != before.pixel(Pixel(x, y));
    }
    // Whether a pixel next to it changed, for figures whose exact pixels depend on rounding.
    bool ChangedNear(double x, double y) const {
        // Covers a block of nine points, so a negated check is stricter than with Changed: the
        // whole block must be untouched.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Changed(x + dx, y + dy)) return true;
        return false;
    }
    void MoveTo(double x, double y) {
        view.inputX = x;
        view.inputY = y;
        view.UpdatePreview(pfErase | pfDraw);
    }
    // Fills the input array directly, as if the points had been picked. The caller must not pass
    // more than CurveBlockPoints; the closed flag is set each time, so none is left over from an
    // earlier curve.
    void Collect(std::initializer_list<tgPoint> points, bool closed = false) {
        view.CurveInputCount = 0;
        for (tgPoint p : points) view.CurveInput[view.CurveInputCount++] = p;
        view.CurveInputClosed = closed;
    }

    QImage before;
};

TEST_F(ShapePreviewTest, CircleThroughThreePoints) {
    double cx = 0, cy = 0, r = 0;
    EXPECT_EQ(CalcCircle3Points(10, 0, 0, 10, -10, 0, cx, cy, r), 1);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(r, 10, 1e-12);
    // The points are almost in line: twice the triangle's area is 1 * 2.00001 - 1 * 2 = 0.00001,
    // which already counts as collinear. Callers must look at the result first, since cx, cy and r
    // still hold the previous circle.
    EXPECT_EQ(CalcCircle3Points(0, 0, 1, 1, 2, 2.00001, cx, cy, r), 0);
    EXPECT_NEAR(r, 10, 1e-12) << "outputs untouched";
}

TEST_F(ShapePreviewTest, ACurveBandNeedsTwoPointsAndStaysWhileTheCursorIsOnOne) {
    Collect({{0, 0}});
    view.PreviewCurve(40, 40, pfStart | pfDraw);
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(view.PreviewKind, pkNone);

    Collect({{0, 0}, {50, 50}, {100, 0}});
    view.PreviewCurve(150.1, 50.1, pfStart | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkCurve);
    const QImage shown = view.ScreenImage().copy();
    // A cursor on a collected point would give the curve the same point twice, so the move is
    // passed over and the old figure stays.
    MoveTo(50, 50);
    EXPECT_EQ(view.ScreenImage(), shown);
    MoveTo(200, 30);
    EXPECT_NE(view.ScreenImage(), shown);
    // Ended or redrawn with the cursor on a collected point, the band still goes and comes back.
    MoveTo(100, 0);
    const QImage onPoint = view.ScreenImage().copy();
    view.Refresh(false);
    EXPECT_EQ(view.ScreenImage(), onPoint);
    // The input point is still (100, 0), but the band was last drawn with (200, 30); erasing must
    // use the latter.
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

TEST_F(ShapePreviewTest, ACursorOnTheLastPointIsLeftOutOfTheCurve) {
    Collect({{0, 0}, {50, 50}, {100, 0}});
    view.inputX = 100.05, view.inputY = 0.05;
    view.PreviewCurve(100.05, 0.05, pfStart | pfDraw);
    const QImage band = view.ScreenImage().copy();
    view.EndPreview();
    // The expected picture is made by hand on the restored screen: the three collected points
    // alone, with the band's pen and mode. The cursor, 0.05 away from (100, 0) both ways, must add
    // nothing to it.
    view.DrawCanvas->SetPenMode(PenMode::NotXor);
    view.SetPen(pcXor, ltSolid, lwThin);
    view.PreviewCurvePoints(true);
    EXPECT_EQ(view.ScreenImage(), band);
}

TEST_F(ShapePreviewTest, AFullCurveHasNoCursorSlotAndTheBandStaysConsistent) {
    view.CurveInputCount = CurveBlockPoints;
    for (int i = 0; i < CurveBlockPoints; ++i) view.CurveInput[i] = {i * 3.0, 50 + 20 * std::sin(i * 0.3)};
    const tgPoint last = view.CurveInput.back();
    view.PreviewCurve(10, 10, pfStart | pfDraw);
    const QImage shown = view.ScreenImage().copy();
    EXPECT_NE(shown, before);
    MoveTo(200, 5);
    EXPECT_EQ(view.ScreenImage(), shown);
    // With the array full there is no place after the last point for the cursor, and writing it
    // into the last place would lose a collected point.
    EXPECT_EQ(view.CurveInput.back().X, last.X);
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

TEST_F(ShapePreviewTest, TheCurveEditBandMovesOnePointAndIsRemovedExactly) {
    Collect({{0, 0}, {50, 50}, {100, 0}, {60, -40}}, true);
    view.CurveEditIndex = 1;
    view.PreviewCurveEdit(50, 50, pfStart | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkCurveEdit);
    // The move writes the cursor into CurveInput itself, so the array holds the edited curve while
    // the band runs.
    MoveTo(60, 80);
    EXPECT_EQ(view.CurveInput[1].Y, 80);
    MoveTo(100, 0); // on another point: the band stays
    EXPECT_EQ(view.CurveInput[1].Y, 80);
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

TEST_F(ShapePreviewTest, ThreePointBandsDrawNothingForCollinearPoints) {
    // The cursor is the third point. While it lies on the second, or in line with both as at (80,
    // 0), no circle exists, yet the band stays active and draws again once the cursor moves off
    // the line.
    view.PreviewCircle3P(0, 0, pfStart);
    EXPECT_TRUE(Unchanged());
    view.PreviewCircle3P(40, 0, pfSecond | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkCircle3P);
    EXPECT_TRUE(Unchanged()) << "the cursor on the second point";
    MoveTo(80, 0);
    EXPECT_TRUE(Unchanged());
    MoveTo(20, 20); // the circle about (20, 0) of radius 20
    EXPECT_TRUE(Changed(20, -20));
    view.EndPreview();
    EXPECT_TRUE(Unchanged());

    // From (10, 0) through (0, 10) to (-10, 0): the upper half of the circle about the origin.
    view.PreviewArc3P(10, 0, pfStart);
    view.PreviewArc3P(0, 10, pfSecond);
    view.PreviewArc3P(-10, 0, pfDraw);
    EXPECT_TRUE(Changed(0, 10));
    EXPECT_FALSE(Changed(0, -10));
    // Called directly, the erase has to be given the cursor point of the last draw.
    view.PreviewArc3P(-10, 0, pfErase);
    EXPECT_TRUE(Unchanged());
    // Three quarters on to (0, -10); right of the chord, the long way round from the cursor.
    view.PreviewArc3P(0, -10, pfDraw);
    // The arc now runs from 0 through 90 to 270 degrees, so it passes 180 degrees and leaves 315
    // free.
    EXPECT_TRUE(Changed(-10, 0));
    EXPECT_FALSE(ChangedNear(7.07, -7.07));
    // The cursor at 45 degrees lies between the start at 0 and the second point at 90. To pass the
    // second point first, the arc must run clockwise through 270 and 180 degrees, 315 degrees in
    // all.
    view.PreviewArc3P(7.07, 7.07, pfErase | pfDraw);
    EXPECT_TRUE(ChangedNear(0, -10));
    EXPECT_TRUE(Changed(0, 10));
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

TEST_F(ShapePreviewTest, TheNoteMoveBandMovesOnlyPointsTheNoteHas) {
    // AddArrow returns the index the band needs. Adding does not paint: without a Refresh the
    // screen still equals the saved image. The arrow has no point 2, so its band shows but does
    // not move.
    const int arrow = view.AddArrow(1, lwThin, {10, 60}, {80, 60}, 1, false);
    view.NoteMovePoint = 2;
    view.PreviewNoteMove(30, 30, arrow, pfStart | pfDraw);
    const QImage shown = view.ScreenImage().copy();
    EXPECT_NE(shown, before);
    MoveTo(150, 100);
    EXPECT_EQ(view.ScreenImage(), shown);
    view.EndPreview();

    view.NoteMovePoint = 1;
    view.PreviewNoteMove(30, 30, arrow, pfStart | pfDraw);
    // With the (80, 60) end moved to (30, 30) and the other still at (10, 60), the middle of the
    // shaft is (20, 45).
    EXPECT_TRUE(ChangedNear(20, 45)) << "the tip at the cursor";
    MoveTo(150, 100);
    view.EndPreview();
    EXPECT_TRUE(Unchanged());

    // A plain note moves its position whatever point is asked for, shown as its outline box.
    const int note = view.AddNote(1, 10, 50, 0, 10, "AB", "", false, false);
    view.NoteMovePoint = 3;
    view.PreviewNoteMove(100, 50, note, pfStart | pfDraw);
    // The box rises from the new position (100, 50), so this point lies on its left side.
    EXPECT_TRUE(ChangedNear(100, 55));
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(view.Entities[note].Geometry<NoteGeom>().X, 10) << "the entity itself stays";
}

TEST_F(ShapePreviewTest, TheDimensionMoveBandFollowsTheTextPoint) {
    const int dim = view.AddLinearDim(3, lwThin, {50, 70}, {0, 40}, {100, 40}, 1.5707963267948966, 0, 1, 1,
                                      false, false, false, "100", "", "", false);
    view.PreviewDimMove(50, 70, dim, pfStart | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkDimMove);
    // Probed at x = 10, well away from the text at x = 50.
    EXPECT_TRUE(Changed(10, 70)) << "the dimension line";
    MoveTo(50, 90);
    EXPECT_FALSE(Changed(10, 70));
    EXPECT_TRUE(Changed(10, 90));
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
    // The start call reads the index; an index that is no entity starts nothing.
    view.PreviewDimMove(0, 0, 99, pfStart | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkNone);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ShapePreviewTest, SymbolBandsReadTheSymbolFileInTheBandColour) {
    QTemporaryDir folder;
    settings.SymbolFolder = folder.path().toStdString();
    // One red line record from (0, 0) to (30, 0).
    std::string rec(56, '\0');
    // Kind, colour, type and width. The coordinates start at byte 16 as doubles, and only the
    // line's second x, at byte 32, is not zero.
    rec[0] = 1, rec[1] = 1, rec[2] = 0, rec[3] = 1;
    const uint64_t bits = std::bit_cast<uint64_t>(30.0);
    for (int i = 0; i < 8; ++i) rec[32 + i] = char(bits >> (8 * i) & 0xFF);
    // The length 12 is explicit to keep the terminator, which belongs to the header.
    WriteAll(folder.filePath("Bolt.lvs").toStdString(), std::string("LORVEX SYM1", 12) + rec);

    PlaceSymbolName = "Bolt.lvs";
    view.PreviewSymbolPlace(10, 60, 0, 2.0, pfStart | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkSymbolPlace);
    // Placed at x = 10, the line reaches 10 + 2 * 30 = 70; unscaled it would stop at 40.
    EXPECT_TRUE(Changed(60, 60)) << "scaled by 2";
    EXPECT_FALSE(view.ScreenImage().pixel(Pixel(20, 60)) == Rgb(1)) << "not in the symbol's colour";
    PlaceSymbolName = "Other.lvs"; // the running band keeps its name
    MoveTo(10, 80);
    EXPECT_FALSE(Changed(60, 60));
    EXPECT_TRUE(Changed(60, 80));
    view.EndPreview();
    EXPECT_TRUE(Unchanged());

    const int symbol = view.AddSymbol(0, 0, 0, 1.0, "BOLT.LVS", false);
    view.PreviewSymbolMove(0, 100, symbol, pfStart | pfDraw);
    EXPECT_TRUE(Changed(20, 100));
    // The entity's own scale of 1 counts here, not the 2 of the placement before: the line ends at
    // 30.
    EXPECT_FALSE(Changed(40, 100));
    MoveTo(50, 110);
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

TEST_F(ShapePreviewTest, CircleBandsKeepTheirFixedParameters) {
    view.PreviewToolCircle(50, 50, 10, pfStart | pfDraw);
    MoveTo(100, 60);
    EXPECT_TRUE(Changed(110, 60)) << "the radius of the start call";
    view.EndPreview();
    view.PreviewRadius(50, 50, 0, 1.5707963267948966, pfStart | pfDraw);
    MoveTo(80, 50);
    // The radius is 80 - 50 = 30, so the arc's middle at 45 degrees is 50 + 30 * 0.707 = 71.2 both
    // ways. The opposite point, 28.8, is outside the quarter.
    EXPECT_TRUE(ChangedNear(71.2, 71.2)) << "the quarter arc through the cursor's radius";
    EXPECT_FALSE(ChangedNear(28.8, 28.8));
    view.EndPreview();
    EXPECT_TRUE(Unchanged());
}

} // namespace
