#pragma once

#include "kernel/Edg.h"

struct Xfm;

// Contour transforms, ordering by nearest ends, flags and marks, origin links and an edge cursor over a
// region. The transforms apply the curve transform to every edge's curve and refresh the
// contour boxes; an edge's Dir is kept, so a mirror turns a counter-clockwise contour clockwise. Each
// returns its first argument.

Edg* MovEdg(Edg* edge, const Pnt& v);
Ctr* MovCtr(Ctr* ctr, const Pnt& v);
Rgn* MovRgn(Rgn* rgn, const Pnt& v);
Edg* MirEdg(Edg* edge, const Pnt& p, const Pnt& n); // at the line through p with unit normal n
Ctr* MirCtr(Ctr* ctr, const Pnt& p, const Pnt& n);
Edg* RotEdgCS(Edg* edge, const Pnt& centre, double cos, double sin);
Ctr* RotCtrCS(Ctr* ctr, const Pnt& centre, double cos, double sin);
Ctr* RotCtr(Ctr* ctr, const Pnt& centre, double angle);
Lst* RotCtrLst(Lst* contours, const Pnt& centre, double angle);
Rgn* RotRgn(Rgn* rgn, const Pnt& centre, double angle); // null for a null region or contour list
Rgn* RotRgnCS(Rgn* rgn, const Pnt& centre, double cos, double sin);
// An arc needs a conformal transform: null, and nothing changed, when an arc would not stay an arc.
Edg* XfmEdg(Edg* edge, const Xfm& m);
Ctr* XfmCtr(Ctr* ctr, const Xfm& m);
Rgn* XfmRgn(Rgn* rgn, const Xfm& m);

// Ordering by nearest ends: the list becomes a chain, each item's start nearest to the previous item's
// end, from the point (the list's first item when null). Items are never reversed.
using EndPntFn = bool (*)(const void* item, Pnt* out);
Lst* OrdNear(Lst* list, const Pnt* p, EndPntFn start, EndPntFn end);
LstNod* FndNearStart(const Lst* list, const Pnt* p, EndPntFn start);
Lst* OrdCtrsNear(Lst* contours, const Pnt* p);
Lst* OrdEdgsNear(Lst* edges, const Pnt* p);

// Edge flags and role marks.
void SetEdgLstFlg(Lst* edges, unsigned bits);
void SetCtrEdgFlg(Ctr* ctr, unsigned bits);
void SetCtrLstEdgFlg(Lst* contours, unsigned bits);
void SetRgnEdgFlg(Rgn* rgn, unsigned bits);
void MarkEdgLstBnd(Lst* edges);
void MarkCtrBnd(Ctr* ctr);
void MarkRgnBnd(Rgn* rgn);
void MarkEdgLstIsl(Lst* edges);
void MarkCtrIsl(Ctr* ctr);
void MarkRgnIsl(Rgn* rgn);
void ClrEdgLstFlg(Lst* edges);
void ClrCtrEdgFlg(Ctr* ctr);
void ClrRgnEdgFlg(Rgn* rgn);

// Contour flags.
void SetCtrFlg(Ctr* ctr, unsigned bits);
void SetRgnCtrFlg(Rgn* rgn, unsigned bits);
void ClrCtrFlg(Ctr* ctr);
void ClrRgnCtrFlg(Rgn* rgn);

// Origin links.
void ClrEdgOrg(Edg* edge);
void ClrCtrOrg(Ctr* ctr);
void ClrRgnOrg(Rgn* rgn);
Edg* FndCtrEdgOrg(const Edg* x, const Ctr* ctr); // the contour's copy of x
Edg* FndRgnEdgOrg(const Edg* x, const Rgn* rgn);
Edg* FndCtrLstEdgOrg(const Edg* x, const Lst* contours);
Edg* FndRgnLstEdgOrg(const Edg* x, const Lst* regions);

// A cursor over every edge of a region, contour by contour; contours without edges are skipped.
struct EdgCur {
    LstNod* Ctr = nullptr;
    LstNod* Edg = nullptr;
};
void ClrEdgCur(EdgCur* cur);
Edg* NxtEdgCur(const Rgn* rgn, EdgCur* cur);
