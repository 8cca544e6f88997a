#include "files/dxf/CadConic.h"
#include "files/dxf/CadDxfFile.h"
#include "files/dxf/CadInsert.h"
#include "files/dxf/DxfGroups.h"
#include "files/dxf/DxfShape.h"
#include "files/dxf/DxfValues.h"
#include "files/panel/CADPanelStore.h"

#include "core/ImportedText.h"
#include "core/Program.h"
#include "document/Geometry.h"

#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The by-layer line type while an entity is read; it never reaches the panel.
constexpr uint8_t ByLayerLineType = 5;

struct DxfLayer {
    uint8_t LineType = 0;
    uint8_t Color = 0;
    std::string Name;
};

struct Vertex {
    double X = 0, Y = 0, Bulge = 0;
};

// The groups of one entity. Every entity starts from these defaults: a value that an entity does
// not give is never taken over from the one before.
struct DxfEntity {
    std::string Type;
    uint8_t LineType = ByLayerLineType;
    int ColorNumber = 0;
    bool HasColor = false;
    bool PaperSpace = false;
    int Flags = 0;
    std::string Layer, Name, Text;
    std::vector<Vertex> Points10; // every group 10 starts a point; 20 and 42 complete it
    TArrayDPoint Points11;
    size_t PointsBefore97 = 0;
    bool Seen97 = false;
    double X12 = 0, Y12 = 0, X13 = 0, Y13 = 0;
    double G40 = 0, G41 = 0, G42 = 0, G50 = 0, G51 = 0;
    bool Has41 = false, Has42 = false;
    // The plane of the entity's own coordinates (210, 220, 230), the heights of its first points (the
    // first 30 and 31) and a light polyline's elevation (38); an INSERT's z scale (43), its rows (71)
    // and the spacing of its columns and rows (44, 45).
    Vec3 Extrusion{0, 0, 1};
    double Z10 = 0, Z11 = 0, G38 = 0, G43 = 1, G44 = 0, G45 = 0;
    bool HasZ10 = false, HasZ11 = false;
    int G71 = 1;

    void Reset(std::string_view type) {
        Type.assign(type);
        LineType = ByLayerLineType;
        ColorNumber = 0;
        HasColor = PaperSpace = Seen97 = Has41 = Has42 = false;
        Flags = 0;
        Layer.clear();
        Name.clear();
        Text.clear();
        Points10.clear();
        Points11.clear();
        PointsBefore97 = 0;
        X12 = Y12 = X13 = Y13 = G40 = G41 = G42 = G50 = G51 = 0;
        Extrusion = {0, 0, 1};
        Z10 = Z11 = G38 = G44 = G45 = 0;
        G43 = 1;
        HasZ10 = HasZ11 = false;
        G71 = 1;
    }
    // Where the entity's own coordinates lie: in its object plane, at the elevation given.
    CadAffine Plane(double elevation) const {
        return CadAffine::ObjectPlane(Extrusion) * CadAffine::Translation({0, 0, elevation});
    }
    Vertex P10() const { return Points10.empty() ? Vertex{} : Points10.front(); }
    TDPoint P11() const { return Points11.empty() ? TDPoint{} : Points11.front(); }
};

// Both ends a whole number of turns lower while the end lies beyond one turn.
void ReduceTurns(double& start, double& end, double turn) {
    if (end <= turn) return;
    const double turns = std::ceil((end - turn) / turn);
    start -= turn * turns;
    end -= turn * turns;
}

// An insert inside a block definition: the block it names and where it places its copies.
struct NestedInsert {
    std::string Name;
    CadInsert Grid;
};

// One entry of a block definition: a shape or a nested insert, and the map from its own coordinates
// into the block's, less the block's base point.
struct BlockRecord {
    DxfShape Shape;
    CadAffine Map;
    std::optional<NestedInsert> Insert;
};

using BlockTable = std::unordered_map<std::string, std::vector<BlockRecord>>;

// Inserts within inserts multiply: a small file could otherwise expand into more shapes than memory
// holds. Past this many expanded records the file is refused.
constexpr size_t MaxExpandedRecords = 2'000'000;
constexpr int MaxNesting = 32;

