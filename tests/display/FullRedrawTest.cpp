/*
 * Checks the full redraw of the view in two ways: by reading pixels back from the screen image and
 * by comparing recorded canvas calls. The pixel cases add entities, call Refresh and look up world
 * points with ScreenAt. The two title-frame cases put a RecordingCanvas into view.DrawCanvas, call
 * DrawTitleFrame and compare the calls it made. Unless a case sets its own scale, one world unit
 * is one pixel and world x 0 falls on pixel 100. Refresh(true) draws directly and Refresh(false)
 * by way of the off-screen image, and one case demands the same picture from both.
 */
#include "EntityViewFixture.h"
#include "ShapeRecordBytes.h"

#include "support/RecordingCanvas.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <string>

namespace {

using namespace test_support;

using FullRedrawTest = EntityViewTest;

// A title-frame file: header, then shape records as the registration command writes them.
class FrameBytes : public ShapeRecordBytes {
public:
    // The header must match exactly: further down the same records behind "LORVEX WK2" draw
    // nothing.
    FrameBytes() : ShapeRecordBytes("LORVEX WK1") {}

    // Returns the object itself, so a whole frame file can be written as one chained expression.
    // The record carries the lengths of the two strings that follow it, text before font, so both
    // calls must get the same strings in the same order.
    FrameBytes& Record(uint8_t kind, uint8_t type, uint8_t width, std::initializer_list<double> p,
                       const std::string& text = {}, const std::string& font = {}) {
        AddRecord(kind, 5, type, width, p, int16_t(text.size()), int16_t(font.size()));
        AddStrings(text, font);
        return *this;
    }
};

// Two of the lines are moved to layer 1 and one stays on the current layer 0. Being on another
// layer outranks the Trap mark: with the button up both layer 1 lines show in pcBackPage, marked
// or not. With it down the marked one shows in pcTrap and the plain one in its own colour 4.
TEST_F(FullRedrawTest, OtherLayersAreSubduedUnlessTheBackLayerColourButtonIsDown) {
    view.AddLayer("");
    view.CurLayer = 0;
    const int other = view.AddLine(4, ltSolid, lwThin, 0, 10, 50, 10, false);
    view.Entities[other].Layer = 1;
    view.Entities[other].Trap = 1;
    const int plain = view.AddLine(4, ltSolid, lwThin, 0, 20, 50, 20, false);
    view.Entities[plain].Layer = 1;
    const int current = view.AddLine(4, ltSolid, lwThin, 0, 30, 50, 30, false);
    view.Entities[current].Trap = 1;

    view.Refresh(true);
    EXPECT_EQ(ScreenAt(20, 10), Rgb(pcBackPage));
    EXPECT_EQ(ScreenAt(20, 20), Rgb(pcBackPage));
    EXPECT_EQ(ScreenAt(20, 30), Rgb(pcTrap));

    view.backLayerColorDown = true;
    view.Refresh(true);
    EXPECT_EQ(ScreenAt(20, 10), Rgb(pcTrap));
    EXPECT_EQ(ScreenAt(20, 20), Rgb(4));
}

// Each line that must be missing has a single reason for it. The lines of the other page, the held
// one and the deleted one all lie on layer 0, which is drawn although hidden, so the layer can't
// be what keeps them out.
TEST_F(FullRedrawTest, HiddenLayersOtherPagesAndTheHeldEntityAreLeftOut) {
    view.AddLayer("");
    view.CurLayer = 0;
    const int hiddenOther = Line(1, 0, 10, 50, 10);
    view.Entities[hiddenOther].Layer = 1;
    view.SetLayerVisible(1, false);
    const int hiddenCurrent = Line(1, 0, 20, 50, 20);
    view.SetLayerVisible(0, false);
    const int otherPage = Line(1, 0, 30, 50, 30);
    view.Entities[otherPage].Page = 1;
    const int held = Line(1, 0, 40, 50, 40);
    const int deleted = Line(1, 0, 50, 50, 50);
    view.Entities[deleted].Deleted = 1;
    view.held = held;
    // Set beforehand to show that the redraw doesn't clear the flag of entities on a hidden layer
    // or another page: both still read 1 afterwards.
    for (int i : {hiddenOther, otherPage, held, deleted}) view.Entities[i].InView = 1;

    view.Refresh(false);
    EXPECT_EQ(ScreenAt(20, 10), Background());
    EXPECT_EQ(ScreenAt(20, 20), Rgb(1)) << "the current layer shows although hidden";
    EXPECT_EQ(ScreenAt(20, 30), Background());
    EXPECT_EQ(ScreenAt(20, 40), Background());
    EXPECT_EQ(ScreenAt(20, 50), Background());
    EXPECT_EQ(view.Entities[hiddenOther].InView, 1);
    EXPECT_EQ(view.Entities[otherPage].InView, 1);
    EXPECT_EQ(view.Entities[hiddenCurrent].InView, 1);
}

// The left edge of the view is at world x -100. A circle of radius 25 round -130 ends at -105 and
// is out, round -120 it ends at -95 and is in. A point exactly on -100 counts as out. The arc runs
// from about x 2985 to 2940, far to the right, so its sweep has to be judged and not its whole
// circle.
TEST_F(FullRedrawTest, InViewTellsWhatTheRedrawPutInTheView) {
    struct Case {
        int index;
        bool inView;
    };
    const Case cases[] = {
        {Line(0, -200, 10, -150, 10), false},    // left of the view
        {Line(0, -200, 10, 50, 10), true},       // across its edge
        {Line(0, -200, -600, 900, -600), false}, // below
        {view.AddCircle(0, ltSolid, lwThin, -130, 0, 25, false), false},
        {view.AddCircle(0, ltSolid, lwThin, -120, 0, 25, false), true},
        {view.AddArc(0, ltSolid, lwThin, 0, 0, 3000, 0.1, 0.2, false),
         false}, // its circle surrounds the view
        {view.AddPoint(0, -100, 0, false), false},
        {view.AddPoint(0, 0, 0, false), true},
        {view.AddNote(0, -300, 0, 0, 3.5, "AB", "", false, false), false},
    };
    // Each flag starts at the opposite of the expected value, so a redraw that left it alone would
    // fail the case.
    for (const Case& c : cases) view.Entities[c.index].InView = !c.inView;
    view.Refresh(false);
    for (const Case& c : cases) EXPECT_EQ(view.Entities[c.index].InView, c.inView ? 1 : 0) << c.index;
}

// The spacing is GridPitch * ViewScale / 0.28, as a pixel is 0.28 mm: 0.5 / 0.28 = 1.79 is too
// dense to show, 1 / 0.28 = 3.57 is shown. Since dots fall on whole pixels, neighbouring columns
// stand 3 or 4 apart.
TEST_F(FullRedrawTest, TheGridIsHiddenWhenItsPointsStandCloserThanThreePixels) {
    view.gridDown = true;
    view.GridPitch = 1;
    view.ViewScale = 0.5; // 1.79 pixels
    view.Refresh(true);
    EXPECT_FALSE(Shows(pcGrid));

    view.ViewScale = 1; // 3.57 pixels: a dot every 3 or 4 pixels
    view.Refresh(true);
    const QImage& image = view.ScreenImage();
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 300) == Rgb(pcGrid)) columns.push_back(x);
    // An assertion, because front() and back() below need a column to look at, and because the
    // step check would pass unnoticed on an empty row.
    ASSERT_GT(columns.size(), 200u);
    EXPECT_GE(columns.front(), 1);
    EXPECT_LE(columns.back(), 801);
    for (size_t i = 1; i < columns.size(); ++i) {
        const int step = columns[i] - columns[i - 1];
        EXPECT_TRUE(step == 3 || step == 4) << columns[i];
    }

    view.gridDown = false;
    view.Refresh(true);
    EXPECT_FALSE(Shows(pcGrid));
}

