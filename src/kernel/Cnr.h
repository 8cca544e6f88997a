#pragma once

#include "kernel/Pnt.h"

struct ArcGeo;

// A corner: a curve of zero length at one point with the tangent on which a path arrives and the one
// on which it leaves. Offsetting it gives the arc that rounds the turn.
struct Cnr {
    Pnt Pt;
    Pnt TanIn;
    Pnt TanOut;
};

Cnr* CreCnr(const Pnt& p, const Pnt& tanIn, const Pnt& tanOut); // null when the allocation fails
Cnr* CpyCnr(const Cnr& cnr);
void DelCnr(Cnr* cnr);
// The point and the derivatives up to order n; the first derivative exists only at t = 0 and t = 1.
bool EvlCnr(const Cnr& cnr, double t, int n, Pnt* out);
int GetCnrPntTan(const Cnr& cnr, double t, Pnt* point, Pnt* tangent);
// The round joint of radius |d| into an arc record (not collapsed); 0 when |d| is within KrnZero.
int OffCnr(const Cnr& cnr, double d, ArcGeo* arc);
