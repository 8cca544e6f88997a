/*
 * Creates, copies, trims and evaluates curves of four kinds behind one record: a type tag, a
 * geometry record held through Geom, a range T0 to T1 and a box. Creators join a geometry record
 * to a curve record and return null when either is missing. Queries switch on the type and pass
 * only the T of a parameter on to the geometry. The box follows the range, so code that changes T0
 * or T1 has to call UpdCrvBox afterwards.
 */
#include "kernel/Crv.h"

#include "kernel/ArcCons.h"
#include "kernel/ArcGeo.h"
#include "kernel/Cnr.h"
#include "kernel/CrvQry.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/Pcv.h"

#include <cmath>

int SetCrvPoolBlk(int n) {
    return SetPolCap(CrvPol, n);
}

// The fields are not set here; CreCrv resets them, which CreLinCrv relies on when it leaves Type
// alone.
Crv* CreCrvRec() {
    return static_cast<Crv*>(GetPolBlk(CrvPol, sizeof(Crv)));
}

Crv* CreCrv() {
    Crv* c = CreCrvRec();
    if (c) *c = Crv{};
    return c;
}

Crv* CreArcCrvRec() {
    Crv* c = CreCrv();
    if (c) c->Type = CrvArc;
    return c;
}

void DelCrvGeom(Crv* curve) {
    if (!curve) return;
    switch (curve->Type) {
    case CrvLine:
        DelLinGeo(LinOf(curve));
        break;
    case CrvArc:
        DelArcGeo(ArcOf(curve));
        break;
    case CrvPoly:
        DelPcv(PcvOf(curve));
        break;
    case CrvCorner:
        DelCnr(CnrOf(curve));
        break;
    default:
        return;
    }
    curve->Geom = nullptr;
}

static void CleanCrv(void* block) {
    DelCrvGeom(static_cast<Crv*>(block));
}

void DelCrv(Crv* curve) {
    PutPolBlk(curve, CrvPol, CleanCrv);
}

// Writes over target->Geom without releasing it, so target must not own geometry yet. A failed
// geometry copy shows only as a null Geom, which the caller has to test as CpyCrv does.
Crv* CpyCrvTo(const Crv* curve, Crv* target) {
    target->Type = curve->Type;
    target->T0 = curve->T0;
    target->T1 = curve->T1;
    target->Box = curve->Box;
    switch (curve->Type) {
    case CrvLine:
        target->Geom = CpyLinGeo(*LinOf(curve));
        break;
    case CrvArc:
        target->Geom = CpyArcGeo(*ArcOf(curve));
        break;
    case CrvPoly:
        target->Geom = CpyPcv(*PcvOf(curve));
        break;
    case CrvCorner:
        target->Geom = CpyCnr(*CnrOf(curve));
        break;
    default:
        break;
    }
    return target;
}

Crv* CpyCrv(const Crv* curve) {
    Crv* copy = CreCrv();
    if (!copy) return nullptr;
    CpyCrvTo(curve, copy);
    if (!copy->Geom) {
        DelCrv(copy);
        return nullptr;
    }
    return copy;
}

Crv* CreLinCrv(const Pnt& p0, const Pnt& p1) {
    Crv* c = CreCrv();
    if (!c) return nullptr;
    c->Geom = CreLinGeoPnts(p0, p1);
    if (!c->Geom) {
        DelCrv(c);
        return nullptr;
    }
    c->T0 = {0.0, 1};
    c->T1 = {1.0, 2};
    BoxAddPnt(BoxOfPnt(&c->Box, p0), p1);
    return c;
}

Crv* CreLinCrvVec(const Pnt& p, const Pnt& v) {
    return CreLinCrv(p, {p.x + v.x, p.y + v.y});
}

Crv* CreLinCrvDir(const Pnt& p, double angle) {
    const double len = GetZeroFac();
    return CreLinCrv(p, {p.x + len * std::cos(angle), p.y + len * std::sin(angle)});
}

// Wraps an arc record into a new curve of the range 0..end; gives everything back when the record is
// missing.
static Crv* FinArcCrv(ArcGeo* rec, double end) {
    // Owns rec from the call on, whether or not a curve comes back, so callers must not free it
    // afterwards.
    Crv* c = CreArcCrvRec();
    if (!c || !rec) {
        DelArcGeo(rec);
        DelCrv(c);
        return nullptr;
    }
    c->Geom = rec;
    c->T0 = {0.0, 0};
    // A full circle ends at T 2 and gets J 1; an arc that ends at T 1 gets J 0.
    c->T1 = {end, end > 1.0 + KrnRes ? 1 : 0};
    UpdCrvBox(c);
    return c;
}

