// The exported DXF as another program reads it: ezdxf (Debian python3-ezdxf, installed by
// scripts/deps.sh test) audits the file and reads back every entity, whose type, layer, geometry and
// text must be what the file was meant to say.
#include "DxfTestSupport.h"
#include "display/ShapeRecordBytes.h"
#include "edit/TitleFrameWriter.h"
#include "files/AllKinds.h"
#include "files/PanelImport.h"
#include "files/panel/CADPanelStore.h"
#include "platform/Codec.h"

#include <QProcess>
#include <QStringList>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace {

using namespace test_support;

const QString Python = QStringLiteral("/usr/bin/python3");
const char* const FrameText = "\x90\x7d\x96\xbc"; // 図名

// Prints "LAYERS" and the layer table's names, then per entity its type, layer, the numbers that
// define it and, for a text, the text, separated by tabs.
constexpr const char* ReadBack = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("\t".join(["LAYERS"] + [layer.dxf.name for layer in doc.layers]))
for e in doc.modelspace():
    t = e.dxftype()
    d = e.dxf
    if t == "LINE": v = [d.start.x, d.start.y, d.end.x, d.end.y]
    elif t == "CIRCLE": v = [d.center.x, d.center.y, d.radius]
    elif t == "ARC": v = [d.center.x, d.center.y, d.radius, d.start_angle, d.end_angle]
    elif t == "ELLIPSE": v = [d.center.x, d.center.y, d.major_axis.x, d.major_axis.y, d.ratio, d.start_param, d.end_param]
    elif t == "TEXT": v = [d.insert.x, d.insert.y, d.height, d.rotation, d.width]
    elif t == "POINT": v = [d.location.x, d.location.y]
    else: v = []
    fields = [t, d.layer] + [repr(float(x)) for x in v]
    if t == "TEXT": fields.append(d.text)
    print("\t".join(fields))
)";

// The groups whose numbers define each type, in the order the script prints them.
const std::map<std::string, std::vector<int>> GeometryGroups = {
    {"LINE", {10, 20, 11, 21}},     {"CIRCLE", {10, 20, 40}},
    {"ARC", {10, 20, 40, 50, 51}},  {"ELLIPSE", {10, 20, 11, 21, 40, 41, 42}},
    {"TEXT", {10, 20, 40, 50, 41}}, {"POINT", {10, 20}},
};

struct PythonRun {
    int exitCode;
    QString output;
};

PythonRun Python3(const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Python, arguments);
    if (!p.waitForFinished(120000)) return {-1, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
}

class DxfOracle : public DxfTest {
protected:
    void SetUp() override {
        if (Python3({"-c", "import ezdxf"}).exitCode != 0)
            GTEST_SKIP()
                << "python3 with ezdxf is not installed (scripts/deps.sh test installs python3-ezdxf)";
    }

    // A drawing of every kind on Japanese layers of two pages, with Japanese texts, a symbol and the
    // page's own title frame.
    void DrawEverything() {
        ShapeRecordBytes symbol("LORVEX SYM1");
        symbol.AddRecord(1, 2, 0, 1, {0, 0, 5, 0});
        symbol.AddRecord(2, 3, 1, 1, {0, 0, 2});
        symbol.AddRecord(3, 4, 2, 1, {0, 0, 3, 0.5, 2});
        symbol.AddRecord(32, 5, 0, 1, {1, 1, 0, 2.5}, 4, 0);
        symbol.AddStrings("\x95\x94\x95\x69", ""); // 部品
        WriteAll(folder / "bolt.LVS", symbol.bytes);
        // The frame as the title-frame registration stores a drawn one.
        DrawDocument frameDrawing(attributes, settings);
        frameDrawing.NewDrawing("/drawings/Frame.lv1");
        frameDrawing.AddLine(1, 0, 1, 0, 0, 420, 0, false);
        frameDrawing.AddArc(1, 0, 1, 10, 10, 5, 0, 1.5, false);
        frameDrawing.AddNote(1, 300, 10, 0, 5, FrameText, "", false, false);
        const std::vector<uint8_t> frame = TitleFrameBytes(frameDrawing, 0);
        WriteAll(folder / "A3.lvw", std::string(frame.begin(), frame.end()));

        tgPage& first = view.Pages[0];
        first.FrameName = "A3.lvw";
        first.DrawScale = 2;
        first.DimScale = 1.5;
        first.Layers[0].Name = "\x90\x7d\x96\xca"; // 図面
        for (const KindCase& c : AllKindCases()) c.add(view);
        view.AddLayer("\x90\xa1\x96\x40"); // 寸法
        view.AddEllipse(1, 0, 1, 5, 5, 0.3, 2, 7, 0, 2 * std::numbers::pi, false);
        view.AddNote(2, 3, 4, 0.2, 3.5, "\x93\xfa\x96\x7b\x8c\xea\x83\x5c", "", false, false); // 日本語ソ
        view.AddLayer("");
        view.AddArc(3, 1, 1, 0, 0, 4, 5, 1, false); // through angle 0
        const int second = view.AddPage("");
        view.CurPage = second;
        view.Pages[second].Layers[0].Name = "\x89\xc1\x8d\x48"; // 加工
        const tgPoint points[] = {{0, 0}, {4, 1}, {6, 6}};
        view.AddCurve(5, 2, 1, points, false, false);
        view.CurPage = 0;
    }
};

