/*
 * Keeps a corner as an allocated record and evaluates it as a curve whose point is fixed and whose
 * tangent depends on the end asked for.
 */
#include "kernel/Cnr.h"

#include "kernel/ArcCons.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"

#include <cmath>

Cnr* CreCnr(const Pnt& p, const Pnt& tanIn, const Pnt& tanOut) {
    auto* cnr = static_cast<Cnr*>(KrnAlloc(sizeof(Cnr)));
    if (cnr) *cnr = {p, tanIn, tanOut};
    return cnr;
}

Cnr* CpyCnr(const Cnr& cnr) {
    return CreCnr(cnr.Pt, cnr.TanIn, cnr.TanOut);
}

void DelCnr(Cnr* cnr) {
    KrnFree(cnr);
}

// out needs n + 1 places. For t = 0.5 and n = 1 the result is false, though out[0] is already
// written.
bool EvlCnr(const Cnr& cnr, double t, int n, Pnt* out) {
    if (n >= 0) out[0] = cnr.Pt;
    if (n > 0) {
        if (std::fabs(t) <= KrnRes)
            out[1] = cnr.TanIn;
        else if (std::fabs(t - 1.0) <= KrnRes)
            out[1] = cnr.TanOut;
        else
            return false;
    }
    for (int i = 2; i <= n; ++i) out[i] = {};
    return true;
}

int GetCnrPntTan(const Cnr& cnr, double t, Pnt* point, Pnt* tangent) {
    if (point) *point = cnr.Pt;
    // Without a tangent wanted any t succeeds, as the point does not depend on it.
    if (!tangent) return 1;
    if (std::fabs(t) <= KrnRes)
        *tangent = cnr.TanIn;
    else if (std::fabs(t - 1.0) <= KrnRes)
        *tangent = cnr.TanOut;
    else
        return 0;
    return 1;
}

int OffCnr(const Cnr& cnr, double d, ArcGeo* arc) {
    if (std::fabs(d) <= KrnZero) return 0;
    ArcValCrn(cnr.Pt, d, cnr.TanIn, cnr.TanOut, arc);
    arc->Degen = 0;
    return 1;
}
