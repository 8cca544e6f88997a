/*
 * Turns a DXF file into a flat list of entities in drawing coordinates, with the inserts expanded.
 * ReadCadDxf reads the file into a CadDxfFile and hands it to the walker, whose Walk picks a
 * method by entity type; that method maps the geometry through the Context and ends in Emit.
 * Insert calls WalkList again for the block's entities, with a Context that joins the maps and
 * passes on layer, colour and line type. Visit count, open block names and lost characters are
 * shared by the whole recursion, and a TooLarge thrown at any depth ends it.
 */
#include "files/dxf/CadWalker.h"

#include "files/dxf/CadColors.h"
#include "files/dxf/CadConic.h"
#include "files/dxf/CadDxfFile.h"
#include "files/dxf/CadInsert.h"
#include "files/dxf/DxfGroups.h"
#include "files/dxf/DxfShape.h"
#include "files/dxf/DxfValues.h"

#include <cmath>
#include <new>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr double FullTurn = 2 * std::numbers::pi;
// Enough for any real drawing; a file that nests inserts to expand beyond this is refused rather
// than allowed to take all memory and time.
constexpr size_t MaxEntities = 1'000'000;
// Counted apart from the output, because inserts multiply even where their blocks draw nothing:
// ten inserts in each of eight nested levels make 100 million visits and perhaps no entity.
constexpr size_t MaxVisits = 10'000'000;
// Bounds the recursion on the call stack. Deeper inserts are left out and the walk goes on, unlike
// at the other two limits.
constexpr int MaxDepth = 64;

// What an insert hands down to the entities of its block.
struct Context {
    // From the coordinates of the list being walked into the drawing; the identity at the top
    // level.
    CadAffine Map;
    std::string Layer;
    uint32_t Rgb = 0xFFFFFF;
    uint8_t LineType = 0;
    // 0 outside of blocks, where paper space is skipped, ATTDEF is shown and layer "0" stands for
    // itself.
    int Depth = 0;
};

// Thrown through all levels of the recursion to ReadCadDxf, which empties the list.
struct TooLarge {};

// Keeps references to the file and the output list, so both must outlive it.
class CadDxfWalker {
public:
    CadDxfWalker(const CadDxfFile& file, std::vector<CadEntity>& out) : file_(file), out_(out) {}

    void Walk() { WalkList(file_.Entities, Context{}); }
    const LostCharacters& Lost() const { return lost_; }

private:
    std::string LayerName(std::string_view raw) {
        std::string lost;
        std::string name = file_.Local(raw, lost);
        lost_.AddName(raw, lost);
        return name;
    }
    // A text of the drawing; `lost` tells whether it lost characters.
    std::string TextOf(std::string_view raw, bool& lost) {
        std::string characters;
        std::string text = file_.Local(raw, characters);
        lost_.Add(characters);
        lost = !characters.empty();
        return text;
    }

    void WalkList(const std::vector<DxfRawEntity>& list, const Context& ctx) {
        for (size_t i = 0; i < list.size(); ++i) {
            // Counted before the entity is looked at, so skipped and unknown ones count too.
            if (++visits_ > MaxVisits) throw TooLarge{};
            const DxfRawEntity& e = list[i];
            // Vertices of a polyline skipped here reach Walk one by one, which has no case for
            // them and ignores them.
            if (ctx.Depth == 0 && e.Integer(67) == 1) continue; // paper space
            if (e.Type == "POLYLINE") {
                size_t end = i + 1;
                while (end < list.size() && list[end].Type == "VERTEX") ++end;
                Polyline(e, std::span(list).subspan(i + 1, end - i - 1), ctx);
                // Leaves the index on the last vertex for the loop to step past. A polyline at 4
                // with three vertices gives end = 8 and i = 7, and the walk goes on at 8.
                i = end - 1;
            } else {
                Walk(e, ctx);
            }
        }
    }