// A4 upright is 210 x 297, at drawing scale 2 that is 105 x 148.5 units. From the frame position
// (10, 20) the top lies at y 168.5, which is pixel 300 - 168.5 = 131.5, rounded to 132.
TEST_F(FullRedrawTest, PaperOutlineFollowsSizeOrientationScaleAndFramePosition) {
    settings.ShowPaperSize = true;
    tgPage& page = view.Pages[0];
    page.PaperSize = 4;
    page.PaperDirection = 1;
    page.DrawScale = 2;
    page.FrameX = 10;
    page.FrameY = 20;
    view.ViewOffsetY = 300 - view.ViewCenterY; // the world origin on the pixel (100, 300)
    RecordingCanvas canvas;
    view.DrawCanvas = &canvas;
    view.DrawTitleFrame(pcTitle);
    // (10, 20) .. (115, 168.5), y down on the screen.
    const std::vector<std::string> expected = {
        "SetPen dec4b0 1 Dot", "SetTextColor dec4b0", "MoveTo 110 280", "LineTo 215 280", "MoveTo 215 280",
        "LineTo 215 132",      "MoveTo 110 132",      "LineTo 215 132", "MoveTo 110 280", "LineTo 110 132"};
    EXPECT_EQ(canvas.calls, expected);

    // A4 landscape: 297 x 210 at scale 2.
    page.PaperDirection = 0;
    canvas.calls.clear();
    view.DrawTitleFrame(pcTitle);
    // The right edge is 10 + 297 / 2 = 158.5, so pixel 259, and the top is 20 + 210 / 2 = 125, so
    // pixel 175.
    EXPECT_EQ(canvas.calls[3], "LineTo 259 280");
    EXPECT_EQ(canvas.calls[5], "LineTo 259 175");
}

