#pragma once

#include "platform/LargeBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// The entity record of the drawing and the side tables it refers to. Entities refer to texts,
// curve point blocks and hatch segment lists by index, never by pointer; -1 means none.

// The longest entity text the stored forms of a drawing (its files, the transfer file) keep: 1024 bytes
// with the closing NUL.
inline constexpr int MaxEntityTextBytes = 1023;

// Values of tgDrawBase::Kind. Kinds above 15 are annotations.
enum TEntityKind : uint8_t {
    ekPoint = 0,
    ekLine = 1,
    ekCircle = 2,
    ekArc = 3,
    ekSymbol = 4,
    ekEllipse = 5,
    ekCurve = 6,
    ekHatch = 7,
    ekLinearDim = 16,
    ekDiameterDim = 17,
    ekLeaderDim = 18,
    ekRadiusDim = 19,
    ekChamferDim = 21,
    ekAngleDim = 22,
    ekCoordDim = 23,
    ekLeaderTextDim = 24, // only read from drawing files
    ekNote = 32,
    ekLeaderNote = 33,
    ekArrow = 34,
    ekArrow2 = 35,
    ekArrow3 = 36,
    ekBalloon = 37,
    ekMarkNote = 38, // only read from drawing files
};

// How many bytes of the geometry area a drawing file stores for the kind (the curve's points and the
// hatch's segments follow apart); -1 for a value that is no kind.
constexpr int GeomPayloadSize(int kind) {
    switch (kind) {
    case ekPoint:
        return 16;
    case ekLine:
        return 32;
    case ekCircle:
    case ekArc:
        return 40;
    case ekSymbol:
        return 32;
    case ekEllipse:
        return 56;
    case ekCurve:
        return 12;
    case ekHatch:
        return 8;
    case ekLinearDim:
        return 64;
    case ekDiameterDim:
    case ekLeaderDim:
        return 48;
    case ekRadiusDim:
    case ekChamferDim:
        return 56;
    case ekAngleDim:
        return 72;
    case ekCoordDim:
        return 40;
    case ekLeaderTextDim:
        return 56;
    case ekNote:
    case ekLeaderNote:
        return 40;
    case ekArrow:
    case ekArrow2:
    case ekArrow3:
        return 72;
    case ekBalloon:
        return 48;
    case ekMarkNote:
        return 56;
    default:
        return -1;
    }
}

constexpr bool IsEntityKind(int kind) {
    return GeomPayloadSize(kind) >= 0;
}

// How many doubles open the kind's payload: its coordinates, lengths, angles and scales. Codes and
// flags follow them; a curve's points and a hatching's segments are stored apart.
constexpr int GeomDoubleCount(int kind) {
    switch (kind) {
    case ekPoint:
        return 2;
    case ekLine:
    case ekSymbol:
    case ekCoordDim:
    case ekNote:
    case ekLeaderNote:
        return 4;
    case ekCircle:
    case ekArc:
    case ekDiameterDim:
    case ekLeaderDim:
    case ekBalloon:
        return 5;
    case ekRadiusDim:
    case ekChamferDim:
    case ekLeaderTextDim:
    case ekMarkNote:
        return 6;
    case ekEllipse:
    case ekLinearDim:
        return 7;
    case ekAngleDim:
    case ekArrow:
    case ekArrow2:
    case ekArrow3:
        return 8;
    default:
        return 0;
    }
}

// How many x, y pairs at the start of the geometry area are positions, which move with the entity
// (the others hold radii, angles, sizes and option bytes). Curves and hatchings keep their positions
// in their own block and list; the arrow kinds move all four of their point fields.
constexpr int GeomPositionCount(int kind) {
    switch (kind) {
    case ekPoint:
    case ekCircle:
    case ekArc:
    case ekSymbol:
    case ekEllipse:
    case ekNote:
        return 1;
    case ekLine:
    case ekDiameterDim:
    case ekLeaderDim:
    case ekRadiusDim:
    case ekAngleDim:
    case ekCoordDim:
    case ekLeaderNote:
    case ekBalloon:
        return 2;
    case ekLinearDim:
    case ekChamferDim:
    case ekLeaderTextDim:
    case ekMarkNote:
        return 3;
    case ekArrow:
    case ekArrow2:
    case ekArrow3:
        return 4;
    default:
        return 0;
    }
}

struct tgPoint {
    double X = 0, Y = 0;
};

