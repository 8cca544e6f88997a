/*
 * Answers questions about one curve, such as its length, curvature, nearest point, extremes and
 * samples, by switching on the type and handing the geometry record to the matching line, arc or
 * polyline routine. The range T0..T1 goes along where the answer depends on it, so a trimmed curve
 * is measured over its own part. The arc queries refuse other types before they touch a record.
 * Positions found here pair the parameter with an index, 1 on a line and the truncated parameter
 * elsewhere. The dumps print what the queries return and leave the curve unchanged.
 */
#include "kernel/CrvQry.h"

#include "kernel/ArcGeo.h"
#include "kernel/KrnPrn.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/Pcv.h"

#include <cmath>
#include <utility>

bool GetArcCrvCen(const Crv* curve, Pnt* out) {
    if (curve->Type != CrvArc) return false;
    if (out) GetArcGeoCen(*ArcOf(curve), out);
    return true;
}

bool GetArcCrvRad(const Crv* curve, double* out) {
    if (curve->Type != CrvArc) return false;
    if (out) *out = GetArcGeoRad(*ArcOf(curve));
    return true;
}

bool GetArcCrvDir(const Crv* curve, int* out) {
    if (curve->Type != CrvArc) return false;
    if (out) *out = GetArcGeoDir(*ArcOf(curve));
    return true;
}

bool GetArcCrvAng0(const Crv* curve, double* out) {
    if (curve->Type != CrvArc) return false;
    if (!out) return true;
    const ArcGeo& rec = *ArcOf(curve);
    // The angle is taken from the centre to the point at T0. A collapsed arc has no such
    // direction, so it gets 0.
    if (rec.Degen) {
        *out = 0.0;
        return true;
    }
    Pnt p, c;
    // Arc parameters end at 2, so a T0 above that is evaluated at 2.
    EvlArcGeo(rec, std::fmin(curve->T0.T, 2.0), 0, &p);
    GetArcGeoCen(rec, &c);
    *out = DirAng({p.x - c.x, p.y - c.y});
    return true;
}

bool GetArcCrvSwp(const Crv* curve, double* out) {
    if (curve->Type != CrvArc) return false;
    if (out) *out = GetArcGeoSwp(*ArcOf(curve), curve->T0.T, curve->T1.T);
    return true;
}

// Hands every output to its own query, which skips a null one, so a caller can ask for just some
// of the values.
bool GetArcCrvPrm(const Crv* curve, Pnt* centre, double* radius, double* startAng, double* sweep, int* dir) {
    if (curve->Type != CrvArc) return false;
    GetArcCrvCen(curve, centre);
    GetArcCrvRad(curve, radius);
    GetArcCrvDir(curve, dir);
    GetArcCrvAng0(curve, startAng);
    GetArcCrvSwp(curve, sweep);
    return true;
}

bool GetArcCrvAngAt(const Crv* curve, const CrvPrm& pos, double* out) {
    if (curve->Type != CrvArc) return false;
    if (out) *out = GetArcGeoAngAt(*ArcOf(curve), pos.T);
    return true;
}

bool GetArcCrvPrmAt(const Crv* curve, double angle, CrvPrm* out) {
    if (curve->Type != CrvArc) return false;
    if (out) {
        out->T = GetArcGeoPrmAt(*ArcOf(curve), angle);
        // The index is the parameter cut to a whole number: 1.25 gives 1.
        out->J = static_cast<int>(out->T);
    }
    return true;
}

double GetCrvLen(const Crv* curve) {
    const double a = curve->T0.T, b = curve->T1.T;
    switch (curve->Type) {
    case CrvLine:
        return GetLinGeoLen(*LinOf(curve), a, b);
    case CrvArc:
        return GetArcGeoLen(*ArcOf(curve), a, b);
    case CrvPoly:
        return GetPcvLen(*PcvOf(curve), a, b);
    default:
        return 0.0;
    }
}

// The line and polyline cases write through out without a test, so it must not be null.
bool GetCrvCurv(const Crv* curve, const CrvPrm& pos, double* out) {
    switch (curve->Type) {
    case CrvLine:
        *out = 0.0;
        return true;
    case CrvArc:
        return GetArcGeoCurv(*ArcOf(curve), out);
    case CrvPoly:
        *out = GetPcvCurv(*PcvOf(curve), pos.T);
        return true;
    default:
        return false;
    }
}

