#include "kernel/CrvJoin.h"

#include "kernel/ArcCons.h"
#include "kernel/ArcGeo.h"
#include "kernel/Isc.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"

#include <cmath>

namespace {

Pnt LinAt(const LinGeo& l, double t) {
    return {(1.0 - t) * l.P0.x + t * l.P1.x, (1.0 - t) * l.P0.y + t * l.P1.y};
}

Pnt Unit(const Pnt& v) {
    Pnt u = v;
    UnitVec(v, &u);
    return u;
}

// Point and unit tangent of an arc record at t, the tangent turned for travel backwards.
void ArcAt(const ArcGeo& rec, double t, int dir, Pnt* p, Pnt* tan) {
    Pnt d;
    GetArcGeoPntTan(rec, t, p, &d);
    *tan = Unit(dir == -1 ? Pnt{-d.x, -d.y} : d);
}

// Rebuilds the record from its far end at parameter f so that it ends at k, keeping the far point and
// the tangent there and the record's parameter direction (farAtEnd: f is the end of the range).
void RebuildArc(ArcGeo* rec, const Pnt& k, double f, bool farAtEnd) {
    Pnt p, t;
    GetArcGeoPntTan(*rec, f, &p, &t);
    BlgSeg seg;
    if (farAtEnd) {
        if (!ArcValTan(p, {-t.x, -t.y}, k, &seg)) return;
        RevBlg(seg, &seg);
    } else if (!ArcValTan(p, t, k, &seg)) {
        return;
    }
    static_cast<BlgSeg&>(*rec) = seg;
    rec->Degen = 0;
}

// Rebuilds the first curve of a joint (travelled dir) and the second.
void RebuildArcFromStart(ArcGeo* rec, const Pnt& k, double f, int dir) {
    RebuildArc(rec, k, f, dir == -1);
}
void RebuildArcToEnd(ArcGeo* rec, const Pnt& k, double f, int dir) {
    RebuildArc(rec, k, f, dir == 1);
}

bool SameBlg(const BlgSeg& a, const BlgSeg& b) {
    return a.X0 == b.X0 && a.Y0 == b.Y0 && a.B == b.B && a.X1 == b.X1 && a.Y1 == b.Y1;
}

double Sum(const Pnt& k, const Pnt& a, const Pnt& b) {
    return DstPnt(k, a) + DstPnt(k, b);
}

} // namespace

void SetLinPrmPnts(LinGeo* rec, const Pnt& a, double ta, const Pnt& b, double tb) {
    const double h = tb - ta;
    if (std::fabs(h) <= KrnRes) return;
    rec->P0 = {(tb * a.x - ta * b.x) / h, (tb * a.y - ta * b.y) / h};
    rec->P1 = {((1.0 - ta) * b.x - (1.0 - tb) * a.x) / h, ((1.0 - ta) * b.y - (1.0 - tb) * a.y) / h};
}

int SlvBilin(double a, double b, double c, double d, double e, double f, double g, double* x, double* y) {
    if (std::fabs(e) <= KrnRes && std::fabs(f) <= KrnRes) return 0;
    double roots[2], xs[2], ys[2];
    int mults[2];
    const bool solveY = std::fabs(f) <= std::fabs(e);
    const int n = solveY ? QuadRoots(a * f, a * g + f * b - e * c, g * b - e * d, roots, mults)
                         : QuadRoots(a * e, a * g - f * b + e * c, g * c - f * d, roots, mults);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const double xi = solveY ? -(g + f * roots[i]) / e : roots[i];
        const double yi = solveY ? roots[i] : -(g + e * roots[i]) / f;
        if (xi < -KrnRes || yi < -KrnRes || (xi < KrnRes && yi < KrnRes)) continue;
        xs[kept] = xi;
        ys[kept] = yi;
        ++kept;
    }
    for (int i = 0; i < kept; ++i) {
        x[i] = xs[i];
        y[i] = ys[i];
    }
    return kept;
}

int JoinLinLin(LinGeo* l1, double a, double b, LinGeo* l2, double c, double d) {
    const Pnt pa = LinAt(*l1, a), pb = LinAt(*l1, b), pc = LinAt(*l2, c), pd = LinAt(*l2, d);
    const Pnt e1 = Unit({pb.x - pa.x, pb.y - pa.y}), e2 = Unit({pd.x - pc.x, pd.y - pc.y});
    const double x = CrsVec(e1, e2);
    Pnt k;
    if (std::fabs(x) > KrnRes || DotVec(e1, e2) >= 0.0) {
        IscRes r[IscResMax];
        if (std::fabs(x) > 0.001 && IscLinGeo(*l1, *l2, r) == 1) {
            k = r[0].P;
        } else {
            // Between the two ends in proportion to the lines' lengths: on collinear lines the point that
            // divides the far ends so, and on lines that bend a little it stays within the gap, where the
            // point between the far ends would cut the bend off.
            const double f = DstPnt(pb, pa) / (DstPnt(pb, pa) + DstPnt(pc, pd));
            k = {(1.0 - f) * pb.x + f * pc.x, (1.0 - f) * pb.y + f * pc.y};
        }
    } else {
        MidPnt(pb, pc, &k); // the lines point back at each other
    }
    SetLinPrmPnts(l1, pa, a, k, b);
    SetLinPrmPnts(l2, k, c, pd, d);
    return 1;
}

