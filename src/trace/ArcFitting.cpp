#include "trace/TracePlane.h"
#include "trace/TracePoints.h"

#include <cmath>

namespace {

// Whether p lies less than tol from the circle.
bool OnCircle(Vec2 p, Vec2 centre, double r, double tol) {
    return std::abs(Length(p - centre) - r) < tol;
}

} // namespace

// Marks each run of vertices that lies on one circle as one arc: its first vertex becomes an arc start,
// the second item holds the centre, the vertices inside are dropped, and the next vertex ends it. A run
// back at its own start is a full circle.
void PNTs::FitArcs() {
    ForEachWindow4(92, 96, [&](int& a, int& b, int& c, int& d) {
        const Vec2 pa = At(a), pb = At(b);
        Vec2 pc = At(c), pd = At(d);
        const double t1 = SignedAngle(pd - pc, pc - pb), t2 = SignedAngle(pc - pb, pb - pa);
        if (!(t1 * t2 > 0)) return void(++a);
        const double l1 = Length(pb - pa), l2 = Length(pc - pb), l3 = Length(pd - pc);
        if (LengthRatio(l1, l2) >= 3 || LengthRatio(l2, l3) >= 3) return void(++a);
        const std::optional<Circle2> c1 = CircleThrough3(pa, pb, pc), c2 = CircleThrough3(pa, pb, pd);
        if (!c1 || !c2 || c1->radius <= 3) return void(++a);
        const Vec2 centre = 0.5 * (c1->centre + c2->centre);
        const double r = Length(pa - centre);
        // A chord's midpoint lies inside the circle by its sagitta: the chords must bow less than a pixel.
        if (!OnCircle(pb, centre, r, 1) || !OnCircle(pc, centre, r, 1) ||
            !OnCircle(0.5 * (pa + pb), centre, r, 1) || !OnCircle(0.5 * (pb + pc), centre, r, 1))
            return void(++a);

        Items[a].kind = t1 >= 0 ? tkArcCcw : tkArcCw;
        Items[b] = {centre.x, centre.y, tkCentre};
        auto endAt = [&](int end) {
            const Vec2 fitted = ArcCentreFromChord(pa, At(end), At(b), r);
            Items[b] = {fitted.x, fitted.y, tkCentre};
            a = end;
        };
        while (d < Count()) {
            pc = At(c);
            pd = At(d);
            if (!OnCircle(0.5 * (pc + pd), At(b), r, 1) || !OnCircle(pd, At(b), r, 0.5)) return endAt(c);
            Items[c].kind = tkDropped;
            if (KindAt(d) == tkChainEnd || IsArcStart(KindAt(d))) {
                if (SamePoint(pa, pd))
                    a = d + 1;
                else
                    endAt(d);
                return;
            }
            c = d;
            for (++d; d < Count() && !IsSegmentEnd(KindAt(d)); ++d)
                if (!IsSkipped(KindAt(d))) return endAt(c); // nothing but a segment end may close an arc
        }
    });
}
