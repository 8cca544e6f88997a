/*
 * Finds a circle of given radius touching two curves by alternating two steps: place a centre from
 * the current points and tangents, then move each position towards the foot of that centre.
 * FilCrvEnds picks the nearest ends and estimates starting positions, FilCrvCrv passes them on,
 * and FilCrvIter runs the passes through FilStep. The arrays of point, first and second derivative
 * are the shared state, and FilStep must refresh them after each move because the next centre is
 * built from them.
 */
#include "kernel/CrvFil.h"

#include "kernel/BlgSeg.h"
#include "kernel/KrnTol.h"

#include <algorithm>
#include <cmath>

// Shifts by one span at most, so on a full circle 0..2 a value of 2.1 becomes 0.1 and -0.1 becomes
// 1.9. On an open curve the value may stay outside the range.
void WrapCrvPrm(const Crv* curve, double* t) {
    if (!IsCrvClosed(curve)) return;
    const double span = curve->T1.T - curve->T0.T;
    if (*t < curve->T0.T)
        *t += span;
    else if (*t > curve->T1.T)
        *t -= span;
}

// Zero when the centre lies on the normal at the point. The derivative is not normalised, so the
// error grows with its length: centre (3,4), point (0,0) and derivative (2,0) give 6.
double TanErr(const Pnt& centre, const Pnt* pd) {
    return std::fabs(DotVec({centre.x - pd[0].x, centre.y - pd[0].y}, pd[1]));
}

double TanErr2(const Pnt& centre, const Pnt* pd1, const Pnt* pd2) {
    const double e1 = TanErr(centre, pd1), e2 = TanErr(centre, pd2);
    if (e1 <= KrnZero && e2 <= KrnZero) return 0.0;
    return std::hypot(e1, e2);
}

bool CenTanPnt(const Pnt& p, const Pnt& t, const Pnt& q, Pnt* centre) {
    return CirCenPntTan(p, t, q, centre);
}

bool FilStep(const Crv* curve, CrvPrm* pos, int move, const Pnt& centre, Pnt* pd) {
    if (move == 0) return true;
    const Pnt r{pd[0].x - centre.x, pd[0].y - centre.y};
    // The foot is where f, the dot product of r and the first derivative, is zero; the divisor
    // below is the derivative of f. On a line with derivative (10,0), point (0,0) and centre
    // (1,5), f is -10 and the step 10 / 100 = 0.1 lands on the foot at once. The clamp cuts longer
    // steps to 0.2, so that a poor centre cannot throw the position far away.
    const double f = DotVec(r, pd[1]);
    const double delta = std::clamp(-f / (DotVec(pd[1], pd[1]) + DotVec(r, pd[2])), -0.2, 0.2);
    double t = pos->T + delta;
    WrapCrvPrm(curve, &t);
    // Compared after wrapping, so a step across the seam of a closed curve counts as movement and
    // costs another pass.
    const bool still = std::fabs(pos->T - t) <= KrnFine;
    // Dividing by both lengths makes the test independent of the curve's size. It judges the point
    // before this step, since pd is evaluated again only below.
    const double ratio = std::fabs(f) / (LenL1Vec(pd[1]) * LenL1Vec(r));
    pos->T = t;
    EvlCrv(curve, *pos, 2, pd);
    return still && ratio <= KrnRes;
}

// Moves a position at an end of its curve into the curve by the length s.
static bool MoveIn(const Crv* c, CrvPrm* pos, const Pnt* pd, double s) {
    const bool atStart = std::fabs(pos->T - c->T0.T) <= KrnRes;
    const bool atEnd = std::fabs(pos->T - c->T1.T) <= KrnRes;
    if (!atStart && !atEnd) return false;
    const double step = s / LenVec(pd[1]);
    pos->T += atStart ? step : -step;
    return true;
}

