/*
 * Checks what EntityView paints for single entities and marks, and how DrawEntity records
 * visibility in InView. Some tests draw into the view's own image and read pixels back; others
 * point DrawCanvas at a RecordingCanvas and compare the calls. Entities are mostly added with a
 * last argument of false, which stores them without drawing, so that the following DrawEntity call
 * alone puts them on the screen.
 */
#include "EntityViewFixture.h"

#include "support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace test_support;

using EntityDrawingTest = EntityViewTest;

TEST_F(EntityDrawingTest, TrappedEntitiesKeepTheTrapColourUnlessErasedOrHighlighted) {
    struct Case {
        int pen;
        int expected; // pen whose colour the line shows
    };
    // The trap colour replaces an ordinary pen and pcSeek, but gives way to pcHit and to pcScreen;
    // otherwise a trapped entity could not be erased.
    const Case cases[] = {{5, pcTrap}, {pcSeek, pcTrap}, {pcHit, pcHit}, {pcScreen, pcScreen}};
    for (const Case& c : cases) {
        const int i = Line(5, 0, 10, 50, 10);
        view.Entities[i].Trap = 1;
        view.DrawEntity(i, c.pen);
        EXPECT_EQ(ScreenAt(20, 10), Rgb(c.expected)) << c.pen;
        // Every case draws at the same place, so the line is erased before the next one.
        view.DrawEntity(i, pcScreen);
    }
    const int untrapped = Line(5, 0, 20, 50, 20);
    view.DrawEntity(untrapped, pcSeek);
    EXPECT_EQ(ScreenAt(20, 20), Rgb(pcSeek));
}

TEST_F(EntityDrawingTest, ConstructionLinesDrawThinInTheTemporaryColourOrTheHighlight) {
    const int i = view.AddLine(3, ltConstruction, lwThick, 0, 10, 50, 10, false);
    view.DrawEntity(i, 3);
    EXPECT_EQ(ScreenAt(20, 10), Rgb(pcTemp));
    EXPECT_EQ(ScreenAt(20, 11), Background()) << "one pixel wide";
    view.DrawEntity(i, pcHit);
    EXPECT_EQ(ScreenAt(20, 10), Rgb(pcHit));
}

TEST_F(EntityDrawingTest, InViewTellsWhetherSomeOfTheEntityLayInTheView) {
    const int outside = Line(0, 2000, 10, 2100, 10);
    const int crossing = Line(0, -500, 10, 2000, 10);
    // Round the whole view without crossing it: the bounding box decides.
    const int surrounding = view.AddCircle(0, ltSolid, lwThin, 300, 200, 5000, false);
    const int far = view.AddCircle(0, ltSolid, lwThin, 9000, 9000, 10, false);
    for (int i : {outside, crossing, surrounding, far}) {
        // Neither 0 nor 1, so the checks below prove that DrawEntity wrote the flag.
        view.Entities[i].InView = 7;
        view.DrawEntity(i, 0);
    }
    EXPECT_EQ(view.Entities[outside].InView, 0);
    EXPECT_EQ(view.Entities[crossing].InView, 1);
    EXPECT_EQ(view.Entities[surrounding].InView, 1);
    EXPECT_EQ(view.Entities[far].InView, 0);

    // A kind without a drawing leaves InView as it was.
    view.Entities[outside].Kind = 9;
    view.Entities[outside].InView = 1;
    view.DrawEntity(outside, 0);
    EXPECT_EQ(view.Entities[outside].InView, 1);
}

