/*
 * Builds small drawings in memory, writes them as DXF and compares the result with literal values
 * or with geometry worked out again in the test. Most tests go through Entities(), which gives the
 * written entities in order with their values by group code. Where the spacing or the order of
 * lines matters, the encoded text itself is searched. The drawing, the settings and the folder
 * come from the fixture, so a test with several cases starts a new drawing for each. The last two
 * tests write through ExportDXF and the menu command and expect the file to equal EncodeDxf byte
 * for byte.
 */
#include "DxfTestSupport.h"
#include "core/LanguageTable.h"
#include "core/Program.h"
#include "display/ShapeRecordBytes.h"
#include "files/DxfExportCommand.h"
#include "files/dxf/DxfWriter.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// The colour numbers expected further down follow from this table: pen 3 is written as 5, pen 2 as
// 3, pen 4 as 2. From 8 to 15 the ends of the range are one higher, 8 to 9 and 15 to 16, and
// numbers outside the palette, 16 and -1, fall back to 8 just as pen 0 does.
TEST(DxfColours, PaletteColoursMapToTheirColourNumbersAndOthersToEight) {
    const std::pair<int, int> cases[] = {{0, 8}, {1, 1}, {2, 3}, {3, 5},   {4, 2},  {5, 6},
                                         {6, 4}, {7, 7}, {8, 9}, {15, 16}, {16, 8}, {-1, 8}};
    for (const auto& [pen, aci] : cases) EXPECT_EQ(PaletteToAci(pen), aci) << pen;
    // Types 4 and 5 share one name, so the name alone does not tell them apart. Type 6 has a name
    // here although the export leaves entities of that type out.
    const std::pair<int, std::string> types[] = {{0, "CONTINUOUS"}, {1, "DASHED"},    {2, "DOT"},
                                                 {3, "DASHDOT"},    {4, "DIVIDE"},    {5, "DIVIDE"},
                                                 {6, "CONTINUOUS"}, {9, "CONTINUOUS"}};
    for (const auto& [type, name] : types) EXPECT_EQ(DxfLineTypeName(type), name) << type;
}

TEST_F(DxfTest, TheFileNamesItsVersionAndCodePageAndEndsWithEof) {
    view.Pages[0].Layers[0].Name = "A";
    // Pen 3 and line type 1 are what the LINE below shows as colour 5 and DASHED.
    view.AddLine(3, 1, 1, 0, 0, 10, 5, false);
    const std::string text = EncodeDxf(view, settings);
    const std::vector<std::string> lines = DxfLines(text);
    // The group codes keep their padding to three places in these lines, so the comparisons cover
    // the column layout too.
    const std::vector<std::string> header = {"  0",      "SECTION",  "  2",    "HEADER", "  9",
                                             "$ACADVER", "  1",      "AC1009", "  9",    "$DWGCODEPAGE",
                                             "  3",      "ANSI_932", "  0",    "ENDSEC"};
    // Has to stop the test when the text is too short, since the next line takes header.size()
    // lines without a check of its own.
    ASSERT_GE(lines.size(), header.size());
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + header.size()), header);
    // Checked on the raw text because the split lines no longer carry their CR LF.
    EXPECT_TRUE(text.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));

    // The line as its sixteen lines.
    const std::vector<std::string> line = {"  0", "LINE",
                                           "  8", "A",
                                           "  6", "DASHED",
                                           " 62", "5",
                                           " 10", "0.000000000000",
                                           " 20", "0.000000000000",
                                           " 11", "10.000000000000",
                                           " 21", "5.000000000000"};
    // The search wants one unbroken run, so a further group between these, such as a Z coordinate,
    // would fail it.
    EXPECT_NE(std::search(lines.begin(), lines.end(), line.begin(), line.end()), lines.end());

    // The dashed line type of the table, with its elements.
    const std::vector<std::string> dashed = {
        "  0", "LTYPE", "  2", "DASHED",
        " 70", "   64", "  3", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
        " 72", "   65", " 73", "    2",
        " 40", "4.0",   " 49", "3.0",
        " 49", "-1.0",  "  0"};
    // The closing group code 0 shows that no third element follows: the two elements, 3.0 drawn
    // and 1.0 left blank, make up the pattern length of 4.0.
    EXPECT_NE(std::search(lines.begin(), lines.end(), dashed.begin(), dashed.end()), lines.end());
}