Crv* CreArcCrv(const Pnt& centre, double radius, double startAng, double sweep, int dir) {
    double end = 1.0;
    // A statement of its own, since it may change end and the order in which call arguments are
    // evaluated is not fixed.
    ArcGeo* rec = CreArcGeoCen(centre, radius, startAng, sweep, dir, &end);
    return FinArcCrv(rec, end);
}

Crv* CreArcCrvBlg(const Pnt& p0, const Pnt& p1, double bulge) {
    ArcGeo* rec = CreArcGeo();
    return FinArcCrv(rec ? SetArcGeoBlg(p0, p1, bulge, rec) : nullptr, 1.0);
}

Crv* CreArcCrv3Pnt(const Pnt& p0, const Pnt& m, const Pnt& p1) {
    return FinArcCrv(CreArcGeo3Pnt(p0, m, p1), 1.0);
}

Crv* CreArcCrvTan(const Pnt& p0, const Pnt& t, const Pnt& p1) {
    return FinArcCrv(CreArcGeoTan(p0, t, p1), 1.0);
}

Crv* CreArcCrvEndTan(const Pnt& p0, const Pnt& p1, const Pnt& t1) {
    return FinArcCrv(CreArcGeoEndTan(p0, p1, t1), 1.0);
}

Crv* CreArcCrv2Tan(const Pnt& p0, const Pnt& t0, const Pnt& p1, const Pnt& t1) {
    return FinArcCrv(CreArcGeo2Tan(p0, t0, p1, t1), 1.0);
}

Crv* CreArcCrvCen(const Pnt& centre, const Pnt& start, const Pnt& end, int dir) {
    if (EqPnt(start, end)) return CreCirCrvPnt(centre, start);
    return FinArcCrv(CreArcGeoCenEnds(centre, start, end, dir), 1.0);
}

// Works from the arc's record alone, so a trimmed T0 or T1 has no effect on the result. A record
// that could not be created falls through to FinArcCrv, which returns null for it.
Crv* CreArcCrvCpl(const Crv* arc) {
    if (arc->Type != CrvArc) return nullptr;
    ArcGeo* rec = CreArcGeo();
    if (rec && !CplArcGeo(*ArcOf(arc), rec)) {
        DelArcGeo(rec);
        return nullptr;
    }
    return FinArcCrv(rec, 1.0);
}

Crv* CreCrnArcCrv(const Pnt& p, double radius, const Pnt& in, const Pnt& out) {
    return FinArcCrv(CreCrnArcGeo(p, radius, in, out), 1.0);
}

Crv* CreArcCrv2Dir(const Pnt& p, const Pnt& q, const Pnt& u, const Pnt& v, double dist) {
    return FinArcCrv(CreArcGeo2Dir(p, q, u, v, dist), 1.0);
}

Crv* CreCirCrv(const Pnt& centre, double radius) {
    return FinArcCrv(CreCirGeo(centre, radius), 2.0);
}

Crv* CreCirCrvPnt(const Pnt& centre, const Pnt& p) {
    return FinArcCrv(CreCirGeoPnt(centre, p), 2.0);
}

Crv* CreCirCrvPntDir(const Pnt& centre, const Pnt& p, int dir) {
    ArcGeo* rec = CreCirGeoPnt(centre, p);
    // Any dir other than 1 reverses the circle, 0 included.
    if (rec && dir != 1) NegArcGeo(rec);
    return FinArcCrv(rec, 2.0);
}

Crv* CreCrnCrv(const Pnt& p, const Pnt& tanIn, const Pnt& tanOut) {
    Crv* c = CreCrv();
    if (!c) return nullptr;
    c->Type = CrvCorner;
    c->Geom = CreCnr(p, tanIn, tanOut);
    if (!c->Geom) {
        DelCrv(c);
        return nullptr;
    }
    c->T0 = {0.0, 0};
    c->T1 = {1.0, 0};
    BoxOfPnt(&c->Box, p);
    return c;
}