int JoinLinArc(LinGeo* line, double a, double b, int dl, ArcGeo* arc, double v, double w, int da) {
    if (arc->Degen) return 0;
    Pnt e = Unit({line->P1.x - line->P0.x, line->P1.y - line->P0.y});
    if (dl == -1) e = {-e.x, -e.y};
    const Pnt q = LinAt(*line, a), r = LinAt(*line, b);
    Pnt o, t, p, tf;
    ArcAt(*arc, v, da, &o, &t);
    ArcAt(*arc, w, da, &p, &tf);
    Pnt k = r;
    bool computed = false;
    IscRes res[IscResMax];
    if (DstPnt(r, o) <= KrnRes) {
        // The curves meet already: a crossing found on a nearly straight arc could lie anywhere.
        MidPnt(r, o, &k);
        computed = true;
    } else if (std::fabs(CrsVec(t, e)) > KrnRes && IscLinArcGeo(*line, *arc, res) == 2) {
        k = Sum(res[0].P, r, o) < Sum(res[1].P, r, o) ? res[0].P : res[1].P;
        computed = true;
    } else {
        // Where an arc leaving the far end along its tangent would touch the line.
        const Pnt g{p.x - q.x, p.y - q.y};
        const double kk = DotVec(tf, e), pp = DotVec(e, g), h = DotVec(tf, g);
        if (std::fabs(kk) < 1.0 - KrnRes) {
            Pnt c1, c2;
            AddMulVec(q, e, (pp + h) / (kk + 1.0), &c1);
            AddMulVec(q, e, (pp - h) / (1.0 - kk), &c2);
            k = Sum(c1, r, o) < Sum(c2, r, o) ? c1 : c2;
            computed = true;
        }
    }
    if (computed) SetLinPrmPnts(line, q, a, k, b);
    RebuildArcToEnd(arc, k, w, da);
    return 1;
}

int JoinArcArcTan(ArcGeo* a1, double fa, double ja, int c1, ArcGeo* a2, double jb, double fb, int c2) {
    Pnt o1, t1, o2, t2, p1, tt1, p2, tt2;
    ArcAt(*a1, ja, c1, &o1, &t1);
    ArcAt(*a2, jb, c2, &o2, &t2);
    ArcAt(*a1, fa, c1, &p1, &tt1);
    ArcAt(*a2, fb, c2, &p2, &tt2);
    const Pnt v{p2.x - p1.x, p2.y - p1.y};
    const Pnt m = Unit({(t1.x + t2.x) / 2.0, (t1.y + t2.y) / 2.0});
    // Unit vectors from the far ends towards the centres of their arcs.
    Pnt cen1, cen2;
    BlgCen(*a1, &cen1);
    BlgCen(*a2, &cen2);
    const Pnt qa = Unit({cen1.x - p1.x, cen1.y - p1.y}), qb = Unit({cen2.x - p2.x, cen2.y - p2.y});
    double xs[2], ys[2];
    const int n = SlvBilin(1.0 + DotVec(qa, qb), DotVec(v, qa), -DotVec(v, qb), -DotVec(v, v) / 2.0,
                           -DotVec(m, qa), DotVec(m, qb), DotVec(v, m), xs, ys);
    Pnt mid;
    MidPnt(o1, o2, &mid);
    Pnt k;
    if (n == 0) {
        // Onto the circle of the larger arc.
        const bool first = BlgRad(*a1) >= BlgRad(*a2);
        const Pnt c = first ? cen1 : cen2;
        const double rad = first ? BlgRad(*a1) : BlgRad(*a2);
        const Pnt u = Unit({mid.x - c.x, mid.y - c.y});
        k = {c.x + rad * u.x, c.y + rad * u.y};
    } else {
        Pnt cand[2];
        for (int i = 0; i < n; ++i) {
            const double x = xs[i], y = ys[i];
            cand[i] = {(x * p1.x + y * p2.x + x * y * (qa.x + qb.x)) / (x + y),
                       (x * p1.y + y * p2.y + x * y * (qa.y + qb.y)) / (x + y)};
        }
        if (n == 1) cand[1] = mid;
        k = Sum(cand[1], o1, o2) < Sum(cand[0], o1, o2) ? cand[1] : cand[0];
    }
    RebuildArcFromStart(a1, k, fa, c1);
    RebuildArcToEnd(a2, k, fb, c2);
    return 1;
}