// Each line lies at a height of its own, from 0 to 5 in the order added, so group 20 tells which
// ones were written. Only 0 and 4 may remain.
TEST_F(DxfTest, OnlyLiveEntitiesOfShownLayersAndPagesAreWrittenEachOnItsOwnPagesLayer) {
    view.Pages[0].Layers[0].Name = "";
    view.AddLayer("Hidden");
    view.CurLayer = 0;
    view.AddLine(1, 0, 1, 0, 0, 1, 0, false); // on the unnamed layer
    view.AddLine(1, 6, 1, 0, 1, 1, 1, false); // construction line
    // A deleted entity keeps its place in Entities and is only marked, so the export has to look
    // at the mark.
    view.Entities[view.AddLine(1, 0, 1, 0, 2, 1, 2, false)].Deleted = 1;
    view.CurLayer = 1;
    view.AddLine(1, 0, 1, 0, 3, 1, 3, false);
    // Hidden only after its line was added; the line itself carries no sign of it.
    view.SetLayerVisible(1, false);

    const int second = view.AddPage("Second");
    view.CurPage = second;
    view.Pages[second].Layers[0].Name = "\x90\x7d\x96\xca"; // 図面
    view.AddLine(1, 0, 1, 0, 4, 1, 4, false);
    const int third = view.AddPage("Third");
    view.CurPage = third;
    view.AddLine(1, 0, 1, 0, 5, 1, 5, false);
    view.Pages[third].Visible = 0;
    // With the first page current again, the second page's line must still be written: what counts
    // is whether a page is shown, not whether it is the current one.
    view.CurPage = 0;

    const std::string text = EncodeDxf(view, settings);
    const std::vector<DxfEntity> entities = DxfEntities(text);
    ASSERT_EQ(entities.size(), 2u);
    // An unnamed layer has two spellings: its entities name the layer NULL, while the table lists
    // it as 0.
    EXPECT_EQ(entities[0].Text(8), "NULL");
    EXPECT_EQ(entities[0].Number(20), 0);
    EXPECT_EQ(entities[1].Text(8), "\x90\x7d\x96\xca");
    EXPECT_EQ(entities[1].Number(20), 4);

    // The table: "NULL", the unnamed layer as "0", the other page's layer; no hidden layer.
    std::vector<std::string> layers;
    const std::vector<std::string> lines = DxfLines(text);
    // The table's own name is also LAYER, but it stands after a group code 2, so asking for code 0
    // before it picks out the entries alone.
    for (size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i] == "  0" && lines[i + 1] == "LAYER" && lines[i + 2] == "  2")
            layers.push_back(lines[i + 3]);
    EXPECT_EQ(layers, (std::vector<std::string>{"NULL", "0", "\x90\x7d\x96\xca"}));
}

TEST_F(DxfTest, ArcsCirclesPointsAndHatchesKeepTheirGeometry) {
    view.AddArc(2, 0, 1, 1, 2, 3, 0, pi / 2, false);
    view.AddCircle(0, 2, 1, 4, 5, 6, false);
    view.AddPoint(15, 7, 8, false);
    // A hatch is written as one LINE for each of its segments, which makes five entities out of
    // four calls.
    view.AddHatch(1, 0, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}}, false);
    const std::vector<DxfEntity> e = Entities();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].type, "ARC");
    EXPECT_EQ(e[0].Text(50), "0.000000000000");
    // Angles are stored in radians and written in degrees, so pi / 2 becomes 90.
    EXPECT_EQ(e[0].Text(51), "90.000000000000");
    EXPECT_EQ(e[0].Text(40), "3.000000000000");
    EXPECT_EQ(e[1].type, "CIRCLE");
    EXPECT_EQ(e[1].Text(6), "DOT");
    EXPECT_EQ(e[1].Text(62), "8");
    EXPECT_EQ(e[2].type, "POINT");
    EXPECT_EQ(e[2].Text(62), "16");
    EXPECT_EQ(e[3].type, "LINE");
    EXPECT_EQ(e[4].Number(11), 7);
    EXPECT_EQ(e[4].Number(21), 8);
}

