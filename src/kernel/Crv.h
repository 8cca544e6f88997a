#pragma once

#include "kernel/CrvPrm.h"
#include "kernel/KrnMem.h"
#include "kernel/Pnt.h"

struct ArcGeo;
struct Cnr;
struct LinGeo;
struct Lst;
struct Pcv;

// The curve types.
enum CrvType : unsigned char {
    CrvLine = 0,   // LinGeo, range 0..1
    CrvArc = 1,    // ArcGeo, range 0..1 for an arc, 0..2 for a full circle
    CrvPoly = 2,   // Pcv, range 0..n-1 for n vertices
    CrvCorner = 6, // Cnr, range 0..1
};

// A curve: a pooled record holding its type, its geometry record (owned), the bounding box of the part
// inside its range, and the range T0..T1. Cutting a curve narrows the range and never touches the
// geometry.
struct Crv {
    unsigned char Type = CrvLine;
    void* Geom = nullptr;
    ::Box Box;
    CrvPrm T0;
    CrvPrm T1;
};

inline LinGeo* LinOf(const Crv* c) {
    return static_cast<LinGeo*>(c->Geom);
}
inline ArcGeo* ArcOf(const Crv* c) {
    return static_cast<ArcGeo*>(c->Geom);
}
inline Pcv* PcvOf(const Crv* c) {
    return static_cast<Pcv*>(c->Geom);
}
inline Cnr* CnrOf(const Crv* c) {
    return static_cast<Cnr*>(c->Geom);
}

// Pool and lifetime.
inline BlkPol CrvPol;
int SetCrvPoolBlk(int n);
Crv* CreCrvRec();
Crv* CreCrv(); // type line, no geometry, zero range and box
Crv* CreArcCrvRec();
void DelCrvGeom(Crv* curve); // gives the geometry back by type and nulls Geom
void DelCrv(Crv* curve);     // the item destructor of every curve list
Crv* CpyCrvTo(const Crv* curve, Crv* target);
Crv* CpyCrv(const Crv* curve);

// Constructors; each returns a complete new curve, or null.
Crv* CreLinCrv(const Pnt& p0, const Pnt& p1);
Crv* CreLinCrvVec(const Pnt& p, const Pnt& v);
Crv* CreLinCrvDir(const Pnt& p, double angle);
Crv* CreArcCrv(const Pnt& centre, double radius, double startAng, double sweep, int dir);
Crv* CreArcCrvBlg(const Pnt& p0, const Pnt& p1, double bulge);
Crv* CreArcCrv3Pnt(const Pnt& p0, const Pnt& m, const Pnt& p1);
Crv* CreArcCrvTan(const Pnt& p0, const Pnt& t, const Pnt& p1);
Crv* CreArcCrvEndTan(const Pnt& p0, const Pnt& p1, const Pnt& t1);
Crv* CreArcCrv2Tan(const Pnt& p0, const Pnt& t0, const Pnt& p1, const Pnt& t1);
Crv* CreArcCrvCen(const Pnt& centre, const Pnt& start, const Pnt& end, int dir);
Crv* CreArcCrvCpl(const Crv* arc);
Crv* CreCrnArcCrv(const Pnt& p, double radius, const Pnt& in, const Pnt& out);
Crv* CreArcCrv2Dir(const Pnt& p, const Pnt& q, const Pnt& u, const Pnt& v, double dist);
Crv* CreCirCrv(const Pnt& centre, double radius);
Crv* CreCirCrvPnt(const Pnt& centre, const Pnt& p);
Crv* CreCirCrvPntDir(const Pnt& centre, const Pnt& p, int dir);
Crv* CreCrnCrv(const Pnt& p, const Pnt& tanIn, const Pnt& tanOut);
Crv* CrePcvCrv(int capacity, int n); // vertices left to the caller
Crv* CrePcvCrvPnts(const Pnt* points, int n);
Crv* CrePcvCrvPnt(const Pnt& p, int capacity);
Crv* CrePcvCrv1(const Pnt& p);

// Copies with a new range.
Crv* CpyCrvT0(const Crv* curve, const CrvPrm& pos);
Crv* CpyCrvT1(const Crv* curve, const CrvPrm& pos);
Crv* CpyCrvRng(const Crv* curve, const CrvPrm* t0, const CrvPrm* t1);
Crv* CpyCrvT0Val(const Crv* curve, double t);
Crv* CpyCrvT1Val(const Crv* curve, double t);
Crv* CpyCrvRngVal(const Crv* curve, double t0, double t1);

// Evaluation.
bool EvlCrv(const Crv* curve, const CrvPrm& pos, int n, Pnt* out);
bool GetCrvPnt(const Crv* curve, const CrvPrm& pos, Pnt* out);
bool GetCrvPntTan(const Crv* curve, const CrvPrm& pos, Pnt* point, Pnt* deriv);
bool GetCrvTan(const Crv* curve, const CrvPrm& pos, Pnt* out);
double GetCrvTanAng(const Crv* curve, const CrvPrm& pos);
bool GetCrvStart(const Crv* curve, Pnt* out);
bool GetCrvEnd(const Crv* curve, Pnt* out);
bool GetCrvStartTan(const Crv* curve, Pnt* out);
bool GetCrvEndTan(const Crv* curve, Pnt* out);
bool GetCrvStartPntTan(const Crv* curve, Pnt* point, Pnt* deriv);
bool GetCrvEndPntTan(const Crv* curve, Pnt* point, Pnt* deriv);
double GetCrvStartAng(const Crv* curve);
double GetCrvEndAng(const Crv* curve);
CrvPrm* GetCrvMidPrm(const Crv* curve, CrvPrm* out);
bool GetCrvMid(const Crv* curve, Pnt* out);
bool GetCrvMidTan(const Crv* curve, int dir, Pnt* point, Pnt* deriv);

// Box.
void UpdCrvBox(Crv* curve);
bool GetCrvLstBox(const Lst* curves, Box* out);
bool AddCrvLstBox(const Lst* curves, Box* box);

// Range and parameters.
bool IsCrvClosed(const Crv* curve);
CrvPrm* SetPrmJ(const Crv* curve, CrvPrm* pos);
Crv* SetCrvT0(Crv* curve, const CrvPrm& pos);
Crv* SetCrvT1(Crv* curve, const CrvPrm& pos);
Crv* SetCrvT0Chk(Crv* curve, const CrvPrm& pos);
Crv* SetCrvT1Chk(Crv* curve, const CrvPrm& pos);
Crv* SetCrvRng(Crv* curve, const CrvPrm* t0, const CrvPrm* t1);
Crv* SetCrvT0Val(Crv* curve, double t);
Crv* SetCrvT1Val(Crv* curve, double t);
Crv* SetCrvRngVal(Crv* curve, double t0, double t1);
int CmpCrvPrm(const Crv* curve, double v); // -1 before, 0 inside, 1 after the widened range
bool InCrvRng(const Crv* curve, double v);
int CmpCrvPrmP(const Crv* curve, const double* v);
bool InCrvRngP(const Crv* curve, const double* v);
