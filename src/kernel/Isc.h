#pragma once

#include "kernel/BlgSeg.h"
#include "kernel/CrvPrm.h"

#include <cstdio>

struct ArcGeo;
struct Crv;
struct LinGeo;
struct Lst;
struct Pcv;

// The kinds of an intersection.
enum IscKind : int {
    IscCross = 1,     // a transversal crossing (a simple root)
    IscTouch = 2,     // a tangential contact (a double root); higher values: contact of that order
    IscOvlPoint = -1, // the curves lie on one carrier and meet only at an end of both
    IscOvlEnd = -2,   // an end of a stretch where the curves coincide; such records come in pairs
};

// An intersection of two curves (KrnAlloc; the owner of the list frees it with DelIsc).
struct Isc {
    Pnt P;
    double Err = 0.0; // a quality measure; the smaller wins when two records merge
    CrvPrm Pos1;      // on the first curve
    CrvPrm Pos2;      // on the second curve
    int Kind = IscCross;
    unsigned char Mark = 0; // 1 when two results were found on objects that touch within the tolerance
};

// One result of an intersection primitive: the parameters on both objects, the point, the kind and
// the mark. The primitives fill arrays of four.
struct IscRes {
    double T1 = 0.0;
    double T2 = 0.0;
    Pnt P;
    int Kind = IscCross;
    unsigned char Mark = 0;
};
constexpr int IscResMax = 4;

// Primitives on whole carriers: a line is its infinite line, an arc record its whole circle
// (parameters 0..2), a segment its part 0..1. -1 means one carrier and no points reported.
int IscLinGeo(const LinGeo& l1, const LinGeo& l2, IscRes* out);
int IscLinGeoRng(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out);
int IscLinArcGeo(const LinGeo& line, const ArcGeo& arc, IscRes* out);
int IscLinArcGeoRng(const LinGeo& line, double a, double b, const ArcGeo& arc, double c, double d,
                    IscRes* out);
int IscArcArcGeo(const ArcGeo& a1, const ArcGeo& a2, IscRes* out);
int IscArcArcGeoRng(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, IscRes* out);
int IscBlgBlg(const BlgSeg& s1, const BlgSeg& s2, IscRes* out);
int IscBlgLin(const BlgSeg& s, const LinGeo& line, IscRes* out);
int OvlBlgBlg(const BlgSeg& s1, const BlgSeg& s2, IscRes* out);
int OvlLinLin(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out);
int OvlArcArc(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, IscRes* out);
int OvlLinGeo(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out);
int OvlArcGeo(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, IscRes* out);
bool IsNewOvlEnd(const IscRes* res, int kind, int n);
int SrtIscArr(IscRes* res, int n); // by the first parameter, ascending; equal ones keep their order
bool EqLinGeo(const LinGeo& l1, const LinGeo& l2);
int OvlEqLin(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out);

// The pair routines of the driver with options, over curve ranges. The joint flag intersects parallel
// lines anyway and gives no overlap records for two arcs on one circle.
int IscLinLinRng(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, bool joint,
                 IscRes* out);
int IscLinArcRng(const LinGeo& line, double a, double b, const ArcGeo& arc, double c, double d, IscRes* out);
int IscArcArcRng(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, bool joint,
                 IscRes* out);

// Curve pairs of lines and arcs on their whole carriers (IscCrvPrm: -25 for the same curve twice, -4
// for another type) and kept inside both ranges (IscCrvPair, FltIscRng).
int IscCrvPrm(const Crv* c1, const Crv* c2, IscRes* out);
int IscCrvPair(const Crv* c1, const Crv* c2, IscRes* out);
int FltIscRng(const Crv* c1, const Crv* c2, IscRes* out, int n);

// Records and lists of records.
Isc* CreIsc();
void DelIsc(Isc* isc);
// Adds a record unless one in the list is the same intersection (parameters within KrnRes, or its
// k-th root for a contact of order k), which then takes the new values when the new record is an
// overlap end replacing a crossing or contact, or has the smaller Err. True when appended.
bool AddIsc(Lst* list, const CrvPrm& pos1, const CrvPrm& pos2, const Pnt& p, double err, int kind,
            unsigned char mark);
void SwpIscSide(Lst* list, int n);
int DelIscAtEnd(const CrvPrm& end, int side, Lst* list, int n);
bool AddPcvIsc(double t1, int j1, double t2, int j2, const Pnt& p, int kind, int n, Lst* list);

// Intersections of curves, appended to a list.
int IscCrvCrv(const Crv* c1, const Crv* c2, Lst* list); // inside both ranges, overlap ends included
int IscCrvRaw(const Crv* c1, const Crv* c2, Lst* list); // whole carriers; -1 for one carrier
int IscCrvSelf(const Crv* curve, Lst* list);
int OvlLinCrv(const Crv* c1, const Crv* c2, Lst* list);
int OvlArcCrv(const Crv* c1, const Crv* c2, Lst* list);
// The driver with options: the adjacent flag is passed on and used by none of the pair routines.
int IscCrvOpt(const Crv* c1, const Crv* c2, bool adjacent, bool joint, Lst* list);

// Polylines.
int IscPcvPcv(const Pcv& p1, const Pcv& p2, Lst* list);
int IscPcvSelf(const Pcv& p, Lst* list);
int IscPcvLin(const Pcv& p, const LinGeo& line, Lst* list);
int IscPcvArc(const Pcv& p, const ArcGeo& arc, bool full, Lst* list);

void DmpIsc(const Isc& isc, std::FILE* file);