// Every point of the stored ellipse lies on the written one, whose ratio never exceeds 1.
TEST_F(DxfTest, EllipsesTakeTheLongerAxisAsTheirMajorAxis) {
    struct Case {
        double rotation, a, b, start, end;
    };
    // The cases are a longer first axis, a longer second one, and two whole turns, one of them
    // round. With a longer second axis the major axis lies a quarter turn from the stored
    // rotation, and the parameters have to shift by a quarter turn as well: sizes 2 and 4 give a
    // major half-axis of 2 and a ratio of 0.5.
    const Case cases[] = {
        {0.5, 4, 2, 0.25, 1.5}, {0.5, 2, 4, 0.25, 1.5}, {-1, 3, 3, 0, 2 * pi}, {2, 1, 6, 0, 2 * pi}};
    for (const Case& c : cases) {
        view.NewDrawing("/drawings/Part.lv1");
        view.AddEllipse(1, 0, 1, 10, 20, c.rotation, c.a, c.b, c.start, c.end, false);
        const std::vector<DxfEntity> e = Entities();
        ASSERT_EQ(e.size(), 1u);
        ASSERT_EQ(e[0].type, "ELLIPSE");
        const double mx = e[0].Number(11), my = e[0].Number(21), ratio = e[0].Number(40);
        EXPECT_LE(ratio, 1.0);
        const double p0 = e[0].Number(41), p1 = e[0].Number(42);
        EXPECT_NEAR(p1 - p0, c.end - c.start, 1e-9);
        // Both ellipses are walked by the same fraction of their run. The ends alone would not
        // show a wrong sense on a whole turn; the point at 0.3 does.
        for (double f : {0.0, 0.3, 1.0}) {
            const double t = c.start + f * (c.end - c.start), u = p0 + f * (p1 - p0);
            // The stored ellipse at t.
            const double vx = c.a / 2 * std::cos(t), vy = c.b / 2 * std::sin(t);
            const double x = 10 + vx * std::cos(c.rotation) - vy * std::sin(c.rotation);
            const double y = 20 + vx * std::sin(c.rotation) + vy * std::cos(c.rotation);
            // The written one at u: the minor axis is the major one turned a quarter and scaled.
            const double wx = e[0].Number(10) + mx * std::cos(u) - ratio * my * std::sin(u);
            const double wy = e[0].Number(20) + my * std::cos(u) + ratio * mx * std::sin(u);
            EXPECT_NEAR(wx, x, 1e-9) << c.a << " " << c.b << " " << f;
            EXPECT_NEAR(wy, y, 1e-9) << c.a << " " << c.b << " " << f;
        }
    }
}

// The height is the note's own times the page's DimScale times the factor: 3.5 * 2 * 1.0 is 7, and
// with a factor of 0.5 it is 3.5.
TEST_F(DxfTest, NotesAreTextsScaledByThePageAndTheFactor) {
    view.Pages[0].DimScale = 2;
    settings.DxfTextFactor = 1.0;
    // The trail byte 0x5c is also the ASCII backslash, so handling the text byte by byte as ASCII
    // could damage the last character.
    const std::string japanese = "\x93\xfa\x96\x7b\x8c\xea\x83\x5c"; // 日本語ソ, a trail byte of 0x5c
    view.AddNote(4, 1, 2, pi / 6, 3.5, japanese, "", true, false);
    std::vector<DxfEntity> e = Entities();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, "TEXT");
    EXPECT_EQ(e[0].Text(40), "7.000000000000");
    EXPECT_EQ(e[0].Text(41), "0.7");
    EXPECT_EQ(e[0].Text(50), "30.000000000000");
    EXPECT_EQ(e[0].Text(62), "2");
    EXPECT_EQ(e[0].Text(1), japanese);

    settings.DxfTextFactor = 0.5;
    e = Entities();
    EXPECT_EQ(e[0].Text(40), "3.500000000000");

    // A line break inside a text would end its value early and shift every group after it.
    view.AddNote(4, 1, 2, 0, 3.5, "A\r\nB", "", false, false);
    e = Entities();
    ASSERT_EQ(e.size(), 2u);
    // CR and LF are each replaced by one space, hence two spaces.
    EXPECT_EQ(e[1].Text(1), "A  B");
}

TEST_F(DxfTest, CurvesAreTwentyLinesASpanFromTheirFirstPoint) {
    const tgPoint points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const bool closed : {true, false}) {
        view.NewDrawing("/drawings/Part.lv1");
        view.AddCurve(1, 0, 1, points, closed, false);
        const std::vector<DxfEntity> e = Entities();
        // Four points have four spans when closed and three when open, at twenty lines each.
        ASSERT_EQ(e.size(), closed ? 80u : 60u);
        EXPECT_EQ(CountOf(e, "LINE"), static_cast<int>(e.size()));
        EXPECT_EQ(e.front().Number(10), 0);
        EXPECT_EQ(e.front().Number(20), 0);
        EXPECT_NEAR(e[19].Number(11), 10, 1e-12);
        EXPECT_NEAR(e.back().Number(11), 0, 1e-12);
        EXPECT_NEAR(e.back().Number(21), closed ? 0 : 10, 1e-12);
        // Compared as text, so that neighbouring lines meet in the very same digits and not just
        // nearly.
        for (size_t i = 1; i < e.size(); ++i) EXPECT_EQ(e[i].Text(10), e[i - 1].Text(11));
    }
}

