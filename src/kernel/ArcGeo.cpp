/*
 * Keeps arcs as pooled records and answers questions about them: points, length, box, nearest
 * point and extremes. Parameters 0 to 1 run along the stored segment and 1 to 2 along its
 * complement, the rest of the same circle, so a full circle needs one record. A record marked
 * Degen reports its centre and zero radius, while its fields keep a small arc from which an offset
 * can grow again. The ArcVal functions transform bare segments; their ArcGeo counterparts add the
 * handling of Degen.
 */
#include "kernel/ArcGeo.h"

#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/Xfm.h"

#include <cmath>

int SetArcPoolBlk(int n) {
    return SetPolCap(ArcPol, n);
}

ArcGeo* CreArcGeo() {
    // No field is set here, so the caller must fill both the segment and Degen before use, and
    // return the record through DelArcGeo.
    return static_cast<ArcGeo*>(GetPolBlk(ArcPol, sizeof(ArcGeo)));
}

void DelArcGeo(ArcGeo* rec) {
    PutPolBlk(rec, ArcPol, nullptr);
}

ArcGeo* CpyArcGeo(const ArcGeo& rec) {
    ArcGeo* copy = CreArcGeo();
    return copy ? CpyArcGeoTo(rec, copy) : nullptr;
}

ArcGeo* CpyArcGeoTo(const ArcGeo& source, ArcGeo* target) {
    *target = source;
    return target;
}

BlgSeg* CpyArcVal(const BlgSeg* source, BlgSeg* target) {
    if (!source || !target) return nullptr;
    *target = *source;
    return target;
}

// The half of the circle that holds the curve parameter t (clamped to 0..2; not a number counts as
// 0), and t on that half.
static BlgSeg HalfAt(const ArcGeo& rec, double* t) {
    double u = *t;
    if (!(u > 0.0)) u = 0.0;
    if (u > 2.0) u = 2.0;
    BlgSeg seg = rec;
    // A parameter of 1.25 becomes 0.25 on the complement, while exactly 1 stays on the stored
    // half. Without a complement the parameter stops at the end of the stored half.
    if (u > 1.0) {
        if (CplBlg(rec, &seg))
            u -= 1.0;
        else
            u = 1.0;
    }
    *t = u;
    return seg;
}

bool EvlArcGeo(const ArcGeo& rec, double t, int n, Pnt* out) {
    if (n < 0) return true;
    if (rec.Degen) {
        // out must hold n + 1 entries, the point followed by n derivatives; a collapsed arc has
        // zero for all derivatives.
        BlgCen(rec, &out[0]);
        for (int i = 1; i <= n; ++i) out[i] = {};
        return true;
    }
    const BlgSeg seg = HalfAt(rec, &t);
    return EvlBlgDer(seg, t, n, out) != 0;
}

bool GetArcGeoPntTan(const ArcGeo& rec, double t, Pnt* point, Pnt* deriv) {
    const BlgSeg seg = HalfAt(rec, &t);
    EvlBlg(seg, t, point, deriv);
    // Only the point is replaced by the centre. The derivative still comes from the small stored
    // arc, so unlike EvlArcGeo this keeps a direction for a collapsed arc. The order matters,
    // since EvlBlg writes point first.
    if (rec.Degen && point) BlgCen(rec, point);
    return true;
}

Pnt* GetArcGeoCen(const ArcGeo& rec, Pnt* out) {
    return BlgCen(rec, out);
}

double GetArcGeoRad(const ArcGeo& rec) {
    // The box and extreme functions below take a negative radius to mean that the segment has no
    // circle.
    return rec.Degen ? 0.0 : BlgRad(rec);
}

int GetArcGeoDir(const ArcGeo& rec) {
    return rec.Degen ? 0 : BlgDir(rec);
}

double GetArcGeoBlg(const ArcGeo& rec) {
    return rec.Degen ? 0.0 : rec.B;
}

bool IsArcGeoDegen(const ArcGeo& rec) {
    return rec.Degen != 0;
}

bool GetArcGeoCurv(const ArcGeo& rec, double* out) {
    if (rec.Degen) return false;
    *out = BlgCurv(rec);
    return true;
}

double GetArcGeoSwp(const ArcGeo& rec, double a, double b) {
    return rec.Degen ? 0.0 : BlgRngSweep(rec, a, b);
}

double GetArcGeoAngAt(const ArcGeo& rec, double t) {
    return rec.Degen ? 0.0 : BlgPrmAng2(rec, t);
}

double GetArcGeoPrmAt(const ArcGeo& rec, double angle) {
    return rec.Degen ? 0.0 : BlgAngPrm2(rec, angle);
}

