#include "document/Geometry.h"
#include "nc/NcInterpreter.h"

#include <cmath>

namespace {

// Arcs and circles are drawn as chords of 5 degrees.
constexpr double ChordStep = 0.087266462;

struct Direction {
    double x, y;
};

// The unit vector from the centre towards the point; a point on the centre counts as straight up.
Direction DirectionFrom(double cx, double cy, double x, double y) {
    const double length = std::hypot(x - cx, y - cy);
    return length > 0 ? Direction{(x - cx) / length, (y - cy) / length} : Direction{0, 1};
}

// How far the arc turns from one direction to the other, counter-clockwise or clockwise: 0 up to
// a whole turn, and 0 between equal directions.
double Sweep(Direction from, Direction to, bool clockwise) {
    double turn = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
    if (clockwise) turn = -turn;
    return turn < 0 ? turn + FullTurn : turn;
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
    const Direction start = DirectionFrom(cx, cy, sx, sy), end = DirectionFrom(cx, cy, ex, ey);
    // The last chord ends on the circle in the end point's direction: at the end point itself unless
    // I and J do not fit the end.
    Chords({sx, sy, PosZ}, {cx + r * end.x, cy + r * end.y, PosZ}, cx, cy, r, start.x, start.y,
           Sweep(start, end, clockwise), clockwise);
}

void NcInterpreter::Circle(bool clockwise) {
    const double cx = PosX + Block.WordI, cy = PosY + Block.WordJ;
    const double r = std::hypot(Block.WordI, Block.WordJ);
    if (!sink_.CircleMayShow(cx, cy, PosZ, r)) return;
    const Direction start = DirectionFrom(cx, cy, PosX, PosY);
    Chords(Position(), Position(), cx, cy, r, start.x, start.y, FullTurn, clockwise);
}

void NcInterpreter::Chords(NcPoint from, const NcPoint& last, double cx, double cy, double r, double c,
                           double s, double sweep, bool clockwise) {
    // The chord ends turn by a fixed step: one rotation each instead of a sine and a cosine.
    static const double stepCos = std::cos(ChordStep), absStepSin = std::sin(ChordStep);
    const double stepSin = clockwise ? -absStepSin : absStepSin;
    for (int k = 1; k * ChordStep < sweep; ++k) {
        const double nextC = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nextC;
        const NcPoint to{cx + r * c, cy + r * s, from.z};
        sink_.DrawLine3D(from, to, PenColor, NcLineStyle::Solid);
        from = to;
    }
    sink_.DrawLine3D(from, last, PenColor, NcLineStyle::Solid);
}