struct ExpansionTooLarge {};

class DxfReader {
public:
    DxfReader(PanelStore& panel, DxfGroups& groups) : panel_(panel), g_(groups) {}

    // Up to the end of the file or its EOF group; what follows that (a DOS end-of-file mark, padding)
    // is not read.
    void Read() {
        while (g_.Next()) {
            if (g_.AtEndMarker()) return;
            if (g_.Code() != 2) continue;
            const std::string_view name = g_.Value();
            if (name == "HEADER")
                ReadHeader();
            else if (name == "TABLES")
                ReadTables();
            else if (name == "BLOCKS")
                ReadSection(Section::Blocks);
            else if (name == "ENTITIES")
                ReadSection(Section::Entities);
        }
    }

private:
    enum class Section { Blocks, Entities };

    bool Number(double& v) { return g_.Number(v); }
    bool EndOfSection() const { return g_.Code() == 0 && g_.Value() == "ENDSEC"; }

    // A name or text as the panel keeps it: CP932. Files from AC1021 on are written in UTF-8; what of it
    // CP932 cannot hold is added to `lost`.
    std::string Local(std::string_view raw, std::string& lost) const {
        return utf8_ ? ImportedText(raw, lost) : std::string(raw);
    }
    std::string Local(std::string_view raw) const {
        std::string lost;
        return Local(raw, lost);
    }
    // An entity's layer name, noted where it lost characters.
    std::string LayerName(std::string_view raw) {
        std::string lost;
        std::string name = Local(raw, lost);
        panel_.Lost.AddName(raw, lost);
        return name;
    }

    void ReadHeader() {
        bool extMin = false;
        while (g_.Next() && !EndOfSection()) {
            const int code = g_.Code();
            if (code == 9) {
                extMin = g_.Value() == "$EXTMIN";
                if (g_.Value() == "$ACADVER" && g_.Next()) utf8_ = g_.Value() >= "AC1021";
            } else if (code == 0) {
                extMin = false;
            } else if (extMin && code == 10) {
                Number(panel_.BaseX);
            } else if (extMin && code == 20) {
                Number(panel_.BaseY);
            }
        }
    }

    void ReadTables() {
        bool inLayer = false;
        DxfLayer layer;
        auto close = [&] {
            if (!inLayer) return;
            panel_.LayerIndex(layer.Name);
            layers_.push_back(std::move(layer));
            inLayer = false;
        };
        bool more;
        while ((more = g_.Next()) && !EndOfSection()) {
            const int code = g_.Code();
            if (code == 0) {
                close();
                inLayer = g_.Value() == "LAYER";
                layer = DxfLayer{};
            } else if (inLayer && code == 2) {
                // What the name lost is told where an entity uses the layer.
                layer.Name = Local(g_.Value());
            } else if (inLayer && code == 6) {
                layer.LineType = DxfLineTypeCode(g_.Value());
            } else if (inLayer && code == 62) {
                int n = 0;
                if (g_.Integer(n)) layer.Color = AciToPanelColor(n);
            }
        }
        // A file that ends inside an entry leaves it unfinished, its name perhaps not yet read.
        if (more) close();
    }

    // Entities up to ENDSEC; each is read whole, then made. In BLOCKS, BLOCK and ENDBLK frame the
    // definitions that the entities go into.
    void ReadSection(Section section) {
        section_ = section;
        bool more = g_.Next();
        while (more && !g_.Failed()) {
            if (g_.Code() != 0) {
                more = g_.Next();
                continue;
            }
            if (EndOfSection()) break;
            e_.Reset(g_.Value());
            more = ReadEntityGroups();
            if (g_.Failed()) return;
            // An entity that the file ends inside may lack its points, and so may the polyline it is a
            // vertex of.
            if (!more) {
                inPolyline_ = false;
                return;
            }
            Make();
        }
        FinishPolyline();
    }