// Wraps a polyline record of n vertices into a new curve of the range 0..n-1.
static Crv* WrapPcv(Pcv* pcv, int n) {
    Crv* c = pcv ? CreCrv() : nullptr;
    if (!c) {
        DelPcv(pcv);
        return nullptr;
    }
    c->Type = CrvPoly;
    c->Geom = pcv;
    c->T0 = {0.0, 0};
    // Each segment takes one unit of T: four vertices give T 0 to 3 with J 2, the last segment
    // counted from 0. A single vertex gives the range 0..0 with J -1.
    c->T1 = {static_cast<double>(n - 1), n - 2};
    return c;
}

// The box is not computed here, so whoever fills in the vertices has to call UpdCrvBox afterwards.
Crv* CrePcvCrv(int capacity, int n) {
    return WrapPcv(CrePcv(capacity, n), n);
}

Crv* CrePcvCrvPnts(const Pnt* points, int n) {
    Crv* c = WrapPcv(CrePcvPnts(points, n), n);
    UpdCrvBox(c);
    return c;
}

Crv* CrePcvCrvPnt(const Pnt& p, int capacity) {
    Pcv* pcv = CrePcv(capacity, 0);
    if (pcv && !AddRunVtx(pcv, p, 0.0)) {
        DelPcv(pcv);
        pcv = nullptr;
    }
    Crv* c = WrapPcv(pcv, 1);
    if (c) BoxOfPnt(&c->Box, p);
    return c;
}

Crv* CrePcvCrv1(const Pnt& p) {
    return CrePcvCrvPnt(p, 10);
}

Crv* CpyCrvT0(const Crv* curve, const CrvPrm& pos) {
    Crv* c = CpyCrv(curve);
    return c ? SetCrvT0(c, pos) : nullptr;
}

Crv* CpyCrvT1(const Crv* curve, const CrvPrm& pos) {
    Crv* c = CpyCrv(curve);
    return c ? SetCrvT1(c, pos) : nullptr;
}

// A null t0 or t1 keeps that end of the source. Null comes back both when the copy fails and when
// the trimmed piece has no length, so the caller cannot tell the two apart.
Crv* CpyCrvRng(const Crv* curve, const CrvPrm* t0, const CrvPrm* t1) {
    Crv* c = CpyCrv(curve);
    if (!c) return nullptr;
    if (t0) c->T0 = *t0;
    if (t1) c->T1 = *t1;
    // A curve of a contour may run at any speed in its parameter: the two places are one by the length
    // between them, not by the parameters (a corner has no length).
    const double span = c->Type == CrvCorner ? std::fabs(c->T1.T - c->T0.T) : GetCrvLen(c);
    if (span <= KrnZero) {
        DelCrv(c);
        return nullptr;
    }
    UpdCrvBox(c);
    return c;
}

Crv* CpyCrvT0Val(const Crv* curve, double t) {
    Crv* c = CpyCrv(curve);
    return c ? SetCrvT0Val(c, t) : nullptr;
}

Crv* CpyCrvT1Val(const Crv* curve, double t) {
    Crv* c = CpyCrv(curve);
    return c ? SetCrvT1Val(c, t) : nullptr;
}

Crv* CpyCrvRngVal(const Crv* curve, double t0, double t1) {
    // Tested before the copy is made: SetCrvRngVal would refuse the same order with null, and the
    // copy would be lost.
    if (t0 > t1) return nullptr;
    Crv* c = CpyCrv(curve);
    return c ? SetCrvRngVal(c, t0, t1) : nullptr;
}

bool EvlCrv(const Crv* curve, const CrvPrm& pos, int n, Pnt* out) {
    switch (curve->Type) {
    case CrvLine:
        EvlLinGeo(*LinOf(curve), pos.T, n, out);
        return true;
    case CrvArc:
        EvlArcGeo(*ArcOf(curve), pos.T, n, out);
        return true;
    case CrvPoly:
        EvlPcv(*PcvOf(curve), pos.T, n, out);
        return true;
    case CrvCorner:
        EvlCnr(*CnrOf(curve), pos.T, n, out);
        return true;
    default:
        return false;
    }
}

bool GetCrvPnt(const Crv* curve, const CrvPrm& pos, Pnt* out) {
    return EvlCrv(curve, pos, 0, out);
}

