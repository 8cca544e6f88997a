/*
 * Measures, splits and samples single lines and arcs, and breaks circles and polylines up into
 * such curves. An arc record covers the parameters 0 to 1 and its complement 1 to 2, so several
 * functions treat the two halves separately or cut the wanted range out as a bulge segment, whose
 * chord and bulge then give radius and sweep. The functions keep no shared state and can be called
 * in any order. SplCrvLst changes the list it is given and IsCrvShort may change its curve; the
 * others only read the curve.
 */
#include "kernel/CrvMeas.h"

#include "kernel/ArcGeo.h"
#include "kernel/CrvOff.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/Pcv.h"

#include <cmath>
#include <numbers>

// A curve is replaced only once all its parts exist, so a failed allocation leaves it in the list
// as it was. The return value tells of changes, not of failures.
bool SplCrvLst(Lst* curves) {
    bool changed = false;
    for (LstNod* n = GetLstHead(curves); n;) {
        // Fetched before the list changes: node n may be removed below, and a half circle inserted
        // after it needs no visit of its own.
        LstNod* next = n->Next;
        auto* c = static_cast<Crv*>(n->Data);
        // Without memory for a part the curve stays whole: no part of it may be lost.
        if (c->Type == CrvArc && std::fabs(c->T0.T) <= KrnZero && std::fabs(c->T1.T - 2.0) <= KrnZero) {
            SetCrvT1Val(c, 1.0);
            Crv* other = CreArcCrvCpl(c);
            if (other && InsLstAft(curves, n, other)) {
                changed = true;
            } else {
                DelCrv(other);
                SetCrvT1Val(c, 2.0);
            }
        } else if (c->Type == CrvPoly) {
            Lst pieces;
            // The segments that have ends: a piece missing among them is one memory could not hold.
            int want = 0;
            // Counting first is needed because GetPcvCrvPiece returns null both past the last
            // segment and when memory runs out; only the count tells the two apart.
            for (Pnt a, b; c->T0.J + want <= c->T1.J; ++want) {
                double bulge;
                if (!GetPcvSegEnds(*PcvOf(c), c->T0.J + want, &a, &b, &bulge)) break;
            }
            for (int i = 0; i < want; ++i) {
                Crv* piece = GetPcvCrvPiece(c, i);
                if (!piece || !AddLstTail(&pieces, piece)) {
                    DelCrv(piece);
                    break;
                }
            }
            LstNod* first = nullptr;
            bool whole = pieces.Count == want;
            // The pieces go in before the polyline's own node, which keeps their order and the
            // place in the contour, and the polyline is deleted only after the last insertion has
            // succeeded.
            for (LstNod* m = pieces.Head; m && whole; m = m->Next) {
                LstNod* at = InsLstBef(curves, n, m->Data);
                if (!first) first = at;
                whole = at != nullptr;
            }
            if (whole) {
                DelCrv(c);
                RmvLstNod(curves, n);
                changed = true;
            } else {
                // The nodes inserted so far leave the list before the pieces they point to are
                // deleted.
                if (first) RmvLstRange(curves, first, n);
                ForLst<Crv>(&pieces, DelCrv);
            }
        }
        n = next;
    }
    return changed;
}

// For an arc the result is the larger of the chord and the distance from the chord's middle to the
// curve point at the middle parameter. The second value matters when the ends come together: over
// 0..2 the chord is 0, and the distance to the point at parameter 1 gives the extent.
double GetCrvSpan(const Crv* curve) {
    const double t0 = curve->T0.T, t1 = curve->T1.T;
    if (curve->Type == CrvLine) return DstPnt(LinOf(curve)->P0, LinOf(curve)->P1) * (t1 - t0);
    if (curve->Type != CrvArc) return -1.0;
    Pnt a, b, m;
    GetCrvPnt(curve, curve->T0, &a);
    GetCrvPnt(curve, curve->T1, &b);
    GetCrvPnt(curve, {(t0 + t1) / 2.0, 0}, &m);
    const double chord = DstPnt(a, b);
    const double sag = DstPnt({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}, m);
    return chord > sag ? chord : sag;
}

int IsCrvShort(Crv* curve, double tol) {
    if (curve->Type == CrvLine)
        return DstPnt(LinOf(curve)->P0, LinOf(curve)->P1) * (curve->T1.T - curve->T0.T) <= tol ? 1 : 0;
    if (curve->Type != CrvArc) return 0;
    ArcGeo* rec = ArcOf(curve);
    BlgSeg part;
    // Chord and bulge are taken from the part in the range, since the whole record may be much
    // longer. A part with a chord above tol leaves here before anything is modified.
    SubBlg(*rec, curve->T0.T, curve->T1.T, &part);
    const double c = std::hypot(part.X1 - part.X0, part.Y1 - part.Y0);
    if (c > tol) return 0;
    const double k = part.B * c;
    if ((1.0 - part.B * part.B) * KrnZero >= k) return 1;
    if (k <= 2.0 * KrnZero) rec->B = 0.0; // nearly straight: the record becomes its chord
    return 0;
}

