#pragma once

#include "kernel/BlgSeg.h"
#include "kernel/KrnMem.h"

struct Lst;
struct Xfm;

// The geometry record of an arc or circle curve: one bulge segment and a collapse flag. The curve
// parameter runs 0..2: up to 1 on the record, above 1 on its complement (the rest of the circle:
// P1, 1/B, P0). A range past 1 exists only on a half-circle record (|B| = 1). A collapsed record
// (Degen 1) stands for its centre: an arc whose radius vanished, for instance by an inward offset.
struct ArcGeo : BlgSeg {
    unsigned char Degen = 0;
};

// A coordinate extreme found on an arc or polyline (KrnAlloc; the caller frees it with KrnFree).
struct ExtPnt {
    double T;
    int J;
    double Val;
    int Sgn; // +1 maximum, -1 minimum
};

inline BlkPol ArcPol;
int SetArcPoolBlk(int n);
ArcGeo* CreArcGeo(); // contents undefined; null when the pool cannot allocate
void DelArcGeo(ArcGeo* rec);
ArcGeo* CpyArcGeo(const ArcGeo& rec);
ArcGeo* CpyArcGeoTo(const ArcGeo& source, ArcGeo* target);
BlgSeg* CpyArcVal(const BlgSeg* source, BlgSeg* target); // the five values; null when either is null

bool EvlArcGeo(const ArcGeo& rec, double t, int n, Pnt* out);
bool GetArcGeoPntTan(const ArcGeo& rec, double t, Pnt* point, Pnt* deriv);

Pnt* GetArcGeoCen(const ArcGeo& rec, Pnt* out);
double GetArcGeoRad(const ArcGeo& rec); // 0 when collapsed, -1 when straight
int GetArcGeoDir(const ArcGeo& rec);    // 1 counter-clockwise, -1 clockwise, 0 collapsed
double GetArcGeoBlg(const ArcGeo& rec);
bool IsArcGeoDegen(const ArcGeo& rec);
bool GetArcGeoCurv(const ArcGeo& rec, double* out);
double GetArcGeoSwp(const ArcGeo& rec, double a, double b);
double GetArcGeoAngAt(const ArcGeo& rec, double t);
double GetArcGeoPrmAt(const ArcGeo& rec, double angle);
bool GetArcGeoSeg(const ArcGeo& rec, double a, double b, Pnt* start, Pnt* end, double* bulge);
double GetArcGeoLen(const ArcGeo& rec, double a, double b);
Box* GetArcGeoBox(const ArcGeo& rec, double a, double b, Box* out);
bool PrjPntArcGeo(const ArcGeo& rec, double a, double b, const Pnt& p, double* t, Pnt* foot);
bool NearPntArcGeo(const ArcGeo& rec, double a, double b, const Pnt& p, double dist, double* t,
                   double* outDist);
int GetArcGeoExt(const ArcGeo& rec, double a, double b, int axis, Lst* list);

// Record operations; the target may be the source. The record forms copy Degen.
ArcGeo* CplArcGeo(const ArcGeo& source, ArcGeo* target); // null for a straight record
ArcGeo* RevArcGeo(const ArcGeo& source, ArcGeo* target);
void NegArcGeo(ArcGeo* rec);
BlgSeg* MovArcVal(const BlgSeg& source, const Pnt& v, BlgSeg* target);
ArcGeo* MovArcGeo(const ArcGeo& source, const Pnt& v, ArcGeo* target);
BlgSeg* SclArcVal(const BlgSeg& source, const Pnt& v, double k, BlgSeg* target);
ArcGeo* SclArcGeo(const ArcGeo& source, const Pnt& v, double k, ArcGeo* target);
BlgSeg* RotArcVal(const BlgSeg& source, const Pnt& centre, double cos, double sin, BlgSeg* target);
ArcGeo* RotArcGeo(const ArcGeo& source, const Pnt& centre, double cos, double sin, ArcGeo* target);
BlgSeg* MirArcVal(const BlgSeg& source, const Pnt& p, const Pnt& n, BlgSeg* target);
ArcGeo* MirArcGeo(const ArcGeo& source, const Pnt& p, const Pnt& n, ArcGeo* target);
bool XfmArcVal(const BlgSeg& source, const Xfm& m, BlgSeg* target); // false for a non-conformal m
bool XfmArcGeo(const ArcGeo& source, const Xfm& m, ArcGeo* target);
// Both end points moved by x along the right-hand normal of the direction of travel; false when the
// chord vanishes or the distance reaches the centre.
bool OffArcVal(const BlgSeg& source, double x, BlgSeg* target);
bool OffArcGeo(const ArcGeo& source, double x, ArcGeo* target);