bool GetCrvPntTan(const Crv* curve, const CrvPrm& pos, Pnt* point, Pnt* deriv) {
    switch (curve->Type) {
    case CrvLine:
        return GetLinGeoPntTan(*LinOf(curve), pos.T, point, deriv);
    case CrvArc:
        return GetArcGeoPntTan(*ArcOf(curve), pos.T, point, deriv);
    case CrvPoly:
        EvlPcvTan(*PcvOf(curve), pos.T, point, deriv);
        return true;
    case CrvCorner:
        return GetCnrPntTan(*CnrOf(curve), pos.T, point, deriv) != 0;
    default:
        return false;
    }
}

bool GetCrvTan(const Crv* curve, const CrvPrm& pos, Pnt* out) {
    return GetCrvPntTan(curve, pos, nullptr, out);
}

double GetCrvTanAng(const Crv* curve, const CrvPrm& pos) {
    Pnt d;
    // Zero also stands for a tangent that could not be found; a caller that must tell this from a
    // true angle of zero needs GetCrvTan.
    return GetCrvTan(curve, pos, &d) ? DirAng(d) : 0.0;
}

// The ends are those of the range, not of the geometry: a line trimmed to 0.25..0.75 starts at T
// 0.25.
bool GetCrvStart(const Crv* curve, Pnt* out) {
    return GetCrvPnt(curve, curve->T0, out);
}
bool GetCrvEnd(const Crv* curve, Pnt* out) {
    return GetCrvPnt(curve, curve->T1, out);
}
bool GetCrvStartTan(const Crv* curve, Pnt* out) {
    return GetCrvTan(curve, curve->T0, out);
}
bool GetCrvEndTan(const Crv* curve, Pnt* out) {
    return GetCrvTan(curve, curve->T1, out);
}
bool GetCrvStartPntTan(const Crv* curve, Pnt* point, Pnt* deriv) {
    return GetCrvPntTan(curve, curve->T0, point, deriv);
}
bool GetCrvEndPntTan(const Crv* curve, Pnt* point, Pnt* deriv) {
    return GetCrvPntTan(curve, curve->T1, point, deriv);
}
double GetCrvStartAng(const Crv* curve) {
    return GetCrvTanAng(curve, curve->T0);
}
double GetCrvEndAng(const Crv* curve) {
    return GetCrvTanAng(curve, curve->T1);
}

// Halfway in T, which need not be halfway along the length. A polyline of the range 0..3 gives T
// 1.5, and SetPrmJ then replaces the averaged J with 1; a corner keeps the average.
CrvPrm* GetCrvMidPrm(const Crv* curve, CrvPrm* out) {
    out->T = (curve->T0.T + curve->T1.T) / 2.0;
    out->J = (curve->T0.J + curve->T1.J) / 2;
    return SetPrmJ(curve, out);
}

bool GetCrvMid(const Crv* curve, Pnt* out) {
    CrvPrm mid;
    return GetCrvPnt(curve, *GetCrvMidPrm(curve, &mid), out);
}

// A dir of -1 turns the tangent round. A corner over 0..1 gives false when deriv is asked for,
// since its middle, T 0.5, has no tangent.
bool GetCrvMidTan(const Crv* curve, int dir, Pnt* point, Pnt* deriv) {
    CrvPrm mid;
    if (!GetCrvPntTan(curve, *GetCrvMidPrm(curve, &mid), point, deriv)) return false;
    if (dir == -1 && deriv) NegVec(*deriv, deriv);
    return true;
}

// Covers only the part between T0 and T1. Null is accepted, so a creator can pass on a failed
// result unchecked.
void UpdCrvBox(Crv* curve) {
    if (!curve) return;
    switch (curve->Type) {
    case CrvLine:
        GetLinGeoBox(*LinOf(curve), curve->T0.T, curve->T1.T, &curve->Box);
        break;
    case CrvArc:
        GetArcGeoBox(*ArcOf(curve), curve->T0.T, curve->T1.T, &curve->Box);
        break;
    case CrvPoly:
        BoxPcv(*PcvOf(curve), curve->T0.T, curve->T1.T, &curve->Box);
        break;
    // A corner keeps the box of its one point, which is right for any range.
    default:
        break;
    }
}