bool GetArcGeoSeg(const ArcGeo& rec, double a, double b, Pnt* start, Pnt* end, double* bulge) {
    if (rec.Degen) return false;
    return SubBlgEnds(rec, a, b, start, end, bulge);
}

// The length of the part u0..u1 of one half.
static double SubLen(const BlgSeg& seg, double u0, double u1) {
    BlgSeg sub;
    return BlgLen(*SubBlg(seg, u0, u1, &sub));
}

double GetArcGeoLen(const ArcGeo& rec, double a, double b) {
    if (rec.Degen) return 0.0;
    BlgSeg cpl;
    const bool hasCpl = CplBlg(rec, &cpl) != nullptr;
    const bool atStart = std::fabs(a) <= KrnZero;
    if (atStart && std::fabs(b - 1.0) <= KrnZero) return BlgLen(rec);
    if (atStart && std::fabs(b - 2.0) <= KrnZero) return BlgLen(rec) + (hasCpl ? BlgLen(cpl) : 0.0);
    // The range is split at 1: from 0.5 to 1.5 it adds 0.5..1 of the stored half and 0..0.5 of the
    // complement, while 1.2 to 1.7 measures only 0.2..0.7 of the complement.
    if (b >= 1.0) {
        const double second = hasCpl && b - 1.0 > 0.0 ? SubLen(cpl, a <= 1.0 ? 0.0 : a - 1.0, b - 1.0) : 0.0;
        return a <= 1.0 ? SubLen(rec, a, 1.0) + second : second;
    }
    return SubLen(rec, a, b);
}

Box* GetArcGeoBox(const ArcGeo& rec, double a, double b, Box* out) {
    Pnt c;
    if (rec.Degen) return BoxOfPnt(out, *BlgCen(rec, &c));
    if (b <= 1.0 + KrnRes) return BoxBlg(rec, a, b, out);
    const double r = BlgRad(rec);
    if (r >= 0.0) {
        // A range reaching past 1 gets the box of the whole circle, however short it is: 0.9 to
        // 1.1 does too. The result encloses the arc but need not be tight.
        BlgCen(rec, &c);
        *out = {c.x - r, c.y - r, c.x + r, c.y + r};
        return out;
    }
    // Without a circle the box of the two end points has to do.
    Pnt p;
    EvlArcGeo(rec, a, 0, &p);
    BoxOfPnt(out, p);
    EvlArcGeo(rec, b, 0, &p);
    return BoxAddPnt(out, p);
}

// A parameter of the band a..b widened by the resolution.
static bool InBand(double t, double a, double b) {
    return t >= a - KrnRes && t <= b + KrnRes;
}

// Finds the foot of p within a..b. When the range passes 1, both halves offer a candidate and the
// nearer wins, the stored half on a tie. On failure neither t nor foot is written.
bool PrjPntArcGeo(const ArcGeo& rec, double a, double b, const Pnt& p, double* t, Pnt* foot) {
    double u;
    Pnt f;
    if (b <= 1.0) {
        if (NearBlg(&rec, p, &u, &f)) {
            if (!InBand(u, a, b)) return false;
            *t = u;
            if (foot) *foot = f;
            return true;
        }
    } else {
        bool haveRec = false, haveCpl = false;
        double uRec = 0.0, uCpl = 0.0;
        Pnt fRec, fCpl;
        if (a < 1.0 && NearBlg(&rec, p, &uRec, &fRec) && InBand(uRec, a, b)) haveRec = true;
        BlgSeg cpl;
        // The end of the complement is shared with the stored half, so a foot there is left for
        // the stored half to report.
        if (CplBlg(rec, &cpl) && NearBlg(&cpl, p, &uCpl, &fCpl) && uCpl <= 1.0 - KrnRes &&
            InBand(uCpl + 1.0, a, b))
            haveCpl = true;
        if (haveRec && haveCpl) {
            if (DstPnt(fCpl, p) < DstPnt(fRec, p))
                haveRec = false;
            else
                haveCpl = false;
        }
        if (haveRec || haveCpl) {
            *t = haveRec ? uRec : uCpl + 1.0;
            if (foot) *foot = haveRec ? fRec : fCpl;
            return true;
        }
    }
    // From the centre all points of the circle are equally near, so no single foot exists; the
    // middle of the range is taken, for example 1 for 0..2.
    Pnt c;
    BlgCen(rec, &c);
    if (!EqPnt(p, c)) return false;
    *t = (a + b) / 2.0;
    if (foot) EvlArcGeo(rec, *t, 0, foot);
    return true;
}

