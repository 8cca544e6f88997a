/*
 * Changes one curve in place, with the type tag picking the routine for its geometry record.
 * Moving, turning, scaling, mirroring and transforming leave the range alone and then recompute
 * the box, which depends on both geometry and range. Reversing remaps the range and leaves the
 * box, as the curve still covers the same points. Trimming a polyline swaps in a new record and
 * resets the range.
 */
#include "kernel/CrvEdit.h"

#include "kernel/ArcGeo.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Pcv.h"

#include <cmath>

Crv* RevCrv(Crv* curve) {
    const double t0 = curve->T0.T, t1 = curve->T1.T;
    switch (curve->Type) {
    case CrvLine:
        RevLinGeo(*LinOf(curve), LinOf(curve));
        break;
    case CrvArc:
        // Here a range of 0.25..1.5 becomes 0.5..1.75, and J is set anew from the side of 1 on
        // which each end now lies.
        if (t1 > 1.0 + KrnRes) {
            NegArcGeo(ArcOf(curve));
            curve->T0 = {2.0 - t1, 2.0 - t1 > 1.0 + KrnRes ? 1 : 0};
            curve->T1 = {2.0 - t0, 2.0 - t0 > 1.0 + KrnRes ? 1 : 0};
            return curve;
        }
        RevArcGeo(*ArcOf(curve), ArcOf(curve));
        break;
    default:
        return curve;
    }
    // The ends swap roles, so 0.2..0.7 becomes 0.3..0.8 and T0 stays below T1.
    curve->T0.T = 1.0 - t1;
    curve->T1.T = 1.0 - t0;
    return curve;
}

Crv* MovCrv(Crv* curve, const Pnt& v) {
    switch (curve->Type) {
    case CrvLine:
        MovLinGeo(*LinOf(curve), v, LinOf(curve));
        break;
    case CrvArc:
        MovArcGeo(*ArcOf(curve), v, ArcOf(curve));
        break;
    case CrvPoly:
        MovPcv(PcvOf(curve), v);
        break;
    default:
        return curve;
    }
    UpdCrvBox(curve);
    return curve;
}

Crv* RotCrv(Crv* curve, const Pnt& centre, double angle) {
    return RotCrvCS(curve, centre, std::cos(angle), std::sin(angle));
}

Crv* RotCrvCS(Crv* curve, const Pnt& centre, double cos, double sin) {
    switch (curve->Type) {
    case CrvLine:
        RotLinGeo(*LinOf(curve), centre, cos, sin, LinOf(curve));
        break;
    case CrvArc:
        RotArcGeo(*ArcOf(curve), centre, cos, sin, ArcOf(curve));
        break;
    case CrvPoly:
        RotPcv(PcvOf(curve), centre, cos, sin);
        break;
    default:
        return curve;
    }
    UpdCrvBox(curve);
    return curve;
}

Crv* SclCrv(Crv* curve, const Pnt& centre, double k) {
    // The offset that keeps the centre fixed under k * p + v: for x 10 and k 2 it is -10, and 2 *
    // 10 - 10 is 10 again.
    const Pnt v{(1.0 - k) * centre.x, (1.0 - k) * centre.y};
    switch (curve->Type) {
    case CrvLine:
        SclLinGeo(*LinOf(curve), v, k, LinOf(curve));
        break;
    case CrvArc:
        SclArcGeo(*ArcOf(curve), v, k, ArcOf(curve));
        break;
    case CrvPoly:
        SclPcv(PcvOf(curve), centre, k);
        break;
    default:
        return curve;
    }
    UpdCrvBox(curve);
    return curve;
}

Crv* MirCrv(Crv* curve, const Pnt& p, const Pnt& n) {
    switch (curve->Type) {
    case CrvLine:
        MirLinGeo(*LinOf(curve), p, n, LinOf(curve));
        break;
    case CrvArc:
        MirArcGeo(*ArcOf(curve), p, n, ArcOf(curve));
        break;
    case CrvPoly:
        MirPcv(PcvOf(curve), p, n);
        break;
    default:
        return curve;
    }
    UpdCrvBox(curve);
    return curve;
}

Crv* XfmCrv(Crv* curve, const Xfm& m) {
    switch (curve->Type) {
    case CrvLine:
        XfmLinGeo(*LinOf(curve), m, LinOf(curve));
        break;
    case CrvArc:
        // A caller that assigns the result over its only pointer loses the curve here.
        if (!XfmArcGeo(*ArcOf(curve), m, ArcOf(curve))) return nullptr;
        break;
    case CrvPoly:
        XfmPcv(PcvOf(curve), m);
        break;
    default:
        return curve;
    }
    UpdCrvBox(curve);
    return curve;
}

Crv* TrmPcvCrv(Crv* curve, const double* t0, const double* t1) {
    if (curve->Type != CrvPoly) return nullptr;
    Pcv* part = SubPcv(*PcvOf(curve), t0 ? *t0 : curve->T0.T, t1 ? *t1 : curve->T1.T);
    if (!part) return nullptr;
    // The old record goes only once the part exists, so a failed cut leaves the curve whole.
    DelPcv(PcvOf(curve));
    curve->Geom = part;
    const int n = GetPcvVtxCnt(*part);
    curve->T0 = {0.0, 0};
    // J is the index of the last segment: 4 vertices give the range 0..3 and J 2.
    curve->T1 = {static_cast<double>(n - 1), n - 2};
    return curve;
}
