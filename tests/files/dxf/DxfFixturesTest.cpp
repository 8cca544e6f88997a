/*
 * Checks DXF import and export against ezdxf, run as an outside oracle, and against the program's
 * own round trip. Drawings are reduced to an Outcome, a tally of entity counts and an extent box.
 * OracleOutcome fills one from a script's output and DrawingOutcome fills one from an imported
 * document, so the two compare field by field. DxfWorld instead compares text rows entity by
 * entity, which catches misplaced entities that counts and a box would miss. Comparisons with
 * ezdxf are skipped when the oracle gives no answer for the source file.
 */
#include "DxfWorldSupport.h"
#include "files/FileTestSupport.h"

#include "display/AnnotationView.h"
#include "document/Geometry.h"
#include "files/PanelImport.h"
#include "files/dxf/DxfExport.h"
#include "files/panel/CADPanelStore.h"
#include "support/SharedFixtures.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

const fs::path FixtureFolder = test_support::SharedFixtures / "dxf";

// What a file becomes: counts of lines, arcs, circles, points and notes, and the box of their
// geometry (line ends, arc and circle outlines, points, note positions).
struct Outcome {
    int lines = 0, arcs = 0, circles = 0, points = 0, texts = 0;
    // Held as min x, min y, max x, max y. Starting from reversed infinities lets the first point
    // added set all four sides; if nothing is added, the infinities remain.
    double box[4] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