    void Walk(const DxfRawEntity& e, const Context& ctx) {
        // Types without a branch are left out without a message. LINE, POINT and 3DFACE hold world
        // coordinates and need the context's map alone, while SOLID and TRACE lie in their object
        // plane. An ATTDEF inside a block is a mere template, whose value comes as an ATTRIB with
        // the insert.
        const std::string& t = e.Type;
        if (t == "LINE")
            Line(e, ctx, ctx.Map.Apply(e.Point(10)), ctx.Map.Apply(e.Point(11)));
        else if (t == "POINT")
            Point(e, ctx);
        else if (t == "CIRCLE" || t == "ARC")
            CircleOrArc(e, ctx, t == "ARC");
        else if (t == "ELLIPSE")
            Ellipse(e, ctx);
        else if (t == "SOLID" || t == "TRACE")
            Outline(e, ctx, ctx.Map * CadAffine::ObjectPlane(e.Extrusion()));
        else if (t == "3DFACE")
            Outline(e, ctx, ctx.Map);
        else if (t == "LWPOLYLINE")
            LightPolyline(e, ctx);
        else if (t == "TEXT" || t == "ATTRIB" || (t == "ATTDEF" && ctx.Depth == 0))
            Text(e, ctx);
        else if (t == "MTEXT")
            MText(e, ctx);
        else if (t == "INSERT")
            Insert(e, ctx, false);
        else if (t == "DIMENSION")
            Insert(e, ctx, true);
    }

    // The entity's effective layer, colour and line type: layer "0" in a block takes the insert's
    // layer, by-layer values come from the layer table and by-block values from the insert.
    CadEntity Head(const DxfRawEntity& e, const Context& ctx, CadEntity::Kind kind) {
        CadEntity c;
        c.Type = kind;
        c.Layer = LayerName(e.Has(8) ? e.Text(8) : "0");
        // Must come before the lookup, so that by-layer values are those of the insert's layer.
        if (c.Layer == "0" && ctx.Depth > 0) c.Layer = ctx.Layer;
        const auto layer = file_.Layers.find(c.Layer);
        // A layer missing from the table counts as white with line type 0.
        const DxfLayerEntry byLayer = layer != file_.Layers.end() ? layer->second : DxfLayerEntry{};
        // 256 means by layer, also when the group is missing, and 0 means by block. A true colour
        // in group 420 goes before both. Outside of blocks, by block gives the Context's defaults.
        const int aci = e.Integer(62, 256);
        if (e.Has(420))
            c.Rgb = TrueColorToRgb(e.Integer(420));
        else if (aci == 256)
            c.Rgb = byLayer.Rgb;
        else if (aci == 0)
            c.Rgb = ctx.Rgb;
        else
            c.Rgb = AciToRgb(std::abs(aci));
        const std::string_view lineType = e.Text(6);
        if (lineType.empty() || DxfNameIs(lineType, "BYLAYER"))
            c.LineType = byLayer.LineType;
        else if (DxfNameIs(lineType, "BYBLOCK"))
            c.LineType = ctx.LineType;
        else
            c.LineType = DxfLineTypeCode(lineType);
        return c;
    }

    void Emit(CadEntity&& c) {
        // Tested before adding, so the list never grows beyond MaxEntities.
        if (out_.size() >= MaxEntities) throw TooLarge{};
        out_.push_back(std::move(c));
    }

    // Takes points already mapped; dropping their z gives the view from above.
    void Line(const DxfRawEntity& e, const Context& ctx, const Vec3& a, const Vec3& b) {
        CadEntity c = Head(e, ctx, CadEntity::Kind::Line);
        c.X1 = a.X;
        c.Y1 = a.Y;
        c.X2 = b.X;
        c.Y2 = b.Y;
        Emit(std::move(c));
    }

    void Point(const DxfRawEntity& e, const Context& ctx) {
        CadEntity c = Head(e, ctx, CadEntity::Kind::Point);
        const Vec3 p = ctx.Map.Apply(e.Point(10));
        c.X1 = p.X;
        c.Y1 = p.Y;
        Emit(std::move(c));
    }

    // The curve centre + u cos t + v sin t for t from t0 to t1 (a whole turn when full), mapped and
    // seen from above: a circle or arc while the map keeps it round, else an ellipse.
    void Conic(const DxfRawEntity& e, const Context& ctx, const CadAffine& map, const Vec3& centre,
               const Vec3& u, const Vec3& v, double t0, double t1, bool full) {
        const std::optional<CadConic> conic = MapConic(map, centre, u, v, t0, t1);
        // A curve seen edge on, or one that is not finite, is left out.
        if (!conic) return;
        const bool round = conic->Round();
        CadEntity out =
            Head(e, ctx,
                 round ? (full ? CadEntity::Kind::Circle : CadEntity::Kind::Arc) : CadEntity::Kind::Ellipse);
        out.X1 = conic->CX;
        out.Y1 = conic->CY;
        // The major semi-axis, for an ellipse as well; Ratio then gives the minor one.
        out.Radius = conic->A;
        const double run = conic->T1 - conic->T0;
        if (round) {
            // A circle has no axis of its own, so the axis direction goes into the start angle,
            // brought within half a turn of 0. Rotation pi with T0 = pi / 2 gives 3 pi / 2, which
            // becomes -pi / 2. End is start plus run and may lie beyond a turn.
            out.Start = std::remainder(conic->Rotation + conic->T0, FullTurn);
            out.End = out.Start + run;
        } else {
            out.Ratio = conic->B / conic->A;
            out.Angle = conic->Rotation < 0 ? conic->Rotation + FullTurn : conic->Rotation;
            // MapConic may have shifted the parameters of a whole ellipse; it is still written as
            // 0 to a full turn.
            out.Start = full ? 0 : std::remainder(conic->T0, FullTurn);
            if (out.Start < 0) out.Start += FullTurn;
            out.End = full ? FullTurn : out.Start + run;
        }
        Emit(std::move(out));
    }

