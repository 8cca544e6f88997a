#pragma once

#include "kernel/Edg.h"

class CtrIdx;

// Contour queries: nearest points, points on and in contours, extremes, the sharpest turn,
// and the classification of a point against a contour or a region by rays.

// The results of PntInCtr and PntInRgn.
enum PntCls : unsigned char {
    PntIn = 0,    // on the material side of the contour (left of it), inside the region
    PntOut = 1,   // the other side, outside
    PntOn = 2,    // on the contour within KrnZero
    PntUndec = 3, // no ray direction gave a usable count
};

// A point where the direction of travel in one coordinate changes (KrnAlloc; freed with KrnFree).
struct MonoBrk {
    Edg* Edge = nullptr;
    CrvPrm Prm;
    int Sense = 0;
};

// Nearest points; any output may be null. Given an index built over the contour, the search goes through
// it, with the same answer.
bool PrjCtrPnt(const Ctr* ctr, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot,
               const CtrIdx* idx = nullptr);
bool PrjCtrPntFlg(const Ctr* ctr, const Pnt& p, unsigned mask, bool withEnds, EdgLoc* loc, Pnt* foot,
                  const CtrIdx* idx = nullptr);
bool PrjEdgPntFlg(const Edg* edge, const Pnt& p, unsigned mask, CrvPrm* pos, Pnt* foot);
bool PrjCtrSecPnt(const Ctr* ctr, const EdgLoc& a, const EdgLoc& b, const Pnt& p, bool withEnds, EdgLoc* loc,
                  Pnt* foot);
double GetCtrDist(const Ctr* ctr, const Pnt& p); // -1 when nothing was found
LstNod* FndLstNearCtr(const Lst* contours, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot);
Ctr* FndRgnNearCtr(const Rgn* rgn, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot);
bool GetCtrMidNear(const Ctr* ctr, const Pnt& p, Pnt* out, EdgLoc* loc);

// Points on and in a contour.
bool GetCtrPnt(const Ctr* ctr, Pnt* out, EdgLoc* loc);
bool GetCtrPntFlg(const Ctr* ctr, unsigned mask, Pnt* out, EdgLoc* loc);
double GetCtrMaxX(const Ctr* ctr, EdgLoc* loc); // the contour must hold an edge
bool GetCtrExtVal(const Ctr* ctr, int index, int sense, double* out);
bool GetCtrExtValFlg(const Ctr* ctr, int index, int sense, unsigned mask, double* out);
bool GetCtrExtStarts(const Ctr* ctr, int index, Pnt* least, Pnt* greatest);
int GetCtrMonoBrks(const Ctr* ctr, int index, Lst* out);
// A point inside: the middle of the widest inside interval of a probe along the left normal of an edge.
bool GetRgnInPnt(const Rgn* rgn, Pnt* out);
bool GetCtrInPnt(const Ctr* ctr, Pnt* out);
double GetCtrMinTurn(const Ctr* ctr, Edg** out);
double GetCtrLstMinTurn(const Lst* contours, Edg** out);
int GetPntSide(const Ctr* ctr, const Pnt* p, unsigned char mode);

// Inside tests; the first ray through an index built over the contours, when given.
unsigned char PntInCtr(const Ctr* ctr, const Pnt& p);
// PntInCtr for a contour whose running way the caller has taken already (ccw: GetCtrOrient gives 0), so
// that many points are tested against one contour without summing its area each time.
unsigned char PntInCtrCcw(const Ctr* ctr, const Pnt& p, bool ccw, const CtrIdx* idx = nullptr);
// Whether p lies inside the closed contour (PntIn) or outside (PntOut), for a point known to lie off it by
// a few kernel zeros: the rays count every crossing beyond p, where the tests above take one that passes
// within ten kernel zeros behind p for the point lying on the contour.
unsigned char PntInsideCtr(const Ctr* ctr, const Pnt& p);
unsigned char PntInRgn(const Rgn* rgn, const Pnt& p, const CtrIdx* idx = nullptr);
unsigned char PntInRgnLst(const Lst* regions, const Pnt& p);
// The node of the first region of the list that holds the point inside or on an edge, with PntInRgn's
// answer there written to where; null (where PntOut) when none does.
LstNod* FndRgnAtPnt(const Lst* regions, const Pnt& p, unsigned char* where = nullptr);
Ctr* FndInnerCtr(Ctr* a, Ctr* b);
