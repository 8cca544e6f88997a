/*
 * Tests the import of JWW drawings into a panel store, mostly with small files that JwwFile
 * assembles record by record. A test builds the bytes, the fixture saves them to its temporary
 * folder and loads them, and the checks read the entities back by index from the panel. The tests
 * on real drawings take their files from the shared fixtures and also look at the reader's global
 * header, counters and object arrays, which describe the latest load.
 */
#include "JwwTestSupport.h"

#include "core/Program.h"
#include "files/jww/JwwReader.h"
#include "files/panel/CADPanelStore.h"
#include "platform/Codec.h"
#include "support/SharedFixtures.h"

#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

using test_support::JwwFile;
using test_support::JwwPen;

using std::numbers::pi;

const std::filesystem::path RealFiles = test_support::SharedFixtures / "jww";

// GoogleTest makes a new fixture for each test, so folder, panel and error start fresh there.
// Within one test they persist: a loop over several files must clear the panel itself, or entities
// pile up and index 0 stays that of the first file.
class JwwImport : public ::testing::Test {
protected:
    bool Load(const JwwFile& file) { return Load(file.Save(folder)); }
    bool Load(const std::filesystem::path& path) {
        // Without this a message left by an earlier load could satisfy the check of a later one.
        error.clear();
        return panel.LoadJWW(path, error);
    }

    // The panel kinds in store order.
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (int i = 0; i < panel.EntityCount(); ++i) kinds.push_back(panel.Entities[i].Kind);
        return kinds;
    }

    test_support::TempFolder folder;
    PanelStore panel;
    QString error;
};

TEST_F(JwwImport, ClassesComeInTurnWhateverTheFileOrder) {
    JwwFile f;
    // The file runs text, point, circle, line, solid, dimension; the panel must hold line, circle,
    // point, text. Solid and dimension count among the 6 declared objects but make no panel
    // entity.
    f.Count(6).NewClass("CDataMoji").Text({}, 1, 1, 3, 0, "A");
    f.NewClass("CDataTen").Point({}, 2, 2);
    f.NewClass("CDataEnko").Enko({}, 0, 0, 5, 0, 1, 0, 1, true);
    f.NewClass("CDataSen").Line({}, 0, 0, 1, 0);
    f.NewClass("CDataSolid").Solid({});
    f.NewClass("CDataSunpou").Dimension();
    ASSERT_TRUE(Load(f.End()));
    EXPECT_EQ(Kinds(), (std::vector<int>{pkLine, pkCircle, pkPoint, pkText}));
}