    // The groups up to the next group 0, which is left for the caller.
    bool ReadEntityGroups() {
        DxfEntity& e = e_;
        double v = 0;
        while (g_.Next()) {
            const int code = g_.Code();
            switch (code) {
            case 0:
                return true;
            case 1:
                e.Text.assign(g_.Value());
                break;
            case 2:
                e.Name.assign(g_.Value());
                break;
            case 6:
                e.LineType = DxfLineTypeCode(g_.Value());
                break;
            case 8:
                e.Layer = LayerName(g_.Value());
                break;
            case 62:
                if (!g_.Integer(e.ColorNumber)) return false;
                e.HasColor = true;
                break;
            case 67: {
                int space = 0;
                if (!g_.Integer(space)) return false;
                e.PaperSpace = space == 1;
                break;
            }
            case 70:
                if (!g_.Integer(e.Flags)) return false;
                break;
            case 97:
                if (!e.Seen97) e.PointsBefore97 = e.Points10.size();
                e.Seen97 = true;
                break;
            case 30:
            case 31:
            case 38:
            case 43:
            case 44:
            case 45:
            case 71:
            case 210:
            case 220:
            case 230:
                StoreLenient(code);
                break;
            case 10:
            case 20:
            case 11:
            case 21:
            case 12:
            case 22:
            case 13:
            case 23:
            case 40:
            case 41:
            case 42:
            case 50:
            case 51:
                if (!Number(v)) return false;
                Store(code, v);
                break;
            default:
                break;
            }
        }
        return false;
    }

    void Store(int code, double v) {
        DxfEntity& e = e_;
        switch (code) {
        case 10:
            e.Points10.push_back({v, 0, 0});
            break;
        case 20:
            if (!e.Points10.empty()) e.Points10.back().Y = v;
            break;
        case 11:
            e.Points11.push_back({v, 0});
            break;
        case 21:
            if (!e.Points11.empty()) e.Points11.back().Y = v;
            break;
        case 12:
            e.X12 = v;
            break;
        case 22:
            e.Y12 = v;
            break;
        case 13:
            e.X13 = v;
            break;
        case 23:
            e.Y13 = v;
            break;
        case 40:
            e.G40 = v;
            break;
        case 41:
            e.G41 = v;
            e.Has41 = true;
            break;
        case 42:
            e.G42 = v;
            e.Has42 = true;
            if (!e.Points10.empty()) e.Points10.back().Bulge = v;
            break;
        case 50:
            e.G50 = v;
            break;
        case 51:
            e.G51 = v;
            break;
        default:
            break;
        }
    }

    // Groups that only planes, heights and grids use: a value that is no number counts as missing.
    void StoreLenient(int code) {
        DxfEntity& e = e_;
        const std::string_view value = g_.Value();
        switch (code) {
        case 30:
            if (!e.HasZ10) e.Z10 = DxfNumber(value, 0);
            e.HasZ10 = true;
            break;
        case 31:
            if (!e.HasZ11) e.Z11 = DxfNumber(value, 0);
            e.HasZ11 = true;
            break;
        case 38:
            e.G38 = DxfNumber(value, 0);
            break;
        case 43:
            e.G43 = DxfNumber(value, 1);
            break;
        case 44:
            e.G44 = DxfNumber(value, 0);
            break;
        case 45:
            e.G45 = DxfNumber(value, 0);
            break;
        case 71: {
            const double rows = DxfNumber(value, 1);
            e.G71 = std::abs(rows) < 1e6 ? static_cast<int>(rows) : 1;
            break;
        }
        case 210:
            e.Extrusion.X = DxfNumber(value, 0);
            break;
        case 220:
            e.Extrusion.Y = DxfNumber(value, 0);
            break;
        case 230:
            e.Extrusion.Z = DxfNumber(value, 1);
            break;
        default:
            break;
        }
    }

    // Line type and colour code of the entity, what it does not give taken from its layer; an entity
    // on a layer missing from the table gets solid and colour 0. The last matching entry wins.
    void ResolveByLayer(uint8_t& lineType, int& color, std::string_view layerName) const {
        const bool lineByLayer = lineType == ByLayerLineType, colorByLayer = color < 0;
        if (lineByLayer) lineType = 0;
        if (colorByLayer) color = 0;
        for (const DxfLayer& layer : layers_) {
            if (layer.Name != layerName) continue;
            if (lineByLayer) lineType = layer.LineType;
            if (colorByLayer) color = layer.Color;
        }
    }

