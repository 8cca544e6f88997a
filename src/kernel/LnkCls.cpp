#include "kernel/CtrGrf.h"

#include "kernel/CtrLen.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>

namespace {

Lnk* LnkOf(const LstNod* n) {
    return static_cast<Lnk*>(n->Data);
}

// The next node round the list, whatever the contour.
LstNod* NextCyc(const LstNod* n, const Lst* list) {
    return n->Next ? n->Next : list->Head;
}

LstNod* PrevCyc(const LstNod* n, const Lst* list) {
    return n->Prev ? n->Prev : list->Tail;
}

bool EdgMidPnt(const Edg* e, Pnt* out) {
    return e && GetEdgPntMid(e, GetEdgStartPrm(e), GetEdgEndPrm(e), out);
}

// The side of p against the nearest contour and its running tangent there.
template <class Near> unsigned char SideByTan(const Pnt& p, Near nearest) {
    EdgLoc loc;
    Pnt foot, t;
    if (!nearest(&loc, &foot) || !GetEdgTan(loc.Edg, loc.Prm, &t)) return 3;
    if (std::fabs(p.x - foot.x) <= KrnZero && std::fabs(p.y - foot.y) <= KrnZero) return 2;
    return CrsVec(t, {p.x - foot.x, p.y - foot.y}) < 0.0 ? 1 : 0;
}

unsigned char SideOfCls(unsigned char cls, bool ccw) {
    if (cls == PntIn) return ccw ? 0 : 1;
    if (cls == PntOut) return ccw ? 1 : 0;
    return cls;
}

bool Marked(const Lnk* k, unsigned bits) {
    return (k->Status & bits) != 0;
}

// The middle of the stretch from a to b for the region classification.
bool StretchMid(const Lnk* a, const Lnk* b, Pnt* out) {
    if (a->Edge == b->Edge && CmpLnkOrd(a, b) == 1) return GetEdgPntMid(a->Edge, a->Pos, b->Pos, out);
    if (a->Edge == b->Edge && CmpLnkOrd(a, b) == 0) return false;
    if (LnkAtEnd(a, KrnRes) && LnkAtStart(b, KrnRes)) {
        const Edg* next = NxtEdg(a->Edge);
        return next != b->Edge && EdgMidPnt(next, out);
    }
    return GetSecEndMid({a->Edge, a->Pos}, {b->Edge, b->Pos}, out);
}

// The sample point of the stretch before (dir -1) or after (dir 1) the link. Towards the stretch, an
// edge's near end is its start before the link and its end after it.
bool SmpSide(const LstNod* node, int dir, Pnt* out) {
    if (!node) return false;
    const bool back = dir < 0;
    const auto atNear = [back](const Lnk* k) { return back ? LnkAtStart(k, KrnRes) : LnkAtEnd(k, KrnRes); };
    const auto atFar = [back](const Lnk* k) { return back ? LnkAtEnd(k, KrnRes) : LnkAtStart(k, KrnRes); };
    const auto nearPrm = [back](const Edg* e) { return back ? GetEdgStartPrm(e) : GetEdgEndPrm(e); };
    const auto farPrm = [back](const Edg* e) { return back ? GetEdgEndPrm(e) : GetEdgStartPrm(e); };
    const auto toward = [back](const Edg* e) { return back ? PrvEdg(e) : NxtEdg(e); };
    const auto away = [back](const Edg* e) { return back ? NxtEdg(e) : PrvEdg(e); };
    const Lnk* p = LnkOf(node);
    const Ctr* ctr = p->Edge->Owner;
    if (const LstNod* qn = OtherPlace(node, dir)) {
        const Lnk* q = LnkOf(qn);
        const Edg* ep = p->Edge;
        CrvPrm tp = p->Pos;
        if (atNear(p) && toward(ep)) {
            ep = toward(ep);
            tp = farPrm(ep);
        }
        const Edg* eq = q->Edge;
        CrvPrm tq = q->Pos;
        if (atFar(q) && away(eq)) {
            eq = away(eq);
            tq = nearPrm(eq);
        }
        if (ep == eq) return GetEdgPntMid(ep, tq, tp, out);
        // Not the joint between: another contour that passes near it would leave its side undecided.
        // A whole edge of the stretch, else the middle of its longer end part.
        if (toward(ep) != eq) return EdgMidPnt(toward(ep), out);
        const EdgLoc lp{const_cast<Edg*>(ep), tp}, lq{const_cast<Edg*>(eq), tq};
        return back ? GetSecEndMid(lq, lp, out) : GetSecEndMid(lp, lq, out);
    }
    const Edg* endEdge = back ? GetCtrFirst(ctr) : GetCtrLast(ctr);
    const Edg* far = back ? GetCtrLast(ctr) : GetCtrFirst(ctr);
    if (p->Edge != endEdge && atNear(p)) return EdgMidPnt(toward(p->Edge), out);
    if (!atNear(p)) {
        // The part of the link's edge may be too short to tell its side; the edge before it is not. On a
        // closed contour the edge before the first is the last, when no link lies on it.
        const Edg* whole = p->Edge != endEdge ? toward(p->Edge)
                           : ctr->Closed && LnkOf(back ? ctr->Links->Tail : ctr->Links->Head)->Edge != far
                               ? far
                               : nullptr;
        Pnt a, ws, we;
        if (whole && whole != p->Edge && GetEdgPnt(p->Edge, nearPrm(p->Edge), &a) &&
            GetEdgStart(whole, &ws) && GetEdgEnd(whole, &we) && DstPnt(ws, we) > DstPnt(a, p->Pnt))
            return EdgMidPnt(whole, out);
        return GetEdgPntMid(p->Edge, nearPrm(p->Edge), p->Pos, out);
    }
    if (!ctr->Closed) return false;
    // Round the seam: the stretch ends on the contour's other end edge.
    const LstNod* fn = back ? ctr->Links->Tail : ctr->Links->Head;
    if (fn != node && atFar(LnkOf(fn)) && LnkOf(fn)->Edge == far) {
        const LstNod* next = OtherPlace(fn, dir);
        if (next && next != node && LnkOf(next)->Edge == far)
            return GetEdgPntMid(far, LnkOf(next)->Pos, farPrm(far), out);
    }
    return EdgMidPnt(far, out);
}

// The side that decides a stretch: in the region, or in the contour of the closing link's partner.
unsigned char StretchSide(const Pnt& s, const Lnk* closing, const Rgn* rgn) {
    if (rgn) return SideRgn(rgn, s);
    if (!closing->Partner || !closing->Partner->Edge) return 3;
    return SideCtr(closing->Partner->Edge->Owner, s);
}

// The side of the stretch before (dir -1) or after (dir 1) the link that the link at the stretch's other
// end knows already, against the same contour or region; 3 when it knows none.
unsigned char FarKnownSide(const LstNod* node, const Lst* links, int dir, const Rgn* rgn) {
    const LstNod* far = dir < 0 ? PrevCyc(node, links) : NextCyc(node, links);
    const Lnk* p = LnkOf(node);
    const Lnk* q = LnkOf(far);
    if (far == node || CmpLnkOrd(p, q) == 0) return 3;
    if (!rgn && (!p->Partner || !q->Partner || p->Partner->Edge->Owner != q->Partner->Edge->Owner)) return 3;
    if (Marked(q, dir < 0 ? LnkAfter0 : LnkBefore0)) return 0;
    if (Marked(q, dir < 0 ? LnkAfter1 : LnkBefore1)) return 1;
    return 3;
}

// Looks from the link along the contour (dir -1 back, 1 forwards), round the list, for the first stretch
// whose sample point lies clearly on one side. A stretch whose sample lies on the other contour takes the
// side its other end knows: beside a crossing whose sides came from its tangents, a sliver too thin for
// the sample to tell would else take the side of the stretch beyond, against the crossing's.
unsigned char LookSide(const LstNod* node, const Lst* links, int dir, const Rgn* rgn) {
    const LstNod* n = node;
    for (int i = 0; i < links->Count; ++i) {
        Pnt s;
        const bool sampled = dir < 0 ? SmpBefore(n, &s) : SmpAfter(n, &s);
        if (sampled) {
            const unsigned char side = StretchSide(s, LnkOf(n), rgn);
            if (side == 0 || side == 1) return side;
        }
        const unsigned char known = FarKnownSide(n, links, dir, rgn);
        if (known <= 1) return known;
        n = dir < 0 ? PrevCyc(n, links) : NextCyc(n, links);
    }
    return 3;
}

// The sample of the first stretch of an open contour (dir 1) or of its last stretch (dir -1).
bool EndStretchSmp(const Ctr* ctr, const LstNod* atEnd, int dir, Pnt* out) {
    if (atEnd) return dir > 0 ? SmpAfter(atEnd, out) : SmpBefore(atEnd, out);
    const Edg* e = dir > 0 ? GetCtrFirst(ctr) : GetCtrLast(ctr);
    const LstNod* n = dir > 0 ? GetLstHead(ctr->Links) : GetLstTail(ctr->Links);
    if (n && LnkOf(n)->Edge == e)
        return dir > 0 ? GetEdgPntMid(e, GetEdgStartPrm(e), LnkOf(n)->Pos, out)
                       : GetEdgPntMid(e, LnkOf(n)->Pos, GetEdgEndPrm(e), out);
    return EdgMidPnt(e, out);
}

// A link at an end of its contour becomes its end link: unpaired, kept by the purges, with the bits.
void KeepEndLink(Lnk* k, unsigned bits) {
    UnpairLink(k);
    k->Status &= ~LnkDropped;
    if (bits) SetLinkStat(k, bits);
}

// The end link of one end of an open contour (dir 1 the start, -1 the end).
void AddEndLink(Ctr* ctr, const Rgn* rgn, int dir) {
    Edg* e = dir > 0 ? GetCtrFirst(ctr) : GetCtrLast(ctr);
    LstNod* n = dir > 0 ? GetLstHead(ctr->Links) : GetLstTail(ctr->Links);
    if (n && !(dir > 0 ? LnkAtStart(LnkOf(n), KrnRes) && LnkOf(n)->Edge == e
                       : LnkAtEnd(LnkOf(n), KrnRes) && LnkOf(n)->Edge == e))
        n = nullptr;
    if (n) {
        Lnk* k = LnkOf(n);
        KeepEndLink(k, 0);
        const unsigned known =
            dir > 0 ? LnkAfter0 | LnkAfter1 | LnkSameStart : LnkBefore0 | LnkBefore1 | LnkSameEnd;
        if (Marked(k, known)) return;
    }
    Pnt s;
    if (!rgn || !EndStretchSmp(ctr, n, dir, &s)) return;
    const unsigned char side = SideRgn(rgn, s);
    if (side > 1) return;
    if (n) {
        const unsigned bits =
            dir > 0 ? (side == 0 ? LnkAfter0 : LnkAfter1) : (side == 0 ? LnkBefore0 : LnkBefore1);
        SetLinkStat(LnkOf(n), bits);
        return;
    }
    const int kind = dir > 0 ? (side == 0 ? LnkKindEnterStart : LnkKindLeaveStart)
                             : (side == 0 ? LnkKindLeave : LnkKindEnter);
    AddLink(e, dir > 0 ? GetEdgStartPrm(e) : GetEdgEndPrm(e), nullptr, {}, kind, nullptr);
}

} // namespace