// A curve's point block; only the first count points (the curve's geometry says how many) count.
constexpr int CurveBlockPoints = 100;
using tgP100 = std::array<tgPoint, CurveBlockPoints>;
// The curves' point blocks, 1.6 KB each: a drawing of many curves holds megabytes of them.
using tgCurveBlocks = std::vector<tgP100, LargeBlockAllocator<tgP100>>;

// One hatch segment and the segment list of one hatching.
struct tgP2 {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
using tgP2Array = std::vector<tgP2>;

// The geometry area by kind. Each layout is the file payload of its kind byte for byte; the Pad
// bytes make every byte of the layout a named member, so copying a layout in and out of the record
// never carries indeterminate bytes. Coordinates and lengths are drawing units, angles radians.

struct PointGeom {
    double X = 0, Y = 0;
};
struct LineGeom {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
// Circles hold Start 0 and End 2 pi; arcs run counter-clockwise from Start to End.
struct ArcGeom {
    double CX = 0, CY = 0, R = 0, Start = 0, End = 0;
};
// The symbol file name is Text1.
struct SymbolGeom {
    double X = 0, Y = 0, Angle = 0, Scale = 0;
};
// Axis lengths are full lengths; Start and End are parameter angles (0 .. 2 pi for a whole ellipse).
struct EllipseGeom {
    double CX = 0, CY = 0, Rotation = 0, Axis1 = 0, Axis2 = 0, Start = 0, End = 0;
};
struct CurveGeom {
    int32_t Block = 0; // index into Curves
    int32_t Count = 0; // through-points, at most CurveBlockPoints
    uint8_t Closed = 0;
    uint8_t Pad[3] = {};
};
struct HatchGeom {
    int32_t List = 0; // index into Hatches
    int32_t Count = 0;
};
// Direction: of the extension lines (pi/2 for a horizontal dimension). Oblique: degrees.
struct LinearDimGeom {
    double TextX = 0, TextY = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Direction = 0;
    int8_t Oblique = 0;
    uint8_t Arrow1 = 0, Arrow2 = 0, HideExt1 = 0, HideExt2 = 0, Italic = 0;
    uint8_t Pad[2] = {};
};
// Diameter and leader dimensions (a leader dimension stores but does not draw Arrow2).
struct DiameterDimGeom {
    double TextX = 0, TextY = 0, CX = 0, CY = 0, R = 0;
    uint8_t Arrow1 = 0, Arrow2 = 0, Italic = 0;
    uint8_t Pad[5] = {};
};
// Form 1: the line runs from the text point through the centre to the far side.
struct RadiusDimGeom {
    double TextX = 0, TextY = 0, CX = 0, CY = 0, R = 0, StartOffset = 0;
    uint8_t Arrow = 0, Form = 0, Italic = 0;
    uint8_t Pad[5] = {};
};
struct ChamferDimGeom {
    double TextX = 0, TextY = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint8_t Arrow = 0, Italic = 0;
    uint8_t Pad[6] = {};
};
// Ext1, Ext2: distances from the centre at which the extension lines start.
struct AngleDimGeom {
    double TextX = 0, TextY = 0, CX = 0, CY = 0, Start = 0, End = 0, Ext1 = 0, Ext2 = 0;
    uint8_t Arrow1 = 0, Arrow2 = 0, HideExt1 = 0, HideExt2 = 0, Italic = 0;
    uint8_t Pad[3] = {};
};
// Text1 is -1, Text2 the lower and Text3 the upper text line.
struct CoordDimGeom {
    double TextX = 0, TextY = 0, X = 0, Y = 0;
    uint8_t Arrow = 0, Italic = 0;
    uint8_t Pad[6] = {};
};
struct LeaderTextDimGeom {
    double TextX = 0, TextY = 0, LeaderX = 0, LeaderY = 0, KneeX = 0, KneeY = 0;
    uint8_t Italic = 0;
    uint8_t Pad[7] = {};
};
// Text1 the text, Text2 the font name (-1: the settings font).
struct NoteGeom {
    double X = 0, Y = 0, Angle = 0, Height = 0;
    uint8_t Italic = 0;
    uint8_t Pad[7] = {};
};
struct LeaderNoteGeom {
    double TextX = 0, TextY = 0, TipX = 0, TipY = 0;
    uint8_t Arrow = 0, Italic = 0;
    uint8_t Pad[6] = {};
};
// Arrows with no, one and two knees; Knee1 lies next to the tip. The head is drawn at the tip.
struct ArrowGeom {
    double TailX = 0, TailY = 0, TipX = 0, TipY = 0, Knee1X = 0, Knee1Y = 0, Knee2X = 0, Knee2Y = 0;
    uint8_t Arrow = 0;
    uint8_t Pad[7] = {};
};
struct BalloonGeom {
    double CX = 0, CY = 0, TipX = 0, TipY = 0, R = 0;
    uint8_t Arrow = 0, Italic = 0;
    uint8_t Pad[6] = {};
};
struct MarkNoteGeom {
    double TextX = 0, TextY = 0, TipX = 0, TipY = 0, KneeX = 0, KneeY = 0;
    uint8_t SubType = 0, Arrow = 0, Italic = 0;
    uint8_t Pad[5] = {};
};

// The entity record: 104 bytes without padding, copied as a whole by the undo journal. Files write
// it field by field.
struct tgDrawBase {
    static constexpr int GeomSize = 72;