    DxfShape Head(TPanelKind kind) const {
        DxfShape s;
        s.Kind = kind;
        uint8_t lineType = e_.LineType;
        int color = e_.HasColor ? AciToPanelColor(e_.ColorNumber) : -1;
        ResolveByLayer(lineType, color, e_.Layer);
        s.LineType = lineType;
        s.Color = static_cast<uint8_t>(color);
        return s;
    }

    // A shape read from the file in the plane given: into the panel as seen from above, or into the
    // block being defined with the map into the block's coordinates less its base point.
    void Put(DxfShape&& s, const CadAffine& plane = {}) {
        if (section_ == Section::Entities) {
            if (const std::optional<DxfShape> seen = Placed(s, plane)) AddShape(panel_, *seen, 1, e_.Layer);
            return;
        }
        if (!inBlock_) return;
        block_->push_back({std::move(s), BlockBack() * plane, std::nullopt});
    }

    CadAffine BlockBack() const { return CadAffine::Translation({-baseX_, -baseY_, -baseZ_}); }

    // An insert inside a block definition is kept with its placement and expanded with the block.
    void KeepNestedInsert() {
        if (!inBlock_) return;
        block_->push_back({{}, BlockBack(), NestedInsert{e_.Name, InsertGrid()}});
    }

    CadInsert InsertGrid() const {
        CadInsert insert;
        const Vertex at = e_.P10();
        insert.Extrusion = e_.Extrusion;
        insert.Point = {at.X, at.Y, e_.Z10};
        insert.Rotation = DegToRad(e_.G50);
        insert.Scale = {e_.Has41 ? e_.G41 : 1, e_.Has42 ? e_.G42 : 1, e_.G43};
        insert.Columns = e_.Flags;
        insert.Rows = e_.G71;
        insert.ColumnSpacing = e_.G44;
        insert.RowSpacing = e_.G45;
        return insert;
    }