TEST_F(JwwImport, ArcRecordsBecomeArcsCirclesOrEllipses) {
    struct Case {
        const char* what;
        double start, sweep, tilt, flatness;
        bool full;
        int kind;
        double from, to; // angles of an arc, parameters of an ellipse
    };
    // For circular arcs the tilt is added to the start: 0 + pi/4 gives from, and the sweep of pi/2
    // gives to = 3pi/4. A negative sweep swaps the ends, so 0 with -pi/2 becomes -pi/2 to 0. For
    // ellipses the tilt becomes the rotation and stays out of the parameters: 1 with -0.5 becomes
    // 0.5 to 1.
    const Case cases[] = {
        {"tilted arc", 0, pi / 2, pi / 4, 1, false, pkArc, pi / 4, 3 * pi / 4},
        {"clockwise arc", 0, -pi / 2, 0, 1, false, pkArc, -pi / 2, 0},
        {"circle", 0.3, 2 * pi, 0, 1, true, pkCircle, 0, 0},
        {"full ellipse", 0, 2 * pi, 0.3, 0.5, true, pkEllipse, 0, 2 * pi},
        {"clockwise elliptic arc", 1, -0.5, 0.3, 0.5, false, pkEllipse, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.Clear();
        JwwFile f;
        f.Count(1).NewClass("CDataEnko").Enko({}, 3, 4, 10, c.start, c.sweep, c.tilt, c.flatness, c.full);
        ASSERT_TRUE(Load(f.End()));
        ASSERT_EQ(Kinds(), std::vector<int>{c.kind});
        double cx, cy, r, from, to, rotation, rx, ry;
        if (c.kind == pkArc) {
            ASSERT_TRUE(panel.GetArc(0, cx, cy, r, from, to));
            EXPECT_NEAR(from, c.from, 1e-12);
            EXPECT_NEAR(to, c.to, 1e-12);
        } else if (c.kind == pkCircle) {
            ASSERT_TRUE(panel.GetCircle(0, cx, cy, r));
        } else {
            ASSERT_TRUE(panel.GetEllipse(0, cx, cy, rotation, rx, ry, from, to));
            // The second radius is the first times the flatness, 10 * 0.5 = 5.
            EXPECT_EQ(std::vector<double>({rotation, rx, ry}), std::vector<double>({0.3, 10, 5}));
            EXPECT_EQ(from, c.from);
            EXPECT_EQ(to, c.to);
        }
        EXPECT_EQ(cx, 3);
        EXPECT_EQ(cy, 4);
    }
}

TEST_F(JwwImport, PensAndLayersAreTranslated) {
    JwwFile f;
    // The layer number becomes a decimal name, so 0x1F below turns into "31". Line type and width
    // survive only for the line and the arc; the point and the text get 0 for both.
    f.Count(4).NewClass("CDataSen").Line({5, 3, 12}, 0, 0, 1, 0);
    f.NewClass("CDataEnko").Enko({2, 1, 0x1F}, 0, 0, 1, 0, 1, 0, 1, false);
    f.NewClass("CDataTen").Point({1, 9, 12}, 2, 2);
    // The text angle is given in degrees and must arrive in radians, unlike the arc angles, which
    // are radians already.
    f.NewClass("CDataMoji").Text({1, 8, 3}, 5, 6, 2.5, 90, "\x93\xfa\x96\x7b"); // two-byte characters
    ASSERT_TRUE(Load(f.End()));
    struct Head {
        int kind, lineType, width, color;
        std::string layer;
        // Lets EXPECT_EQ compare whole vectors of heads.
        bool operator==(const Head&) const = default;
    };
    std::vector<Head> heads;
    for (int i = 0; i < panel.EntityCount(); ++i) {
        Head h;
        ASSERT_TRUE(panel.GetEntityHead(i, h.kind, h.lineType, h.width, h.color, h.layer));
        heads.push_back(h);
    }
    EXPECT_EQ(heads, (std::vector<Head>{{pkLine, 3, 1, 2, "12"},
                                        {pkArc, 2, 1, 7, "31"},
                                        {pkPoint, 0, 0, 0, "12"},
                                        {pkText, 0, 0, 11, "3"}}));
    // Layers are listed in order of first use; the point's second use of "12" adds no duplicate.
    EXPECT_EQ(panel.Layers(), (std::vector<std::string>{"12", "31", "3"}));
    double x, y, angle, height;
    std::string text;
    ASSERT_TRUE(panel.GetText(3, x, y, angle, height, text));
    EXPECT_EQ(std::vector<double>({x, y, height}), std::vector<double>({5, 6, 2.5}));
    EXPECT_NEAR(angle, pi / 2, 1e-15);
    EXPECT_EQ(text, "\x93\xfa\x96\x7b");
}

TEST_F(JwwImport, ObjectsOfBlockDefinitionsAreNotShown) {
    JwwFile f;
    // The declared 3 objects are the list and its two lines.
    f.Count(3).NewClass("CDataList").List("B", 2);
    f.NewClass("CDataSen").Line({}, 0, 0, 1, 0).Tag(0x8003).Line({}, 0, 0, 2, 0);
    ASSERT_TRUE(Load(f.End()));
    EXPECT_EQ(panel.EntityCount(), 0);
}

TEST_F(JwwImport, TheBasePointIsTheOrigin) {
    // Values other than zero, so that the load has to reset them even for a file without objects.
    panel.BaseX = 1000;
    panel.BaseY = 2000;
    JwwFile f;
    ASSERT_TRUE(Load(f.Count(0).End()));
    EXPECT_EQ(panel.BaseX, 0);
    EXPECT_EQ(panel.BaseY, 0);
}

TEST_F(JwwImport, AFileThatCannotBeReadAddsNothingAndSaysWhy) {
    REQUIRE_SHARED_FIXTURES();
    panel.AddLine(0, 1, 0, 0, 5, 5, 1, "kept");
    JwwFile cut;
    cut.Count(1).NewClass("CDataSen").Line({}, 0, 0, 1, 0);
    // Cuts into the line record, as no End() follows it.
    cut.b.v.resize(cut.b.v.size() - 3);
    JwwFile unknown;
    unknown.Count(1).NewClass("CDataFoo");
    struct Case {
        std::filesystem::path path;
        QString error;
    };
    const Case cases[] = {
        {folder / "missing.jww", QStringLiteral("ファイルがありません。")},
        {JwwFile(250).Count(0).End().Save(folder, "v250.jww"),
         QStringLiteral("JWWファイルのバージョン250には対応していません（読めるのは230と300～699です）。")},
        {cut.Save(folder, "cut.jww"), QStringLiteral("JWWファイルが途中で終わっています。")},
        {unknown.Save(folder, "unknown.jww"),
         QStringLiteral("JWWファイルに読めないデータ（CDataFoo）があります。")},
        {RealFiles / "v700-2blocks.jww",
         QStringLiteral("JWWファイルのバージョン700には対応していません（読めるのは230と300～699です）。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_FALSE(Load(c.path));
        EXPECT_EQ(error, c.error);
        // Only the line added before the loop may remain after each failure, since the panel is
        // not cleared between cases.
        EXPECT_EQ(panel.EntityCount(), 1);
    }
}

// Whether the bytes are well-formed CP932: single bytes, or a lead byte with a valid trail byte, and
// converting to Unicode and back gives them again.
bool ValidCp932(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!Codec::IsLeadByte(c)) {
            if (c >= 0x80 && !(c >= 0xA1 && c <= 0xDF)) return false;
            continue;
        }
        // Steps onto the trail byte, so that it is not judged as a character of its own; a lead
        // byte ending the text is malformed.
        if (++i == text.size()) return false;
        const auto t = static_cast<unsigned char>(text[i]);
        if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    }
    // The ranges above also admit pairs that stand for no character; the round trip catches those.
    return Codec::Utf8ToCp932(Codec::Cp932ToUtf8(text)) == text;
}

// The sample files of another program, read to their end: counts as read once and checked by eye
// against the drawings shown. Six lines of Test4 have no length and are left out of the panel.
TEST_F(JwwImport, RealFilesAreReadToTheirEnd) {
    REQUIRE_SHARED_FIXTURES();
    struct Case {
        const char* file;
        uint32_t objects;
        std::vector<size_t> read; // lines, arcs, points, texts
        std::map<int, int> kinds; // panel kind → count
    };
    // The four read counts add up to the objects, as in 38 + 4 + 6 + 23 = 71. Panel counts can
    // differ: the 6 arc records of Test3 become one circle and 5 arcs, and Test4 keeps 66 of 72
    // lines.
    const Case cases[] = {
        {"Test1.jww", 1686, {1642, 4, 4, 36}, {{pkLine, 1642}, {pkArc, 4}, {pkPoint, 4}, {pkText, 36}}},
        {"Test2.jww", 71, {38, 4, 6, 23}, {{pkLine, 38}, {pkArc, 4}, {pkPoint, 6}, {pkText, 23}}},
        {"Test3.jww",
         199,
         {104, 6, 33, 56},
         {{pkLine, 104}, {pkCircle, 1}, {pkArc, 5}, {pkPoint, 33}, {pkText, 56}}},
        {"Test4.jww", 112, {72, 1, 18, 21}, {{pkLine, 66}, {pkArc, 1}, {pkPoint, 18}, {pkText, 21}}},
        {"Test5.jww", 89, {46, 0, 0, 43}, {{pkLine, 46}, {pkText, 43}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        panel.Clear();
        ASSERT_TRUE(Load(RealFiles / c.file)) << error.toStdString();
        EXPECT_EQ(JwwHead.Version, 600u);
        EXPECT_EQ(JwwDeclaredCount, c.objects);
        EXPECT_EQ(JwwObjectsRead, c.objects);
        // Exact sizes also show that a load replaces the arrays of the file before instead of
        // adding to them.
        EXPECT_EQ(std::vector<size_t>(
                      {JwwSenArray.size(), JwwEnkoArray.size(), JwwTenArray.size(), JwwMojiArray.size()}),
                  c.read);
        std::map<int, int> kinds;
        for (const int kind : Kinds()) ++kinds[kind];
        EXPECT_EQ(kinds, c.kinds);
        for (const CDataMoji& text : JwwMojiArray) EXPECT_TRUE(ValidCp932(text.Text)) << text.Text;
    }
}

} // namespace