bool FilCrvIter(const Crv* c1, const CrvPrm& start1, int move1, const Crv* c2, const CrvPrm& start2,
                int move2, double x, Pnt* p1, CrvPrm* work1, Pnt* p2, CrvPrm* work2, Pnt* centre) {
    if (move1 != 1 || move2 != 1) return false;
    CrvPrm local1, local2;
    // The work positions may be null. Where given, they are changed on every pass and keep their
    // last values even when the search fails.
    if (!work1) work1 = &local1;
    if (!work2) work2 = &local2;
    *work1 = start1;
    *work2 = start2;
    Pnt a[3], b[3];
    if (!EvlCrv(c1, *work1, 2, a) || !EvlCrv(c2, *work2, 2, b)) return false;
    if (EqPnt(a[0], b[0])) {
        // The curves' common point: start where the circle touches both tangent lines.
        const bool end1 = std::fabs(work1->T - c1->T1.T) <= KrnRes,
                   end2 = std::fabs(work2->T - c2->T1.T) <= KrnRes;
        // Both directions must point from the common point into their curves, so the tangent at a
        // curve's end is turned round.
        Pnt h = end1 ? Pnt{-a[1].x, -a[1].y} : a[1];
        Pnt k = end2 ? Pnt{-b[1].x, -b[1].y} : b[1];
        if (!UnitVec(h, &h) || !UnitVec(k, &k)) return false;
        const double c = DotVec(h, k);
        if (std::fabs(c - 1.0) <= KrnRes) return false;
        // The distance from a corner to the touching points is x * cot(angle / 2): a right angle
        // has c = 0 and s = x, 60 degrees has c = 0.5 and s = 1.73 x. Equal directions were
        // refused above because the divisor would vanish.
        const double s = x * std::sqrt((1.0 + c) / (1.0 - c));
        if (!MoveIn(c1, work1, a, s) || !MoveIn(c2, work2, b, s)) return false;
        EvlCrv(c1, *work1, 2, a);
        EvlCrv(c2, *work2, 2, b);
    }
    for (int pass = 0; pass < 20; ++pass) {
        const Pnt d{b[0].x - a[0].x, b[0].y - a[0].y};
        const Pnt u{d.x / x, d.y / x};
        if (std::fabs(u.x) <= KrnRes && std::fabs(u.y) <= KrnRes) return false;
        // With the points D apart, v is (x / D)^2 - 1/4, and its sign tells whether a circle of
        // radius x can pass through both. For x = 5 and D = 6 it is 0.444, so k is 0.667 and the
        // centre lies k * D = 4 from the middle.
        const double v = 1.0 / DotVec(u, u) - 0.25;
        Pnt cen;
        bool done;
        if (std::fabs(v) > KrnRes && v > 0.0) {
            // The two circles of the radius through both points; the one that touches better.
            const double k = std::sqrt(v);
            const Pnt m{(a[0].x + b[0].x) / 2.0, (a[0].y + b[0].y) / 2.0};
            const Pnt first{m.x + k * d.y, m.y - k * d.x}, second{m.x - k * d.y, m.y + k * d.x};
            cen = TanErr2(first, a, b) < TanErr2(second, a, b) ? first : second;
            const bool s1 = FilStep(c1, work1, move1, cen, a);
            const bool s2 = FilStep(c2, work2, move2, cen, b);
            // Both steps run before their results are joined, so that neither curve is skipped
            // while the other is still moving.
            done = s1 && s2;
        } else if (std::fabs(v) > KrnRes) {
            // Farther apart: the centre at the radius from both tangent lines, on the side of the other.
            Pnt ta, tb;
            UnitVec(a[1], &ta);
            UnitVec(b[1], &tb);
            // The signs put the centre on the left (+) or right (-) of each tangent, and o is the
            // way along the first tangent to the centre. With points (0,0) and (10,10), tangents
            // (1,0) and (0,1) and x = 2, both offsets are 2, o is 8 and the centre is (8,2).
            const double e1 = ta.y * d.x - ta.x * d.y > 0.0 ? -x : x;
            const double e2 = tb.y * d.x - tb.x * d.y > 0.0 ? x : -x;
            const double o = (tb.y * d.x - tb.x * d.y + DotVec(ta, tb) * e1 - e2) / CrsVec(ta, tb);
            cen = {a[0].x + o * ta.x - e1 * ta.y, a[0].y + o * ta.y + e1 * ta.x};
            const bool s1 = FilStep(c1, work1, move1, cen, a);
            const bool s2 = FilStep(c2, work2, move2, cen, b);
            done = s1 && s2;
        } else {
            // Exactly a diameter apart.
            Pnt ca, cb;
            const bool hasA = CenTanPnt(a[0], a[1], b[0], &ca), hasB = CenTanPnt(b[0], b[1], a[0], &cb);
            if (hasA && hasB)
                cen = {(ca.x + cb.x) / 2.0, (ca.y + cb.y) / 2.0};
            else if (hasA)
                cen = ca;
            else if (hasB)
                cen = cb;
            else
                cen = {(a[0].x + b[0].x) / 2.0, (a[0].y + b[0].y) / 2.0};
            FilStep(c1, work1, move1, cen, a);
            FilStep(c2, work2, move2, cen, b);
            cen = {(a[0].x + b[0].x) / 2.0, (a[0].y + b[0].y) / 2.0};
            done = true;
        }
        // The outputs are written only here, so a failed search leaves them as they were.
        if (done) {
            *p1 = a[0];
            *p2 = b[0];
            *centre = cen;
            return true;
        }
    }
    return false;
}