TEST_F(EntityDrawingTest, PointMarksFollowThePointSizeAndAreNotDrawnForOtherSizes) {
    struct Case {
        int pointSize;
        bool drawn;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{-1, false}}) {
        settings.PointSize = c.pointSize;
        // Has to follow the change of size: the count of zero for size 3 holds only if the marks
        // of sizes 0 to 2 are gone.
        view.Refresh(true);
        const int i = view.AddPoint(0, 20, 20, false);
        view.Entities[i].InView = 1;
        view.DrawEntity(i, 0);
        EXPECT_EQ(view.Entities[i].InView, c.drawn ? 1 : 0) << c.pointSize;
        EXPECT_EQ(InkedCount() > 0, c.drawn) << c.pointSize;
    }
    // The loop ended on -1, a size that draws nothing and would make the next calls false wherever
    // the point lay.
    settings.PointSize = 1;
    // The clip rectangle spans x 1 .. 801: a point on the pixel column 0 lies outside.
    EXPECT_FALSE(view.DrawPointMark(-100, 0));
    EXPECT_TRUE(view.DrawPointMark(-99, 0));
    // A point at no place is in no view; one beyond any screen has its pixel held at the limit.
    RecordingCanvas canvas;
    view.DrawCanvas = &canvas;
    EXPECT_FALSE(view.DrawPointMark(std::nan(""), 0));
    EXPECT_FALSE(view.DrawPointMark(0, std::nan("")));
    EXPECT_FALSE(view.DrawPointMark(1e300, 0));
    EXPECT_TRUE(canvas.calls.empty());
    // Unlike DrawPointMark, the square mark is drawn without a test against the view. The NaN
    // gives pixel 0, and -1e300 flips to the upper limit 1073741824, which leaves room to add the
    // half size of 5.
    view.DrawSquareMark(std::nan(""), -1e300);
    EXPECT_EQ(canvas.calls.back(), "Rectangle -5 1073741819 5 1073741829");
}

TEST_F(EntityDrawingTest, NoteTextsAreScaledByTheFontFactor) {
    RecordingCanvas canvas;
    view.DrawCanvas = &canvas;
    view.ViewScale = 10; // 35.7 pixels per unit
    // The font height becomes 3.5 x 1.2 = 4.2 units, about 150 pixels at this scale.
    settings.FontFac = 1.2;
    const int i = view.AddNote(0, 0, 0, 0, 3.5, "AB", "", false, false);
    view.DrawEntity(i, 0);
    const auto font = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                   [](const std::string& call) { return call.rfind("SetFont", 0) == 0; });
    ASSERT_NE(font, canvas.calls.end());
    EXPECT_NE(font->find(" 150 0"), std::string::npos) << *font; // 4.2 x 35.7
}

TEST_F(EntityDrawingTest, AddersDrawTheirEntityAtOnceAndErasingRemovesIt) {
    const int i = view.AddLine(1, ltSolid, lwThin, 0, 30, 60, 30, true);
    EXPECT_EQ(ScreenAt(30, 30), Rgb(1));
    EXPECT_EQ(view.Entities[i].InView, 1);
    view.AddLine(1, ltSolid, lwThin, 0, 40, 60, 40, false);
    EXPECT_EQ(ScreenAt(30, 40), Background());
    // The second line was never drawn, so erasing the first must leave no ink at all.
    view.PaintEntity(i, TestEntityView::EntityPaint::Erase);
    EXPECT_EQ(InkedCount(), 0);
}

TEST_F(EntityDrawingTest, ScreenMarksDrawInPixelsWhateverTheZoom) {
    RecordingCanvas canvas;
    view.DrawCanvas = &canvas;
    view.ViewScale = 50;
    view.DrawTargetMark(0, 0);
    view.DrawCutMark(0, 0);
    view.DrawHoleMark(0, 0, 12);
    view.DrawSquareMark(0, 0);
    // The world origin stays at pixel (100, 100) at this zoom. The marks reach 3, 2 and 4 pixels
    // from it, and the square 5 pixels from (101, 101).
    const std::vector<std::string> expected = {
        "SetPenMode Copy", "SetPen 00a5ff 2 Solid", "MoveTo 97 97", "LineTo 103 97", "LineTo 103 103",
        "LineTo 97 103", "LineTo 97 97",
        // cut mark
        "SetPenMode Copy", "SetPen 0000ff 1 Solid", "SetBrush 0000ff", "Rectangle 98 98 102 102",
        "SetBrush fae6e6",
        // hole mark in pen 12
        "SetPen ff8000 1 Solid", "SetBrush ff8000", "Ellipse 96 96 104 104",
        // square mark, its centre rounded once more
        "SetPenMode Copy", "SetPen 00d7ff 2 Solid", "SetBrush ffffff", "Rectangle 96 96 106 106"};
    EXPECT_EQ(canvas.calls, expected);

    canvas.calls.clear();
    // At this scale 10 units are about 1786 pixels, far past the left edge; at the fixture's scale
    // the point would still be visible at pixel 90.
    view.DrawTargetMark(-10, 0); // left of the view
    view.DrawCutMark(-10, 0);
    view.DrawHoleMark(-10, 0, 12);
    EXPECT_TRUE(canvas.calls.empty());
}

} // namespace
