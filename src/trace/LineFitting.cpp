#include "trace/TracePlane.h"
#include "trace/TracePoints.h"

#include <cmath>

namespace {

// Whether every item strictly between i and j, dropped ones included, lies below tol from the chord
// from item i to item j.
bool PointsNearChord(const PNTs& list, double tol, int i, int j) {
    const Vec2 chord = list.At(j) - list.At(i);
    for (int k = i + 1; k < j; ++k)
        if (list.KindAt(k) != tkRemoved && !(ChordDeviation(chord, list.At(k) - list.At(i)) < tol))
            return false;
    return true;
}

// The distance of p from the line through a and b.
double DistanceFromLine(Vec2 p, Vec2 a, Vec2 b) {
    return ChordDeviation(b - a, p - a);
}

} // namespace

// Takes out the steps that the pixel grid leaves on slanted and curved edges.
void PNTs::SmoothStaircase() {
    ForEachWindow4(86, 90, [&](int& a, int& b, int& c, int& d) {
        const Vec2 pa = At(a), pb = At(b), pc = At(c), pd = At(d);
        const double t1 = SignedDegrees(pb - pa, pc - pb), t2 = SignedDegrees(pc - pb, pd - pc);
        if (t1 * t2 >= 1e-10 && std::abs(t1) + std::abs(t2) >= 30) return void(++a);
        const double h1 = DistanceFromLine(pb, pa, pc), h2 = DistanceFromLine(pc, pb, pd);
        if (h1 + h2 < 0.75 && std::abs(t1) < 50 && std::abs(t2) < 50) {
            const Vec2 m = 0.5 * (pb + pc);
            if (DistanceFromLine(m, pa, pd) < 0.25) {
                Items[b].kind = tkDropped;
            } else {
                Items[b] = {m.x, m.y, tkLine};
            }
            Items[c].kind = tkDropped;
        } else if (h1 > h2) {
            if (Length(pc - pb) < Length(pd - pc) + 4 && PointsNearChord(*this, 1.0, b, d))
                Items[c].kind = tkDropped;
            else
                ++a;
        } else {
            if (Length(pc - pb) < Length(pb - pa) + 4 && PointsNearChord(*this, 1.0, a, c))
                Items[b].kind = tkDropped;
            else
                ++a;
        }
    });
}

// Drops middle points that lie on, or between long legs near, the line of their neighbours.
void PNTs::DropFlatPoints() {
    if (Count() < 4) return;
    int a = 0, b = 0, c = 0;
    for (unsigned step = 1; a < Count() && b < Count() && c < Count(); ++step) {
        if (step % 4096 == 0) Report(a, Count(), 90, 92);
        if (a >= b)
            b = a + 1;
        else if (b >= c)
            c = b + 1;
        else if (KindAt(a) != tkLine)
            a = b;
        else if (KindAt(b) != tkLine)
            (IsSkipped(KindAt(b)) ? b : a) = c;
        else if (!IsSegmentEnd(KindAt(c)))
            IsSkipped(KindAt(c)) ? void(++c) : void(a = c);
        else {
            const Vec2 u = At(b) - At(a), w = At(c) - At(b);
            if (Parallel(u, w) ||
                (Length(u) > 2.9 && Length(w) > 2.9 && DistanceFromLine(At(b), At(a), At(c)) < 0.75))
                Items[b].kind = tkDropped;
            else
                ++a;
        }
    }
}

// Drops what is left within a fraction of a pixel of a straight line, after the arcs are fitted.
void PNTs::RefineLines() {
    ForEachWindow4(96, 98, [&](int& a, int& b, int& c, int& d) {
        const Vec2 pa = At(a), pb = At(b), pc = At(c), pd = At(d);
        if (SamePoint(pa, pd)) return void(a = d + 1);
        const Vec2 u = pb - pa, v = pc - pa, w = pd - pa;
        const Vec2 g = (u + v + w) / 3;
        const double t1 = SignedAngle(pd - pc, pc - pb), t2 = SignedAngle(pc - pb, pb - pa);
        if (t1 * t2 < 0) {
            if (ChordDeviation(g, u) < 0.5 && ChordDeviation(g, v) < 0.5 && ChordDeviation(g, w) < 0.5) {
                Items[b].kind = tkDropped;
                Items[c].kind = tkDropped;
            } else if (DistanceFromLine(pb, pa, pc) < 0.25) {
                Items[b].kind = tkDropped;
            } else if (DistanceFromLine(pc, pb, pd) < 0.25) {
                Items[c].kind = tkDropped;
            } else {
                a = b;
            }
        } else if (DistanceFromLine(pb, pa, pd) < 0.125) {
            Items[b].kind = tkDropped;
        } else if (DistanceFromLine(pc, pa, pd) < 0.125) {
            Items[c].kind = tkDropped;
        } else {
            a = b;
        }
    });
}

// Restores the sharp corners that the pixel grid cut off between two long segments.
void PNTs::SharpenCorners() {
    ForEachWindow4(98, 100, [&](int& a, int& b, int& c, int& d) {
        const Vec2 pa = At(a), pb = At(b), pc = At(c), pd = At(d);
        const Vec2 e1 = pb - pa, e2 = pc - pb, e3 = pd - pc;
        const double l1 = Length(e1), l2 = Length(e2), l3 = Length(e3);
        const double turn = std::abs(SignedDegrees(e3, e1));
        if (l1 > 3 * l2 && l2 < 2.5 && l3 > 3 * l2 && turn > 30 && turn < 120) {
            if (const std::optional<Vec2> x = IntersectLines(pa, e1, pc, e3)) {
                Items[b] = {x->x, x->y, tkLine};
                Items[c].kind = tkRemoved;
            }
        } else if (l1 > 4 * l2 && l2 < 4.5 && l3 > 4 * l2 && turn < 120) {
            if (DistanceFromLine(pc, pa, pb) < 0.5 && Length(pb - pa) < Length(pc - pa))
                Items[b].kind = tkRemoved;
        }
        ++a;
    });
}