// Projection by type; a line is tested against its range widened by the resolution unless free.
static bool Project(const Crv* curve, const Pnt& p, CrvPrm* pos, Pnt* foot, bool free) {
    const double a = curve->T0.T, b = curve->T1.T;
    CrvPrm found;
    bool ok = false;
    switch (curve->Type) {
    case CrvLine:
        found = {PrjPntLinGeo(*LinOf(curve), p, foot), 1};
        // The foot was computed on the whole carrier, so the range is tested afterwards: over 0..1
        // a foot at 1.2 is refused unless free is set.
        ok = free || (found.T >= a - KrnRes && found.T <= b + KrnRes);
        break;
    case CrvArc:
        ok = PrjPntArcGeo(*ArcOf(curve), a, b, p, &found.T, foot);
        // The arc's check is exact, without the widening a line gets. With free set it is skipped,
        // though the range still goes into the projection.
        if (ok && !free) ok = found.T >= a && found.T <= b;
        found.J = static_cast<int>(found.T);
        break;
    case CrvPoly:
        ok = NearPcv(*PcvOf(curve), a, b, p, &found.T, foot);
        found.J = static_cast<int>(found.T);
        break;
    default:
        return false;
    }
    // The position is written on success alone, but foot went straight to the routines above, so
    // its content means nothing after false.
    if (ok && pos) *pos = found;
    return ok;
}

bool PrjPntCrv(const Crv* curve, const Pnt& p, CrvPrm* pos, Pnt* foot) {
    return Project(curve, p, pos, foot, false);
}

bool PrjPntCrvFree(const Crv* curve, const Pnt& p, CrvPrm* pos, Pnt* foot) {
    return Project(curve, p, pos, foot, true);
}

bool NearPntCrv(const Crv* curve, const Pnt& p, double dist, CrvPrm* pos, double* outDist) {
    const double a = curve->T0.T, b = curve->T1.T;
    double t = 0.0;
    bool ok = false;
    // A line keeps this index; the other types replace it once t is known.
    int j = 1;
    switch (curve->Type) {
    case CrvLine:
        ok = NearPntLinGeo(*LinOf(curve), a, b, p, dist, &t, outDist);
        break;
    case CrvArc:
        ok = NearPntArcGeo(*ArcOf(curve), a, b, p, dist, &t, outDist);
        j = static_cast<int>(t);
        break;
    case CrvPoly: {
        double d = 0.0;
        ok = PrjPcv(*PcvOf(curve), a, b, p, dist, &t, &d);
        // The distance passes through a local, so outDist stays as it was when the polyline gives
        // no point.
        if (ok && outDist) *outDist = d;
        j = static_cast<int>(t);
        break;
    }
    default:
        return false;
    }
    if (ok && pos) *pos = {t, j};
    return ok;
}

int GetCrvExtPnts(const Crv* curve, int axis, Lst* list) {
    switch (curve->Type) {
    case CrvArc:
        return GetArcGeoExt(*ArcOf(curve), curve->T0.T, curve->T1.T, axis, list);
    case CrvPoly:
        return GetPcvExtPnts(*PcvOf(curve), curve->T0.T, curve->T1.T, axis, list);
    // A line has no extreme inside its range and adds nothing; GetCrvExtVal covers it through its
    // ends.
    default:
        return 0;
    }
}

// Compares the extremes of the wanted sign with both end points. For the half circle from (2,0)
// over (0,2) to (-2,0), axis 1 and sign 1, the extreme offers 2 and the ends offer 0, so the
// result is 2.
bool GetCrvExtVal(const Crv* curve, int axis, int sign, double* out) {
    bool taken = false;
    double value = 0.0;
    auto offer = [&](double v) {
        // The first offer is taken whatever its value, so the initial 0 cannot win over values
        // that are all negative.
        if (!taken || (sign == 1 ? v > value : v <= value)) value = v;
        taken = true;
    };
    Lst list;
    GetCrvExtPnts(curve, axis, &list);
    // The entries belong to this function once listed, so those of the other sign are freed too.
    ForLst<ExtPnt>(&list, [&](ExtPnt* e) {
        if (e->Sgn == sign) offer(e->Val);
        KrnFree(e);
    });
    Pnt p;
    GetCrvStart(curve, &p);
    offer(axis == 0 ? p.x : p.y);
    GetCrvEnd(curve, &p);
    offer(axis == 0 ? p.x : p.y);
    *out = value;
    return true;
}

bool GetCrvBlgSeg(const Crv* curve, Pnt* start, Pnt* end, double* bulge) {
    switch (curve->Type) {
    case CrvLine:
        return GetLinGeoSeg(*LinOf(curve), curve->T0.T, curve->T1.T, start, end, bulge);
    case CrvArc:
        return GetArcGeoSeg(*ArcOf(curve), curve->T0.T, curve->T1.T, start, end, bulge);
    // A polyline may hold several segments and cannot be given as one; GetPcvCrvSeg reads them
    // singly.
    default:
        return false;
    }
}