    void Add(double x, double y) {
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
    // An arc can reach furthest at its ends or where it crosses an axis direction, so those points
    // alone give its box. Angles are in radians, and End must be above Start for the crossings
    // between them to be found.
    void AddArc(const ArcGeom& a) {
        std::vector<double> angles = {a.Start, a.End};
        // Starts at the first quarter turn at or after Start. For an arc from 0.5 to 2.5, 0.5 /
        // 1.571 rounds up to k = 1, so pi/2 is added; k = 2 gives 3.142, past the end, and stops
        // the loop.
        for (double k = std::ceil(a.Start / (std::numbers::pi / 2)); k * std::numbers::pi / 2 < a.End; ++k)
            angles.push_back(k * std::numbers::pi / 2);
        for (double t : angles) Add(a.CX + a.R * std::cos(t), a.CY + a.R * std::sin(t));
    }
};

// ezdxf's reading of the file, through the oracle script beside this test.
std::optional<Outcome> OracleOutcome(const fs::path& file) {
    const std::optional<std::string> text = OracleOutput("dxf_counts.py", file);
    if (!text) return std::nullopt;
    Outcome o;
    std::istringstream in(*text);
    in >> o.lines >> o.arcs >> o.circles >> o.points >> o.texts >> o.box[0] >> o.box[1] >> o.box[2] >>
        o.box[3];
    // A missing or malformed number puts the stream in a failed state, so a partial answer counts
    // as no answer instead of comparing as zeros.
    if (!in) return std::nullopt;
    return o;
}

Outcome DrawingOutcome(const DrawDocument& doc) {
    Outcome o;
    for (int i = 0; i < doc.EntityCount; ++i) {
        const tgDrawBase& e = doc.Entities[i];
        switch (e.Kind) {
        case ekLine: {
            const auto g = e.Geometry<LineGeom>();
            ++o.lines;
            o.Add(g.X1, g.Y1);
            o.Add(g.X2, g.Y2);
            break;
        }
        case ekArc:
            ++o.arcs;
            o.AddArc(e.Geometry<ArcGeom>());
            break;
        case ekCircle: {
            // Circles share the arc's geometry record, but only centre and radius matter here. Two
            // opposite corners of the bounding square are enough to widen the box.
            const auto g = e.Geometry<ArcGeom>();
            ++o.circles;
            o.Add(g.CX - g.R, g.CY - g.R);
            o.Add(g.CX + g.R, g.CY + g.R);
            break;
        }
        case ekPoint: {
            const auto g = e.Geometry<PointGeom>();
            ++o.points;
            o.Add(g.X, g.Y);
            break;
        }
        case ekNote: {
            const auto g = e.Geometry<NoteGeom>();
            ++o.texts;
            o.Add(g.X, g.Y);
            break;
        }
        // Other kinds, ellipses among them, add neither to the counts nor to the box.
        default:
            break;
        }
    }
    return o;
}

// The parameter is a file name inside FixtureFolder.
class DxfFixtures : public DocumentTest, public testing::WithParamInterface<const char*> {};

// Every real file imports, blocks and dimensions expanded, into what ezdxf reads from it.
TEST_P(DxfFixtures, ImportAsEzdxfReadsThem) {
    REQUIRE_SHARED_FIXTURES();
    const fs::path file = FixtureFolder / GetParam();
    const std::optional<Outcome> expected = OracleOutcome(file);
    if (!expected) GTEST_SKIP() << "python3-ezdxf (scripts/deps.sh test) is needed for this comparison";

    PanelStore panel;
    QString error;
    ASSERT_TRUE(panel.LoadDXF(file, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ImportFromCADPanel(doc, panel, settings, file, true, "");

    const Outcome got = DrawingOutcome(doc);
    EXPECT_EQ(got.lines, expected->lines);
    EXPECT_EQ(got.arcs, expected->arcs);
    EXPECT_EQ(got.circles, expected->circles);
    EXPECT_EQ(got.points, expected->points);
    EXPECT_EQ(got.texts, expected->texts);
    // The tolerance grows with the drawing: a box 200 wide and 50 high may differ by 1e-6 * 200 =
    // 0.0002 on each side.
    const double size = std::max(expected->box[2] - expected->box[0], expected->box[3] - expected->box[1]);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.box[k], expected->box[k], 1e-6 * size) << "extent " << k;
}

// The parameter is a path below SharedFixtures, folder included, unlike that of DxfFixtures.
class DxfWorld : public DocumentTest, public testing::WithParamInterface<const char*> {};

// Every real file, its object planes (extrusion directions) and inserts included: each entity the
// import makes lies where ezdxf puts it in world coordinates, entity by entity in the file's order.
TEST_P(DxfWorld, EachEntityLiesWhereEzdxfPutsItInTheWorld) {
    REQUIRE_SHARED_FIXTURES();
    const fs::path file = test_support::SharedFixtures / GetParam();
    const std::optional<std::vector<std::string>> expected = OracleWorld(file);
    if (!expected) GTEST_SKIP() << "python3-ezdxf (scripts/deps.sh test) is needed for this comparison";

    PanelStore panel;
    QString error;
    ASSERT_TRUE(panel.LoadDXF(file, error)) << error.toStdString();
    ImportFromCADPanel(doc, panel, settings, file, true, "");
    std::vector<std::string> got;
    for (int i = 0; i < doc.EntityCount; ++i) got.push_back(WorldRow(doc.Entities[i]));

    // Must be fatal: the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), expected->size());
    // Stops after ten mismatches, so a file that is wrong throughout doesn't flood the log.
    int wrong = 0;
    for (size_t i = 0; i < got.size() && wrong < 10; ++i)
        if (!SameWorldRow(got[i], (*expected)[i], 1e-6)) {
            ++wrong;
            ADD_FAILURE() << "entity " << i << ": imported " << got[i] << "\n where ezdxf has "
                          << (*expected)[i];
        }
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, DxfWorld,
    testing::Values("dxf/r11_entities-2d.dxf", "dxf/r12_Leader.dxf", "dxf/r2.6_dim.dxf", "dxf/sample_r14.dxf",
                    "dxf/2000_entities-2d.dxf", "dxf/sample_2018.dxf", "parts/bots-platform-v2.dxf",
                    "parts/d2g-1997-lettering.dxf", "parts/d2g-coming-soon-sign.dxf", "parts/d2g-demo.dxf",
                    "parts/d2g-eagle.dxf", "parts/d2g-erin-lettering.dxf", "parts/d2g-flh-001.dxf",
                    "parts/d2g-frame-parts.dxf", "parts/d2g-front-panel-text.dxf", "parts/d2g-key.dxf",
                    "parts/d2g-plate-132.dxf", "parts/d2g-pump-parts.dxf", "parts/d2g-sled-back.dxf",
                    "parts/d2g-stir-1.dxf", "parts/d2g-wing-ribs.dxf", "parts/f550-landing-gear.dxf",
                    "parts/f550-leg-long.dxf", "parts/f550-top-plate.dxf", "parts/laser4diy-baseplate.dxf",
                    "parts/laser4diy-mainsheet.dxf", "parts/lasersaur-mech-parts.dxf",
                    "parts/lasersaur-mount-panels.dxf", "parts/morecad-ecm-panel.dxf",
                    "parts/morecad-icp-panel.dxf", "parts/smartie-cover.dxf",
                    "parts/smartie-finger-joint-panel.dxf"),
    [](const testing::TestParamInfo<const char*>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. The dot before the extension becomes the last underscore, where the name is cut:
        // "dxf/r2.6_dim.dxf" gives "dxf_r2_6_dim".
        std::string name = info.param;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name.substr(0, name.rfind('_'));
    });

// A real file imported and exported again: ezdxf audits the export clean and reads in it what the
// drawing holds.
TEST_P(DxfFixtures, ImportedAndExportedAgainAuditsCleanAndReadsAsTheDrawing) {
    REQUIRE_SHARED_FIXTURES();
    const fs::path file = FixtureFolder / GetParam();
    // Only tells whether the oracle can read the source file; its numbers aren't used, since the
    // export is compared with the imported drawing.
    if (!OracleOutcome(file))
        GTEST_SKIP() << "python3-ezdxf (scripts/deps.sh test) is needed for this comparison";
    AnnotationView view(attributes, settings);
    PanelStore panel;
    QString error;
    ASSERT_TRUE(panel.LoadDXF(file, error)) << error.toStdString();
    ImportFromCADPanel(view, panel, settings, file, true, "");
    TempFolder folder;
    const fs::path again = folder / "again.dxf";
    WriteAll(again, EncodeDxf(view, settings));

    // Error output is merged into the pipe so that a failing audit shows its whole report. The
    // pipe is read to its end before pclose collects the exit status.
    FILE* pipe = popen(("/usr/bin/python3 -m ezdxf audit '" + again.string() + "' 2>&1").c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string audit;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) audit.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << audit;
    EXPECT_NE(audit.find("No errors found"), std::string::npos) << audit;

    // The oracle has already answered for the source file, so no answer here is a failure of the
    // export, not a reason to skip.
    const std::optional<Outcome> read = OracleOutcome(again);
    ASSERT_TRUE(read);
    const Outcome drawn = DrawingOutcome(view);
    EXPECT_EQ(read->arcs, drawn.arcs);
    EXPECT_EQ(read->circles, drawn.circles);
    EXPECT_EQ(read->points, drawn.points);
    EXPECT_EQ(read->texts, drawn.texts);
    EXPECT_GE(read->lines, drawn.lines); // curves are written as lines
}

// Runs both DxfFixtures tests on each file.
INSTANTIATE_TEST_SUITE_P(RealFiles, DxfFixtures,
                         testing::Values("r11_entities-2d.dxf", "r12_Leader.dxf", "r2.6_dim.dxf",
                                         "sample_r14.dxf", "2000_entities-2d.dxf", "sample_2018.dxf"));

// What the program's own export writes comes back as the same geometry, its extent moved to the origin.
TEST_F(DocumentTest, ExportedDrawingsImportAsTheyWere) {
    AnnotationView drawn(attributes, settings);
    drawn.NewDrawing("/drawings/Round.lv1");
    drawn.AddLine(1, 0, 1, 10, 20, 50, 20, false);
    drawn.AddArc(2, 0, 1, 30, 40, 5, 0.5, 2.5, false);
    drawn.AddCircle(3, 0, 1, 60, 30, 4, false);
    drawn.AddPoint(1, 15, 25, false);
    drawn.AddNote(4, 20, 30, 0, 3.5, "M6", "", false, false);
    TempFolder folder;
    const auto file = folder / "round.dxf";
    WriteAll(file, EncodeDxf(drawn, settings));

    PanelStore panel;
    QString error;
    ASSERT_TRUE(panel.LoadDXF(file, error)) << error.toStdString();
    ImportFromCADPanel(doc, panel, settings, file, true, "");
    const Outcome before = DrawingOutcome(drawn), after = DrawingOutcome(doc);
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_EQ(after.arcs, before.arcs);
    EXPECT_EQ(after.circles, before.circles);
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(after.texts, before.texts);
    // The shift is taken from the lower left corners, so those agree by construction and the
    // checks below really compare width and height. The drawn box is 10, 20, 64, 45; moved to the
    // origin it ends at 54, 25, and adding the shift of 10, 20 gives 64, 45 again.
    const double dx = before.box[0] - after.box[0], dy = before.box[1] - after.box[1];
    EXPECT_NEAR(after.box[2] + dx, before.box[2], 1e-9);
    EXPECT_NEAR(after.box[3] + dy, before.box[3], 1e-9);
}

} // namespace