bool FilCrvCrv(const Crv* c1, CrvPrm* pos1, const Crv* c2, CrvPrm* pos2, double radius, Pnt* p1, Pnt* p2,
               Pnt* centre) {
    // The positions serve as start and result at once, so they may have changed even when this
    // returns false.
    return FilCrvIter(c1, *pos1, 1, c2, *pos2, 1, radius, p1, pos1, p2, pos2, centre);
}

bool FilCrvEnds(const Crv* c1, const Crv* c2, double x, CrvPrm* pos1, CrvPrm* pos2, Pnt* p1, Pnt* p2,
                Pnt* centre) {
    Pnt s1, e1, s2, e2;
    if (!GetCrvStart(c1, &s1) || !GetCrvEnd(c1, &e1) || !GetCrvStart(c2, &s2) || !GetCrvEnd(c2, &e2))
        return false;
    // The nearest pair of ends; a later pair wins only when strictly nearer.
    const struct {
        bool end1, end2;
        double dist;
    } pairs[4] = {{false, false, DstPnt(s1, s2)},
                  {true, false, DstPnt(e1, s2)},
                  {false, true, DstPnt(s1, e2)},
                  {true, true, DstPnt(e1, e2)}};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (pairs[i].dist < pairs[best].dist) best = i;
    const bool end1 = pairs[best].end1, end2 = pairs[best].end2;
    CrvPrm q1 = end1 ? c1->T1 : c1->T0, q2 = end2 ? c2->T1 : c2->T0;
    Pnt g, l;
    if (!GetCrvTan(c1, q1, &g) || !GetCrvTan(c2, q2, &l)) return false;
    // Both tangents now point into their curves, whichever end was chosen.
    if (end1) g = {-g.x, -g.y};
    if (end2) l = {-l.x, -l.y};
    const Pnt a = end1 ? e1 : s1, b = end2 ? e2 : s2;
    const Pnt e{b.x - a.x, b.y - a.y};
    const double s = CrsVec(g, l);
    const double lg = LenVec(g), ll = LenVec(l);
    if (std::fabs(s) <= KrnRes * lg * ll) return false; // parallel end tangents
    double w = x * (lg * ll - DotVec(g, l));
    if (s < 0.0) w = -w;
    const double in1 = (e.x * l.y - e.y * l.x + w / lg) / s;
    const double in2 = (e.x * g.y - e.y * g.x + w / ll) / s;
    // The amounts count inwards, so at the far end of a curve they lower the parameter.
    q1.T += end1 ? -in1 : in1;
    q2.T += end2 ? -in2 : in2;
    // Works on local positions, so the caller's are set only on success.
    if (!FilCrvCrv(c1, &q1, c2, &q2, x, p1, p2, centre)) return false;
    if (pos1) *pos1 = q1;
    if (pos2) *pos2 = q2;
    return true;
}