// Clean-up.

bool DedupLinks(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Links) < 2) return true;
    bool dropped = false;
    for (LstNod* n = ctr->Links->Head; n; n = n->Next) {
        LstNod* m = n->Next ? n->Next : (ctr->Closed && ctr->Links->Count > 1 ? ctr->Links->Head : nullptr);
        if (!m) break;
        Lnk* p = LnkOf(n);
        Lnk* q = LnkOf(m);
        if (!SameLinkPos(p, q)) continue;
        Lnk* drop = nullptr;
        if (Marked(p, LnkDropped))
            drop = p;
        else if (Marked(q, LnkDropped))
            drop = q;
        else if (Marked(p, LnkCrossing) && Marked(q, LnkCrossing)) {
            // At a contour's seam the crossing found on its first and last edges is kept once.
            const Edg* pe = p->Edge;
            const Edg* ve = p->Partner ? p->Partner->Edge : nullptr;
            const bool seam = ve && ((pe == GetCtrFirst(pe->Owner) && ve == GetCtrLast(ve->Owner)) ||
                                     (pe == GetCtrLast(pe->Owner) && ve == GetCtrFirst(ve->Owner)));
            drop = seam ? p : q;
        } else if (Marked(p, LnkCrossing))
            drop = p;
        else if (Marked(q, LnkCrossing))
            drop = q;
        if (drop) {
            // A crossing found on both edges of a joint has a twin on the other contour too: the pair
            // goes together, so that the link kept on each contour is the other one's partner.
            const Lnk* kept = drop == p ? q : p;
            const Lnk *dp = drop->Partner, *kp = kept->Partner;
            DropLink(drop, dp && kp && (SameLinkPos(dp, kp) || SameLinkPos(kp, dp)));
            dropped = true;
        }
    }
    if (!dropped) return true;
    PurgeLinks(ctr, false);
    return false;
}

