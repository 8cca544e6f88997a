// Entities whose DXF coordinates are those of their own plane (extrusion groups 210, 220, 230), inserts
// that mirror, scale unevenly, nest or repeat in a grid: each lands in the drawing where the file means,
// through the preview panel's import and through the CAD reader of the DWG import alike, compared
// entity by entity.
#include "DxfReadSupport.h"
#include "files/FileTestSupport.h"
#include "support/TestFiles.h"

#include "files/CadImport.h"
#include "files/PanelImport.h"
#include "files/dxf/CadWalker.h"
#include "files/panel/CADPanelStore.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;
using std::numbers::pi;

// One drawing entity as the file means it. Arcs and elliptical arcs by their ends: the one the
// counter-clockwise run starts from, then the one it ends at, which tells their sense; a whole ellipse
// by the direction of its major axis (degrees, either way along it).
struct Meant {
    int kind;
    std::vector<double> v;
};

Meant LineMeant(double x1, double y1, double x2, double y2) {
    return {ekLine, {x1, y1, x2, y2}};
}
Meant CircleMeant(double cx, double cy, double r) {
    return {ekCircle, {cx, cy, r}};
}
Meant ArcMeant(double cx, double cy, double r, double sx, double sy, double ex, double ey) {
    return {ekArc, {cx, cy, r, sx, sy, ex, ey}};
}
Meant EllipseArcMeant(double cx, double cy, double a, double b, double sx, double sy, double ex, double ey) {
    return {ekEllipse, {cx, cy, a, b, sx, sy, ex, ey}};
}
Meant WholeEllipseMeant(double cx, double cy, double a, double b, double axisDegrees) {
    return {ekEllipse, {cx, cy, a, b, axisDegrees}};
}
Meant NoteMeant(double x, double y, double angleDegrees) {
    return {ekNote, {x, y, angleDegrees}};
}

struct PlaneCase {
    const char* name;
    std::string dxf;
    std::vector<Meant> meant;
};

void PrintTo(const PlaneCase& c, std::ostream* os) {
    *os << c.name;
}

// Seen from below: extrusion (0, 0, -1).
const char* const Below = "210\n0\n220\n0\n230\n-1\n";

std::string Groups(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\n");
    return text;
}

