/*
 * Implements the line record: its storage from the LinPol pool, evaluation, projection, offset and
 * transformations. Points on the line come from PointAt, with the parameter running from 0 at P0
 * to 1 at P1 and beyond. The functions that change a line write to a target supplied by the caller
 * and allocate nothing, while the Cre functions and CpyLinGeo take a block that must go back
 * through DelLinGeo.
 */
#include "kernel/LinGeo.h"

#include "kernel/KrnPrn.h"
#include "kernel/KrnTol.h"
#include "kernel/Xfm.h"

#include <cmath>

int SetLinPoolBlk(int n) {
    return SetPolCap(LinPol, n);
}

LinGeo* CreLinGeo() {
    return static_cast<LinGeo*>(GetPolBlk(LinPol, sizeof(LinGeo)));
}

void DelLinGeo(LinGeo* rec) {
    PutPolBlk(rec, LinPol, nullptr);
}

LinGeo* CpyLinGeo(const LinGeo& rec) {
    LinGeo* copy = CreLinGeo();
    return copy ? CpyLinGeoTo(rec, copy) : nullptr;
}

LinGeo* CpyLinGeoTo(const LinGeo& source, LinGeo* target) {
    *target = source;
    return target;
}

LinGeo* CreLinGeoPnts(const Pnt& p0, const Pnt& p1) {
    LinGeo* rec = CreLinGeo();
    return rec ? SetLinGeo(p0, p1, rec) : nullptr;
}

LinGeo* SetLinGeo(const Pnt& p0, const Pnt& p1, LinGeo* target) {
    *target = {p0, p1};
    return target;
}

static Pnt PointAt(const LinGeo& rec, double t) {
    // The weighted form returns P0 and P1 exactly at 0 and 1, which P0 + t (P1 - P0) may miss by
    // rounding.
    return {(1.0 - t) * rec.P0.x + t * rec.P1.x, (1.0 - t) * rec.P0.y + t * rec.P1.y};
}

// Fills out[0] with the point and out[1..n] with the derivatives, so out needs n + 1 places;
// beyond the first they are zero.
bool EvlLinGeo(const LinGeo& rec, double t, int n, Pnt* out) {
    if (n < 0) return true;
    out[0] = PointAt(rec, t);
    if (n >= 1) out[1] = {rec.P1.x - rec.P0.x, rec.P1.y - rec.P0.y};
    for (int i = 2; i <= n; ++i) out[i] = {};
    return true;
}

bool GetLinGeoPntTan(const LinGeo& rec, double t, Pnt* point, Pnt* deriv) {
    if (point) *point = PointAt(rec, t);
    if (deriv) *deriv = {rec.P1.x - rec.P0.x, rec.P1.y - rec.P0.y};
    return true;
}

double PrjPntLinGeo(const LinGeo& rec, const Pnt& p, Pnt* foot) {
    const Pnt d{rec.P1.x - rec.P0.x, rec.P1.y - rec.P0.y};
    if (std::fabs(d.x) <= KrnZero && std::fabs(d.y) <= KrnZero) {
        if (foot) *foot = rec.P0;
        return 0.0;
    }
    // For the line (0,0)-(10,0) and p = (3,4) this is 30 / 100 = 0.3, with the foot (3,0).
    const double t = ((p.x - rec.P0.x) * d.x + (p.y - rec.P0.y) * d.y) / DotVec(d, d);
    if (foot) *foot = PointAt(rec, t);
    return t;
}

bool NearPntLinGeo(const LinGeo& rec, double a, double b, const Pnt& p, double dist, double* t,
                   double* outDist) {
    const Pnt d{rec.P1.x - rec.P0.x, rec.P1.y - rec.P0.y};
    const double dd = DotVec(d, d);
    if (!(dd > 0.0)) return false; // a line of zero length has no foot to test
    const double u = ((p.x - rec.P0.x) * d.x + (p.y - rec.P0.y) * d.y) / dd;
    const double dk = std::fabs(d.y) < std::fabs(d.x) ? d.x : d.y;
    // Turns dist into a parameter margin. Dividing by the larger component instead of the length
    // never makes the margin too small: for (0,0)-(10,0) and dist 1 it is 0.1.
    const double g = dist / std::fabs(dk);
    if (u < a - g || u > b + g) return false;
    // The distance is measured to the carrier's foot, so the t handed back may lie outside a..b by
    // up to the margin.
    const double e = DstPnt(PointAt(rec, u), p);
    if (e > dist) return false;
    if (t) *t = u;
    if (outDist) *outDist = e;
    return true;
}

