/*
 * Prints whole pages through PrintPage onto the recording canvas and compares the calls this
 * leaves there. Each test adds entities, which land on the view's current page and layer, prints,
 * and reads the calls with Take, which empties the recording. The expected coordinates are tenths
 * of a millimetre counted from the bottom left of the sheet: x times 10, and 2100 minus y times
 * 10, after the page's frame offset and drawing scale.
 */
#include "PrintFixture.h"

#include "display/ShapeRecordBytes.h"
#include "display/SymbolFile.h"
#include "print/PrintPage.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <cstdio>
#include <numbers>

namespace {

using namespace test_support;
using Calls = std::vector<std::string>;

// The strokes of a print of the page.
class PrintPageTest : public PrintTest {
protected:
    // Clears the recording first, so calls of the set-up or of an earlier print do not count. Take
    // hands back only the moves and strokes and drops the rest, so a test that looks at pens,
    // texts or polygons calls PrintPage itself.
    Calls Printed() {
        canvas.calls.clear();
        PrintPage(painter, view);
        return Take();
    }
};

TEST_F(PrintPageTest, OnlyTheCurrentPagesVisibleLayersPrintAndNeitherPointsNorConstructionLines) {
    view.AddLine(1, ltSolid, 1, 10, 10, 20, 10, false);
    view.AddLine(1, ltConstruction, 1, 10, 20, 20, 20, false);
    view.AddPoint(1, 30, 30, false);
    view.CurLayer = view.AddLayer("Hidden");
    view.AddLine(1, ltSolid, 1, 10, 30, 20, 30, false);
    view.Pages[0].Layers[size_t(view.CurLayer)].Visible = 0;
    // Another page, visible or not, has a frame and scale of its own: it is not printed with this one.
    const int other = view.AddPage("Other");
    view.CurPage = other, view.CurLayer = 0;
    view.AddLine(1, ltSolid, 1, 10, 40, 20, 40, false);
    view.Pages[size_t(other)].Visible = 1;
    view.CurPage = 0, view.CurLayer = 0;
    // page() follows CurPage, so this moves the frame of page 0 alone: its line from x 10 to 20
    // prints at 0 to 100, the other page's at 100 to 200.
    page().FrameX = 10;
    EXPECT_EQ(Printed(), (Calls{"MoveTo 0 2000", "LineTo 100 2000"}));
    view.CurPage = other;
    EXPECT_EQ(Printed(), (Calls{"MoveTo 100 1700", "LineTo 200 1700"}));
}

TEST_F(PrintPageTest, TheTitleFrameKeepsItsPaperSizeWhateverTheDrawingScale) {
    QTemporaryDir folder;
    settings.TitleFolder = folder.path().toStdString();
    ShapeRecordBytes frame("LORVEX WK1");
    frame.AddRecord(skLine, 0, ltSolid, 1, {0, 10, 100, 10});
    frame.AddRecord(skText, 0, ltSolid, 1, {10, 20, 0, 5}, 2, 0, 0);
    frame.AddStrings("A3", "");
    WriteAll(folder.filePath("a4.lvw").toStdString(), frame.bytes);
    page().FrameName = "a4.lvw";
    // No print window sets the painter up here, so its PrintScale is set together with the page's
    // DrawScale.
    page().DrawScale = painter.PrintScale = 0.5;
    page().DimScale = 2;
    settings.PenColors[19] = 0x00FF00;
    view.AddLine(1, ltSolid, 1, 0, 10, 100, 10, false);
    canvas.calls.clear();
    PrintPage(painter, view);
    // Take empties the recording, so a copy is kept for the second look at the same print.
    const std::vector<std::string> all = canvas.calls;
    const Calls strokes = Take({"SetPen", "MoveTo", "LineTo"});
    // The frame line 100 mm long 10 mm up in the title colour, then the drawing's line at half size.
    ASSERT_GE(strokes.size(), 5u);
    EXPECT_EQ(Calls(strokes.begin() + 1, strokes.begin() + 4),
              (Calls{"SetPen 00ff00 2 Solid", "MoveTo 0 2000", "LineTo 1000 2000"}));
    // 100 x 0.5 x 10 = 500 across and 2100 - 10 x 0.5 x 10 = 2050 down.
    EXPECT_EQ(Calls(strokes.end() - 2, strokes.end()), (Calls{"MoveTo 0 2050", "LineTo 500 2050"}));
    // The frame's text at 5 mm on the paper.
    canvas.calls = all;
    const Calls texts = Take({"SetFont", "TextOut"});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].ends_with(" 50 0")) << texts[0];
    // The position ignores the scale too: 2100 - 20 x 10 = 1900, where half scale would give 2000.
    EXPECT_EQ(texts[1], "TextOut 100 1900 A3");
    // Without colour printing the frame is black.
    settings.ColorPrint = false;
    canvas.calls.clear();
    PrintPage(painter, view);
    // Fourteen characters cover the call's name and colour and leave out the width.
    EXPECT_EQ(Take({"SetPen"}).front().substr(0, 14), "SetPen 000000 ");
}

TEST_F(PrintPageTest, SymbolsAndDimensionsPrintThroughTheirExpansion) {
    QTemporaryDir folder;
    settings.SymbolFolder = folder.path().toStdString();
    ShapeRecordBytes symbol(SymbolMagic);
    symbol.AddRecord(skLine, 3, ltSolid, 2, {0, 0, 10, 0});
    WriteAll(folder.filePath("bolt.lvs").toStdString(), symbol.bytes);
    settings.PenColors[3] = 0x0000FF;
    view.AddSymbol(10, 10, 0, 1, "bolt.lvs", false);
    // The symbol's own colour and width at the ordinary factor: 2 x (1 + 1).
    EXPECT_EQ(Printed(), (Calls{"MoveTo 100 2000", "LineTo 200 2000"}));
    // The Take in Printed has dropped the pens with the other calls, so the page is printed again
    // to see them.
    EXPECT_EQ(Take({"SetPen"}), Calls{});
    canvas.calls.clear();
    PrintPage(painter, view);
    EXPECT_EQ(Take({"SetPen"}).back(), "SetPen 0000ff 4 Solid");

    // With the symbol deleted, the polygons and texts counted below come from the dimension alone.
    view.Entities[0].Deleted = 1;
    view.AddLinearDim(1, 1, {50, 30}, {10, 10}, {90, 10}, std::numbers::pi / 2, 0, 1, 1, false, false, false,
                      "80", "", "", false);
    canvas.calls.clear();
    PrintPage(painter, view);
    const Calls calls = Take({"TextOut", "Polygon", "SetPen"});
    // The test sets no value for colour 1, so the expected pen is built from the settings.
    char dimensionPen[32]; // the dimension width factor 0: width 1
    std::snprintf(dimensionPen, sizeof dimensionPen, "SetPen %06x 1 Solid", settings.PenColors[1]);
    EXPECT_NE(std::find(calls.begin(), calls.end(), dimensionPen), calls.end());
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("Polygon", 0) == 0; }),
              2);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("TextOut", 0) == 0; }),
              1);
}

TEST_F(PrintPageTest, APageWithoutAUsableScalePrintsNothing) {
    // A line well inside the paper: on an empty page the result would say nothing about the scale.
    view.AddLine(1, ltSolid, 1, 10, 10, 20, 10, false);
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        page().DrawScale = painter.PrintScale = scale;
        EXPECT_EQ(Printed(), Calls{});
    }
}

} // namespace
