// DWG files through the helper: the real files of ../shared/fixtures/dwg/ and helpers that fail.
#include "FileTestSupport.h"
#include "files/dxf/DxfReadSupport.h"
#include "support/TestFiles.h"

#include "core/LanguageTable.h"
#include "core/Program.h"
#include "files/CadImport.h"
#include "files/DocumentCommands.h"
#include "files/MRUfiles.h"
#include "support/SharedFixtures.h"

#include <QProcess>
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

const fs::path DwgFolder = test_support::SharedFixtures / "dwg";
const fs::path HelperScript = LORVEX_SOURCE_DIR "/tools/dwg2dxf/dwg2dxf.mjs";

// Points, lines, circles, arcs, ellipses and notes.
using KindCounts = std::array<int, 6>;

KindCounts DrawingCounts(const DrawDocument& doc) {
    KindCounts c{};
    for (int i = 0; i < doc.EntityCount; ++i) {
        switch (doc.Entities[i].Kind) {
        case ekPoint:
            ++c[0];
            break;
        case ekLine:
            ++c[1];
            break;
        case ekCircle:
            ++c[2];
            break;
        case ekArc:
            ++c[3];
            break;
        case ekEllipse:
            ++c[4];
            break;
        case ekNote:
            ++c[5];
            break;
        default:
            break;
        }
    }
    return c;
}

// ezdxf's reading of a DXF file, through the oracle script beside this test.
std::optional<KindCounts> OracleCounts(const fs::path& dxf) {
    QProcess p;
    p.start("/usr/bin/python3",
            {LORVEX_SOURCE_DIR "/tests/files/oracle/cad_counts.py", QString::fromStdString(dxf.string())});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::nullopt;
    std::istringstream in(p.readAllStandardOutput().toStdString());
    KindCounts c{};
    for (int& n : c) in >> n;
    if (!in) return std::nullopt;
    return c;
}

bool NodeRuns() {
    QProcess p;
    p.start("node", {"--version"});
    return p.waitForFinished(10000) && p.exitCode() == 0 &&
           fs::exists(HelperScript.parent_path() / "node_modules");
}

class DwgImport : public DrawFileTest {
protected:
    DwgImport() {
        LangTable().LoadFromFile(LORVEX_SOURCE_DIR "/data/lang/Japanese.txt");
        Program::MsgCaption = Program::LangText(0x300);
        commands.Dwg.Script = HelperScript;
    }

    TMRUFiles recent;
    DrawingFileCommands commands{doc, settings, recent, DrawingWindowHooks{}};

    // A stand-in for node: a shell script with the body given.
    QString FakeNode(const std::string& body) {
        const fs::path path = folder.Path() / "node";
        WriteAll(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return QString::fromStdString(path.string());
    }
};

class DwgFixtures : public DwgImport, public testing::WithParamInterface<const char*> {};

// Every real file opens by its extension into what ezdxf reads in the DXF the helper writes.
TEST_P(DwgFixtures, OpenAsEzdxfReadsTheHelpersDxf) {
    REQUIRE_SHARED_FIXTURES();
    if (!NodeRuns()) GTEST_SKIP() << "node and the helper's packages (scripts/deps.sh) are needed";
    const fs::path dwg = DwgFolder / GetParam();
    const fs::path dxf = folder.Path() / "out.dxf";
    ASSERT_EQ(ConvertDwgToDxf(commands.Dwg, dwg, dxf), DwgConversion::Done);
    const std::optional<KindCounts> expected = OracleCounts(dxf);
    if (!expected) GTEST_SKIP() << "python3-ezdxf (scripts/deps.sh test) is needed for this comparison";

    settings.ReadLayerOpen = false; // a DWG file brings its layers whatever the setting
    ASSERT_TRUE(commands.OpenDrawingFile(dwg));
    EXPECT_TRUE(doc.ImportLayers);
    EXPECT_EQ(DrawingCounts(doc), *expected);
    EXPECT_GT(doc.EntityCount, 0);
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Real, DwgFixtures,
                         testing::Values("2000_entities-2d.dwg", "2018_Arc.dwg", "2018_Ellipse.dwg",
                                         "2018_Line.dwg", "2018_Polyline.dwg", "2018_Text.dwg",
                                         "2018_circle.dwg", "r14_v.dwg", "sample_2000.dwg",
                                         "sample_2018.dwg"));

std::vector<CadEntity> Read(const fs::path& file) {
    std::vector<CadEntity> entities;
    EXPECT_EQ(ReadCadDxf(file, entities).Status, CadReadStatus::Read) << file;
    return entities;
}

// The DWG file and the DXF file saved from the same drawing give the same entities.
TEST_F(DwgImport, DwgAndDxfOfOneDrawingGiveTheSameEntities) {
    REQUIRE_SHARED_FIXTURES();
    if (!NodeRuns()) GTEST_SKIP() << "node and the helper's packages (scripts/deps.sh) are needed";
    const fs::path dxf = folder.Path() / "out.dxf";
    ASSERT_EQ(ConvertDwgToDxf(commands.Dwg, DwgFolder / "2000_entities-2d.dwg", dxf), DwgConversion::Done);
    const std::vector<CadEntity> fromDwg = Read(dxf);
    const std::vector<CadEntity> fromDxf = Read(test_support::SharedFixtures / "dxf/2000_entities-2d.dxf");
    auto key = [](const CadEntity& e) {
        auto r = [](double v) { return std::round(v * 1e4) / 1e4; };
        return std::tuple(static_cast<int>(e.Type), e.Layer, r(e.X1), r(e.Y1), r(e.X2), r(e.Y2), r(e.Radius),
                          r(e.Start), r(e.End), e.Text);
    };
    std::vector<decltype(key(fromDwg[0]))> a, b;
    for (const CadEntity& e : fromDwg) a.push_back(key(e));
    for (const CadEntity& e : fromDxf) b.push_back(key(e));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_GT(a.size(), 10u);
    EXPECT_EQ(a, b);
}

// A helper that cannot run, fails, writes nothing readable or hangs gives its message with the file and,
// where the helper said why, its reason; the drawing stays as it was.
TEST_F(DwgImport, AFailingHelperLeavesTheDrawingAndSaysWhy) {
    struct Case {
        const char* name;
        std::string node; // the fake's body; empty: no such program
        bool scriptThere;
        int message;
        QString reason; // after the file's line; none: the message and the file alone
    };
    const Case cases[] = {
        {"node missing", "", true, 0x314, {}},
        {"helper missing", "exit 0", false, 0x314, {}},
        {"exits with an error", "echo broken >&2; exit 3", true, 0x315, Program::LangText(0x0321) + "broken"},
        {"finds no DWG", "echo 'LibreDWG could not read the file (error 2048)' >&2; exit 1", true, 0x315,
         Program::LangText(0x0320) + QStringLiteral("（LibreDWG のエラー 2048）")},
        {"writes no file", "exit 0", true, 0x315, Program::LangText(0x0322)},
        {"writes no DXF", "printf '0\\nSECTION\\nx\\n' > \"$4\"", true, 0x31D, Program::LangText(0x318)},
        {"hangs", "exec sleep 30", true, 0x316, {}},
    };
    const fs::path dwg = DwgFolder / "2018_Line.dwg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.NewDrawing("/drawings/Kept.lv1");
        doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
        ui.boxes.clear();
        commands.Dwg.Node =
            c.node.empty() ? QString::fromStdString((folder.Path() / "nothing").string()) : FakeNode(c.node);
        commands.Dwg.Script = c.scriptThere ? HelperScript : folder.Path() / "missing.mjs";
        commands.Dwg.TimeLimitMs = 300;
        EXPECT_FALSE(commands.OpenDrawingFile(dwg));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(c.message) + u'\n' +
                                        QString::fromStdString(dwg.string()) +
                                        (c.reason.isEmpty() ? QString() : u'\n' + c.reason));
        EXPECT_EQ(doc.EntityCount, 1);
        EXPECT_EQ(doc.Caption, fs::path("/drawings/Kept.lv1"));
    }
}