TEST_F(DxfTest, SymbolsAreWrittenWithEveryPrimitiveInTheirRecordsColours) {
    ShapeRecordBytes symbol("LORVEX SYM1");
    // So many records show that a large symbol is not cut off. The height of each line is its
    // index, which makes the last one recognisable.
    for (int i = 0; i < 1200; ++i) symbol.AddRecord(1, 2, 1, 1, {0, double(i), 1, double(i)});
    WriteAll(folder / "big.lvs", symbol.bytes);
    view.AddSymbol(100, 0, 0, 2, "big.lvs", false);
    const std::vector<DxfEntity> e = Entities();
    ASSERT_EQ(e.size(), 1200u);
    EXPECT_EQ(e.back().Number(10), 100);
    // The last record lies at height 1199, doubled by the symbol's scale of 2; its x of 0 moves to
    // the insertion point at 100.
    EXPECT_EQ(e.back().Number(21), 2 * 1199);
    EXPECT_EQ(e.back().Text(62), "3");
    EXPECT_EQ(e.back().Text(6), "DASHED");
}

TEST_F(DxfTest, DimensionsAreTheirExpandedPrimitivesInTheEntitysColour) {
    view.AddLinearDim(3, 1, {5, 10}, {0, 0}, {10, 0}, pi / 2, 0, 1, 1, false, false, false, "10", "", "",
                      false);
    // Set after the dimension was added and unlike its own pen 3, so that the colour below can
    // only come from the entity, and a pen left changed by the export would show.
    view.PenColor = 21, view.PenLineType = 2, view.PenWidth = 3;
    const std::vector<DxfEntity> e = Entities();
    EXPECT_GE(CountOf(e, "LINE"), 3);
    ASSERT_EQ(CountOf(e, "TEXT"), 1);
    for (const DxfEntity& x : e) EXPECT_EQ(x.Text(62), "5") << x.type;
    const auto text = std::find_if(e.begin(), e.end(), [](const DxfEntity& x) { return x.type == "TEXT"; });
    EXPECT_EQ(text->Text(1), "10");
    // The view's pen is as it was.
    EXPECT_EQ(view.PenColor, 21);
    EXPECT_EQ(view.PenLineType, 2);
    EXPECT_EQ(view.PenWidth, 3);
}

// Sets up a page with a title frame whose file does not exist until a test writes it. Header and
// file name are left to the test, as these decide whether the frame is accepted.
class DxfTitleFrame : public DxfTest {
protected:
    DxfTitleFrame() {
        tgPage& page = view.Pages[0];
        page.FrameName = "Frame.lvw";
        page.DrawScale = 2;
        // Differs from DrawScale so that a mix-up of the two would show: the frame's text height
        // must not contain this 3.
        page.DimScale = 3;
        page.FrameX = 10;
        page.FrameY = 20;
        settings.DxfTextFactor = 1.5;
    }
    void WriteFrame(const char* header, const std::string& name) {
        ShapeRecordBytes frame(header);
        frame.AddRecord(1, 5, 1, 1, {0, 0, 100, 0});
        frame.AddRecord(2, 5, 0, 1, {50, 50, 10});
        frame.AddRecord(3, 5, 2, 1, {50, 50, 20, 0, pi});
        frame.AddRecord(32, 5, 0, 1, {4, 6, pi / 2, 5}, 2, 0);
        frame.AddStrings("\x96\xbc", "");
        WriteAll(folder / name, frame.bytes);
    }
};