    void CircleOrArc(const DxfRawEntity& e, const Context& ctx, bool arc) {
        const double r = e.Number(40);
        const CadAffine map = ctx.Map * CadAffine::ObjectPlane(e.Extrusion());
        const double start = arc ? e.Number(50) * std::numbers::pi / 180 : 0;
        const double sweep =
            arc ? CounterClockwiseRun(start, e.Number(51) * std::numbers::pi / 180) : FullTurn;
        // The end is start plus sweep, so that it lies above the start: an arc from 350 to 10
        // degrees sweeps 20 and ends at 370.
        Conic(e, ctx, map, e.Point(10), {r, 0, 0}, {0, r, 0}, start, start + sweep, !arc);
    }

    void Ellipse(const DxfRawEntity& e, const Context& ctx) {
        const Vec3 major = e.Point(11);
        const Vec3 minor = EllipseMinorAxis(e.Extrusion(), major, e.Number(40, 1));
        const EllipseRange t = EllipseParameters(e.Number(41, 0), e.Number(42, FullTurn));
        // Centre and major axis are world coordinates, so no object plane is applied; the
        // extrusion counts only towards the minor axis.
        Conic(e, ctx, ctx.Map, e.Point(10), major, minor, t.Start, t.End, t.Whole());
    }

    // Corners 1, 2, 4, 3: the order in which the outline runs round; three corners when 3 and 4
    // coincide.
    void Outline(const DxfRawEntity& e, const Context& ctx, const CadAffine& map) {
        // A missing fourth corner takes the third, which makes a triangle. Corners (0, 0), (1, 0),
        // (0, 1), (1, 1) are joined as 1-2-4-3-1; in the order 1-2-3-4 two sides would cross.
        const Vec3 p1 = e.Point(10), p2 = e.Point(11), p3 = e.Point(12), p4 = e.Point(13, p3);
        const Vec3 q1 = map.Apply(p1), q2 = map.Apply(p2), q3 = map.Apply(p3), q4 = map.Apply(p4);
        Line(e, ctx, q1, q2);
        Line(e, ctx, q2, q4);
        if (p3.X != p4.X || p3.Y != p4.Y || p3.Z != p4.Z) {
            Line(e, ctx, q4, q3);
            Line(e, ctx, q3, q1);
        } else {
            Line(e, ctx, q4, q1);
        }
    }

    // The bulge belongs to the segment that leaves the vertex: the tangent of a quarter of the
    // arc's angle, so 1 is a half circle. The last vertex's bulge counts only in a closed
    // polyline.
    struct Vertex {
        Vec3 P;
        double Bulge = 0;
    };

    // Segment by segment in the polyline's plane: lines, and arcs where a vertex has a bulge.
    void Segments(const DxfRawEntity& e, const Context& ctx, const CadAffine& map,
                  const std::vector<Vertex>& v, bool closed) {
        const size_t n = v.size();
        if (n < 2) return;
        auto segment = [&](const Vertex& a, const Vertex& b) {
            // Two vertices at the same place have no chord to bend, so they make a line of no
            // length even with a bulge.
            if (a.Bulge == 0 || (a.P.X == b.P.X && a.P.Y == b.P.Y)) {
                Line(e, ctx, map.Apply(a.P), map.Apply(b.P));
                return;
            }
            double cx, cy, r, start, end;
            BulgeToArc({a.P.X, a.P.Y}, {b.P.X, b.P.Y}, a.Bulge, cx, cy, r, start, end);
            // Bulges are kept only for polylines that lie in a plane, where all vertices share one
            // height, so Z of the first end holds for the whole arc.
            Conic(e, ctx, map, {cx, cy, a.P.Z}, {r, 0, 0}, {0, r, 0}, start,
                  start + CounterClockwiseRun(start, end), false);
        };
        for (size_t i = 1; i < n; ++i) segment(v[i - 1], v[i]);
        // With two vertices this runs back over the same chord, so two bulges of 1 close to a
        // circle.
        if (closed) segment(v[n - 1], v[0]);
    }