// An empty file and one of another kind named .dwg: the helper's reason, in the user's words.
TEST_F(DwgImport, AFileThatIsNoDwgIsNamedWithTheHelpersReason) {
    if (!NodeRuns()) GTEST_SKIP() << "node and the helper's packages (scripts/deps.sh) are needed";
    const fs::path empty = folder.Path() / "empty.dwg", text = folder.Path() / "text.dwg";
    WriteAll(empty, "");
    WriteAll(text, "not a drawing at all\n");
    for (const fs::path& dwg : {empty, text}) {
        SCOPED_TRACE(dwg.filename().string());
        doc.NewDrawing("/drawings/Kept.lv1");
        ui.boxes.clear();
        EXPECT_FALSE(commands.OpenDrawingFile(dwg));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x315) + u'\n' + QString::fromStdString(dwg.string()) +
                                        u'\n' + Program::LangText(0x0320) +
                                        QStringLiteral("（LibreDWG のエラー 2048）"));
        EXPECT_EQ(doc.Caption, fs::path("/drawings/Kept.lv1"));
    }
}

// Pens from RGB colours, the automatic colour for unknown ones and for black and white where the
// settings convert them; layers by name with the flag, the first layer without.
TEST_F(DwgImport, EntitiesTakeTheirPensAndLayers) {
    settings.AutoPenLine = 9;
    const auto line = [](uint32_t rgb, const char* layer) {
        CadEntity e;
        e.Type = CadEntity::Kind::Line;
        e.Rgb = rgb;
        e.Layer = layer;
        e.X2 = 1;
        return e;
    };
    const std::vector<CadEntity> entities = {line(0xFF0000, "A"), line(0x030201, "B"), line(0, "A"),
                                             line(0xFFFFFF, "B")};
    struct Case {
        bool black, white, layers;
        std::vector<int> colors, layerOfEach;
        std::vector<std::string> layerNames;
    };
    const Case cases[] = {
        {false, false, true, {3, 9, 0, 7}, {0, 1, 0, 1}, {"A", "B"}},
        {true, true, false, {3, 9, 9, 9}, {0, 0, 0, 0}, {"Layer0"}},
    };
    for (const Case& c : cases) {
        settings.BlackConvert = c.black;
        settings.WhiteConvert = c.white;
        ImportCadImage(doc, entities, settings, "/drawings/plan.dwg", c.layers, "");
        ASSERT_EQ(doc.EntityCount, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(doc.Entities[i].Color, c.colors[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(doc.Entities[i].Layer, c.layerOfEach[static_cast<size_t>(i)]) << i;
        }
        std::vector<std::string> names;
        for (const tgLayer& layer : doc.Pages[0].Layers) names.push_back(layer.Name);
        EXPECT_EQ(names, c.layerNames);
        EXPECT_EQ(doc.Pages[0].Name, "plan.dwg");
        EXPECT_FALSE(doc.Modified);
    }
}

// DWF files have no reader: the menu item says so and keeps the drawing.
TEST_F(DwgImport, DwfIsRefusedWithItsMessage) {
    doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    const fs::path dwf = folder.Path() / "plan.dwf";
    WriteAll(dwf, "(DWF V06.00)");
    ui.Queue(std::optional<QString>(QString::fromStdString(dwf.string())));
    commands.DWFReadItemClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x317));
    EXPECT_EQ(doc.EntityCount, 1);
}

} // namespace