bool SmpCrv(const Crv* curve, const CrvPrm* start, const double* end, int n, Pnt* points, Pnt* startDer,
            Pnt* endDer) {
    // The step divides by n - 1, so two points are the least.
    if (n < 2) return false;
    const CrvPrm s = start ? *start : curve->T0;
    const double e = end ? *end : curve->T1.T;
    // From 0 to 1 with n = 5 the step is 0.25, and the inner points lie at 0.25, 0.5 and 0.75.
    const double step = (e - s.T) / (n - 1);
    if (!GetCrvPntTan(curve, s, &points[0], startDer)) return false;
    for (int i = 1; i < n - 1; ++i)
        if (!GetCrvPnt(curve, {s.T + i * step, s.J}, &points[i])) return false;
    // The last point is evaluated at e itself, not at a sum of steps, so rounding cannot move it
    // off the end. It carries the start's index, as the inner points do.
    return GetCrvPntTan(curve, {e, s.J}, &points[n - 1], endDer);
}

int GetPcvCrvCnt(const Crv* curve) {
    return curve->Type == CrvPoly ? GetPcvVtxCnt(*PcvOf(curve)) : 0;
}

bool GetPcvCrvSeg(const Crv* curve, int i, BlgSeg* out) {
    // There is one segment fewer than there are vertices: with 4 vertices i runs from 0 to 2.
    if (curve->Type != CrvPoly || i < 0 || i >= GetPcvCrvCnt(curve) - 1) return false;
    return GetPcvSeg(*PcvOf(curve), i, out);
}

bool GetPcvCrvSegEnds(const Crv* curve, int i, Pnt* start, Pnt* end, double* bulge) {
    return curve->Type == CrvPoly && GetPcvSegEnds(*PcvOf(curve), i, start, end, bulge);
}

void DmpArcCrv(const Crv* curve, std::FILE* file) {
    constexpr double degrees = 57.295779513082310454;
    Pnt c;
    double r = 0.0, a = 0.0, s = 0.0;
    int dir = 0;
    GetArcCrvPrm(curve, &c, &r, &a, &s, &dir);
    // The end angle is not brought back into one turn: start 3, sweep 4 and direction 1 print 7.
    const double e = dir == 1 ? a + s : a - s;
    PrnStr(file, "Center\t\t\t");
    PrnPnt(file, c);
    PrnStr(file, "\nRadius\t\t\t");
    PrnDbl(file, r);
    const std::pair<const char*, double> angles[] = {
        {"\nStart angle\t\t\t", a}, {"\nSweep\t\t\t", s}, {"\nEnd Angle\t\t\t", e}};
    for (const auto& [label, v] : angles) {
        PrnStr(file, label);
        PrnDbl(file, v);
        PrnTab(file);
        // The angles are held in radians; the second column shows them in degrees.
        PrnDbl(file, v * degrees);
    }
    PrnStr(file, "\nDirection\t\t\t");
    PrnInt(file, dir);
    Pnt p;
    GetCrvStart(curve, &p);
    PrnStr(file, "\nStart point\t\t");
    PrnPnt(file, p);
    GetCrvEnd(curve, &p);
    PrnStr(file, "\nEnd point\t\t");
    PrnPnt(file, p);
}

void DmpCrv(const Crv* curve, std::FILE* file) {
    PrnStr(file, "\n");
    switch (curve->Type) {
    case CrvLine:
        PrnStr(file, "The curve is a 2d line\n");
        break;
    case CrvArc:
        // Meeting ends alone do not make a circle. The range must also span more than 1, as 0..2
        // does; a closed arc over 0..1 is printed as an arc.
        PrnStr(file, IsCrvClosed(curve) && curve->T1.T - curve->T0.T > 1.0 ? "The curve is a 2d circle\n"
                                                                           : "The curve is a 2d arc\n");
        break;
    case CrvPoly:
        PrnStr(file, "The curve is a 2d pcurve\n");
        break;
    default:
        break;
    }
    PrnStr(file, "The start parameter of the curve is\t");
    PrnDbl(file, curve->T0.T);
    PrnStr(file, "\nThe  end  parameter of the curve is\t");
    PrnDbl(file, curve->T1.T);
    PrnStr(file, "\n");
    switch (curve->Type) {
    case CrvLine:
        DmpLinGeo(*LinOf(curve), curve->T0.T, curve->T1.T, file);
        break;
    case CrvArc:
        DmpArcCrv(curve, file);
        break;
    case CrvPoly:
        PrnPcv(*PcvOf(curve), file);
        break;
    default:
        break;
    }
    PrnStr(file, "\n");
}