bool DropZeroShared(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Links) < 2) return true;
    bool dropped = false;
    for (LstNod* n = ctr->Links->Head; n && n->Next; n = n->Next) {
        Lnk* p = LnkOf(n);
        Lnk* q = LnkOf(n->Next);
        if (!SameLinkPos(p, q)) continue;
        if ((Marked(p, LnkSameEnd) && Marked(q, LnkSameStart)) ||
            (Marked(p, LnkOppEnd) && Marked(q, LnkOppStart))) {
            DropLink(p, true);
            DropLink(q, true);
            dropped = true;
        }
    }
    if (!dropped) return true;
    PurgeLinks(ctr, true);
    return false;
}

void CleanRgnLinks(Rgn* rgn) {
    if (!rgn) return;
    for (bool clean = false; !clean;) {
        clean = true;
        ForLst<Ctr>(rgn->Contours, [&](Ctr* c) {
            if (!DedupLinks(c)) clean = false;
            if (!DropZeroShared(c)) clean = false;
        });
    }
}

// Sides.

unsigned char SideRgn(const Rgn* rgn, const Pnt& p) {
    const Ctr* first = rgn ? static_cast<const Ctr*>(GetLstHeadData(rgn->Contours)) : nullptr;
    if (!first) return 3;
    if (first->Closed) return SideOfCls(PntInRgn(rgn, p), GetCtrOrient(first) == 0);
    return SideByTan(
        p, [&](EdgLoc* loc, Pnt* foot) { return FndRgnNearCtr(rgn, p, true, loc, foot) != nullptr; });
}