// Works on the whole record and ignores the curve's range. The array must have room for 4 points
// even when 3 are asked for, and the return value is the number written.
int GetArcCtlPnts(const Crv* curve, int n, Pnt* out) {
    if (curve->Type != CrvArc) return 0;
    const ArcGeo& r = *ArcOf(curve);
    const double b = r.B;
    // At a half circle the end tangents are parallel and 1 - b * b is 0, so there is no apex to
    // compute.
    if (n == 3 && std::fabs(b) >= 1.0 - KrnRes) n = 4;
    const Pnt d{r.X1 - r.X0, r.Y1 - r.Y0}, right{d.y, -d.x};
    out[0] = BlgStart(r);
    out[n - 1] = BlgEnd(r);
    if (n == 3) {
        const double k = b / (1.0 - b * b);
        out[1] = {(r.X0 + r.X1) / 2.0 + k * right.x, (r.Y0 + r.Y1) / 2.0 + k * right.y};
    } else {
        // The middle edge touches the arc at its highest point, b / 2 chords from the chord. A
        // half circle from (0,0) to (2,0) with b = 1 has f = 0 and gives (0,0), (0,-1), (2,-1),
        // (2,0).
        const double f = (1.0 - b * b) / 4.0;
        out[1] = {r.X0 + f * d.x + b / 2.0 * right.x, r.Y0 + f * d.y + b / 2.0 * right.y};
        out[2] = {r.X1 - f * d.x + b / 2.0 * right.x, r.Y1 - f * d.y + b / 2.0 * right.y};
    }
    return n;
}

int GetCrvPntAtDst(const Crv* curve, const double* start, const double* limit, double dist, int dir,
                   CrvPrm* out) {
    const double e = start ? *start : dir == 1 ? curve->T0.T : curve->T1.T;
    const double f = limit ? *limit : dir == 1 ? curve->T1.T : curve->T0.T;
    if (curve->Type == CrvLine) {
        const LinGeo& l = *LinOf(curve);
        const double len = DstPnt(l.P0, l.P1);
        // A line of no length keeps the start parameter. Otherwise, on a line of length 10,
        // walking 3 forward from 0.2 gives 0.5.
        double t = e;
        if (len > KrnZero) t = dir == 1 ? e + dist / len : e - dist / len;
        out->T = t;
        // J tells where t fell: 0 below the range, 1 inside, 2 above. The position is written even
        // when the result is 0.
        const double hi = dir == 1 ? f : e, lo = dir == 1 ? e : f;
        if (t > hi + KrnRes)
            out->J = 2;
        else if (t < lo - KrnRes)
            out->J = 0;
        else
            out->J = 1;
        return out->J == 1 ? 1 : 0;
    }
    if (curve->Type != CrvArc) return 0;
    const ArcGeo& rec = *ArcOf(curve);
    Pnt c, p, q;
    GetArcGeoCen(rec, &c);
    const double r = BlgRad(rec);
    // Written as a negated comparison so that a radius that is not a number is refused too.
    if (!(r > 0.0)) return 0;
    EvlArcGeo(rec, e, 0, &p);
    // Turning about the centre towards the tangent: counter-clockwise on a counter-clockwise record.
    const double angle = (rec.B > 0.0 ? 1.0 : -1.0) * (dir == 1 ? 1.0 : -1.0) * dist / r;
    RotPnt(p, c, angle, &q);
    double t = 0.0;
    // The turned point is looked up on the full circle 0..2, so the walk may run from the record
    // into its complement.
    if (!PrjPntArcGeo(rec, 0.0, 2.0, q, &t, nullptr)) return 0;
    bool found = true;
    // Parameters 0 and 2 are the same point. A forward walk that ends there may come back as 0 and
    // is then reported as 2; a smaller t elsewhere means the walk crossed that point, and it
    // counts as not found.
    if (dir == 1 && t < e - KrnRes) { // past the end of the circle
        found = std::fabs(t) <= KrnRes;
        t = 2.0;
    } else if (dir != 1 && t > e + KrnRes) {
        found = std::fabs(t - 2.0) <= KrnRes;
        t = 0.0;
    }
    out->T = t;
    if (found) {
        out->J = static_cast<int>(t);
        return 1;
    }
    out->J = t > f + KrnRes ? 2 : 0;
    return 0;
}