    // Every copy of the grid, rows after rows.
    template <class Each> void ForEachCopy(const CadInsert& grid, Each&& each) {
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int column = 0; column < grid.ColumnCount(); ++column) {
                if (++expanded_ > MaxExpandedRecords) throw ExpansionTooLarge{};
                each(grid.Copy(column, row));
            }
    }

    void AddExpanded(const std::optional<DxfShape>& s) {
        if (++expanded_ > MaxExpandedRecords) throw ExpansionTooLarge{};
        if (s) AddShape(panel_, *s, 0, e_.Layer);
    }

    // The shapes of a nested insert's block, in their own colours, through every copy of its grid and
    // then the map of what holds it.
    void ExpandNested(const NestedInsert& insert, const CadAffine& outer, int depth) {
        const auto found = blocks_.find(insert.Name);
        if (found == blocks_.end() || depth > MaxNesting) return;
        ForEachCopy(insert.Grid, [&](const CadAffine& copy) {
            const CadAffine map = outer * copy;
            for (const BlockRecord& record : found->second) {
                if (++expanded_ > MaxExpandedRecords) throw ExpansionTooLarge{};
                if (record.Insert)
                    ExpandNested(*record.Insert, map * record.Map, depth + 1);
                else
                    AddExpanded(Placed(record.Shape, map * record.Map));
            }
        });
    }

    void Make() {
        const std::string& type = e_.Type;
        if (type != "VERTEX") FinishPolyline();
        if (section_ == Section::Blocks) {
            if (type == "BLOCK") {
                const Vertex base = e_.P10();
                baseX_ = base.X;
                baseY_ = base.Y;
                baseZ_ = e_.Z10;
                block_ = &blocks_[e_.Name];
                inBlock_ = true;
                return;
            }
            if (type == "ENDBLK") {
                inBlock_ = false;
                return;
            }
            if (type == "INSERT" && !e_.PaperSpace) {
                KeepNestedInsert();
                return;
            }
        }
        if (e_.PaperSpace) return;
        using Maker = void (DxfReader::*)();
        static const std::unordered_map<std::string_view, Maker> makers = {
            {"LINE", &DxfReader::MakeLine},
            {"POINT", &DxfReader::MakePoint},
            {"CIRCLE", &DxfReader::MakeCircle},
            {"ARC", &DxfReader::MakeArc},
            {"SOLID", &DxfReader::MakeSolid},
            {"TEXT", &DxfReader::MakeText},
            {"ATTRIB", &DxfReader::MakeText},
            {"MTEXT", &DxfReader::MakeMText},
            {"LWPOLYLINE", &DxfReader::MakeLightPolyline},
            {"POLYLINE", &DxfReader::StartPolyline},
            {"VERTEX", &DxfReader::AddVertex},
            {"SPLINE", &DxfReader::MakeSpline},
            {"HATCH", &DxfReader::MakeHatch},
        };
        // Ellipses and references are read only outside block definitions.
        static const std::unordered_map<std::string_view, Maker> entityMakers = {
            {"ELLIPSE", &DxfReader::MakeEllipse},
            {"INSERT", &DxfReader::MakeInsert},
            {"DIMENSION", &DxfReader::MakeDimension},
        };
        if (const auto found = makers.find(type); found != makers.end())
            (this->*found->second)();
        else if (const auto other = entityMakers.find(type);
                 section_ == Section::Entities && other != entityMakers.end())
            (this->*other->second)();
    }

    void MakeText() { MakeAnyText(false); }
    void MakeMText() { MakeAnyText(true); }
    void MakeLightPolyline() {
        MakePolyline(e_.Points10, Head(pkLine), (e_.Flags & 1) != 0, e_.Plane(e_.G38));
    }
    void MakeInsert() { Expand(false); }
    void MakeDimension() { Expand(true); }

    // The shape of the kind with the entity's resolved head and the coordinates given.
    DxfShape Shape(TPanelKind kind, std::initializer_list<double> coords) const {
        DxfShape s = Head(kind);
        std::copy(coords.begin(), coords.end(), s.Coord);
        return s;
    }

    void MakePoint() {
        const Vertex p = e_.P10();
        Put(Shape(pkPoint, {p.X, p.Y}));
    }

    void MakeLine() {
        const Vertex p = e_.P10();
        const TDPoint q = e_.P11();
        Put(Shape(pkLine, {p.X, p.Y, q.X, q.Y}));
    }

    void MakeCircle() {
        const Vertex c = e_.P10();
        Put(Shape(pkCircle, {c.X, c.Y, e_.G40}), e_.Plane(e_.Z10));
    }

    void MakeArc() {
        double start = e_.G50, end = e_.G51;
        ReduceTurns(start, end, 360);
        start = DegToRad(start);
        end = DegToRad(end);
        if (start > end) start -= FullTurn;
        const Vertex c = e_.P10();
        Put(Shape(pkArc, {c.X, c.Y, e_.G40, start, end}), e_.Plane(e_.Z10));
    }

    void MakeEllipse() {
        const EllipseRange t = EllipseParameters(e_.G41, e_.Has42 ? e_.G42 : FullTurn);
        const TDPoint axis = e_.P11();
        const Vertex c = e_.P10();
        if (e_.Extrusion.X != 0 || e_.Extrusion.Y != 0 || e_.Extrusion.Z != 1) {
            // World coordinates, but the minor axis turns with the extrusion direction: seen from below,
            // the ellipse runs the other way round.
            const Vec3 major{axis.X, axis.Y, e_.Z11};
            const std::optional<DxfShape> s =
                ConicShape(Head(pkEllipse), {}, {c.X, c.Y, e_.Z10}, major,
                           EllipseMinorAxis(e_.Extrusion, major, e_.G40), t.Start, t.End, t.Whole(), false);
            if (s) Put(DxfShape(*s));
            return;
        }
        const double a = std::hypot(axis.X, axis.Y);
        double rotation = std::atan2(axis.Y, axis.X);
        if (rotation < 0) rotation += FullTurn;
        Put(Shape(pkEllipse, {c.X, c.Y, rotation, a, a * e_.G40, t.Start, t.End}));
    }

    // Corners 1, 2, 4, 3: the order in which the outline runs round.
    void MakeSolid() {
        const Vertex p1 = e_.P10();
        const TDPoint p2 = e_.P11();
        Put(Shape(pkSolid, {p1.X, p1.Y, p2.X, p2.Y, e_.X13, e_.Y13, e_.X12, e_.Y12}), e_.Plane(e_.Z10));
    }

    // TEXT and ATTRIB turn by group 50 in degrees, MTEXT by its direction vector.
    void MakeAnyText(bool mtext) {
        const Vertex p = e_.P10();
        const TDPoint direction = e_.P11();
        const double angle = mtext ? std::atan2(direction.Y, direction.X) : DegToRad(e_.G50);
        DxfShape s = Shape(pkText, {p.X, p.Y, angle, e_.G40});
        std::string lost;
        s.Text = DecodeDxfText(Local(e_.Text, lost));
        panel_.Lost.Add(lost);
        s.TextLost = !lost.empty();
        if (mtext) s.Text = WithoutWidthCode(std::move(s.Text));
        // An MTEXT's point and direction are world coordinates.
        Put(std::move(s), mtext ? CadAffine{} : e_.Plane(e_.Z10));
    }

    // Control points in ENTITIES, fit points in block definitions; a point equal to the one before
    // it is left out, and so is a last point that repeats the first.
    void MakeSpline() {
        DxfShape s = Head(pkCurve);
        if (section_ == Section::Entities)
            for (const Vertex& v : e_.Points10) s.Points.push_back({v.X, v.Y});
        else
            s.Points = e_.Points11;
        TArrayDPoint kept;
        for (const TDPoint& p : s.Points)
            if (kept.empty() || kept.back().X != p.X || kept.back().Y != p.Y) kept.push_back(p);
        if (kept.size() < 3) return;
        if (kept.front().X == kept.back().X && kept.front().Y == kept.back().Y) kept.pop_back();
        s.Points = std::move(kept);
        s.Closed = (e_.Flags & 1) != 0;
        Put(std::move(s));
    }

    // The outline of the first boundary path: the points after the elevation point up to group 97.
    void MakeHatch() {
        DxfShape s = Head(pkPolygon);
        const size_t end = e_.Seen97 ? e_.PointsBefore97 : e_.Points10.size();
        for (size_t i = 1; i < end; ++i) s.Points.push_back({e_.Points10[i].X, e_.Points10[i].Y});
        if (s.Points.empty()) return;
        Put(std::move(s), e_.Plane(e_.Z10));
    }

    // A 3D polyline and a mesh give world coordinates, a 2D polyline those of its plane at the height
    // of its own point.
    void StartPolyline() {
        polylineHead_ = Head(pkLine);
        polylineLayer_ = e_.Layer;
        polylineClosed_ = (e_.Flags & 1) != 0;
        polylinePlane_ = (e_.Flags & (8 | 16 | 64)) != 0 ? CadAffine{} : e_.Plane(e_.Z10);
        vertices_.clear();
        inPolyline_ = true;
    }

    void AddVertex() {
        if (inPolyline_) vertices_.push_back(e_.P10());
    }

    void FinishPolyline() {
        if (!inPolyline_) return;
        inPolyline_ = false;
        std::swap(e_.Layer, polylineLayer_);
        MakePolyline(vertices_, polylineHead_, polylineClosed_, polylinePlane_);
        std::swap(e_.Layer, polylineLayer_);
    }

    // Lines and arcs segment by segment, each arc from the bulge of the vertex it starts at.
    void MakePolyline(const std::vector<Vertex>& vertices, const DxfShape& head, bool closed,
                      const CadAffine& plane) {
        const size_t n = vertices.size();
        if (n < 2) return;
        auto segment = [&](const Vertex& a, const Vertex& b) {
            DxfShape s = head;
            if (a.Bulge == 0) {
                s.Kind = pkLine;
                s.Coord[0] = a.X;
                s.Coord[1] = a.Y;
                s.Coord[2] = b.X;
                s.Coord[3] = b.Y;
            } else {
                s.Kind = pkArc;
                BulgeToArc({a.X, a.Y}, {b.X, b.Y}, a.Bulge, s.Coord[0], s.Coord[1], s.Coord[2], s.Coord[3],
                           s.Coord[4]);
            }
            Put(std::move(s), plane);
        };
        for (size_t i = 1; i < n; ++i) segment(vertices[i - 1], vertices[i]);
        if (closed) segment(vertices[n - 1], vertices[0]);
    }

    // The entities of the named block. An INSERT places them by its plane, point, scales and rotation,
    // a copy at each place of its grid, in the record's colour; a DIMENSION's block is drawn where it is
    // defined, in the dimension's colour, a record of colour 0 switching to the colour of the
    // dimension's layer.
    void Expand(bool dimension) {
        const auto found = blocks_.find(e_.Name);
        if (found == blocks_.end()) return;
        int color = e_.HasColor ? AciToPanelColor(e_.ColorNumber) : -1;
        uint8_t lineType = e_.LineType;
        ResolveByLayer(lineType, color, e_.Layer);
        ForEachCopy(dimension ? CadInsert{} : InsertGrid(), [&](const CadAffine& copy) {
            for (const BlockRecord& entry : found->second) {
                if (entry.Insert) {
                    ExpandNested(*entry.Insert, copy * entry.Map, 1);
                    continue;
                }
                std::optional<DxfShape> s = Placed(entry.Shape, copy * entry.Map);
                if (dimension) {
                    if (entry.Shape.Color == 0) {
                        color = -1;
                        uint8_t unused = 0;
                        ResolveByLayer(unused, color, e_.Layer);
                    }
                    if (s) s->Color = static_cast<uint8_t>(color);
                }
                AddExpanded(s);
            }
        });
    }

    PanelStore& panel_;
    DxfGroups& g_;
    bool utf8_ = false;
    Section section_ = Section::Entities;
    std::vector<DxfLayer> layers_;
    BlockTable blocks_;
    std::vector<BlockRecord>* block_ = nullptr;
    size_t expanded_ = 0;
    bool inBlock_ = false;
    double baseX_ = 0, baseY_ = 0, baseZ_ = 0;
    DxfEntity e_;
    // The POLYLINE being read, up to its SEQEND.
    bool inPolyline_ = false;
    DxfShape polylineHead_;
    std::string polylineLayer_;
    bool polylineClosed_ = false;
    CadAffine polylinePlane_;
    std::vector<Vertex> vertices_;
};

} // namespace

