#pragma once

#include "kernel/Pnt.h"

struct Ctr;
struct Lst;
struct LstNod;
struct Xfm;

// Offset options and distance overrides: an offset moves every edge by one requested distance, except
// an edge or contour that an override names by identity. An override keeps the side of the requested
// distance and replaces its magnitude.

// One override (KrnAlloc). Key is an edge or a contour of the offset's input, or null for an override
// located by its point only.
struct OffOvr {
    void* Key = nullptr;
    ::Pnt Pnt; // the locating point without Key; for a keyed one set by UpdOffDistPnt
    double Dist = 0.0;
};

// The offset options (KrnAlloc).
struct OffOpt {
    Lst* Overrides = nullptr;      // of OffOvr, owned; null when there are none
    unsigned char CornerStyle = 0; // 0 keeps the corner arcs, others replace them by line segments
};

OffOpt* CreOffOpt(); // null when the allocation fails
// Sets the corner style, creating the options first when null; null when that creation fails.
OffOpt* SetOffCorner(OffOpt* opt, unsigned char style);
inline OffOpt* CreOffOptCorner(OffOpt* opt, unsigned char style) {
    return SetOffCorner(opt, style);
}
void DelOffOpt(OffOpt* opt); // frees the overrides too; null ignored

OffOvr* CreOffOvr(void* key, const Pnt* point, double dist);
void DelOffOvr(OffOvr* ovr);
// Appends a new override; the new node, or null for a null list or a failed allocation.
LstNod* AddOffOvr(void* key, const Pnt* point, double dist, Lst* list);
// As AddOffOvr, creating the pointed-to list first when it is null.
LstNod* AddOffOvrNew(void* key, const Pnt* point, double dist, Lst** list);
inline LstNod* PutOffOvr(void* key, const Pnt* point, double dist, Lst* list) {
    return AddOffOvr(key, point, dist, list);
}
inline LstNod* PutOffOvrNew(void* key, const Pnt* point, double dist, Lst** list) {
    return AddOffOvrNew(key, point, dist, list);
}

// The first override of the key, with the distance to use in out: the override's magnitude on the side
// of d, or its own sign when d is zero within KrnZero. Null when none matches; out then gets d.
OffOvr* FndOffDist(const Lst* list, const void* key, double d, double* out);
inline OffOvr* FndOffDistLst(const Lst* list, const void* key, double d, double* out) {
    return FndOffDist(list, key, d, out);
}
OffOvr* GetOffDist(const OffOpt* opt, const void* key, double d, double* out);
// The largest magnitude of d and every override, on the side of d (the override's sign when d is zero).
double MaxOffDist(double d, const Lst* list);
inline double MaxOffDistLst(double d, const Lst* list) {
    return MaxOffDist(d, list);
}
double GetMaxOffDist(double d, const OffOpt* opt);

// Binds every override without Key to the contour's edge nearest its point, within tol (L1 distance).
void BndOffDist(const Ctr* ctr, Lst* list, double tol);
void BndOffDistP(const Ctr* ctr, Lst** list, double tol);
// Every keyed override's point := the middle of its key edge.
void UpdOffDistPnt(Lst* list);
void UpdOffDistPntP(Lst** list);
void XfmOffDist(Lst* list, const Xfm& m);