std::vector<PlaneCase> PlaneCases() {
    const std::string blocks = Section(
        "BLOCKS",
        Block("B", Groups({"0",  "ARC", "10",   "1",  "20", "0",  "40", "1",  "50", "0",  "51",
                           "90", "0",   "LINE", "10", "0",  "20", "0",  "11", "2",  "21", "0"})) +
            Block("C", Groups({"0",  "CIRCLE", "10", "0", "20", "0", "40", "1", "0",  "ARC",
                               "10", "0",      "20", "0", "40", "1", "50", "0", "51", "90"})) +
            Block("IN", Groups({"0", "ARC", "10", "2", "20", "0", "40", "1", "50", "0", "51", "90"})) +
            Block("OUT", Insert("IN", 1, 1, 0, 1, 1, Below)) +
            Block("H", Groups({"0", "CIRCLE", "10", "0", "20", "0", "40", "0.5"})));
    auto entities = [&](const std::string& body) { return blocks + Section("ENTITIES", body); };
    return {
        {"ArcFromBelow",
         entities(Groups({"0", "ARC", "10", "10", "20", "5", "30", "0", "40", "2", "50", "0", "51", "90"}) +
                  Below),
         {ArcMeant(-10, 5, 2, -10, 7, -12, 5)}},
        {"CircleFromBelow",
         entities(Groups({"0", "CIRCLE", "10", "3", "20", "4", "40", "1.5"}) + Below),
         {CircleMeant(-3, 4, 1.5)}},
        {"LightPolylineFromBelow",
         entities(Groups({"0", "LWPOLYLINE", "90", "3", "70", "0", "38", "2"}) + Below +
                  Groups({"10", "1", "20", "0", "42", "1", "10", "3", "20", "0", "10", "3", "20", "2"})),
         {ArcMeant(-2, 0, 1, -3, 0, -1, 0), LineMeant(-3, 0, -3, 2)}},
        {"PolylineFromBelow",
         entities(Groups({"0", "POLYLINE", "66", "1", "70", "1", "10", "0", "20", "0", "30", "0"}) + Below +
                  Groups({"0", "VERTEX", "10", "0", "20",     "0",  "0", "VERTEX", "10", "4", "20",
                          "0", "42",     "1",  "0", "VERTEX", "10", "4", "20",     "2",  "0", "SEQEND"})),
         {LineMeant(0, 0, -4, 0), ArcMeant(-4, 1, 1, -4, 2, -4, 0), LineMeant(-4, 2, 0, 0)}},
        {"TextFromBelow",
         entities(Groups({"0", "TEXT", "10", "5", "20", "1", "40", "2.5", "50", "30", "1", "M6"}) + Below),
         {NoteMeant(-5, 1, 150)}},
        {"SolidFromBelow",
         entities(Groups({"0", "SOLID", "10", "0", "20", "0", "11", "2", "21", "0", "12", "0", "22", "1",
                          "13", "2", "23", "1"}) +
                  Below),
         {LineMeant(0, 0, -2, 0), LineMeant(-2, 0, -2, 1), LineMeant(-2, 1, 0, 1), LineMeant(0, 1, 0, 0)}},
        // World coordinates, but the run turns round: mirrored about the major axis.
        {"EllipseFromBelow",
         entities(Groups({"0", "ELLIPSE", "10", "10", "20", "0", "11", "4", "21", "0", "40", "0.5", "41", "0",
                          "42", "1.5707963267948966"}) +
                  Below),
         {EllipseArcMeant(10, 0, 4, 2, 10, -2, 14, 0)}},
        // The insert's point lies in its plane, and so does all its block holds.
        {"InsertFromBelow",
         entities(Insert("B", 5, 0, 0, 1, 1, Below)),
         {ArcMeant(-6, 0, 1, -6, 1, -7, 0), LineMeant(-5, 0, -7, 0)}},
        // Scaled -2 along x and 1 along y: the circle is an ellipse, the arc an elliptical arc running
        // the other way round.
        {"InsertMirroredAndUneven",
         entities(Insert("C", 10, 10, 0, -2, 1)),
         {WholeEllipseMeant(10, 10, 2, 1, 0), EllipseArcMeant(10, 10, 2, 1, 10, 11, 8, 10)}},
        // An insert seen from below within one turned a quarter and scaled by 2.
        {"NestedInsertFromBelow",
         entities(Insert("OUT", 100, 0, 90, 2, 2)),
         {ArcMeant(98, -6, 2, 96, -6, 98, -8)}},
        // Two columns 10 apart, three rows 20 apart, the grid turned a quarter; the scale sizes the copies
        // but not the spacing.
        {"MinsertTwoByThree",
         entities(Insert("H", 0, 0, 90, 2, 2, Groups({"70", "2", "71", "3", "44", "10", "45", "20"}))),
         {CircleMeant(0, 0, 1), CircleMeant(0, 10, 1), CircleMeant(-20, 0, 1), CircleMeant(-20, 10, 1),
          CircleMeant(-40, 0, 1), CircleMeant(-40, 10, 1)}},
        // A plane tilted about the y axis: the circle is seen as an ellipse; one in a plane standing
        // upright is seen edge on and has no width.
        {"TiltedAndUprightPlanes",
         entities(Groups({"0",   "CIRCLE", "10",  "3", "20",  "0",   "30",  "5",      "40",  "2",
                          "210", "0.6",    "220", "0", "230", "0.8", "0",   "CIRCLE", "10",  "0",
                          "20",  "0",      "40",  "1", "210", "1",   "220", "0",      "230", "0"})),
         {WholeEllipseMeant(3, 3, 2, 1.6, 90)}},
    };
}

class DxfPlanes : public DocumentTest, public testing::WithParamInterface<PlaneCase> {
protected:
    TempFolder folder;

    std::filesystem::path File() {
        const auto path = folder / "planes.dxf";
        WriteAll(path, GetParam().dxf + "0\nEOF\n");
        return path;
    }
};

std::string CaseName(const testing::TestParamInfo<PlaneCase>& info) {
    return info.param.name;
}

double Degrees(double radians) {
    return radians * 180 / pi;
}

// The angle a less b, in degrees, brought within half a turn (within a quarter turn for directions
// either way along an axis).
double AngleApart(double a, double b, double period = 360) {
    return std::abs(std::remainder(a - b, period));
}

