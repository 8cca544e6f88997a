/*
 * Loads the preview fixtures into a TCADPanel and compares the entities, layers, boxes, scales and
 * error messages with values written here. PanelPreview points the panel at the fixtures' folder,
 * and its helpers turn the panel's state into values that can be compared whole. Some tests load a
 * fixture as it stands; others take its bytes, cut or patch them at fixed offsets, write them to
 * the temporary folder and load that copy. The offsets hold for the present layout of the fixtures
 * and must follow if it changes. Tests that run through a table clear the panel before each row.
 */
#include "files/FileTestSupport.h"
#include "files/panel/CADPanelFixture.h"

#include <cmath>
#include <functional>
#include <numbers>

// The fixtures in tests/data/preview are written by make_fixtures.py there, which says what each holds.

namespace {

using std::numbers::pi;

const std::filesystem::path Fixtures = std::filesystem::path(LORVEX_TEST_DATA) / "preview";

class PanelPreview : public test_support::PanelTest {
protected:
    // Title frames are looked up by name in TitlePath, so it has to be set before a test loads
    // something.
    PanelPreview() { panel.TitlePath = Fixtures; }

    void ExpectBox(double minX, double minY, double maxX, double maxY) const {
        const std::optional<PanelBox> box = panel.EntityBox();
        // The box is optional, and reading an empty one would be undefined. The assertion leaves
        // this helper only; the calling test goes on.
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->MinX, minX, 1e-6);
        EXPECT_NEAR(box->MinY, minY, 1e-6);
        EXPECT_NEAR(box->MaxX, maxX, 1e-6);
        EXPECT_NEAR(box->MaxY, maxY, 1e-6);
    }
    // The scale that fits a box of dx by dy into the 400 x 300 pixels.
    static double FitScale(double dx, double dy) { return 0.95 * std::min(400 * 0.28 / dx, 300 * 0.28 / dy); }
    // Lists the kinds in the panel's order, so one comparison checks the number of entities, their
    // kinds and their sequence. The positions in that list are the indexes the tests pass to the
    // Get functions.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (int i = 0; i < panel.EntityCount(); ++i) kinds.push_back(std::to_string(panel.Entities[i].Kind));
        return kinds;
    }

    test_support::TempFolder temp;
};

TEST_F(PanelPreview, AnOwnDrawingShowsItsFirstPageWithItsTitleFrame) {
    ASSERT_TRUE(panel.LoadLv1(Fixtures / "drawing.lv1"));
    // Frame line and text; line, circle as arc, curve, two hatch lines, linear and angle dimension,
    // note, radius dimension as a leader. No symbol, nothing of page 1.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"1", "14", "1", "3", "7", "1", "1", "8", "12", "14", "11"}));
    EXPECT_EQ(panel.Layers(), (std::vector<std::string>{"", "Page0"}));
    EXPECT_EQ(panel.DimScale, 2);

    double x1, y1, x2, y2;
    // The title frame comes first: indexes 0 and 1 are its line and text, and the drawing's own
    // entities start at 2.
    ASSERT_TRUE(panel.GetLine(0, x1, y1, x2, y2)); // placed at (10, 20) at drawing scale 2
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({10, 20, 60, 20}));
    double x, y, angle, height;
    std::string text;
    ASSERT_TRUE(panel.GetText(1, x, y, angle, height, text));
    EXPECT_EQ(text, "T");
    EXPECT_EQ(height, 2.5);
    EXPECT_EQ(panel.Entities[1].Color, 14);

    int32_t kind, lineType, width, color;
    std::string layer;
    ASSERT_TRUE(panel.GetEntityHead(2, kind, lineType, width, color, layer));
    EXPECT_EQ(std::vector<int>({kind, lineType, width, color}), std::vector<int>({1, 1, 2, 3}));
    EXPECT_EQ(layer, "Page0");
    double cx, cy, r, start, end;
    ASSERT_TRUE(panel.GetArc(3, cx, cy, r, start, end));
    // A full circle arrives as an arc over the whole turn, so its start and end angles differ by 2
    // pi instead of being equal.
    EXPECT_EQ(std::vector<double>({start, end}), std::vector<double>({0, 2 * pi}));
    EXPECT_EQ(panel.Entities[4].Closed, 1);

    uint8_t arrow1, arrow2;
    double x3, y3, ext;
    // Index 7 is the linear dimension, 8 the angle dimension and 9 the note, as counted in the
    // list of kinds above.
    ASSERT_TRUE(panel.GetDim8(7, x1, y1, x2, y2, x3, y3, ext, arrow1, arrow2, text));
    EXPECT_EQ(std::vector<int>({arrow1, arrow2}), std::vector<int>({6, 11}));
    EXPECT_EQ(text, "100");
    EXPECT_EQ(std::vector<int>({panel.Entities[8].Arrow1, panel.Entities[8].Arrow2}),
              std::vector<int>({9, 9}));
    ASSERT_TRUE(panel.GetText(9, x, y, angle, height, text));
    EXPECT_EQ(height, 7); // size 3.5 at dimension scale 2

    ExpectBox(0, -20, 100, 67);
    panel.AutoScale();
    // The box is 100 wide and 87 high. The pixels give 112 by 84 units, so the ratios are 1.12 and
    // about 0.966; the height is the tighter one and the scale is 0.95 times that, about 0.917.
    EXPECT_DOUBLE_EQ(panel.Scale, FitScale(100, 87));
}