unsigned char SideCtr(const Ctr* ctr, const Pnt& p) {
    if (!ctr) return 3;
    if (ctr->Closed) return SideOfCls(PntInCtr(ctr, p), true);
    return SideByTan(p, [&](EdgLoc* loc, Pnt* foot) { return PrjCtrPnt(ctr, p, true, loc, foot); });
}

// Sample points.

const LstNod* OtherPlace(const LstNod* node, int dir) {
    const Lnk* p = LnkOf(node);
    for (const LstNod* n = dir < 0 ? node->Prev : node->Next; n; n = dir < 0 ? n->Prev : n->Next)
        if (CmpLnkOrd(LnkOf(n), p) != 0) return n;
    return nullptr;
}

bool SmpBefore(const LstNod* node, Pnt* out) {
    return SmpSide(node, -1, out);
}

bool SmpAfter(const LstNod* node, Pnt* out) {
    return SmpSide(node, 1, out);
}

// Classification.

void ClsRgnLinks(Rgn* a, Rgn* b) {
    if (!a || !b) return;
    for (const auto& [own, other] : {std::pair{a, b}, std::pair{b, a}}) {
        for (LstNod* c = GetLstHead(own->Contours); c; c = c->Next) {
            Ctr* ctr = static_cast<Ctr*>(c->Data);
            AddEndLinks(ctr, other);
            const Lst* links = ctr->Links;
            for (LstNod* n = GetLstHead(links); n; n = n->Next) {
                const LstNod* m =
                    n->Next ? n->Next : (ctr->Closed && links->Count > 1 ? links->Head : nullptr);
                if (!m) break;
                Lnk* p = LnkOf(n);
                Lnk* q = LnkOf(m);
                if ((Marked(p, LnkAfter0) && Marked(q, LnkBefore0)) ||
                    (Marked(p, LnkAfter1) && Marked(q, LnkBefore1)) ||
                    (Marked(p, LnkSameStart) && Marked(q, LnkSameEnd)) ||
                    (Marked(p, LnkOppStart) && Marked(q, LnkOppEnd)))
                    continue;
                Pnt s;
                if (!StretchMid(p, q, &s)) continue;
                const unsigned char side = SideRgn(other, s);
                if (side == 0 || side == 1) {
                    p->Status |= side == 0 ? LnkAfter0 : LnkAfter1;
                    q->Status |= side == 0 ? LnkBefore0 : LnkBefore1;
                } else if (side == 2) {
                    EdgLoc mine, theirs;
                    Pnt t, u;
                    if (!PrjCtrPnt(ctr, s, true, &mine, nullptr) ||
                        !FndRgnNearCtr(other, s, true, &theirs, nullptr) ||
                        !GetEdgTan(mine.Edg, mine.Prm, &t) || !GetEdgTan(theirs.Edg, theirs.Prm, &u))
                        continue;
                    const bool same = DotVec(t, u) > 0.0;
                    p->Status |= same ? LnkSameStart : LnkOppStart;
                    q->Status |= same ? LnkSameEnd : LnkOppEnd;
                }
            }
        }
    }
}