// A frame point is divided by DrawScale and then moved by FrameX and FrameY. DimScale is set to 2
// as well, so that a text height which wrongly took it into account would show.
TEST_F(FullRedrawTest, TitleFramesAreReadFromTheTitleFolderAndScaledIntoTheDrawing) {
    QTemporaryDir folder;
    settings.TitleFolder = folder.path().toStdString();
    tgPage& page = view.Pages[0];
    page.FrameName = "Frame.lvw";
    page.FrameX = 10;
    page.FrameY = 20;
    page.DrawScale = 2;
    page.DimScale = 2;
    RecordingCanvas canvas;
    view.DrawCanvas = &canvas;
    // Clears the record first, so each returned list holds the calls of one DrawTitleFrame only.
    auto drawn = [&] {
        canvas.calls.clear();
        view.DrawTitleFrame(pcTitle);
        return canvas.calls;
    };

    EXPECT_TRUE(drawn().empty()) << "no file";

    // Frame coordinates at paper scale; the record's colour and an unknown kind are ignored, a bad
    // line type draws solid. The name is found whatever its case.
    const std::string frame = FrameBytes()
                                  .Record(1, 9, 1, {0, 0, 40, 0})
                                  .Record(7, 0, 1, {1, 2, 3, 4})
                                  .Record(32, 0, 1, {4, 6, 0, 5}, "AB", "")
                                  .bytes;
    WriteAll(folder.filePath("FRAME.LVW").toStdString(), frame);
    view.ViewScale = 2.8; // 10 pixels per unit
    view.ViewOffsetY = 300 - view.ViewCenterY;
    const std::vector<std::string> calls = drawn();
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0], "SetPen dec4b0 1 Solid");
    // The record's start (0, 0) lands on the frame position (10, 20), at ten pixels a unit pixel
    // (200, 100). Its end is 40 / 2 + 10 = 30, so pixel 400.
    EXPECT_EQ(calls[2], "MoveTo 200 100");
    EXPECT_EQ(calls[3], "LineTo 400 100");
    // A text 5 high at drawing scale 2 is 2.5 units, whatever the dimension scale.
    EXPECT_EQ(calls[8].substr(calls[8].size() - 5), " 25 0");
    EXPECT_EQ(calls[11], "TextOut 220 71 AB");

    WriteAll(folder.filePath("FRAME.LVW").toStdString(), "LORVEX WK2" + frame.substr(10));
    EXPECT_TRUE(drawn().empty()) << "a wrong header draws nothing of the file";

    // A record cut short ends the frame silently.
    WriteAll(folder.filePath("FRAME.LVW").toStdString(), frame.substr(0, 11 + 56 + 20));
    // The cut falls inside the second record, so the four calls of the first line remain.
    EXPECT_EQ(drawn().size(), 4u);

    // A drawing scale that is no size places nothing.
    WriteAll(folder.filePath("FRAME.LVW").toStdString(), frame);
    page.DrawScale = 0;
    EXPECT_TRUE(drawn().empty());
}