TEST_F(DxfOracle, AnExportOfEveryKindAuditsCleanAndReadsBackAsWritten) {
    DrawEverything();
    const std::filesystem::path path = folder / "every.dxf";
    ASSERT_TRUE(ExportDXF(view, settings, path));
    const std::string text = ReadAll(path);
    const std::vector<DxfEntity> written = DxfEntities(text);

    const PythonRun audit = Python3({"-m", "ezdxf", "audit", QString::fromStdString(path.string())});
    EXPECT_EQ(audit.exitCode, 0) << audit.output.toStdString();
    EXPECT_TRUE(audit.output.contains("No errors found")) << audit.output.toStdString();

    const PythonRun read = Python3({"-c", ReadBack, QString::fromStdString(path.string())});
    ASSERT_EQ(read.exitCode, 0) << read.output.toStdString();
    std::vector<std::vector<std::string>> rows;
    for (const QString& line : read.output.split('\n', Qt::SkipEmptyParts))
        rows.push_back(Split(line.toStdString()));
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0][0], "LAYERS");

    // Every layer of the table, Japanese names included, by its own name.
    const std::vector<std::string> tableLayers(rows[0].begin() + 1, rows[0].end());
    for (const char* name : {"NULL", "0", "\x90\x7d\x96\xca", "\x90\xa1\x96\x40", "\x89\xc1\x8d\x48"})
        EXPECT_NE(std::find(tableLayers.begin(), tableLayers.end(), Codec::Cp932ToUtf8(name)),
                  tableLayers.end())
            << Codec::Cp932ToUtf8(name);

    // Entity by entity: type, layer, geometry within 1e-9 and texts as written.
    ASSERT_EQ(rows.size() - 1, written.size());
    std::map<std::string, int> counts;
    for (size_t i = 0; i < written.size(); ++i) {
        const DxfEntity& w = written[i];
        const std::vector<std::string>& r = rows[i + 1];
        ++counts[w.type];
        ASSERT_EQ(r[0], w.type) << "entity " << i;
        EXPECT_EQ(r[1], Codec::Cp932ToUtf8(w.Text(8))) << "entity " << i;
        const std::vector<int>& groups = GeometryGroups.at(w.type);
        ASSERT_GE(r.size(), 2 + groups.size()) << "entity " << i;
        for (size_t k = 0; k < groups.size(); ++k)
            EXPECT_NEAR(std::stod(r[2 + k]), w.Number(groups[k]), 1e-9)
                << w.type << " " << i << " group " << groups[k];
        if (w.type == "TEXT") {
            ASSERT_EQ(r.size(), 2 + groups.size() + 1) << "entity " << i;
            EXPECT_EQ(r.back(), Codec::Cp932ToUtf8(w.Text(1))) << "entity " << i;
        }
    }

    // Every kind of the drawing arrived as the types it is written as.
    for (const char* type : {"POINT", "LINE", "CIRCLE", "ARC", "ELLIPSE", "TEXT"})
        EXPECT_GT(counts[type], 0) << type;
    EXPECT_EQ(counts["POINT"], 1);
    EXPECT_EQ(counts["ELLIPSE"], 2);
    const std::string note = Codec::Cp932ToUtf8("\x93\xfa\x96\x7b\x8c\xea\x83\x5c");
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.back() == note; }));
    const std::string frameText = Codec::Cp932ToUtf8(FrameText);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&](const auto& r) { return r[1] == "NULL" && r.back() == frameText; }));

    // Imported back, the file gives one entity for each it holds, kind by kind.
    PanelStore panel;
    QString error;
    ASSERT_TRUE(panel.LoadDXF(path, error)) << error.toStdString();
    DrawDocument back(attributes, settings);
    ImportFromCADPanel(back, panel, settings, path, true, "");
    std::map<std::string, int> imported;
    const std::map<int, std::string> typeOf = {{ekPoint, "POINT"},     {ekLine, "LINE"},
                                               {ekCircle, "CIRCLE"},   {ekArc, "ARC"},
                                               {ekEllipse, "ELLIPSE"}, {ekNote, "TEXT"}};
    for (int i = 0; i < back.EntityCount; ++i) {
        const auto type = typeOf.find(back.Entities[i].Kind);
        ++imported[type == typeOf.end() ? std::to_string(back.Entities[i].Kind) : type->second];
    }
    EXPECT_EQ(imported, counts);
}

} // namespace
