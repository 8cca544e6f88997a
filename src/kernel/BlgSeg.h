#pragma once

#include "kernel/Pnt.h"

// A bulge segment: a circular arc from P0 to P1 whose bulge B is the tangent of a quarter of the
// signed sweep (B > 0 turns counter-clockwise, B = 1 is a counter-clockwise half circle, B = 0 a
// straight segment). Its parameter t runs from 0 at P0 to 1 at P1 along the rational quadratic Bezier
// whose middle weight is the cosine of half the sweep. The same five doubles head an arc record and
// start at every vertex of a polyline's vertex array.
struct BlgSeg {
    double X0 = 0.0, Y0 = 0.0, B = 0.0, X1 = 0.0, Y1 = 0.0;
};

inline Pnt BlgStart(const BlgSeg& s) {
    return {s.X0, s.Y0};
}
inline Pnt BlgEnd(const BlgSeg& s) {
    return {s.X1, s.Y1};
}
BlgSeg* SetBlg(const Pnt& p0, double b, const Pnt& p1, BlgSeg* out);
bool IsBlgStraight(const BlgSeg& s); // |4B| within the resolution

bool EvlBlg(const BlgSeg& s, double t, Pnt* point, Pnt* deriv);
int EvlBlgDer(const BlgSeg& s, double t, int n, Pnt* out); // point and derivatives 1..n
bool EvlBlgHom(const BlgSeg& s, double t, int n, Pnt* out);
void BlgHomPnts(const BlgSeg& s, double* h); // three homogeneous points (x, y, w), nine doubles
void BlgHomMid(const BlgSeg& s, double* mh); // the weighted middle control point, three doubles
Pnt* BlgStartTan(const BlgSeg& s, Pnt* out);
Pnt* BlgEndTan(const BlgSeg& s, Pnt* out);
double BlgLen(const BlgSeg& s);
double BlgCurv(const BlgSeg& s);
Pnt* BlgCen(const BlgSeg& s, Pnt* out); // P1 for a straight segment
double BlgRad(const BlgSeg& s);         // -1 for a straight segment
int BlgDir(const BlgSeg& s);
double GetBlgB(const BlgSeg& s);
void GetBlgEnds(const BlgSeg& s, Pnt* start, Pnt* end, double* bulge);
bool BlgInfo(const BlgSeg& s, Pnt* centre, Pnt* end, double* radius, double* startAng, double* sweep,
             int* dir);
BlgSeg* SubBlg(const BlgSeg& s, double t0, double t1, BlgSeg* out);
bool SubBlgEnds(const BlgSeg& s, double t0, double t1, Pnt* start, Pnt* end, double* bulge);
BlgSeg* ExtBlg(const BlgSeg& s, double a, double b, BlgSeg* out);
void SplitBlg(const BlgSeg& s, BlgSeg* first, BlgSeg* second);
BlgSeg* RevBlg(const BlgSeg& s, BlgSeg* out);
BlgSeg* CplBlg(const BlgSeg& s, BlgSeg* out); // the rest of the circle; null for a straight segment
void NegBlg(BlgSeg* s);
// The parameter of the point of the segment's circle on the ray from the centre through q.
bool NearBlg(const BlgSeg* s, const Pnt& q, double* t, Pnt* foot);
bool PrjBlg(const BlgSeg& s, const Pnt& q, double tol, double* t, double* dist);
int BlgAxisPrm(const BlgSeg& s, int axis, double* t);
Box* BoxBlg(const BlgSeg& s, double t0, double t1, Box* box);
Box* BoxAddBlg(const BlgSeg& s, double t0, double t1, Box* box);
double BlgRngSweep(const BlgSeg& s, double t0, double t1);
double BlgPrmAng2(const BlgSeg& s, double t);
double BlgAngPrm2(const BlgSeg& s, double angle);
bool CirCenPntTan(const Pnt& p, const Pnt& d, const Pnt& q, Pnt* centre);