    void LightPolyline(const DxfRawEntity& e, const Context& ctx) {
        std::vector<Vertex> vertices;
        const double elevation = e.Number(38);
        // The getters would give only the first vertex, as the codes repeat. Group 10 opens a
        // vertex, and groups 20 and 42 fill in the latest one, so those ahead of the first 10 are
        // ignored.
        for (const DxfGroup& g : e.Groups) {
            const double value = DxfNumber(g.Value, 0);
            if (g.Code == 10)
                vertices.push_back({{value, 0, elevation}, 0});
            else if (g.Code == 20 && !vertices.empty())
                vertices.back().P.Y = value;
            else if (g.Code == 42 && !vertices.empty())
                vertices.back().Bulge = value;
        }
        Segments(e, ctx, ctx.Map * CadAffine::ObjectPlane(e.Extrusion()), vertices, (e.Integer(70) & 1) != 0);
    }

    // A 2D polyline lies in its plane at the elevation of its own point; a 3D polyline is in world
    // coordinates; meshes are not taken.
    void Polyline(const DxfRawEntity& e, std::span<const DxfRawEntity> vertexList, const Context& ctx) {
        const int flags = e.Integer(70);
        // Bits 16 and 64 mark the two kinds of mesh, bit 8 a 3D polyline and bit 1 a closed one.
        if (flags & (16 | 64)) return;
        const bool threeD = (flags & 8) != 0;
        const double elevation = e.Number(30);
        std::vector<Vertex> vertices;
        for (const DxfRawEntity& v : vertexList) {
            if (v.Integer(70) & 16) continue; // a spline's frame point
            Vec3 p = v.Point(10);
            if (!threeD) p.Z = elevation;
            vertices.push_back({p, threeD ? 0 : v.Number(42)});
        }
        const CadAffine map = threeD ? ctx.Map : ctx.Map * CadAffine::ObjectPlane(e.Extrusion());
        Segments(e, ctx, map, vertices, (flags & 1) != 0);
    }

    // A text that lost characters is counted once it is placed.
    void PlaceText(CadEntity&& c, bool lost, const CadAffine& map, const Vec3& at, double angle,
                   double height) {
        const Vec3 p = map.Apply(at);
        // Directions go through the linear part alone, as a translation must not turn them. The
        // height follows the length of the mapped up direction: at angle 0, height 5 and scales 3
        // and 2, up becomes (0, 2) and the height 10, while the stretch by 3 along the line is not
        // kept.
        const Vec3 along = map.Linear({std::cos(angle), std::sin(angle), 0});
        const Vec3 up = map.Linear({-std::sin(angle), std::cos(angle), 0});
        c.X1 = p.X;
        c.Y1 = p.Y;
        c.Angle = std::atan2(along.Y, along.X);
        c.Height = height * std::hypot(up.X, up.Y);
        if (!std::isfinite(c.X1) || !std::isfinite(c.Y1) || !std::isfinite(c.Height)) return;
        Emit(std::move(c));
        lost_.Texts += lost;
    }

    void Text(const DxfRawEntity& e, const Context& ctx) {
        CadEntity c = Head(e, ctx, CadEntity::Kind::Text);
        bool lost = false;
        c.Text = CadTextCodes(TextOf(e.Text(1), lost));
        PlaceText(std::move(c), lost, ctx.Map * CadAffine::ObjectPlane(e.Extrusion()), e.Point(10),
                  e.Number(50) * std::numbers::pi / 180, e.Number(40));
    }

    // The text runs in groups 3 and then 1; its direction is a world vector, or else a rotation.
    void MText(const DxfRawEntity& e, const Context& ctx) {
        CadEntity c = Head(e, ctx, CadEntity::Kind::Text);
        std::string raw;
        for (const DxfGroup& g : e.Groups)
            if (g.Code == 3) raw += g.Value;
        // The pieces are joined before conversion, so that a character or formatting code split
        // between two groups is whole again.
        raw += e.Text(1);
        bool lost = false;
        c.Text = CadTextCodes(PlainMText(TextOf(raw, lost)));
        const Vec3 direction = e.Point(11, {1, 0, 0});
        // Group 11 goes before group 50, and its z plays no part.
        const double angle =
            e.Has(11) ? std::atan2(direction.Y, direction.X) : e.Number(50) * std::numbers::pi / 180;
        PlaceText(std::move(c), lost, ctx.Map, e.Point(10), angle, e.Number(40));
    }

