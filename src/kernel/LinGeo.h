#pragma once

#include "kernel/KrnMem.h"
#include "kernel/Pnt.h"

#include <cstdio>

struct Xfm;

// The geometry record of a line curve: the carrier through P0 (parameter 0) and P1 (parameter 1). No
// operation clamps the parameter; the curve's range limits the segment.
struct LinGeo {
    Pnt P0;
    Pnt P1;
};

inline BlkPol LinPol;
int SetLinPoolBlk(int n);
LinGeo* CreLinGeo(); // contents undefined; null when the pool cannot allocate
void DelLinGeo(LinGeo* rec);
LinGeo* CpyLinGeo(const LinGeo& rec);
LinGeo* CpyLinGeoTo(const LinGeo& source, LinGeo* target);
LinGeo* CreLinGeoPnts(const Pnt& p0, const Pnt& p1);
LinGeo* SetLinGeo(const Pnt& p0, const Pnt& p1, LinGeo* target);

bool EvlLinGeo(const LinGeo& rec, double t, int n, Pnt* out);
bool GetLinGeoPntTan(const LinGeo& rec, double t, Pnt* point, Pnt* deriv);
// The foot parameter on the carrier (not clamped); 0 with the foot P0 for a line of zero length.
double PrjPntLinGeo(const LinGeo& rec, const Pnt& p, Pnt* foot);
bool NearPntLinGeo(const LinGeo& rec, double a, double b, const Pnt& p, double dist, double* t,
                   double* outDist);
const LinGeo* OffLinGeo(const LinGeo& source, double x, LinGeo* target);
double GetLinGeoLen(const LinGeo& rec, double a, double b);
LinGeo* RevLinGeo(const LinGeo& source, LinGeo* target);
bool GetLinGeoSeg(const LinGeo& rec, double a, double b, Pnt* start, Pnt* end, double* bulge);
Box* GetLinGeoBox(const LinGeo& rec, double a, double b, Box* out);
LinGeo* MovLinGeo(const LinGeo& source, const Pnt& v, LinGeo* target);
LinGeo* SclLinGeo(const LinGeo& source, const Pnt& v, double k, LinGeo* target);
LinGeo* MirLinGeo(const LinGeo& source, const Pnt& p, const Pnt& n, LinGeo* target);
LinGeo* RotLinGeo(const LinGeo& source, const Pnt& centre, double cos, double sin, LinGeo* target);
LinGeo* XfmLinGeo(const LinGeo& source, const Xfm& m, LinGeo* target);
void DmpLinGeo(const LinGeo& rec, double a, double b, std::FILE* file);