TEST_F(PanelPreview, AQx7DrawingShowsItsOlderTitleFrame) {
    ASSERT_TRUE(panel.LoadQX7(Fixtures / "drawing.qx7"));
    // Frame line and circle (its text of length 0 shows nothing); point, arc, line.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"1", "2", "0", "3", "1"}));
    EXPECT_EQ(panel.Entities[2].Color, 4);
    ExpectBox(-10, -10, 35, 35);
    panel.AutoScale();
    // From -10 to 35 is 45 both ways, so the lower side of the picture decides: 0.95 * 84 / 45,
    // about 1.77.
    EXPECT_DOUBLE_EQ(panel.Scale, FitScale(45, 45));
}

TEST_F(PanelPreview, AQx8DrawingSkipsItsForeignKinds) {
    // Starts with a text in it to show that a successful load empties the message and does not
    // merely leave it alone.
    QString error = "old";
    ASSERT_TRUE(panel.LoadQX8(Fixtures / "drawing.qx8", error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"1", "15", "16"}));
    EXPECT_EQ(panel.Entities[1].Text, "N");
    EXPECT_EQ(panel.Entities[2].Arrow, 6);
    ExpectBox(0, 0, 100, 40); // the arrow does not count
    panel.AutoScale();
    // Here the width decides: 112 / 100 is 1.12 and 84 / 40 is 2.1, which makes the scale 1.064.
    EXPECT_DOUBLE_EQ(panel.Scale, FitScale(100, 40));
}

