// Elliptical arcs whose end parameter lies at or below their start run counter-clockwise from the start
// through parameter 0 to the end, seen from where their extrusion direction points; ends a whole turn
// apart make the whole ellipse. Each lands where ezdxf puts it, its ends and sense included, through the
// preview panel's import and through the CAD reader of the DWG import alike, and again after the
// program's own export.
#include "DxfReadSupport.h"
#include "DxfWorldSupport.h"
#include "files/FileTestSupport.h"
#include "support/TestFiles.h"

#include "display/AnnotationView.h"
#include "files/CadImport.h"
#include "files/PanelImport.h"
#include "files/dxf/CadWalker.h"
#include "files/dxf/DxfExport.h"
#include "files/panel/CADPanelStore.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

using namespace test_support;
using std::numbers::pi;

// One ELLIPSE centred at (10, 5): its major half-axis, ratio and parameters as the file writes them.
struct EllipseArcCase {
    const char* name;
    const char* start; // group 41
    const char* end;   // group 42
    double majorX, majorY;
    const char* ratio;
    bool below; // extrusion (0, 0, -1)
};

const std::vector<EllipseArcCase>& EllipseArcCases() {
    static const std::vector<EllipseArcCase> cases = {
        {"FiveToOne", "5.0", "1.0", 4, 0, "0.5", false},
        {"FiveToOneFromBelow", "5.0", "1.0", 4, 0, "0.5", true},
        {"FourToTwoTurned", "4.0", "2.0", 3, 4, "0.3", false},
        {"FourToTwoTurnedFromBelow", "4.0", "2.0", 3, 4, "0.3", true},
        {"FiveAndAHalfToAHalfRound", "5.5", "0.5", 0, 2, "1", false},
        {"FiveAndAHalfToAHalfRoundFromBelow", "5.5", "0.5", 0, 2, "1", true},
        {"SixPointTwoToPointOneTurned", "6.2", "0.1", -2, 3, "0.3", false},
        {"SixPointTwoToPointOneTurnedFromBelow", "6.2", "0.1", -2, 3, "0.3", true},
        {"WholeFromZero", "0.0", "6.283185307179586", 3, 4, "0.3", false},
        {"WholeFromZeroFromBelow", "0.0", "6.283185307179586", 3, 4, "0.3", true},
        {"WholeFromOneRound", "1.0", "7.283185307179586", 4, 0, "1", false},
        {"WholeFromOneFromBelow", "1.0", "7.283185307179586", 4, 0, "0.5", true},
        // Twelve decimals, as the program's own export writes them: a hair beyond a whole turn.
        {"WholeOfTwelveDecimals", "0.000000000000", "6.283185307180", 3, 4, "0.3", false},
        {"EndAtTheStart", "1.0", "1.0", 4, 0, "0.5", false},
        {"OneToFiveInOrder", "1.0", "5.0", 3, 4, "0.3", false},
        {"ZeroToOneAndAHalfTurns", "0.0", "9.42477796076938", 4, 0, "0.5", false},
    };
    return cases;
}

std::string EllipseEntity(const EllipseArcCase& c) {
    std::ostringstream out;
    out.precision(17);
    out << "0\nELLIPSE\n8\n0\n10\n10\n20\n5\n30\n0\n11\n"
        << c.majorX << "\n21\n"
        << c.majorY << "\n31\n0\n40\n"
        << c.ratio << "\n41\n"
        << c.start << "\n42\n"
        << c.end << "\n";
    if (c.below) out << "210\n0\n220\n0\n230\n-1\n";
    return out.str();
}

std::string EllipseFile(const std::string& entities) {
    return Section("ENTITIES", entities) + "0\nEOF\n";
}

// ezdxf's rows of all cases, read from one file of them all at once (ezdxf takes a while to start).
const std::optional<std::vector<std::string>>& EllipseOracleRows() {
    static const std::optional<std::vector<std::string>> rows = [] {
        std::string entities;
        for (const EllipseArcCase& c : EllipseArcCases()) entities += EllipseEntity(c);
        TempFolder folder;
        const auto path = folder / "all.dxf";
        WriteAll(path, EllipseFile(entities));
        return OracleWorld(path);
    }();
    return rows;
}