const LinGeo* OffLinGeo(const LinGeo& source, double x, LinGeo* target) {
    const Pnt d{source.P1.x - source.P0.x, source.P1.y - source.P0.y};
    // Too short to have a direction, so the line is passed on unmoved.
    if (std::fabs(d.x) + std::fabs(d.y) <= KrnRes) {
        *target = source;
        return &source;
    }
    const double len = LenVec(d);
    // The normal points to the right of the direction for a positive x: (0,0)-(10,0) with x = 2
    // moves to y = -2.
    const Pnt n{d.y / len * x, -d.x / len * x};
    const LinGeo src = source;
    *target = {{src.P0.x + n.x, src.P0.y + n.y}, {src.P1.x + n.x, src.P1.y + n.y}};
    // The result is the source, not the target; after an offset in place it refers to the moved
    // line.
    return &source;
}

double GetLinGeoLen(const LinGeo& rec, double a, double b) {
    // Signed: negative when b is less than a.
    return DstPnt(rec.P0, rec.P1) * (b - a);
}

// The point at t moves to 1 - t, so a range kept for the old direction, such as 0..0.25, has to
// become 0.75..1.
LinGeo* RevLinGeo(const LinGeo& source, LinGeo* target) {
    const LinGeo src = source;
    *target = {src.P1, src.P0};
    return target;
}

bool GetLinGeoSeg(const LinGeo& rec, double a, double b, Pnt* start, Pnt* end, double* bulge) {
    if (start) *start = PointAt(rec, a);
    if (end) *end = PointAt(rec, b);
    if (bulge) *bulge = 0.0;
    return true;
}

Box* GetLinGeoBox(const LinGeo& rec, double a, double b, Box* out) {
    // A straight segment reaches its extremes at its ends, so two points are enough.
    BoxOfPnt(out, PointAt(rec, a));
    return BoxAddPnt(out, PointAt(rec, b));
}

LinGeo* MovLinGeo(const LinGeo& source, const Pnt& v, LinGeo* target) {
    const LinGeo src = source;
    *target = {{src.P0.x + v.x, src.P0.y + v.y}, {src.P1.x + v.x, src.P1.y + v.y}};
    return target;
}

// Scales about the origin first and then moves: (1,2) with k = 3 and v = (10,0) becomes (13,6).
LinGeo* SclLinGeo(const LinGeo& source, const Pnt& v, double k, LinGeo* target) {
    const LinGeo src = source;
    *target = {{k * src.P0.x + v.x, k * src.P0.y + v.y}, {k * src.P1.x + v.x, k * src.P1.y + v.y}};
    return target;
}

LinGeo* MirLinGeo(const LinGeo& source, const Pnt& p, const Pnt& n, LinGeo* target) {
    // The points are written one after the other, so working from a copy lets source and target be
    // the same record.
    const LinGeo src = source;
    MirPnt(src.P0, p, n, &target->P0);
    MirPnt(src.P1, p, n, &target->P1);
    return target;
}

LinGeo* RotLinGeo(const LinGeo& source, const Pnt& centre, double cos, double sin, LinGeo* target) {
    const LinGeo src = source;
    RotPntCS(src.P0, centre, cos, sin, &target->P0);
    RotPntCS(src.P1, centre, cos, sin, &target->P1);
    return target;
}

LinGeo* XfmLinGeo(const LinGeo& source, const Xfm& m, LinGeo* target) {
    const LinGeo src = source;
    XfmPnt(src.P0, m, &target->P0);
    XfmPnt(src.P1, m, &target->P1);
    return target;
}

void DmpLinGeo(const LinGeo& rec, double a, double b, std::FILE* file) {
    PrnStr(file, "First endpoint\t\t");
    // Prints the ends of the range a..b, which are P0 and P1 only for 0 and 1.
    PrnPnt(file, PointAt(rec, a));
    PrnStr(file, "\n");
    PrnStr(file, "Second endpoint\t\t");
    PrnPnt(file, PointAt(rec, b));
}