    // An insert places its block by its point, scales and rotation in its plane, a MINSERT a grid of
    // copies; a dimension shows its block where it is defined.
    void Insert(const DxfRawEntity& e, const Context& ctx, bool dimension) {
        const std::string name(e.Text(2));
        const auto found = file_.Blocks.find(name);
        // An unknown block, one nested too deep or one already being expanded is left out without
        // a message. The last test stops a block that contains itself, directly or through others,
        // from recursing without end.
        if (found == file_.Blocks.end() || ctx.Depth >= MaxDepth || open_.contains(name)) return;
        // Never emitted, so its kind does not matter. It serves to settle layer, colour and line
        // type, which lets by-block values pass down through several nested inserts.
        const CadEntity head = Head(e, ctx, CadEntity::Kind::Point);
        Context inner;
        inner.Layer = head.Layer;
        inner.Rgb = head.Rgb;
        inner.LineType = head.LineType;
        inner.Depth = ctx.Depth + 1;
        // Erased again after the expansion, so that a later insert may use the same block. A
        // TooLarge skips the erasing, but then the walker is given up as well.
        open_.insert(name);
        if (dimension) {
            inner.Map = ctx.Map;
            WalkList(found->second.Entities, inner);
        } else {
            const CadInsert insert = InsertOf(e);
            const Vec3 base = found->second.Base;
            for (int row = 0; row < insert.RowCount(); ++row)
                for (int column = 0; column < insert.ColumnCount(); ++column) {
                    // Copies count as visits themselves, since a huge grid of an empty block would
                    // otherwise never reach the limit.
                    if (++visits_ > MaxVisits) throw TooLarge{};
                    // The base point is taken off first. With base (5, 5), scale 2 and insertion
                    // point (100, 0), the block's point (6, 5) becomes (1, 0), then (2, 0), then
                    // (102, 0).
                    inner.Map = ctx.Map * insert.Copy(column, row) *
                                CadAffine::Translation({-base.X, -base.Y, -base.Z});
                    WalkList(found->second.Entities, inner);
                }
        }
        open_.erase(name);
    }

    static CadInsert InsertOf(const DxfRawEntity& e) {
        CadInsert insert;
        insert.Extrusion = e.Extrusion();
        insert.Point = e.Point(10);
        insert.Rotation = e.Number(50) * std::numbers::pi / 180;
        // A missing scale is 1, not 0, which would flatten the block.
        insert.Scale = {e.Number(41, 1), e.Number(42, 1), e.Number(43, 1)};
        // Zero or negative counts may be stored here; ColumnCount and RowCount turn them into 1.
        insert.Columns = e.Integer(70, 1);
        insert.Rows = e.Integer(71, 1);
        insert.ColumnSpacing = e.Number(44);
        insert.RowSpacing = e.Number(45);
        return insert;
    }

    const CadDxfFile& file_;
    std::vector<CadEntity>& out_;
    std::unordered_set<std::string> open_; // the blocks being expanded, outermost first
    size_t visits_ = 0;
    LostCharacters lost_;
};

} // namespace

CadReadResult ReadCadDxf(const std::filesystem::path& file, std::vector<CadEntity>& entities) {
    entities.clear();
    FileHandle handle = OpenRegularFile(file);
    if (!handle) return {CadReadStatus::CannotOpen};
    // Declared outside the try block, because the syntax error below still needs its line count.
    DxfGroups groups(std::move(handle));
    try {
        CadDxfFile dxf;
        if (ReadCadDxfFile(groups, dxf)) {
            CadDxfWalker walker(dxf, entities);
            walker.Walk();
            return {CadReadStatus::Read, 0, dxf.CutShort, walker.Lost()};
        }
    } catch (const TooLarge&) {
        // The caller gets no half-expanded drawing.
        entities = {};
        return {CadReadStatus::TooLarge};
    } catch (const std::bad_alloc&) {
        // Running out of memory, in reading or in walking, is told as a file that is too large.
        entities = {};
        return {CadReadStatus::TooLarge};
    }
    // Reached only when the groups failed; the line count tells how far the reading came.
    entities = {};
    return {CadReadStatus::SyntaxError, groups.Lines()};
}
