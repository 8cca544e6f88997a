#pragma once

#include "kernel/Crv.h"

struct ArcGeo;
struct BlgSeg;
struct LinGeo;

// Per-curve queries that contours add up over their edges: crossings of a ray, the rightmost point,
// the signed area. Lines and arcs are served; other types give the neutral answer.

// Crossing counts of the ray from Q towards +x (or the given direction): the number of crossings, -1
// when Q lies on the curve (only when on is set), -2 when the ray runs through an end of the range or
// along a horizontal stretch (the count is not reliable; the caller tries another ray).
int CntRayCrv(const Crv* curve, const Pnt& q, bool on);
// The ray from Q towards +x passes the box by more than the kernel zero: a curve in it counts 0.
bool RayMissesBox(const Box& b, const Pnt& q);
int CntRayCrvDir(const Crv* curve, const Pnt& q, double cos, double sin, bool on);
int CntRayLin(const LinGeo& rec, double t0, double t1, const Pnt& q, bool on);
int CntRayArc(const ArcGeo& rec, double t0, double t1, const Pnt& q, bool on);
int CntRayBlg(const BlgSeg& seg, double t0, double t1, const Pnt& q, bool on);
int CntRayBlgDir(const BlgSeg& seg, double t0, double t1, const Pnt& q, double cos, double sin, bool on);

// True when the curve has a point with x greater than m; m and the position then take that point's.
bool GetCrvMaxX(const Crv* curve, double* m, CrvPrm* pos);
// Half the integral of (P - o) x P' over the range, o the origin when null.
double GetCrvArea(const Crv* curve, const Pnt* o);
double BlgArea(const BlgSeg& seg, double a, double b, const Pnt& o);
// The positions of an arc where its tangent is parallel to the direction angle; up to four.
int GetCrvTanPrms(const Crv* curve, double angle, CrvPrm* out);

int CmpCrvY(const Crv* curve, double y);
int CmpCrvLstY(const Lst* curves, double y);
int CmpCrvLstYEach(const Lst* curves, double y);
int IsHorzLinCrv(const Crv* curve);