bool NearPntArcGeo(const ArcGeo& rec, double a, double b, const Pnt& p, double dist, double* t,
                   double* outDist) {
    if (rec.Degen) {
        Pnt c;
        BlgCen(rec, &c);
        if (t) *t = 0.5;
        // The reach is tested on the sum of the coordinate differences, while outDist is the
        // straight distance: an offset of (3, 4) needs dist of at least 7 and reports 5. t is set
        // even when the answer is false.
        if (std::fabs(c.x - p.x) + std::fabs(c.y - p.y) > dist) return false;
        if (outDist) *outDist = DstPnt(c, p);
        return true;
    }
    double u, d;
    // The stored half is tried first and its hit is final; the complement is asked only when this
    // fails, so the two distances are not compared.
    if (PrjBlg(rec, p, dist, &u, &d) && InBand(u, a, b)) {
        if (t) *t = u;
        if (outDist) *outDist = d;
        return true;
    }
    BlgSeg cpl;
    if (b > 1.0 + KrnRes && CplBlg(rec, &cpl) && PrjBlg(cpl, p, dist, &u, &d) && InBand(u + 1.0, a, b)) {
        if (t) *t = u + 1.0;
        if (outDist) *outDist = d;
        return true;
    }
    return false;
}

// Appends the least and greatest points along an axis, 0 for x and otherwise y, that fall inside
// a..b. Returns how many were added, at most 2, or -1 when memory or the list fails; entries
// already added then stay in the list.
int GetArcGeoExt(const ArcGeo& rec, double a, double b, int axis, Lst* list) {
    const double r = BlgRad(rec);
    if (r < 0.0) return 0;
    Pnt c;
    BlgCen(rec, &c);
    int count = 0;
    for (int sgn : {1, -1}) {
        // The extremes of a circle lie one radius from the centre along the axis. Projecting such
        // a point tells whether the range contains it, and at which parameter.
        const Pnt q = axis == 0 ? Pnt{c.x + sgn * r, c.y} : Pnt{c.x, c.y + sgn * r};
        double t;
        if (!PrjPntArcGeo(rec, a, b, q, &t, nullptr)) continue;
        auto* ext = static_cast<ExtPnt*>(KrnAlloc(sizeof(ExtPnt)));
        if (!ext) return -1;
        *ext = {t, t > 1.0 ? 1 : 0, axis == 0 ? q.x : q.y, sgn};
        if (!AddLstTail(list, ext)) {
            // The entry belongs to the list only once it has been added; until then it must be
            // freed here.
            KrnFree(ext);
            return -1;
        }
        ++count;
    }
    return count;
}

ArcGeo* CplArcGeo(const ArcGeo& source, ArcGeo* target) {
    // Read before target is written, since both may be the same record.
    const unsigned char degen = source.Degen;
    if (!CplBlg(source, target)) return nullptr;
    target->Degen = degen;
    return target;
}

ArcGeo* RevArcGeo(const ArcGeo& source, ArcGeo* target) {
    const unsigned char degen = source.Degen;
    RevBlg(source, target);
    target->Degen = degen;
    return target;
}

void NegArcGeo(ArcGeo* rec) {
    NegBlg(rec);
}

BlgSeg* MovArcVal(const BlgSeg& s, const Pnt& v, BlgSeg* target) {
    return SetBlg({s.X0 + v.x, s.Y0 + v.y}, s.B, {s.X1 + v.x, s.Y1 + v.y}, target);
}

BlgSeg* SclArcVal(const BlgSeg& s, const Pnt& v, double k, BlgSeg* target) {
    // Scales about the origin and then shifts; to keep a point c fixed, pass v = (1 - k) * c. The
    // bulge depends only on the sweep, so it stays, even for a negative k, which in the plane is a
    // half turn.
    return SetBlg({k * s.X0 + v.x, k * s.Y0 + v.y}, s.B, {k * s.X1 + v.x, k * s.Y1 + v.y}, target);
}

BlgSeg* RotArcVal(const BlgSeg& s, const Pnt& centre, double cos, double sin, BlgSeg* target) {
    Pnt p0, p1;
    RotPntCS(BlgStart(s), centre, cos, sin, &p0);
    RotPntCS(BlgEnd(s), centre, cos, sin, &p1);
    return SetBlg(p0, s.B, p1, target);
}

BlgSeg* MirArcVal(const BlgSeg& s, const Pnt& p, const Pnt& n, BlgSeg* target) {
    Pnt p0, p1;
    MirPnt(BlgStart(s), p, n, &p0);
    MirPnt(BlgEnd(s), p, n, &p1);
    // A reflection swaps left and right turns, so the bulge changes sign.
    return SetBlg(p0, -s.B, p1, target);
}

