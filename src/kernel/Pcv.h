#pragma once

#include "kernel/BlgSeg.h"

#include <cstdio>

struct Lst;
struct Xfm;

// A run of bulge-polyline vertices. The vertex array holds X, Y, B for each vertex, B being the bulge
// of the segment that starts there; the last vertex of the array has no B, so an array for Capacity
// vertices holds 3 Capacity - 1 doubles and segment i is the five doubles that start at vertex i.
struct PcvRun {
    double* Vtx = nullptr; // owned; null when Capacity is 0
    int Count = 0;         // vertices in use
    int Capacity = 0;
};

// A bulge polyline: its first run and a list of further runs (each starting where the previous one
// ends). Segments are numbered over the runs in order; the parameter T = J + t runs from 0 to N, J
// being the segment and t the segment parameter.
struct Pcv : PcvRun {
    Lst* More = nullptr; // PcvRun records, owned; or null
};

// Runs.
PcvRun* CrePcvRun(PcvRun* run, int capacity); // a new run record when null is passed
PcvRun* InitPcvRun(PcvRun* run, int capacity, int count);
PcvRun* CpyPcvRun(const PcvRun& run);
void DelPcvRun(PcvRun* run);
bool GrowPcvRun(PcvRun* run, int k); // room for k more vertices, plus 10 spare
bool AddRunVtx(PcvRun* run, const Pnt& p, double bulge);
bool AddRunSeg(PcvRun* run, const BlgSeg* seg); // appends the segment's end point and bulge
bool IsRunClosed(const PcvRun& run);
bool ClsPcvRun(PcvRun* run);
Pnt GetRunVtx(const PcvRun& run, int i);
BlgSeg GetRunSeg(const PcvRun& run, int i);
void PutRunSeg(PcvRun* run, int i, const BlgSeg& seg); // writes segment i back in place

// Polylines.
Pcv* CrePcv(int capacity, int count);
Pcv* CrePcvPnts(const Pnt* points, int n);
Pcv* CpyPcv(const Pcv& pcv);
void DelPcv(Pcv* pcv);
int SetPcvStart(Pcv* pcv, const Pnt& p);
int GetPcvVtxCnt(const Pcv& pcv);
bool GetPcvSeg(const Pcv& pcv, int i, BlgSeg* out);
bool GetPcvSegEnds(const Pcv& pcv, int i, Pnt* start, Pnt* end, double* bulge);
bool GetPcvSegInfo(const Pcv& pcv, int i, Pnt* centre, Pnt* end, double* radius, double* startAng,
                   double* sweep, int* dir);
bool GetPcvFirstVtx(const Pcv& pcv, Pnt* out);
bool GetPcvLastVtx(const Pcv& pcv, Pnt* out);
int IsPcvClosed(const Pcv& pcv);
const PcvRun* GetPcvFirstRun(const Pcv& pcv);
PcvRun* GetPcvLastRun(Pcv& pcv);
const PcvRun* GetPcvLastRun(const Pcv& pcv);
bool GetPcvLastSeg(const Pcv& pcv, BlgSeg* out);
const double* GetPcvFirstPtr(const Pcv& pcv);

bool EvlPcv(const Pcv& pcv, double t, int n, Pnt* out);
bool EvlPcvTan(const Pcv& pcv, double t, Pnt* point, Pnt* deriv);
double GetPcvCurv(const Pcv& pcv, double t);
double GetPcvLen(const Pcv& pcv, double t0, double t1);
Box* BoxPcv(const Pcv& pcv, double t0, double t1, Box* box);
Box* BoxAddPcvLast(const Pcv& pcv, Box* box);
bool NearPcv(const Pcv& pcv, double t0, double t1, const Pnt& q, double* t, Pnt* foot);
bool PrjPcv(const Pcv& pcv, double t0, double t1, const Pnt& q, double tol, double* t, double* dist);
// Appends an ExtPnt for every extreme of the axis coordinate inside the range; Sgn tells a maximum
// (+1) from a minimum (-1). Returns the number appended, -1 when memory runs out.
int GetPcvExtPnts(const Pcv& pcv, double t0, double t1, int axis, Lst* list);
Pcv* SubPcv(const Pcv& pcv, double t0, double t1);

Pcv* MovPcv(Pcv* pcv, const Pnt& v);
Pcv* RotPcv(Pcv* pcv, const Pnt& centre, double cos, double sin);
Pcv* SclPcv(Pcv* pcv, const Pnt& centre, double f);
Pcv* MirPcv(Pcv* pcv, const Pnt& p, const Pnt& n);
Pcv* XfmPcv(Pcv* pcv, const Xfm& m);
void PrnPcv(const Pcv& pcv, std::FILE* stream);

// Builders: each appends one vertex to the last run that has vertices, or fails with null.
Pcv* AddPcvLin(Pcv* pcv, const Pnt& p);
Pcv* AddPcvArc3Pnt(Pcv* pcv, const Pnt& via, const Pnt& end);
Pcv* AddPcvTanArc(Pcv* pcv, const Pnt& end);
Pcv* AddPcvArcTan(Pcv* pcv, const Pnt& end, const Pnt& dir);
Pcv* AddPcvArcCen(Pcv* pcv, const Pnt& centre, const Pnt& end);
Pcv* AddPcvTanLin(Pcv* pcv, const Pnt& p);
Pcv* AddPcvSegNear(Pcv* pcv, const Pnt& a, const Pnt& e, double bulge, double tol);
Pcv* DelPcvLast(Pcv* pcv);
Pcv* ClsPcv(Pcv* pcv);