// The CAD reader makes a round ellipse a circle or an arc: the oracle's row of it in those words.
std::string RoundAsCircleOrArc(const std::string& row) {
    const WorldNumbers n = ParseWorldRow(row);
    if (n.kind != "ELLIPSE" || std::abs(n.v[2] - n.v[3]) > n.v[2] * 1e-9) return row;
    std::ostringstream out;
    out.precision(17);
    const bool whole = n.v.size() == 6;
    out << (whole ? "CIRCLE" : "ARC") << ' ' << n.v[0] << ' ' << n.v[1] << ' ' << n.v[2];
    if (!whole)
        for (size_t i = 4; i < 8; ++i) out << ' ' << n.v[i];
    return out.str();
}

// The run of an arc or elliptical arc of the drawing, counter-clockwise from its start.
double RunOf(const tgDrawBase& e) {
    if (e.Kind == ekEllipse) {
        const auto g = e.Geometry<EllipseGeom>();
        return g.End - g.Start;
    }
    const auto g = e.Geometry<ArcGeom>();
    return g.End - g.Start;
}

class DxfEllipseArcs : public DocumentTest, public testing::WithParamInterface<size_t> {
protected:
    TempFolder folder;

    const EllipseArcCase& Case() const { return EllipseArcCases()[GetParam()]; }

    std::filesystem::path File() {
        const auto path = folder / "ellipse.dxf";
        WriteAll(path, EllipseFile(EllipseEntity(Case())));
        return path;
    }

    // The one entity of the drawing lies where ezdxf puts the ellipse and runs at most one turn, so that
    // its ends and sense give the whole of it.
    void ExpectAsEzdxf(const DrawDocument& drawing, bool roundMadeArc) {
        const std::optional<std::vector<std::string>>& rows = EllipseOracleRows();
        if (!rows) GTEST_SKIP() << "python3-ezdxf (scripts/deps.sh test) is needed for this comparison";
        ASSERT_EQ(rows->size(), EllipseArcCases().size());
        std::string expected = (*rows)[GetParam()];
        if (roundMadeArc) expected = RoundAsCircleOrArc(expected);
        ASSERT_EQ(drawing.EntityCount, 1) << "where ezdxf has " << expected;
        const tgDrawBase& e = drawing.Entities[0];
        EXPECT_TRUE(SameWorldRow(WorldRow(e), expected, 1e-9))
            << "imported " << WorldRow(e) << "\n where ezdxf has " << expected;
        if (e.Kind == ekEllipse || e.Kind == ekArc) {
            EXPECT_GT(RunOf(e), 0);
            EXPECT_LE(RunOf(e), 2 * pi + 1e-9);
        }
    }

    void ImportThroughPanel(DrawDocument& into, const std::filesystem::path& path) {
        PanelStore panel;
        QString error;
        ASSERT_TRUE(panel.LoadDXF(path, error)) << error.toStdString();
        ImportFromCADPanel(into, panel, settings, path, false, "");
    }

    void ImportThroughCadReader(DrawDocument& into, const std::filesystem::path& path) {
        std::vector<CadEntity> entities;
        ASSERT_EQ(ReadCadDxf(path, entities).Status, CadReadStatus::Read);
        ImportCadImage(into, entities, settings, path, false, "");
    }
};

TEST_P(DxfEllipseArcs, ThePanelImportPutsItWhereEzdxfDoes) {
    ImportThroughPanel(doc, File());
    ExpectAsEzdxf(doc, false);
}

TEST_P(DxfEllipseArcs, TheCadReaderPutsItWhereEzdxfDoes) {
    ImportThroughCadReader(doc, File());
    ExpectAsEzdxf(doc, true);
}

// The drawing's ellipse, whose end may lie beyond a whole turn, is written by the export with twelve
// decimals and reads back through either reader as the same arc.
TEST_P(DxfEllipseArcs, ExportedItReadsBackWhereEzdxfPutsIt) {
    AnnotationView imported(attributes, settings);
    ImportThroughPanel(imported, File());
    const auto again = folder / "again.dxf";
    WriteAll(again, EncodeDxf(imported, settings));
    ImportThroughPanel(doc, again);
    ExpectAsEzdxf(doc, false);
    DrawDocument read(attributes, settings);
    ImportThroughCadReader(read, again);
    ExpectAsEzdxf(read, true);
}

INSTANTIATE_TEST_SUITE_P(Table, DxfEllipseArcs, testing::Range(size_t(0), EllipseArcCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(EllipseArcCases()[info.param].name);
                         });

} // namespace