TEST_F(PanelPreview, AQx4DrawingShowsItsPagesUpToAnUnknownKind) {
    QString error;
    // With true as the second argument the line of page 1 stays out; the load with false at the
    // end of this test brings it in.
    ASSERT_TRUE(panel.LoadQX4(Fixtures / "drawing.qx4", true, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // Frame line, text and circle; the line, two of the kind-7 record's lines, the dimension, the text.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"1", "14", "2", "1", "1", "1", "8", "14"}));
    EXPECT_EQ(panel.Layers(), std::vector<std::string>{"Main"});
    EXPECT_EQ(panel.DimScale, 2);
    int32_t kind, lineType, width, color;
    std::string layer;
    ASSERT_TRUE(panel.GetEntityHead(0, kind, lineType, width, color, layer));
    EXPECT_EQ(std::vector<int>({lineType, color}), std::vector<int>({2, 14})); // the frame's line code 1
    ASSERT_TRUE(panel.GetEntityHead(3, kind, lineType, width, color, layer));
    EXPECT_EQ(std::vector<int>({lineType, width, color}), std::vector<int>({2, 2, 4}));

    double x1, y1, x2, y2, x3, y3, ext;
    uint8_t arrow1, arrow2;
    std::string text;
    ASSERT_TRUE(panel.GetDim8(6, x1, y1, x2, y2, x3, y3, ext, arrow1, arrow2, text));
    // The direction points straight down. An arc tangent would give -pi / 2; the expected angle is
    // the same direction counted within 0 to 2 pi.
    EXPECT_DOUBLE_EQ(ext, 3 * pi / 2); // cosine 0, sine -1
    EXPECT_EQ(std::vector<int>({arrow1, arrow2}), std::vector<int>({9, 9}));
    EXPECT_EQ(text, "\x82\x54"); // "5" in full width
    double x, y, angle, height;
    ASSERT_TRUE(panel.GetText(7, x, y, angle, height, text));
    EXPECT_EQ(height, 6);
    // The panel keeps texts in CP932, so the comparison is with raw bytes; this pair is the
    // full-width letter A.
    EXPECT_EQ(text, "\x82\x60");

    ExpectBox(0, 0, 52, 52);
    panel.AutoScale();
    EXPECT_DOUBLE_EQ(panel.Scale, FitScale(52, 52));

    // Empties the panel so that the count covers the second load alone: the eight entities from
    // before and one more.
    panel.Clear();
    ASSERT_TRUE(panel.LoadQX4(Fixtures / "drawing.qx4", false, error));
    EXPECT_EQ(panel.EntityCount(), 9); // the line of page 1 as well
}

TEST_F(PanelPreview, SymbolFilesShowAsStored) {
    struct Case {
        const char* file;
        // Takes a pointer to a member function too; the panel is then passed as its first
        // argument, so the table can name the loaders directly.
        std::function<void(TCADPanel&, const std::filesystem::path&)> load;
        std::vector<std::string> kinds;
        std::vector<int> colors, lineTypes;
        PanelBox box;
    };
    const Case cases[] = {
        {"sym.lvs", &TCADPanel::LoadLvsSymbol, {"1", "3", "14"}, {1, 3, 1}, {0, 0, 0}, {-5, -4, 5, 3}},
        {"sym.zs7", &TCADPanel::LoadZs7Symbol, {"1", "14"}, {4, 1}, {0, 0}, {0, 0, 8, 9}},
        {"sym1.zvs", &TCADPanel::LoadZvsSymbol, {"1", "2"}, {0, 0}, {1, 2}, {-1, -1, 4, 1}},
        {"sym2.zvs", &TCADPanel::LoadZvsSymbol, {"3", "1"}, {0, 0}, {4, 0}, {0, -6, 2, 2}},
    };
    for (const Case& c : cases) {
        panel.Clear();
        // The loader's result is not looked at, so success shows in the entities, colours, line
        // types and box checked below.
        c.load(panel, Fixtures / c.file);
        EXPECT_EQ(Kinds(), c.kinds) << c.file;
        std::vector<int> colors, lineTypes;
        for (int i = 0; i < panel.EntityCount(); ++i) {
            colors.push_back(panel.Entities[i].Color);
            lineTypes.push_back(panel.Entities[i].LineType);
        }
        EXPECT_EQ(colors, c.colors) << c.file;
        EXPECT_EQ(lineTypes, c.lineTypes) << c.file;
        ExpectBox(c.box.MinX, c.box.MinY, c.box.MaxX, c.box.MaxY);
        panel.AutoScale();
        // The tighter side differs from row to row. sym.lvs is 10 by 7, giving 11.2 across and 12
        // upwards, so the width decides; sym.zs7 is 8 by 9, giving 14 and about 9.3, so the height
        // does.
        EXPECT_DOUBLE_EQ(panel.Scale, FitScale(c.box.MaxX - c.box.MinX, c.box.MaxY - c.box.MinY)) << c.file;
    }
}

TEST_F(PanelPreview, TitleFramesAreReadOnlyByTheirOwnReaders) {
    struct Case {
        const char* file;
        std::function<void(TCADPanel&)> load;
        // Entities in the panel after the load. 0 means that the frame was not taken, since these
        // loaders are called for their effect and report nothing to the test.
        int count;
    };
    const Case cases[] = {
        {"V8 through the V7 reader", [](TCADPanel& p) { p.LoadZvTitleV7("frame8.wk8", 0, 0, 1); }, 0},
        {"V8 through the V7 or V8 reader", [](TCADPanel& p) { p.LoadZvTitleV7V8("frame8.wk8", 0, 0, 1); }, 1},
        {"V7 through the V7 or V8 reader", [](TCADPanel& p) { p.LoadZvTitleV7V8("frame7.wk4", 0, 0, 1); }, 2},
        {"own frame through the V4 reader", [](TCADPanel& p) { p.LoadZvTitleV4("frame.lvw", 0, 0, 1, "L"); },
         0},
        {"name in another case", [](TCADPanel& p) { p.LoadTitleFrame("FRAME.LVW", 0, 0, 1); }, 2},
        {"no name", [](TCADPanel& p) { p.LoadTitleFrame("", 0, 0, 1); }, 0},
        {"missing file", [](TCADPanel& p) { p.LoadTitleFrame("none.lvw", 0, 0, 1); }, 0},
        {"drawing scale 0", [](TCADPanel& p) { p.LoadTitleFrame("frame.lvw", 0, 0, 0); }, 0},
    };
    for (const Case& c : cases) {
        panel.Clear();
        // The names are given without a folder and are found through the TitlePath set by the
        // fixture. That also lets the row with the name in capitals show that letter case does not
        // matter.
        c.load(panel);
        EXPECT_EQ(panel.EntityCount(), c.count) << c.file;
    }
}

// A file cut inside its records, of every previewed format but the own drawing file, shows nothing at
// all, and the drawing readers say so.
TEST_F(PanelPreview, ATruncatedFileShowsAnEmptyPreview) {
    struct Case {
        const char* file;
        // Must be smaller than the fixture's size, which the loop asserts before cutting.
        size_t cut; // bytes kept
        std::function<bool(TCADPanel&, const std::filesystem::path&)> load;
    };
    // The QX8 and QX4 rows write into this one string through their reference captures. The rows
    // after them leave it alone, so after the loop it still holds the message of the last QX4 cut.
    QString error;
    // Frame loaders take a bare name, so the wrapper splits the path into TitlePath and file name.
    // It leaves TitlePath on the temporary folder; the drawing rows stand before the frame rows in
    // the table and so still run with the fixtures' folder.
    auto frame = [](auto loader) {
        return [loader](TCADPanel& p, const std::filesystem::path& path) {
            p.TitlePath = path.parent_path();
            (p.*loader)(path.filename().string(), 0, 0, 1);
            // Nothing is reported by the loader, so a fixed false satisfies the common check on
            // the result. For such rows the empty panel is the real test.
            return false;
        };
    };
    // Symbol loaders take the whole path, so nothing has to be split here; false is again only a
    // filler for the common signature.
    auto symbol = [](void (TCADPanel::*loader)(const std::filesystem::path&)) {
        return [loader](TCADPanel& p, const std::filesystem::path& path) {
            (p.*loader)(path);
            return false;
        };
    };
    const Case cases[] = {
        {"drawing.qx7", 2290, [](TCADPanel& p, const std::filesystem::path& f) { return p.LoadQX7(f); }},
        {"drawing.qx8", 2400,
         [&](TCADPanel& p, const std::filesystem::path& f) { return p.LoadQX8(f, error); }},
        {"drawing.qx4", 1440,
         [&](TCADPanel& p, const std::filesystem::path& f) { return p.LoadQX4(f, true, error); }},
        {"drawing.qx4", 1444,
         [&](TCADPanel& p, const std::filesystem::path& f) { return p.LoadQX4(f, true, error); }},
        {"frame.lvw", 120, frame(&TCADPanel::LoadTitleFrame)},
        {"frame7.wk4", 150, frame(&TCADPanel::LoadZvTitleV7)},
        {"frame8.wk8", 60, frame(&TCADPanel::LoadZvTitleV7V8)},
        {"frame4.wk4", 130,
         [](TCADPanel& p, const std::filesystem::path& f) {
             p.TitlePath = f.parent_path();
             p.LoadZvTitleV4(f.filename().string(), 0, 0, 1, "Main");
             return false;
         }},
        {"sym.lvs", 180, symbol(&TCADPanel::LoadLvsSymbol)},
        {"sym.zs7", 100, symbol(&TCADPanel::LoadZs7Symbol)},
        {"sym1.zvs", 90, symbol(&TCADPanel::LoadZvsSymbol)},
        {"sym2.zvs", 98, symbol(&TCADPanel::LoadZvsSymbol)},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> whole = test_support::FileBytes(Fixtures / c.file);
        // Without this a shorter fixture would let begin() + cut run past the end of the vector.
        ASSERT_LT(c.cut, whole.size()) << c.file;
        // The copy keeps the fixture's name, extension included. The two drawing.qx4 rows share
        // one file, which PutFile overwrites.
        const std::filesystem::path cut = temp / c.file;
        test_support::PutFile(cut, {whole.begin(), whole.begin() + static_cast<long>(c.cut)});
        panel.Clear();
        EXPECT_FALSE(c.load(panel, cut)) << c.file;
        EXPECT_EQ(panel.EntityCount(), 0) << c.file << " cut at " << c.cut;
        EXPECT_TRUE(panel.Layers().empty()) << c.file;
    }
    EXPECT_EQ(error, "QX4 Read Error Line is : 1"); // the last QX4 cut: one line of page 0 was read
}

// An own drawing shows the records before the one it is cut inside, and passes over a record of a kind
// without a payload; cut before its entity records, it shows nothing.
TEST_F(PanelPreview, AnOwnDrawingShowsEveryRecordThatCouldBeRead) {
    const std::vector<uint8_t> whole = test_support::FileBytes(Fixtures / "drawing.lv1");
    // The same list as for the whole drawing, so a row that expects it says that nothing visible
    // was lost.
    const std::vector<std::string> all{"1", "14", "1", "3", "7", "1", "1", "8", "12", "14", "11"};
    const size_t circle = 3114; // the second entity record, after the first line's
    std::vector<uint8_t> kind10 = whole;
    // A bare head of 24 bytes, low byte first: kind 10 at offset 0, line type 1 at 8, width 1 at
    // 10, the three lengths 0, and colour 3 at 20.
    const std::vector<uint8_t> head{10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
    // The place must be exactly where a record begins; a few bytes off, and the inserted head
    // would split a record and shift what follows.
    kind10.insert(kind10.begin() + static_cast<long>(circle), head.begin(), head.end());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> kinds; // frame line and text first
    };
    const Case cases[] = {
        {"cut inside the line of page 1", {whole.begin(), whole.begin() + 3800}, all},
        {"cut inside the angle dimension",
         {whole.begin(), whole.begin() + 3500},
         {"1", "14", "1", "3", "7", "1", "1", "8"}},
        {"cut inside the first record", {whole.begin(), whole.begin() + 3060}, {"1", "14"}},
        {"a record of kind 10 before the circle", kind10, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::PutFile(temp / "cut.lv1", c.bytes);
        panel.Clear();
        // A cut among the records still counts as a successful load, unlike in the other formats.
        // What was lost shows only in the list: a cut in the angle dimension leaves the first 8 of
        // the 11 kinds.
        EXPECT_TRUE(panel.LoadLv1(temp / "cut.lv1"));
        EXPECT_EQ(Kinds(), c.kinds);
    }
    test_support::PutFile(temp / "cut.lv1", {whole.begin(), whole.begin() + 2000}); // inside the page list
    panel.Clear();
    EXPECT_FALSE(panel.LoadLv1(temp / "cut.lv1"));
    EXPECT_EQ(panel.EntityCount(), 0);
}

TEST_F(PanelPreview, ATextLongerThanARecordMayCarryShowsNothingOfTheFile) {
    std::vector<uint8_t> bytes = test_support::FileBytes(Fixtures / "sym.zs7");
    const size_t text = 12 + 48; // the second record, a text of one byte
    // The length takes two bytes, low byte first: 0x012C is 1 * 256 + 44 = 300.
    bytes[text + 4] = 0x2C;      // now 300 bytes long
    bytes[text + 5] = 0x01;
    // Supplies the 300 bytes the length now promises, so the file is not simply too short and the
    // length itself is what gets it refused.
    bytes.insert(bytes.end(), 300, 'x');
    test_support::PutFile(temp / "long.zs7", bytes);
    panel.LoadZs7Symbol(temp / "long.zs7");
    EXPECT_EQ(panel.EntityCount(), 0);
}

TEST_F(PanelPreview, ADamagedQx4FileNamesItsFault) {
    const std::vector<uint8_t> whole = test_support::FileBytes(Fixtures / "drawing.qx4");
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The two heads lie 36 bytes apart, which is room for 4 bytes and four doubles. The first row
    // skips those 4 and two doubles, 16 bytes, and so replaces the third value; its eight bytes,
    // low byte first, have all exponent bits set and a zero fraction, which is infinity.
    const size_t line = 1218, segments = 1254; // where the line's and the kind-7 record's heads begin
    const Case cases[] = {
        {"a line to infinity", line + 4 + 16, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}, "MathError"},
        {"five segments in a record of four", segments + 3, {5}, "QX4 Read Error Line is : 1"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = whole;
        // Overwrites in place, so the file keeps its length and the records after the patch stay
        // where they were.
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<long>(c.at));
        test_support::PutFile(temp / "damaged.qx4", bytes);
        panel.Clear();
        // Declared inside the loop, so a message cannot carry over from the row before.
        QString error;
        EXPECT_FALSE(panel.LoadQX4(temp / "damaged.qx4", true, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(panel.EntityCount(), 0) << c.what;
    }
}

TEST_F(PanelPreview, ADrawingTheReaderRefusesShowsNothing) {
    std::vector<uint8_t> bytes = test_support::FileBytes(Fixtures / "drawing.qx8");
    // The file ends with a record of a 24-byte head and 72 bytes of content, so this index is the
    // first byte of that head, the low byte of its kind.
    bytes[bytes.size() - 72 - 24] = 10; // the arrow's head now names kind 10, which no file holds
    test_support::PutFile(temp / "unknown.qx8", bytes);
    QString error;
    EXPECT_FALSE(panel.LoadQX8(temp / "unknown.qx8", error));
    // Compares the opening line and its line break; the rest of the message is left open.
    EXPECT_TRUE(error.startsWith("QX8 Read Erroe...\n")) << error.toStdString();
    // The arrow is the last record, so the ones before it were readable; they are not shown
    // either.
    EXPECT_EQ(panel.EntityCount(), 0);
    // No test step has written this name into the temporary folder, so the load meets a file that
    // does not exist and returns false.
    EXPECT_FALSE(panel.LoadLv1(temp / "missing.lv1"));
}

} // namespace