// Starts from the first box, so out need not be set beforehand; adding that box again below
// changes nothing. The stored boxes are read as they are and must be up to date.
bool GetCrvLstBox(const Lst* curves, Box* out) {
    const Crv* first = static_cast<const Crv*>(GetLstHeadData(curves));
    if (!first) return false;
    *out = first->Box;
    return AddCrvLstBox(curves, out);
}

// Only grows box, which must therefore hold something to grow from; an empty list leaves it as it
// was.
bool AddCrvLstBox(const Lst* curves, Box* box) {
    if (GetLstCnt(curves) == 0) return false;
    ForLst<Crv>(curves, [box](Crv* c) { BoxAddBox(box, c->Box); });
    return true;
}

bool IsCrvClosed(const Crv* curve) {
    // A range of no extent counts as closed for every kind, a polyline of one vertex included.
    if (std::fabs(curve->T1.T - curve->T0.T) <= KrnRes) return true;
    switch (curve->Type) {
    case CrvArc:
        return curve->T0.T <= KrnRes && curve->T1.T >= 2.0 - KrnRes;
    case CrvPoly: {
        Pnt a, b;
        return GetCrvStart(curve, &a) && GetCrvEnd(curve, &b) && EqPnt(a, b);
    }
    default:
        return false;
    }
}

// Derives J from T: a line has 1 throughout, while an arc or a polyline drops the fraction, so T
// 2.7 gives 2. A corner's J is left alone, so the caller must have set it.
CrvPrm* SetPrmJ(const Crv* curve, CrvPrm* pos) {
    switch (curve->Type) {
    case CrvLine:
        pos->J = 1;
        break;
    case CrvArc:
    case CrvPoly:
        pos->J = static_cast<int>(pos->T);
        break;
    default:
        break;
    }
    return pos;
}

Crv* SetCrvT0(Crv* curve, const CrvPrm& pos) {
    curve->T0 = pos;
    UpdCrvBox(curve);
    return curve;
}

Crv* SetCrvT1(Crv* curve, const CrvPrm& pos) {
    curve->T1 = pos;
    UpdCrvBox(curve);
    return curve;
}

Crv* SetCrvT0Chk(Crv* curve, const CrvPrm& pos) {
    // Equal values pass and leave a range of no extent; a refusal leaves the curve untouched.
    return pos.T > curve->T1.T ? nullptr : SetCrvT0(curve, pos);
}

Crv* SetCrvT1Chk(Crv* curve, const CrvPrm& pos) {
    return pos.T < curve->T0.T ? nullptr : SetCrvT1(curve, pos);
}

Crv* SetCrvRng(Crv* curve, const CrvPrm* t0, const CrvPrm* t1) {
    // The order is tested only when both ends are given; a single new end is not compared with the
    // one that stays. The test comes before the first write, so a refused curve is unchanged.
    if (t0 && t1 && t0->T > t1->T) return nullptr;
    if (t0) curve->T0 = *t0;
    if (t1) curve->T1 = *t1;
    UpdCrvBox(curve);
    return curve;
}

Crv* SetCrvT0Val(Crv* curve, double t) {
    CrvPrm pos{t, 0};
    return SetCrvT0(curve, *SetPrmJ(curve, &pos));
}

Crv* SetCrvT1Val(Crv* curve, double t) {
    CrvPrm pos{t, 0};
    return SetCrvT1(curve, *SetPrmJ(curve, &pos));
}

Crv* SetCrvRngVal(Crv* curve, double t0, double t1) {
    if (t0 > t1) return nullptr;
    CrvPrm a{t0, 0}, b{t1, 0};
    return SetCrvRng(curve, SetPrmJ(curve, &a), SetPrmJ(curve, &b));
}

int CmpCrvPrm(const Crv* curve, double v) {
    // Negated so that a v that is not a number gives -1 instead of passing as inside. With the
    // range 0..1, a v of 1 + KrnRes / 2 still gives 0, and 1 + 2 * KrnRes gives 1.
    if (!(v > curve->T0.T - KrnRes)) return -1;
    if (v < curve->T1.T + KrnRes) return 0;
    return 1;
}

bool InCrvRng(const Crv* curve, double v) {
    return CmpCrvPrm(curve, v) == 0;
}
int CmpCrvPrmP(const Crv* curve, const double* v) {
    return CmpCrvPrm(curve, *v);
}
bool InCrvRngP(const Crv* curve, const double* v) {
    return InCrvRng(curve, *v);
}