bool XfmArcVal(const BlgSeg& s, const Xfm& m, BlgSeg* target) {
    // Uneven scaling would turn a circle into an ellipse, which no bulge can describe; target is
    // left untouched.
    if (!IsXfmConf(m)) return false;
    Pnt p0, p1;
    XfmPnt(BlgStart(s), m, &p0);
    XfmPnt(BlgEnd(s), m, &p1);
    SetBlg(p0, IsXfmOrient(m) ? s.B : -s.B, p1, target);
    return true;
}

ArcGeo* MovArcGeo(const ArcGeo& source, const Pnt& v, ArcGeo* target) {
    target->Degen = source.Degen;
    MovArcVal(source, v, target);
    return target;
}

ArcGeo* SclArcGeo(const ArcGeo& source, const Pnt& v, double k, ArcGeo* target) {
    target->Degen = source.Degen;
    SclArcVal(source, v, k, target);
    return target;
}

ArcGeo* RotArcGeo(const ArcGeo& source, const Pnt& centre, double cos, double sin, ArcGeo* target) {
    target->Degen = source.Degen;
    RotArcVal(source, centre, cos, sin, target);
    return target;
}

ArcGeo* MirArcGeo(const ArcGeo& source, const Pnt& p, const Pnt& n, ArcGeo* target) {
    target->Degen = source.Degen;
    MirArcVal(source, p, n, target);
    return target;
}

bool XfmArcGeo(const ArcGeo& source, const Xfm& m, ArcGeo* target) {
    const unsigned char degen = source.Degen;
    if (!XfmArcVal(source, m, target)) return false;
    target->Degen = degen;
    return true;
}

bool OffArcVal(const BlgSeg& s, double x, BlgSeg* target) {
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    if (std::fabs(dx) <= KrnZero && std::fabs(dy) <= KrnZero) return false;
    const double k = x / std::hypot(dx, dy);
    const double b2 = 1.0 + s.B * s.B;
    // Sine and cosine of half the sweep, taken from the bulge without trigonometry. They turn the
    // chord direction into the normal at each end; with bulge 0 both ends simply move x to the
    // right of the chord.
    const double sn = 2.0 * s.B / b2, w = (1.0 - s.B * s.B) / b2;
    // Copied because target may be s itself.
    const BlgSeg src = s;
    SetBlg({src.X0 + k * (w * dy - sn * dx), src.Y0 + k * (-w * dx - sn * dy)}, src.B,
           {src.X1 + k * (w * dy + sn * dx), src.Y1 + k * (-w * dx + sn * dy)}, target);
    // sn * k is x over twice the signed radius, so above -0.5 the radius has not shrunk to
    // nothing. With radius 1 and a positive bulge, x = -0.4 gives -0.2 and passes, and x = -1.5
    // gives -0.75 and fails. The offset ends are written either way.
    return sn * k > KrnRes - 0.5;
}

bool OffArcGeo(const ArcGeo& source, double x, ArcGeo* target) {
    if (source.Degen) {
        // A collapsed arc grows out of its centre again: each end point is rescaled about it. A record
        // without a usable radius (straight, or of zero size) cannot be rescaled and stays collapsed.
        const double r = BlgRad(source);
        if (!(r > KrnZero)) {
            *target = source;
            return false;
        }
        Pnt c;
        BlgCen(source, &c);
        // A positive x moves to the right, which is outwards on a counterclockwise arc and inwards
        // on a clockwise one.
        const double xs = source.B > 0.0 ? x : -x;
        // Brings the ends to distance |x| from the centre: with r = 0.05 and xs = 2 the factor is
        // 40. A negative factor puts them on the opposite side, and the result is then false.
        const double f = xs / r;
        const ArcGeo src = source;
        SetBlg({c.x + f * (src.X0 - c.x), c.y + f * (src.Y0 - c.y)}, src.B,
               {c.x + f * (src.X1 - c.x), c.y + f * (src.Y1 - c.y)}, target);
        target->Degen = 0;
        return xs > 0.0;
    }
    BlgSeg off;
    const bool ok = OffArcVal(source, x, &off);
    const double r = BlgRad(off);
    // An offset that uses up the radius counts as success. The old geometry is kept under the
    // Degen mark, so centre, bulge and sweep survive for a later offset.
    if (!ok || (r >= 0.0 && r <= KrnZero)) {
        *target = source;
        target->Degen = 1;
        return true;
    }
    static_cast<BlgSeg&>(*target) = off;
    target->Degen = 0;
    return true;
}
