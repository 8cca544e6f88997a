#pragma once

#include "kernel/Crv.h"
#include "kernel/CrvPrm.h"
#include "kernel/KrnMem.h"
#include "kernel/Pnt.h"

struct Ctr;
struct Lst;
struct LstNod;

// Oriented edges and contours. An edge is a curve taken in a running direction, with the
// data of the joint at its end; a contour is a list of edges that meet end to start, open or closed; a
// region is one outer contour with its holes. An edge owns its curve, a contour its edges and links, a
// region its contours; lists of contours or regions handed between functions own nothing.

// The oriented edge, from the edge pool.
struct Edg {
    Ctr* Owner = nullptr;    // the contour that holds the edge; null for a free edge
    ::Crv* Crv = nullptr;    // owned, freed with the edge
    Edg* Origin = nullptr;   // the first edge of the chain of copies; null for a new edge
    Edg* Mate = nullptr;     // a work link of the zig-zag pocketing and the section copy
    int Dir = 1;             // 1: from T0 to T1, -1: from T1 to T0
    unsigned Flags = 0;      // bit 0 boundary role, bit 1 island role, the other bits are for later users
    unsigned char Joint = 0; // the joint at the end: 0 unknown, 1 left, 2 smooth, 3 right, 4 pocket corner
    Pnt JntPnt;              // the point of a joint of kind 4
};

// The edge role marks.
constexpr unsigned EdgBnd = 1;
constexpr unsigned EdgIsl = 2;
// Contour Flags bit: the joints were healed.
constexpr unsigned CtrHealed = 0x2000;

// A location on a contour: an edge and a position on its curve.
struct EdgLoc {
    ::Edg* Edg = nullptr;
    CrvPrm Prm;
};

// The contour, from KrnAlloc.
struct Ctr {
    void* Owner = nullptr; // the region that holds it, or the value its creator passed
    Lst* Edges = nullptr;  // of Edg, in running order
    Lst* Links = nullptr;  // of the intersection links (Lnk.h), in order along the contour
    Ctr* Origin = nullptr; // the first contour of the chain of copies
    ::Box Box;             // covers every edge's curve box
    unsigned char Closed = 0;
    unsigned Flags = 0;
};

// The machining region, from KrnAlloc: the outer contour first, then the holes.
struct Rgn {
    Lst* Contours = nullptr;
    Rgn* Origin = nullptr;
    Lst* Links = nullptr; // shared by copies; nothing in the kernel fills it
};

// Live contour and region records: bookkeeping that the tests read, never a kernel decision.
inline int LiveCtrCnt = 0;
inline int LiveRgnCnt = 0;

// The tolerance multiplier: KrnTolMul x KrnZero is the tolerance of box tests and joint healing.
inline double KrnTolMul = 100.0;
double GetTolMul();
void SetTolMul(double k);

// Edge pool and records.
inline BlkPol EdgPol;
int SetEdgPoolBlk(int n);
Edg* CreEdgRec(); // contents undefined
Edg* CreEdg(Ctr* owner, Crv* curve, int dir);
Edg* CpyEdg(const Edg* edge);
Edg* CpyEdgRng(const Edg* edge, const CrvPrm* start, const CrvPrm* end);
void DelEdg(Edg* edge);
void ClnEdgRec(void* edge);

// Edge queries, in running direction; false when the edge or its curve is null or evaluation fails.
CrvPrm GetEdgStartPrm(const Edg* edge); // T0 for Dir 1, T1 for Dir -1
CrvPrm GetEdgEndPrm(const Edg* edge);
bool GetEdgPnt(const Edg* edge, const CrvPrm& pos, Pnt* out);
bool GetEdgTan(const Edg* edge, const CrvPrm& pos, Pnt* out);
bool GetEdgPntTan(const Edg* edge, const CrvPrm& pos, Pnt* point, Pnt* tan);
double GetEdgTanAng(const Edg* edge, const CrvPrm& pos);
bool GetEdgOffPnt(const Edg* edge, const CrvPrm& pos, double d, Pnt* out);
bool GetEdgStart(const Edg* edge, Pnt* out);
bool GetEdgEnd(const Edg* edge, Pnt* out);
bool GetEdgStartTan(const Edg* edge, Pnt* out);
bool GetEdgEndTan(const Edg* edge, Pnt* out);
bool GetEdgStartPntTan(const Edg* edge, Pnt* point, Pnt* tan);
bool GetEdgEndPntTan(const Edg* edge, Pnt* point, Pnt* tan);
double GetEdgStartAng(const Edg* edge);
double GetEdgEndAng(const Edg* edge);
bool GetEdgStartOffPnt(const Edg* edge, double d, Pnt* out);
bool GetEdgEndOffPnt(const Edg* edge, double d, Pnt* out);
bool GetEdgMid(const Edg* edge, Pnt* out);
bool GetEdgMidLoc(Edg* edge, Pnt* out, EdgLoc* loc);
bool GetEdgMidTan(const Edg* edge, Pnt* point, Pnt* tan);
bool GetEdgMidPrm(const Edg* edge, CrvPrm* out);
bool GetEdgChord(const Edg* edge, Pnt* out);
bool IsEdgClosed(const Edg* edge);
bool GetEdgCurv(const Edg* edge, const CrvPrm& pos, double* out);
bool PrjPntEdg(const Edg* edge, const Pnt& p, CrvPrm* pos, Pnt* foot);
double GetEdgSpan(const Edg* edge);
int GetEdgTanPrms(const Edg* edge, double angle, CrvPrm* out);
bool IsEdgShort(Edg* edge, double tol);