// The tab decides which origin mark is drawn, even with localOriginOn set throughout: tab 1 shows
// the machining origin at (50, 50), tab 0 the local one at the world origin. camOverlays staying
// at 1 shows that the second redraw didn't ask for the overlay.
TEST_F(FullRedrawTest, TheCamTabShowsTheMachiningOriginAndTheOverlay) {
    view.machiningOrigin = {50, 50};
    view.localOriginOn = true;
    view.mainTab = 1;
    view.Refresh(false);
    EXPECT_EQ(view.camOverlays, 1);
    EXPECT_EQ(ScreenAt(54, 50), Rgb(2)) << "the Y block arrow's right side";
    EXPECT_EQ(ScreenAt(75, 45), Rgb(3)) << "the X block arrow's head";

    view.mainTab = 0;
    view.Refresh(false);
    EXPECT_EQ(view.camOverlays, 1);
    EXPECT_EQ(ScreenAt(54, 50), Background());
    EXPECT_EQ(ScreenAt(0, 10), Rgb(2)) << "the local origin's Y arrow";
    EXPECT_EQ(ScreenAt(10, 0), Rgb(3)) << "the local origin's X arrow";

    // Passing false takes the mark away again. With no entities in the drawing nothing else is
    // inked, so the count must drop to zero.
    view.DrawLocalOriginMark(false);
    EXPECT_EQ(InkedCount(), 0);
}

// Kinds 20 and 40 stand on either side of a valid line. Two boxes for two such entities, and the
// valid line on the screen, show that the loop neither stops at the first nor reports one twice.
TEST_F(FullRedrawTest, KindsWithoutADrawingAreReportedOncePerEntityAndTheRedrawGoesOn) {
    const int bad = Line(1, 0, 10, 50, 10);
    view.Entities[bad].Kind = 20;
    view.Entities[bad].InView = 1;
    Line(1, 0, 20, 50, 20);
    const int second = Line(1, 0, 30, 50, 30);
    view.Entities[second].Kind = 40;
    view.Refresh(false);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Refresh() Erroe...");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(view.Entities[bad].InView, 1);
    EXPECT_EQ(ScreenAt(20, 20), Rgb(1));
}

TEST_F(FullRedrawTest, DirectAndOffScreenRedrawsGiveTheSameScreenAndLeaveTheBandOnItOnce) {
    settings.ShowPaperSize = true;
    view.gridDown = true;
    view.ViewScale = 1;
    view.AddCircle(1, ltDash, lwMedium, 20, 20, 15, false);
    view.AddNote(2, 5, 5, 0.3, 10, "Note", "", false, false);
    view.AddLinearDim(3, lwThin, {20, 60}, {0, 40}, {40, 40}, 1.5707963267948966, 0, 1, 1, false, false,
                      false, "40", "", "", false);
    view.Refresh(true);
    // copy() takes the pixels themselves, so the second redraw can't change the picture it is
    // compared with.
    const QImage direct = view.ScreenImage().copy();
    view.Refresh(false);
    EXPECT_EQ(view.ScreenImage(), direct);
    EXPECT_EQ(view.DrawCanvas, view.ViewCanvas());
    EXPECT_EQ(view.hoverForgotten, 2);
    EXPECT_EQ(view.contourHighlights, 2);

    // A band: the redraw wipes it and draws it once more at the input point.
    view.PreviewLine(0, 0, pfStart | pfDraw);
    view.inputX = 60, view.inputY = 30;
    view.UpdatePreview(pfErase | pfDraw);
    view.Refresh(false);
    // Removes the band once. The screen matches the picture without a band only if Refresh had
    // left it there exactly once, at the last input point.
    view.EndPreview();
    EXPECT_EQ(view.ScreenImage(), direct);
}

// Goes up and back down in size, so that both images must shrink as well as grow, and DrawCanvas
// must follow the view's canvas each time.
TEST_F(FullRedrawTest, ResizingKeepsDrawingOnTheScreenImage) {
    for (int size : {300, 500, 300}) {
        view.FormResize(size, size / 2);
        EXPECT_EQ(view.DrawCanvas, view.ViewCanvas());
        EXPECT_EQ(view.ScreenImage().size(), QSize(size, size / 2));
        EXPECT_EQ(view.TempImage().size(), QSize(size, size / 2));
    }
    // A size of zero or less gives images of one pixel, and the redraw after it must still run.
    view.FormResize(0, -5);
    EXPECT_EQ(view.ScreenImage().size(), QSize(1, 1));
    view.Refresh(false);
}

} // namespace
