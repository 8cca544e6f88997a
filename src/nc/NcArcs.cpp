#include "document/Geometry.h"
#include "nc/NcInterpreter.h"

#include <cmath>

namespace {

// Arcs and circles are drawn as chords of 5 degrees.
constexpr double ChordStep = 0.087266462;

double DirectionAngle(double cx, double cy, double x, double y) {
    return QuadToAngle(QuadOfVector(cx, cy, x, y));
}

} // namespace

void NcInterpreter::ArcCW() {
    Arc(true);
}

void NcInterpreter::ArcCCW() {
    Arc(false);
}

void NcInterpreter::CircleCW() {
    Circle(true);
}

void NcInterpreter::CircleCCW() {
    Circle(false);
}

void NcInterpreter::Arc(bool clockwise) {
    const double sx = PosX, sy = PosY;
    // A coordinate the block leaves out stays where it is, as on a straight move.
    double ex = Block.Has(nwX) ? Block.WordX : (Absolute ? sx : 0);
    double ey = Block.Has(nwY) ? Block.WordY : (Absolute ? sy : 0);
    if (!Absolute) {
        ex += sx;
        ey += sy;
    }
    if (ex == sx && ey == sy) {
        Circle(clockwise);
        return;
    }
    double cx, cy, r;
    if (Block.Has(nwR)) {
        const double chord = Distance(sx, sy, ex, ey);
        r = std::fabs(Block.WordR);
        if (std::fabs(chord - std::fabs(2 * Block.WordR)) < 0.005) {
            double ux, uy;
            UnitVector(sx, sy, ex, ey, ux, uy);
            cx = sx + chord / 2 * ux;
            cy = sy + chord / 2 * uy;
        } else {
            double leftX, leftY, rightX, rightY;
            const int found = CrossCircleCircle(sx, sy, r, ex, ey, r, leftX, leftY, rightX, rightY);
            if (found == 0) return;
            // A positive R takes the centre that gives at most half a turn, a negative one the other.
            const bool right = clockwise ? Block.WordR > 0 : Block.WordR < 0;
            cx = right ? rightX : leftX;
            cy = right ? rightY : leftY;
        }
    } else {
        cx = sx + Block.WordI;
        cy = sy + Block.WordJ;
        r = std::hypot(Block.WordI, Block.WordJ);
    }
    PosX = ex;
    PosY = ey;
    if (!sink_.CircleMayShow(cx, cy, PosZ, r)) return;
    double a0 = DirectionAngle(cx, cy, sx, sy), a1 = DirectionAngle(cx, cy, ex, ey);
    if (clockwise)
        NormalizeArc(a1, a0);
    else
        NormalizeArc(a0, a1);
    // The last chord ends on the circle in the end point's direction, which is on the circle unless
    // I and J do not fit the end.
    const double toEnd = std::hypot(ex - cx, ey - cy);
    const NcPoint last = toEnd > 0 ? NcPoint{cx + r * (ex - cx) / toEnd, cy + r * (ey - cy) / toEnd, PosZ}
                                   : NcPoint{cx + r * std::cos(a1), cy + r * std::sin(a1), PosZ};
    Chords({sx, sy, PosZ}, last, cx, cy, r, a0, a1, clockwise);
}

void NcInterpreter::Circle(bool clockwise) {
    const double cx = PosX + Block.WordI, cy = PosY + Block.WordJ;
    const double r = std::hypot(Block.WordI, Block.WordJ);
    if (!sink_.CircleMayShow(cx, cy, PosZ, r)) return;
    const double a0 = DirectionAngle(cx, cy, PosX, PosY);
    if (clockwise)
        Chords(Position(), Position(), cx, cy, r, a0, a0 - FullTurn, true);
    else
        Chords(Position(), Position(), cx, cy, r, a0 - FullTurn, a0, false);
}

void NcInterpreter::Chords(NcPoint from, const NcPoint& last, double cx, double cy, double r, double a0,
                           double a1, bool clockwise) {
    const double step = clockwise ? -ChordStep : ChordStep;
    // The chord ends turn by a fixed step: one rotation each instead of a sine and a cosine.
    static const double stepCos = std::cos(ChordStep), absStepSin = std::sin(ChordStep);
    const double stepSin = clockwise ? -absStepSin : absStepSin;
    // The start lies on the circle: its direction from the centre is the first angle's.
    double c = r > 0 ? (from.x - cx) / r : 1, s = r > 0 ? (from.y - cy) / r : 0;
    for (int k = 1;; ++k) {
        const double a = a0 + k * step;
        if (clockwise ? !(a > a1) : !(a < a1)) break;
        const double nextC = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nextC;
        const NcPoint to{cx + r * c, cy + r * s, from.z};
        sink_.DrawLine3D(from, to, PenColor, NcLineStyle::Solid);
        from = to;
    }
    sink_.DrawLine3D(from, last, PenColor, NcLineStyle::Solid);
}