// Edge ends in running order (the curve's T0 and T1 exchange for Dir -1); a null position keeps its end.
void SetEdgEnds(Edg* edge, const CrvPrm* start, const CrvPrm* end);
bool SetEdgEndsChk(Edg* edge, const CrvPrm* start, const CrvPrm* end);
void SetEdgStartPnt(Edg* edge, const Pnt& p);
void SetEdgEndPnt(Edg* edge, const Pnt& p);
// Makes a's end and b's start meet (JoinCrvs); returns their distance before.
double JoinEdgs(Edg* a, Edg* b);

// Contour records.
Ctr* CreCtr(void* owner, Lst* edges);
Ctr* AddCtrEdgs(Ctr* ctr, Lst* edges);
Ctr* CatCtr(Ctr* a, Ctr* b);
Ctr* CpyCtr(const Ctr* ctr, const Edg* first, const Edg* last);
void DelCtr(Ctr* ctr);
void FreeCtr(Ctr* ctr);

// Region records.
Rgn* NewRgn(Lst* contours);
Rgn* NewRgnCtr(Ctr* ctr);
// A region record around the contour for a call that takes regions; the contour's Owner stays as it
// was. Freed with FreeRgn.
Rgn* WrapCtr(Ctr* ctr);
void DelRgn(Rgn* rgn);
void FreeRgn(Rgn* rgn);
Rgn* CpyRgn(const Rgn* rgn);

// Walking and maintenance.
Edg* GetCtrFirst(const Ctr* ctr);
Edg* GetCtrLast(const Ctr* ctr);
Edg* PrvEdg(const Edg* edge);
Edg* NxtEdg(const Edg* edge);
bool GetCtrStart(const Ctr* ctr, Pnt* out);
bool GetCtrEnd(const Ctr* ctr, Pnt* out);
bool GetCtrStartPntTan(const Ctr* ctr, Pnt* point, Pnt* tan);
bool GetCtrEndPntTan(const Ctr* ctr, Pnt* point, Pnt* tan);
bool GetCtrStartOffPnt(const Ctr* ctr, double d, Pnt* out);
bool GetCtrEndOffPnt(const Ctr* ctr, double d, Pnt* out);
int UpdCtrClosed(Ctr* ctr);
void UpdCtrBox(Ctr* ctr);
bool IsCtrStartSmooth(const Ctr* ctr);
bool IsLocSmooth(const EdgLoc& loc);
Edg* GetCtrLastSpan(const Ctr* ctr);
Edg* FndEdgFlg(const Ctr* ctr, unsigned mask);
Edg* FndCtrEdgFlg(const Ctr* ctr, unsigned mask);
Edg* FndEdgNoFlg(const Ctr* ctr, unsigned mask);
Edg* FndLastEdgNoFlg(const Ctr* ctr, unsigned mask);
Edg* FndCtrLstEdgFlg(const Lst* contours, unsigned mask);

// Adding edges; each sets the edge's Owner, grows Box and refreshes Closed.
Edg* AddCrvEdg(Ctr* ctr, Crv* curve, int dir, unsigned char joint, bool atTail);
LstNod* AddEdg(Ctr* ctr, Edg* edge, bool atHead);
LstNod* InsEdg(Ctr* ctr, LstNod* node, Edg* edge, bool before);

// Reversal, orientation and area.
Lst* RevCtr(Ctr* ctr);
void RevEdgLst(Lst* edges);
void RevCtrLst(Lst* contours);
bool RevCtrNear(Ctr* ctr, const Pnt* p);
double EdgArea(const Edg* edge, const Pnt& p);
double CtrArea(const Ctr* ctr);
double CtrLstArea(const Lst* contours);
double RgnArea(const Rgn* rgn);
// Whether the closed contour of the signed area bounds an area: the area exceeds the kernel zero, or the
// contour is wider on average, twice its area over its length, than the kernel zero.
bool CtrBounds(const Ctr* ctr, double area);
int GetCtrOrient(const Ctr* ctr);      // 0 counter-clockwise, 1 clockwise, 2 open or degenerate
void SetCtrOrient(Ctr* ctr, int wish); // wish 1 counter-clockwise, 0 clockwise

// Helpers of the contour code: the node of an edge in its Owner's Edges (null when it has none).
LstNod* GetEdgNod(const Edg* edge);