// The chords of one record over a..b: the part's own chord and bulge measure its radius and sweep.
static int SegCntPart(const BlgSeg& rec, double a, double b, double x) {
    BlgSeg part;
    SubBlg(rec, a, b, &part);
    const double c = part.B;
    const double theta = 4.0 * std::atan(c);
    const double len = std::hypot(part.X1 - part.X0, part.Y1 - part.Y0);
    if (len <= KrnZero) return 1;
    const double k = 1.0 + c * c;
    // Flat parts use the small-angle form of the count below, which does not divide by an angle
    // that goes to 0 with the bulge; a straight part gives 1.
    if (x / 2.0 >= std::fabs(c) * len)
        return static_cast<int>(std::sqrt(len * std::fabs(theta) * k / (2.0 * x)) + 1.0);
    // With the radius R this is sqrt(x / 2R), and each chord may sweep 2 phi. For a half circle
    // with R = 10 and x = 0.2, r is 0.1, phi about 0.1002, and 3.1416 / 0.2003 + 1 is cut to 16
    // chords. The tolerance must be positive, or phi is 0.
    const double r = std::sqrt(2.0 * x * std::fabs(c) / (len * k));
    const double phi = r > 1.0 ? std::numbers::pi / 2.0 : std::asin(r);
    return static_cast<int>(std::fabs(theta) / (2.0 * phi) + 1.0);
}

int GetArcSegCnt(const Crv* curve, const double* t0, const double* t1, double tol) {
    const double a = t0 ? *t0 : 0.0, b = t1 ? *t1 : 1.0;
    if (curve->Type == CrvLine) return 1;
    if (curve->Type != CrvArc || ArcOf(curve)->Degen) return 0;
    if (std::fabs(b - a) <= KrnRes) return 1;
    const ArcGeo& rec = *ArcOf(curve);
    BlgSeg cpl;
    // Past 1 the part runs on into the complement, whose own parameter starts again at 0: 0.5..1.5
    // is counted as 0.5..1 of the record plus 0..0.5 of the complement. Without a complement the
    // range is cut at 1.
    if (b <= 1.0 + KrnRes || !CplBlg(rec, &cpl)) return SegCntPart(rec, a, std::fmin(b, 1.0), tol);
    if (a >= 1.0 - KrnRes) return SegCntPart(cpl, a - 1.0, b - 1.0, tol);
    return SegCntPart(rec, a, 1.0, tol) + SegCntPart(cpl, 0.0, b - 1.0, tol);
}

// If one side cannot be offset, for instance the inner side of an arc with a radius below d, a
// copy of the curve takes its place. If both fail, all four results are null. The caller owns what
// is returned.
void CreCrvSlot(const Crv* curve, double d, Crv** p, Crv** q, Crv** cap1, Crv** cap2) {
    *p = OffCrv(curve, d);
    *q = OffCrv(curve, -d);
    *cap1 = *cap2 = nullptr;
    if (!*p && !*q) return;
    if (!*p) *p = CpyCrv(curve);
    if (!*q) *q = CpyCrv(curve);
    if (!*p || !*q) return;
    // A bulge of 1 makes each cap a half circle swelling to the right of its chord. Hence the
    // opposite directions, q to p at the start and p to q at the end: with p on the right of
    // travel both caps point away from the band.
    Pnt ps, pe, qs, qe;
    GetCrvStart(*p, &ps);
    GetCrvEnd(*p, &pe);
    GetCrvStart(*q, &qs);
    GetCrvEnd(*q, &qe);
    *cap1 = CreArcCrvBlg(qs, ps, 1.0);
    *cap2 = CreArcCrvBlg(pe, qe, 1.0);
}

int GetCrvFarPnt(const Crv* curve, const Pnt& q, const double* t0, const double* t1, Pnt* out) {
    const double a = t0 ? *t0 : curve->T0.T, b = t1 ? *t1 : curve->T1.T;
    if (curve->Type == CrvLine) {
        Pnt pa, pb;
        GetCrvPnt(curve, {a, 1}, &pa);
        GetCrvPnt(curve, {b, 1}, &pb);
        *out = DstPnt(pa, q) >= DstPnt(pb, q) ? pa : pb;
        return 1;
    }
    if (curve->Type != CrvArc) return 0;
    BlgSeg part = *ArcOf(curve);
    if (!(std::fabs(a) <= KrnRes && std::fabs(b - 1.0) <= KrnRes)) SubBlg(*ArcOf(curve), a, b, &part);
    Pnt c;
    BlgCen(part, &c);
    // From the centre every point is equally far, so the middle will do; this also keeps len below
    // from being 0.
    if (EqPnt(q, c)) {
        EvlBlg(part, 0.5, out, nullptr);
        return 1;
    }
    const Pnt s = BlgStart(part), e = BlgEnd(part);
    Pnt best = DstPnt(s, q) >= DstPnt(e, q) ? s : e;
    const double r = BlgRad(part), len = DstPnt(q, c);
    const Pnt u{(q.x - c.x) / len, (q.y - c.y) / len};
    // On the full circle the distance from q is extreme where the line through q and the centre
    // cuts it. Such a point counts only if it lies on the part; otherwise the farther end wins.
    for (const Pnt& cand : {Pnt{c.x + r * u.x, c.y + r * u.y}, Pnt{c.x - r * u.x, c.y - r * u.y}}) {
        double t;
        if (NearBlg(&part, cand, &t, nullptr) && DstPnt(cand, q) > DstPnt(best, q)) best = cand;
    }
    *out = best;
    return 1;
}