int JoinArcArc(ArcGeo* a1, double fa, double ja, int c1, ArcGeo* a2, double jb, double fb, int c2) {
    if (a1->Degen || a2->Degen) return 0;
    Pnt o1, t1, o2, t2;
    ArcAt(*a1, ja, c1, &o1, &t1);
    ArcAt(*a2, jb, c2, &o2, &t2);
    IscRes res[IscResMax];
    Pnt k;
    if (std::fabs(CrsVec(t1, t2)) > KrnRes && IscArcArcGeo(*a1, *a2, res) == 2) {
        k = Sum(res[0].P, o1, o2) < Sum(res[1].P, o1, o2) ? res[0].P : res[1].P;
    } else if (DotVec(t1, t2) >= 0.0) {
        return JoinArcArcTan(a1, fa, ja, c1, a2, jb, fb, c2);
    } else {
        MidPnt(o1, o2, &k);
    }
    RebuildArcFromStart(a1, k, fa, c1);
    RebuildArcToEnd(a2, k, fb, c2);
    return 1;
}

int JoinCrvs(Crv* c1, int d1, Crv* c2, int d2) {
    // The far and the joint parameter of each curve.
    const double far1 = d1 == 1 ? c1->T0.T : c1->T1.T, joint1 = d1 == 1 ? c1->T1.T : c1->T0.T;
    const double joint2 = d2 == 1 ? c2->T0.T : c2->T1.T, far2 = d2 == 1 ? c2->T1.T : c2->T0.T;
    // An arc record that a joint does not rebuild (its far end lies within the kernel zero of the joint)
    // keeps its range: the whole record may reach far beyond it.
    const ArcGeo was1 = c1->Type == CrvArc ? *ArcOf(c1) : ArcGeo{},
                 was2 = c2->Type == CrvArc ? *ArcOf(c2) : ArcGeo{};
    int r = 0;
    if (c1->Type == CrvLine && c2->Type == CrvLine)
        r = JoinLinLin(LinOf(c1), far1, joint1, LinOf(c2), joint2, far2);
    else if (c1->Type == CrvLine && c2->Type == CrvArc)
        r = JoinLinArc(LinOf(c1), far1, joint1, d1, ArcOf(c2), joint2, far2, d2);
    else if (c1->Type == CrvArc && c2->Type == CrvLine)
        r = JoinLinArc(LinOf(c2), far2, joint2, -d2, ArcOf(c1), joint1, far1, -d1);
    else if (c1->Type == CrvArc && c2->Type == CrvArc)
        r = JoinArcArc(ArcOf(c1), far1, joint1, d1, ArcOf(c2), joint2, far2, d2);
    if (!r) return 0;
    for (Crv* c : {c1, c2}) {
        if (c->Type == CrvArc && !SameBlg(*ArcOf(c), c == c1 ? was1 : was2)) {
            c->T0 = {0.0, 0};
            c->T1 = {1.0, 0};
        }
        UpdCrvBox(c);
    }
    return 1;
}

// The point of the canonical record from 0 to 1 with the bulge b at t, as a complex factor.
static Pnt ArcFactor(double b, double t) {
    ArcGeo unit;
    SetBlg({0, 0}, b, {1, 0}, &unit);
    Pnt z;
    EvlArcGeo(unit, t, 0, &z);
    return z;
}

// Moves the point at parameter tm to p and keeps the point at parameter tk with the bulge: every point
// of the record is P0 + (P1 - P0) z(t) in complex numbers, z depending on the bulge alone.
static void MoveArcEnd(ArcGeo* rec, double tm, const Pnt& p, double tk) {
    if (rec->Degen) return;
    Pnt keep;
    EvlArcGeo(*rec, tk, 0, &keep);
    const Pnt zm = ArcFactor(rec->B, tm), zk = ArcFactor(rec->B, tk);
    const Pnt dz{zk.x - zm.x, zk.y - zm.y};
    const double nz = DotVec(dz, dz);
    if (nz <= KrnRes) return;
    const Pnt q{keep.x - p.x, keep.y - p.y};
    const Pnt d{(q.x * dz.x + q.y * dz.y) / nz, (q.y * dz.x - q.x * dz.y) / nz}; // q / dz
    const Pnt p0{p.x - (d.x * zm.x - d.y * zm.y), p.y - (d.x * zm.y + d.y * zm.x)};
    SetBlg(p0, rec->B, {p0.x + d.x, p0.y + d.y}, rec);
}

Crv* SetCrvStartPnt(Crv* curve, const Pnt& p) {
    if (curve->Type == CrvLine) {
        LinGeo* l = LinOf(curve);
        SetLinPrmPnts(l, p, curve->T0.T, LinAt(*l, curve->T1.T), curve->T1.T);
    } else if (curve->Type == CrvArc) {
        MoveArcEnd(ArcOf(curve), curve->T0.T, p, curve->T1.T);
    }
    UpdCrvBox(curve);
    return curve;
}

Crv* SetCrvEndPnt(Crv* curve, const Pnt& p) {
    if (curve->Type == CrvLine) {
        LinGeo* l = LinOf(curve);
        SetLinPrmPnts(l, LinAt(*l, curve->T0.T), curve->T0.T, p, curve->T1.T);
    } else if (curve->Type == CrvArc) {
        MoveArcEnd(ArcOf(curve), curve->T1.T, p, curve->T0.T);
    }
    UpdCrvBox(curve);
    return curve;
}
