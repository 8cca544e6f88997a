#include "kernel/CtrClip.h"

#include "kernel/CtrEdit.h"
#include "kernel/CtrGrf.h"
#include "kernel/CtrLoop.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>

namespace {

bool Has(const Lnk* k, unsigned bits) {
    return (k->Status & bits) != 0;
}

// The links at the contour's two ends: the start's stretch lies outside when startOut, the end's when
// endOut (an open contour's end has its own class, a closed one's is the start's).
void AddEndLnks(Ctr* ctr, bool startOut, bool endOut) {
    Edg* first = GetCtrFirst(ctr);
    Edg* last = GetCtrLast(ctr);
    AddLink(first, GetEdgStartPrm(first), nullptr, {}, startOut ? LnkKindLeaveStart : LnkKindEnterStart,
            nullptr);
    AddLink(last, GetEdgEndPrm(last), nullptr, {}, endOut ? LnkKindEnter : LnkKindLeave, nullptr);
}

void CleanLinks(Ctr* ctr) {
    while (!DedupLinks(ctr)) {
    }
    while (!DropZeroShared(ctr)) {
    }
}

unsigned char SideAt(const LstNod* node, bool before, const Lst* regions) {
    Pnt s;
    if (!(before ? SmpBefore(node, &s) : SmpAfter(node, &s))) return PntUndec;
    return PntInRgnLst(regions, s);
}

// The side of the link before or after it: known from its bits, else sampled (and then set).
unsigned char LinkSide(Lnk* k, const LstNod* node, bool before, const Lst* regions) {
    const unsigned in = before ? LnkBefore0 : LnkAfter0, out = before ? LnkBefore1 : LnkAfter1;
    if (Has(k, in)) return 0;
    if (Has(k, out)) return 1;
    const unsigned char side = SideAt(node, before, regions);
    if (side == PntIn) SetLinkStat(k, in);
    if (side == PntOut) SetLinkStat(k, out);
    return side;
}

// Every stretch as a piece of its own, consumed, with the pieces that meet end to start joined. The
// stretches lie on one contour: between two that do not meet lies a part the clip took away, and a walk
// that stepped over the gap to the nearest stretch would join pieces across it.
void PutPieces(Lst* stretches, Lst* out) {
    for (LstNod* n = GetLstHead(stretches); n; n = n->Next) {
        Strch* s = static_cast<Strch*>(n->Data);
        Lst* edges = CreLst();
        Ctr* piece =
            edges && CpyCtrSec(s->From.Edg, &s->From.Prm, s->To.Edg, &s->To.Prm, 0, edges) && edges->Count > 0
                ? CreCtr(nullptr, edges)
                : nullptr;
        if (!piece)
            DelLstFn(edges, DelEdg);
        else if (!AddLstTail(out, piece))
            DelCtr(piece);
        KrnFree(s);
    }
    ClrLst(stretches);
    while (!JoinLoopEnds(out)) {
    }
}

} // namespace

Lst* ClipCtrOutRgns(Ctr* ctr, const Lst* regions, Lst* out) {
    if (!out) out = CreLst();
    if (!out || !ctr || GetLstCnt(ctr->Edges) == 0) return out;
    FreeCtrLinks(ctr);
    Pnt s, e;
    GetCtrStart(ctr, &s);
    GetCtrEnd(ctr, &e);
    const bool startOut = PntInRgnLst(regions, s) == PntOut;
    AddEndLnks(ctr, startOut, ctr->Closed ? startOut : PntInRgnLst(regions, e) == PntOut);
    Lst scratch;
    ForLst<Rgn>(regions, [&](Rgn* r) { IscCtrWith(ctr, r->Contours, &scratch); });
    CleanLinks(ctr);
    for (LstNod* n = GetLstHead(ctr->Links); n; n = n->Next) ClsLinkRgns(n, regions);
    Lst stretches;
    MkStretches(ctr, OutRule, &stretches);
    PutPieces(&stretches, out);
    FreeCtrLinks(ctr);
    ForLst<Rgn>(regions, FreeRgnLinks);
    return out;
}

Lst* ClipCtrInCtr(Ctr* ctr, Ctr* other, Lst* out) {
    if (!out) out = CreLst();
    if (!out || !ctr || !other || GetLstCnt(ctr->Edges) == 0) return out;
    FreeCtrLinks(ctr);
    Pnt s, e;
    GetCtrStart(ctr, &s);
    GetCtrEnd(ctr, &e);
    const bool startOut = PntInCtr(other, s) == PntOut;
    AddEndLnks(ctr, startOut, ctr->Closed ? startOut : PntInCtr(other, e) == PntOut);
    Lst scratch;
    IscCtrPair(ctr, other, 0, false, &scratch);
    CleanLinks(ctr);
    ClsCtrLinks(ctr, nullptr);
    Lst stretches;
    MkStretches(ctr, InRule, &stretches);
    PutPieces(&stretches, out);
    FreeCtrLinks(ctr);
    FreeCtrLinks(other);
    return out;
}

void ClsLinkRgns(LstNod* node, const Lst* regions) {
    Lnk* k = static_cast<Lnk*>(node ? node->Data : nullptr);
    if (!k || Has(k, LnkDropped)) return;
    if (GetLstCnt(k->Edge->Owner->Links) == 1) {
        DropLink(k, true);
        return;
    }
    const unsigned char before = LinkSide(k, node, true, regions);
    const unsigned char after = LinkSide(k, node, false, regions);
    if (before == after && before <= PntOn) DropLink(k, true);
}

bool OutRule(const Lnk* a, const Lnk* b) {
    return !LnkOnePlace(a, b) && Has(a, LnkAfter1) && Has(b, LnkBefore1);
}

bool InRule(const Lnk* a, const Lnk* b) {
    return !LnkOnePlace(a, b) && Has(a, LnkAfter0) && Has(b, LnkBefore0);
}

bool JoinLoopEnds(Lst* contours) {
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) {
        Ctr* a = static_cast<Ctr*>(n->Data);
        Pnt sa, ea;
        if (a->Closed || !GetCtrStart(a, &sa) || !GetCtrEnd(a, &ea)) continue;
        for (LstNod* m = n->Next; m; m = m->Next) {
            Ctr* b = static_cast<Ctr*>(m->Data);
            Pnt sb, eb;
            if (b->Closed || !GetCtrStart(b, &sb) || !GetCtrEnd(b, &eb)) continue;
            if (EqPnt(sa, eb)) {
                CatCtr(b, a);
                RmvLstNod(contours, n);
                DelCtr(a);
                return false;
            }
            if (EqPnt(ea, sb)) {
                CatCtr(a, b);
                RmvLstNod(contours, m);
                DelCtr(b);
                return false;
            }
        }
    }
    return true;
}