    uint8_t Kind = 0;      // TEntityKind
    uint8_t Color = 0;     // palette colour 0-15
    uint8_t LineType = 0;  // 0-6
    uint8_t LineWidth = 0; // 1-3; 0 for symbols and notes
    int16_t Page = 0;
    int16_t Layer = 0;    // within the page
    int16_t Reserved = 0; // carried from QX8 files only
    uint8_t Pad[2] = {};
    int32_t Text1 = 0, Text2 = 0, Text3 = 0; // text-pool indexes, -1 = none
    uint8_t Trap = 0;                        // in the selection set
    uint8_t Deleted = 0;                     // the slot stays, so indexes hold and undo can revive it
    uint8_t InView = 0;                      // some part lay inside the view when last drawn
    uint8_t Mark = 0;                        // scratch flag of multi-pass operations
    uint8_t EndMark1 = 0, EndMark2 = 0;      // scratch flags of the stretch command
    uint8_t Spare[2] = {};
    uint8_t Geom[GeomSize] = {};

    template <class G> G Geometry() const {
        static_assert(std::is_trivially_copyable_v<G> && sizeof(G) <= GeomSize);
        G g;
        std::memcpy(&g, Geom, sizeof g);
        return g;
    }
    template <class G> void SetGeometry(const G& g) {
        static_assert(std::is_trivially_copyable_v<G> && sizeof(G) <= GeomSize);
        std::memcpy(Geom, &g, sizeof g);
    }
    bool IsAnnotation() const { return Kind > 15; }
};

// Replaces each position at the start of the entity's geometry area (GeomPositionCount of its kind) by
// its image map(position).
template <class Map> void MapGeomPositions(tgDrawBase& e, Map map) {
    for (int k = 0; k < GeomPositionCount(e.Kind); ++k) {
        tgPoint p;
        std::memcpy(&p, e.Geom + 16 * k, sizeof p);
        p = map(p);
        std::memcpy(e.Geom + 16 * k, &p, sizeof p);
    }
}

// Moves the positions at the start of the entity's geometry area by dx, dy.
inline void MoveGeomPositions(tgDrawBase& e, double dx, double dy) {
    MapGeomPositions(e, [&](tgPoint p) { return tgPoint{p.X + dx, p.Y + dy}; });
}

static_assert(std::is_trivially_copyable_v<tgDrawBase> && std::is_standard_layout_v<tgDrawBase>);
static_assert(std::has_unique_object_representations_v<tgDrawBase>, "no padding bytes");
static_assert(sizeof(tgDrawBase) == 104);
static_assert(sizeof(tgPoint) == 16 && std::is_trivially_copyable_v<tgPoint>);
static_assert(offsetof(tgDrawBase, Page) == 4 && offsetof(tgDrawBase, Layer) == 6);
static_assert(offsetof(tgDrawBase, Reserved) == 8 && offsetof(tgDrawBase, Text1) == 12);
static_assert(offsetof(tgDrawBase, Text3) == 20 && offsetof(tgDrawBase, Trap) == 24);
static_assert(offsetof(tgDrawBase, Mark) == 27 && offsetof(tgDrawBase, EndMark1) == 28);
static_assert(offsetof(tgDrawBase, Geom) == 32);

// The doubles of each layout end where its codes begin.
static_assert(sizeof(PointGeom) == 8 * GeomDoubleCount(ekPoint) &&
              sizeof(LineGeom) == 8 * GeomDoubleCount(ekLine));
static_assert(sizeof(ArcGeom) == 8 * GeomDoubleCount(ekArc) &&
              sizeof(SymbolGeom) == 8 * GeomDoubleCount(ekSymbol));
static_assert(sizeof(EllipseGeom) == 8 * GeomDoubleCount(ekEllipse));
static_assert(offsetof(LinearDimGeom, Oblique) == 8 * GeomDoubleCount(ekLinearDim));
static_assert(offsetof(DiameterDimGeom, Arrow1) == 8 * GeomDoubleCount(ekDiameterDim));
static_assert(offsetof(RadiusDimGeom, Arrow) == 8 * GeomDoubleCount(ekRadiusDim));
static_assert(offsetof(ChamferDimGeom, Arrow) == 8 * GeomDoubleCount(ekChamferDim));
static_assert(offsetof(AngleDimGeom, Arrow1) == 8 * GeomDoubleCount(ekAngleDim));
static_assert(offsetof(CoordDimGeom, Arrow) == 8 * GeomDoubleCount(ekCoordDim));
static_assert(offsetof(LeaderTextDimGeom, Italic) == 8 * GeomDoubleCount(ekLeaderTextDim));
static_assert(offsetof(NoteGeom, Italic) == 8 * GeomDoubleCount(ekNote));
static_assert(offsetof(LeaderNoteGeom, Arrow) == 8 * GeomDoubleCount(ekLeaderNote));
static_assert(offsetof(ArrowGeom, Arrow) == 8 * GeomDoubleCount(ekArrow));
static_assert(offsetof(BalloonGeom, Arrow) == 8 * GeomDoubleCount(ekBalloon));
static_assert(offsetof(MarkNoteGeom, SubType) == 8 * GeomDoubleCount(ekMarkNote));

static_assert(sizeof(PointGeom) == GeomPayloadSize(ekPoint));
static_assert(sizeof(LineGeom) == GeomPayloadSize(ekLine));
static_assert(sizeof(ArcGeom) == GeomPayloadSize(ekArc));
static_assert(sizeof(SymbolGeom) == GeomPayloadSize(ekSymbol));
static_assert(sizeof(EllipseGeom) == GeomPayloadSize(ekEllipse));
static_assert(sizeof(CurveGeom) == GeomPayloadSize(ekCurve) && offsetof(CurveGeom, Closed) == 8);
static_assert(sizeof(HatchGeom) == GeomPayloadSize(ekHatch));
static_assert(sizeof(LinearDimGeom) == GeomPayloadSize(ekLinearDim));
static_assert(offsetof(LinearDimGeom, Oblique) == 56 && offsetof(LinearDimGeom, Italic) == 61);
static_assert(sizeof(DiameterDimGeom) == GeomPayloadSize(ekDiameterDim));
static_assert(offsetof(DiameterDimGeom, Arrow1) == 40 && offsetof(DiameterDimGeom, Italic) == 42);
static_assert(sizeof(RadiusDimGeom) == GeomPayloadSize(ekRadiusDim));
static_assert(offsetof(RadiusDimGeom, Arrow) == 48 && offsetof(RadiusDimGeom, Italic) == 50);
static_assert(sizeof(ChamferDimGeom) == GeomPayloadSize(ekChamferDim));
static_assert(offsetof(ChamferDimGeom, Arrow) == 48 && offsetof(ChamferDimGeom, Italic) == 49);
static_assert(sizeof(AngleDimGeom) == GeomPayloadSize(ekAngleDim));
static_assert(offsetof(AngleDimGeom, Arrow1) == 64 && offsetof(AngleDimGeom, Italic) == 68);
static_assert(sizeof(CoordDimGeom) == GeomPayloadSize(ekCoordDim));
static_assert(offsetof(CoordDimGeom, Arrow) == 32 && offsetof(CoordDimGeom, Italic) == 33);
static_assert(sizeof(LeaderTextDimGeom) == GeomPayloadSize(ekLeaderTextDim));
static_assert(offsetof(LeaderTextDimGeom, Italic) == 48);
static_assert(sizeof(NoteGeom) == GeomPayloadSize(ekNote) && offsetof(NoteGeom, Italic) == 32);
static_assert(sizeof(LeaderNoteGeom) == GeomPayloadSize(ekLeaderNote));
static_assert(offsetof(LeaderNoteGeom, Arrow) == 32 && offsetof(LeaderNoteGeom, Italic) == 33);
static_assert(sizeof(ArrowGeom) == GeomPayloadSize(ekArrow) && offsetof(ArrowGeom, Arrow) == 64);
static_assert(sizeof(BalloonGeom) == GeomPayloadSize(ekBalloon));
static_assert(offsetof(BalloonGeom, Arrow) == 40 && offsetof(BalloonGeom, Italic) == 41);
static_assert(sizeof(MarkNoteGeom) == GeomPayloadSize(ekMarkNote));
static_assert(offsetof(MarkNoteGeom, SubType) == 48 && offsetof(MarkNoteGeom, Italic) == 50);