bool PanelStore::LoadDXF(const std::filesystem::path& FileName, QString& ErrorText) {
    ErrorText.clear();
    FileHandle file = OpenRegularFile(FileName);
    if (!file) {
        ErrorText = QString::fromStdString(FileName.string()) + QStringLiteral("Is Not Found...");
        return false;
    }
    BaseX = BaseY = 0;
    const Mark before = Marked();
    DxfGroups groups(std::move(file));
    try {
        DxfReader(*this, groups).Read();
    } catch (const std::bad_alloc&) {
        Rollback(before);
        ErrorText = QStringLiteral("Memories are insufficient.");
        return false;
    } catch (const ExpansionTooLarge&) {
        Rollback(before);
        ErrorText = Program::LangText(0x319);
        return false;
    }
    if (groups.Failed()) {
        Rollback(before);
        ErrorText = QStringLiteral("DXF Syntax Error Line is : %1").arg(groups.Lines());
        return false;
    }
    if (groups.CutShort()) {
        // Half a drawing must not pass for the whole: what was read is kept, and the user is told.
        const bool nothingRead = EntCount == before.Entities;
        if (nothingRead) Rollback(before);
        ErrorText = Program::LangText(nothingRead ? 0x31C : 0x31B);
        return !nothingRead;
    }
    return true;
}