void ClsCtrLinks(Ctr* ctr, const Rgn* rgn) {
    if (!ctr || !ctr->Links) return;
    const Lst* links = ctr->Links;
    for (LstNod* n = links->Head; n; n = n->Next) {
        Lnk* k = LnkOf(n);
        if (Marked(k, LnkDropped)) continue;
        if (links->Count == 1) {
            DropLink(k, true);
            continue;
        }
        unsigned char before = Marked(k, LnkBefore0)   ? 0
                               : Marked(k, LnkBefore1) ? 1
                                                       : LookSide(n, links, -1, rgn);
        if (before <= 1 && !Marked(k, LnkBefore0 | LnkBefore1))
            SetLinkStat(k, before == 0 ? LnkBefore0 : LnkBefore1);
        unsigned char after = Marked(k, LnkAfter0)   ? 0
                              : Marked(k, LnkAfter1) ? 1
                                                     : LookSide(n, links, 1, rgn);
        if (after <= 1 && !Marked(k, LnkAfter0 | LnkAfter1))
            SetLinkStat(k, after == 0 ? LnkAfter0 : LnkAfter1);
        if (before <= 1 && before == after) DropLink(k, false);
    }
}

void AddEndLinks(Ctr* ctr, const Rgn* rgn) {
    if (!ctr || ctr->Closed || GetLstCnt(ctr->Edges) == 0) return;
    AddEndLink(ctr, rgn, 1);
    AddEndLink(ctr, rgn, -1);
    if (rgn || GetLstCnt(ctr->Links) < 2) return;
    Lnk* first = LnkOf(ctr->Links->Head);
    Lnk* last = LnkOf(ctr->Links->Tail);
    if (!first->Partner && !last->Partner) {
        first->Partner = last;
        last->Partner = first;
    }
}

void AddEndLinksSelf(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return;
    Edg* first = GetCtrFirst(ctr);
    Edg* last = GetCtrLast(ctr);
    Lnk* k = static_cast<Lnk*>(GetLstHeadData(ctr->Links));
    if (k && k->Edge == first && LnkAtStart(k, KrnRes)) {
        KeepEndLink(k, LnkAfter0);
    } else {
        AddLink(first, GetEdgStartPrm(first), nullptr, {}, LnkKindEnterStart, nullptr);
    }
    k = static_cast<Lnk*>(GetLstTailData(ctr->Links));
    if (k && k->Edge == last && LnkAtEnd(k, KrnRes) && GetLstCnt(ctr->Links) > 1) {
        KeepEndLink(k, LnkBefore0);
    } else {
        AddLink(last, GetEdgEndPrm(last), nullptr, {}, LnkKindLeave, nullptr);
    }
}

void BoolGraph(Rgn* a, Rgn* b) {
    if (!a || !b) return;
    IscRgnPair(a, b);
    CleanRgnLinks(a);
    CleanRgnLinks(b);
    ClsRgnLinks(a, b);
    ForLst<Ctr>(a->Contours, [b](Ctr* c) { AddEndLinks(c, b); });
    ForLst<Ctr>(b->Contours, [a](Ctr* c) { AddEndLinks(c, a); });
    ForLst<Ctr>(a->Contours, [](Ctr* c) { PurgeLinks(c, true); });
}