void ExpectPointAt(double x, double y, double ex, double ey, const char* what) {
    EXPECT_NEAR(x, ex, 1e-9) << what;
    EXPECT_NEAR(y, ey, 1e-9) << what;
}

void ExpectAsMeant(const tgDrawBase& e, const Meant& m) {
    ASSERT_EQ(e.Kind, m.kind);
    const std::vector<double>& v = m.v;
    switch (e.Kind) {
    case ekLine: {
        const LineGeom g = e.Geometry<LineGeom>();
        ExpectPointAt(g.X1, g.Y1, v[0], v[1], "first end");
        ExpectPointAt(g.X2, g.Y2, v[2], v[3], "second end");
        break;
    }
    case ekCircle:
    case ekArc: {
        const ArcGeom g = e.Geometry<ArcGeom>();
        ExpectPointAt(g.CX, g.CY, v[0], v[1], "centre");
        EXPECT_NEAR(g.R, v[2], 1e-9) << "radius";
        if (e.Kind == ekCircle) break;
        ExpectPointAt(g.CX + g.R * std::cos(g.Start), g.CY + g.R * std::sin(g.Start), v[3], v[4], "start");
        ExpectPointAt(g.CX + g.R * std::cos(g.End), g.CY + g.R * std::sin(g.End), v[5], v[6], "end");
        break;
    }
    case ekEllipse: {
        const EllipseGeom g = e.Geometry<EllipseGeom>();
        ExpectPointAt(g.CX, g.CY, v[0], v[1], "centre");
        EXPECT_NEAR(g.Axis1 / 2, v[2], 1e-9) << "major half-axis";
        EXPECT_NEAR(g.Axis2 / 2, v[3], 1e-9) << "minor half-axis";
        if (v.size() == 5) {
            EXPECT_NEAR(g.End - g.Start, 2 * pi, 1e-9) << "a whole ellipse";
            EXPECT_NEAR(AngleApart(Degrees(g.Rotation), v[4], 180), 0, 1e-7) << "major axis";
            break;
        }
        const auto at = [&](double t) {
            const double x = g.Axis1 / 2 * std::cos(t), y = g.Axis2 / 2 * std::sin(t);
            return tgPoint{g.CX + x * std::cos(g.Rotation) - y * std::sin(g.Rotation),
                           g.CY + x * std::sin(g.Rotation) + y * std::cos(g.Rotation)};
        };
        ExpectPointAt(at(g.Start).X, at(g.Start).Y, v[4], v[5], "start");
        ExpectPointAt(at(g.End).X, at(g.End).Y, v[6], v[7], "end");
        break;
    }
    case ekNote: {
        const NoteGeom g = e.Geometry<NoteGeom>();
        ExpectPointAt(g.X, g.Y, v[0], v[1], "position");
        EXPECT_NEAR(AngleApart(Degrees(g.Angle), v[2]), 0, 1e-7) << "angle";
        break;
    }
    default:
        FAIL() << "unexpected kind " << int(e.Kind);
    }
}

void ExpectDrawingAsMeant(const DrawDocument& drawing, const std::vector<Meant>& meant) {
    ASSERT_EQ(drawing.EntityCount, int(meant.size()));
    for (size_t i = 0; i < meant.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i));
        ExpectAsMeant(drawing.Entities[int(i)], meant[i]);
    }
}

TEST_P(DxfPlanes, ThePanelImportPlacesEachEntityWhereTheFileMeans) {
    const auto path = File();
    PanelStore panel;
    QString error;
    ASSERT_TRUE(panel.LoadDXF(path, error)) << error.toStdString();
    ImportFromCADPanel(doc, panel, settings, path, false, "");
    ExpectDrawingAsMeant(doc, GetParam().meant);
}

TEST_P(DxfPlanes, TheCadReaderPlacesEachEntityWhereTheFileMeans) {
    const auto path = File();
    std::vector<CadEntity> entities;
    ASSERT_EQ(ReadCadDxf(path, entities).Status, CadReadStatus::Read);
    ImportCadImage(doc, entities, settings, path, false, "");
    ExpectDrawingAsMeant(doc, GetParam().meant);
}

INSTANTIATE_TEST_SUITE_P(Files, DxfPlanes, testing::ValuesIn(PlaneCases()), CaseName);

} // namespace
