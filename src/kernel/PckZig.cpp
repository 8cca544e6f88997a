#include "kernel/PckZig.h"

#include "kernel/CtrEdit.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrXfm.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"
#include "kernel/ZigCell.h"
#include "kernel/ZigChain.h"
#include "kernel/ZigIsl.h"
#include "kernel/ZigWalk.h"

#include <cmath>

Lst* ZigChains(double step, double radius, const Pnt* start, Lst* cells, bool island, Pnt* p) {
    unsigned char t1 = 2, t2 = 2;
    PairCutSegs(cells);
    ForLst<Ctr>(cells, MarkCellCuts);
    Lst* chains = CreLst();
    if (!chains) return nullptr;
    Pnt end;
    if (island) {
        if (start) AddLeadIn(radius, start, *p, chains, &end);
    } else {
        const int k = FndStartCell(cells, start, p);
        if (start && k == StartLead) AddLeadLine(*start, *p, chains, &end);
        if (!start && k == StartNone) {
            DelLst(chains);
            return nullptr;
        }
    }
    PairCutSegs(cells);
    // Every step clears one more cell, so the walk ends within their number.
    Edg* e = FirstEntry(cells);
    for (int i = 0; e && i <= cells->Count; ++i) e = ZigCell(cells, step, e, &end, t1, t2, chains);
    return chains;
}

Lst* ZigRgn(Rgn* rgn, double step, double radius, double angle, const Pnt* start) {
    MrgRgnLins(rgn);
    const bool turn = std::fabs(angle) > KrnZero;
    Pnt c, s;
    if (start) s = *start;
    if (turn) {
        BoxCen(static_cast<Ctr*>(GetLstHeadData(rgn->Contours))->Box, &c);
        RotRgn(rgn, c, -angle);
        if (start) RotPnt(*start, c, -angle, &s);
    }
    Lst* cells = SplitRgnMono(rgn, 0, 0, nullptr);
    if (!cells || cells->Count == 0) {
        DelLst(cells);
        if (turn) RotRgn(rgn, c, angle);
        return nullptr;
    }
    Pnt p;
    const Pnt* turned = start ? &s : nullptr;
    const bool island = IslStart(rgn, cells, turned, &p);
    Lst* chains = ZigChains(step, radius, turned, cells, island, &p);
    if (turn) {
        RotRgn(rgn, c, angle);
        ForLst<Ctr>(chains, [&](Ctr* k) { RotCtr(k, c, angle); });
    }
    DelLstFn(cells, DelCtr);
    return MrgChains(chains);
}

int CrePckZigRgn(Rgn* rgn, PckPrm* prm, Pth* pth) {
    // A path laid out while memory ran short may lack passes: the region counts as failed.
    const long failed = KrnAllocFails;
    // A nook a few kernel zeros across, whose area the kernel zero exceeds, has no cells to hatch: the
    // tool goes round its outline.
    if (std::fabs(RgnArea(rgn)) <= KrnZero) {
        Ctr* outline = CpyCtr(static_cast<const Ctr*>(GetLstHeadData(rgn->Contours)), nullptr, nullptr);
        const int result = outline ? AddPthCtrLink(outline, nullptr, nullptr, pth) : PckFailed;
        if (result <= 0) DelCtr(outline);
        return KrnAllocFails != failed ? PckFailed : result;
    }
    Lst* chains = ZigRgn(rgn, prm->Step, prm->Radius, prm->Angle, prm->HasStart ? &prm->StartPnt : nullptr);
    if (!chains) return KrnAllocFails != failed ? PckFailed : PckNoCells;
    int result = PckFailed;
    LstNod* n = chains->Head;
    for (; n; n = n->Next) {
        result = AddPthCtrLink(static_cast<Ctr*>(n->Data), nullptr, nullptr, pth);
        if (result <= 0) break;
    }
    // The chains not taken into the path are still the list's.
    if (n) RmvLstRangeFn<Ctr>(chains, n, nullptr, DelCtr);
    DelLst(chains);
    return KrnAllocFails != failed ? PckFailed : result;
}

int CrePckZig(Lst* regions, PckPrm* prm, Pth* pth) {
    if (GetLstCnt(regions) == 0) return PckNoRegion;
    // A start point on an edge of a region belongs to it as much as one inside: left to another region,
    // it would be led in to that one across whatever lies between.
    if (prm->HasStart && regions->Count > 1)
        if (LstNod* n = FndRgnAtPnt(regions, prm->StartPnt)) MovLstHead(regions, n);
    int result = CrePckZigRgn(static_cast<Rgn*>(regions->Head->Data), prm, pth);
    if (result <= 0) return result;
    const unsigned char had = prm->HasStart;
    prm->HasStart = 0;
    for (LstNod* n = regions->Head->Next; n && result > 0; n = n->Next)
        result = CrePckZigRgn(static_cast<Rgn*>(n->Data), prm, pth);
    prm->HasStart = had;
    if (result <= 0) return result;
    const long failed = KrnAllocFails;
    result = EndPth(pth);
    return KrnAllocFails != failed ? PckFailed : result;
}
