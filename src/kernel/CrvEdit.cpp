#include "kernel/CrvEdit.h"

#include "kernel/ArcGeo.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"

Crv* RevCrv(Crv* curve) {
    const double t0 = curve->T0.T, t1 = curve->T1.T;
    switch (curve->Type) {
    case CrvLine:
        RevLinGeo(*LinOf(curve), LinOf(curve));
        break;
    case CrvArc:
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
    curve->T0.T = 1.0 - t1;
    curve->T1.T = 1.0 - t0;
    return curve;
}