TEST_F(DxfTitleFrame, OwnFramesArePlacedAndScaledOnTheLayerNull) {
    // The file name differs in case from the page's FrameName, and the frame must still be found.
    WriteFrame("LORVEX WK1", "FRAME.LVW");
    const std::vector<DxfEntity> e = Entities();
    ASSERT_EQ(e.size(), 4u);
    for (const DxfEntity& x : e) {
        EXPECT_EQ(x.Text(8), "NULL");
        // The records have pen 5, which the palette would turn into 6; the lines of a frame are
        // written in 8 whatever their record says.
        EXPECT_EQ(x.Text(62), "8");
    }
    // Points at half size from (10, 20); texts their paper height at the drawing scale, by the factor.
    const std::pair<const char*, std::vector<std::pair<int, double>>> expected[] = {
        {"LINE", {{10, 10}, {20, 20}, {11, 60}, {21, 20}}},
        {"CIRCLE", {{10, 35}, {20, 45}, {40, 5}}},
        {"ARC", {{10, 35}, {20, 45}, {40, 10}, {50, 0}, {51, 180}}},
        {"TEXT", {{10, 12}, {20, 23}, {50, 90}, {40, 5 / 2.0 * 1.5}}},
    };
    // For example, the LINE's end at 100 becomes 10 + 100 / 2 = 60, the circle's centre (50, 50)
    // becomes (35, 45), and the text height 5 becomes 5 / 2 * 1.5 = 3.75.
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].type, expected[i].first);
        for (const auto& [code, value] : expected[i].second)
            EXPECT_NEAR(e[i].Number(code), value, 1e-12) << i;
    }
    EXPECT_EQ(e[0].Text(6), "DASHED");
    EXPECT_EQ(e[2].Text(6), "DOT");
    EXPECT_EQ(e[3].Text(1), "\x96\xbc");
}

// Three reasons to write nothing, one at a time: no file yet, a file with another header, and a
// good file that the page no longer names.
TEST_F(DxfTitleFrame, MissingOrForeignFramesWriteNothing) {
    EXPECT_TRUE(Entities().empty());
    WriteFrame("ZVTITLE V7", "Frame.lvw");
    EXPECT_TRUE(Entities().empty());
    view.Pages[0].FrameName.clear();
    WriteFrame("LORVEX WK1", "Frame.lvw");
    EXPECT_TRUE(Entities().empty());
}

TEST_F(DxfTest, AFileThatCannotBeWrittenIsReported) {
    view.AddLine(1, 0, 1, 0, 0, 1, 1, false);
    EXPECT_FALSE(ExportDXF(view, settings, folder / "missing" / "part.dxf"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                    QString::fromStdString((folder / "missing" / "part.dxf").string()) +
                                    QStringLiteral("\n保存先のフォルダがありません。"));

    EXPECT_TRUE(ExportDXF(view, settings, folder / "part.dxf"));
    EXPECT_EQ(ReadAll(folder / "part.dxf"), EncodeDxf(view, settings));
    // The count is still one, so the successful export showed no message.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DxfTest, TheMenuCommandAsksForTheFileAndBeforeItReplacesOne) {
    LangTable().LoadFromFile(LORVEX_SOURCE_DIR "/data/lang/Japanese.txt");
    view.AddLine(1, 0, 1, 0, 0, 1, 1, false);
    // An export does not save the drawing, so this mark and the caption have to outlast it.
    view.Modified = true;
    DxfExportCommand command(view, settings);
    const auto path = [&](const char* name) { return QString::fromStdString((folder / name).string()); };

    // An empty answer stands for a cancelled file dialog.
    ui.Queue(std::optional<QString>{});
    command.DXFWriteItemClick();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // A name without extension gets ".DXF"; the next dialog starts in its folder.
    std::filesystem::create_directory(folder / "out");
    ui.Queue(std::optional<QString>{path("out/part")});
    command.DXFWriteItemClick();
    EXPECT_EQ(ReadAll(folder / "out" / "part.DXF"), EncodeDxf(view, settings));
    EXPECT_EQ(command.SaveDialogDir, folder / "out");
    EXPECT_TRUE(view.Modified);
    EXPECT_EQ(view.Caption, "/drawings/Part.lv1");

    // An existing file is replaced only on Yes.
    WriteAll(folder / "old.dxf", "old");
    ui.Queue(std::optional<QString>{path("old.dxf")});
    // Answers are queued in the order the command asks: first the file name, then whether to
    // replace it.
    ui.Queue(MsgResult::No);
    command.DXFWriteItemClick();
    EXPECT_EQ(ReadAll(folder / "old.dxf"), "old");
    // One box in all, so the earlier export to a new name asked nothing.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.endsWith(Program::LangText(0x304)));
    ui.Queue(std::optional<QString>{path("old.dxf")});
    ui.Queue(MsgResult::Yes);
    command.DXFWriteItemClick();
    EXPECT_EQ(ReadAll(folder / "old.dxf"), EncodeDxf(view, settings));
}

} // namespace
