/*
 * Makes, orders, marks and frees the links that tie places on contour edges together. A new link
 * is allocated, given its status bits, and put in the list of the contour that owns its edge; two
 * links made together point at each other through Partner. Dropping only sets a bit, and
 * PurgeLinks later takes the marked links out and frees them. A link is found through its edge's
 * Owner, so the edge must outlive it, and it has to leave the list before its memory goes.
 */
#include "kernel/CtrGrf.h"

#include "kernel/CtrLen.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>

namespace {

// The statuses of a link of the kind and of its partner.
void KindStat(int kind, unsigned* link, unsigned* partner) {
    // The partner sees the same event from the other contour, so a change of side is mirrored:
    // Before0 with After1 on the link gives Before1 with After0 on the partner. On an opposed
    // shared stretch the link's start is the partner's end.
    switch (kind) {
    case LnkKindCross:
        *link = *partner = LnkCrossing;
        break;
    case LnkKindLeave:
    case LnkKindLeaveStart:
        *link = LnkBefore0 | LnkAfter1;
        *partner = LnkBefore1 | LnkAfter0;
        break;
    case LnkKindEnter:
    case LnkKindEnterStart:
        *link = LnkBefore1 | LnkAfter0;
        *partner = LnkBefore0 | LnkAfter1;
        break;
    case LnkKindSameStart:
        *link = *partner = LnkSameStart;
        break;
    case LnkKindSameEnd:
        *link = *partner = LnkSameEnd;
        break;
    case LnkKindOppStart:
        *link = LnkOppStart;
        *partner = LnkOppEnd;
        break;
    case LnkKindOppEnd:
        *link = LnkOppEnd;
        *partner = LnkOppStart;
        break;
    default:
        *link = *partner = 0;
        break;
    }
}

// The link belongs to the caller until it is inserted in a list. Without a point, the place is
// computed from the edge and parameter.
Lnk* NewLnk(Edg* edge, const CrvPrm& pos, unsigned status, const Pnt* point) {
    void* block = KrnAlloc(sizeof(Lnk));
    if (!block) return nullptr;
    Lnk* k = new (block) Lnk;
    k->Edge = edge;
    k->Pos = pos;
    k->Status = status;
    if (point)
        k->Pnt = *point;
    else
        GetEdgPnt(edge, pos, &k->Pnt);
    return k;
}

// Removes only the list entry; the link itself stays allocated and the caller frees it.
void UnlinkLnk(Lnk* link) {
    Ctr* c = link->Edge ? link->Edge->Owner : nullptr;
    if (c) RmvLstData(c->Links, link);
}

} // namespace

// Both links are made and inserted, or neither remains. A null other edge gives a link without a
// partner, as the end links of a contour need.
Lnk* AddLink(Edg* edge, const CrvPrm& pos, Edg* other, const CrvPrm& otherPos, int kind, const Pnt* point) {
    if (!edge || !edge->Owner || (other && !other->Owner)) return nullptr;
    unsigned s, ps;
    KindStat(kind, &s, &ps);
    Lnk* k = NewLnk(edge, pos, s, point);
    if (!k) return nullptr;
    Lnk* p = nullptr;
    if (other) {
        p = NewLnk(other, otherPos, ps, point);
        if (!p) {
            KrnFree(k);
            return nullptr;
        }
        k->Partner = p;
        p->Partner = k;
    }
    if (!InsLnkSrt(edge->Owner, k)) {
        KrnFree(k);
        KrnFree(p);
        return nullptr;
    }
    if (p && !InsLnkSrt(other->Owner, p)) {
        // The first link is already listed here, so it must come out before it is freed.
        UnlinkLnk(k);
        KrnFree(k);
        KrnFree(p);
        return nullptr;
    }
    return k;
}

namespace {

// Inserts by position with the tie rule of AddLinkPair.
bool InsLnkTie(Ctr* ctr, Lnk* link, bool crossingTie, int place) {
    if (!ctr->Links) ctr->Links = CreLst();
    if (!ctr->Links) return false;
    // Places 1 and 2 go straight to an end of the list with no comparison of positions; other
    // values search for the sorted place.
    if (place == 1 || place == 2) return AddLstEnd(ctr->Links, link, place == 1);
    const auto has = [](const Lnk* k, unsigned bit) { return (k->Status & bit) != 0; };
    for (LstNod* n = ctr->Links->Head; n; n = n->Next) {
        const Lnk* x = static_cast<const Lnk*>(n->Data);
        // Here a negative order means the link goes first. At an equal position it goes behind the
        // links already there, unless one of the two tie rules puts it in front.
        const int order = CmpPos(link->Edge, link->Pos, x->Edge, x->Pos);
        const bool tie = order == 0 && ((crossingTie && has(link, LnkCrossing) && !has(x, LnkCrossing)) ||
                                        (has(link, LnkBefore1) && has(x, LnkBefore0)));
        if (order < 0 || tie) return InsLstBef(ctr->Links, n, link);
    }
    return AddLstTail(ctr->Links, link);
}

} // namespace

// Unlike AddLink, this takes ready status bits and a separate point for each side, and needs both
// edges. The partners are joined only once both insertions have succeeded.
Lnk* AddLinkPair(Edg* a, const CrvPrm& pa, const Pnt* pntA, Edg* b, const CrvPrm& pb, const Pnt* pntB,
                 unsigned statA, unsigned statB, bool crossingTie, int place) {
    if (!a || !b || !a->Owner || !b->Owner) return nullptr;
    Lnk* k = NewLnk(a, pa, statA, pntA);
    Lnk* p = k ? NewLnk(b, pb, statB, pntB) : nullptr;
    if (!p || !InsLnkTie(a->Owner, k, crossingTie, place)) {
        KrnFree(k);
        KrnFree(p);
        return nullptr;
    }
    if (!InsLnkTie(b->Owner, p, crossingTie, place)) {
        UnlinkLnk(k);
        KrnFree(k);
        KrnFree(p);
        return nullptr;
    }
    k->Partner = p;
    p->Partner = k;
    return k;
}

// Returns 1 when a comes before b along their contour, -1 when after, 0 at one place. With
// parameters 0.2 and 0.7 on one edge the result is 1, or -1 if the edge's Dir is -1. The sign is
// the reverse of the CmpPos order used in InsLnkTie.
int CmpLnkOrd(const Lnk* a, const Lnk* b) {
    const Edg* ea = a->Edge;
    const Edg* eb = b->Edge;
    const double ta = a->Pos.T, tb = b->Pos.T;
    if (ea == eb) {
        if (std::fabs(ta - tb) <= KrnRes) return 0;
        return (ea->Dir == -1 ? tb < ta : tb > ta) ? 1 : -1;
    }
    // The end of an edge and the start of the next are one place, although the edges and
    // parameters differ.
    if ((LnkAtEnd(a, KrnZero) && LnkAtStart(b, KrnZero) && NxtEdg(ea) == eb) ||
        (LnkAtStart(a, KrnZero) && LnkAtEnd(b, KrnZero) && NxtEdg(eb) == ea))
        return 0;
    for (LstNod* n = GetLstHead(ea->Owner ? ea->Owner->Edges : nullptr); n; n = n->Next) {
        if (n->Data == ea) return 1;
        if (n->Data == eb) return -1;
    }
    return 1;
}

namespace {

// Whether the link goes before the other in its contour's list. Links at one place keep the order they
// came in; but on a long edge two links whose parameters lie within the resolution may lie farther apart
// than that, and they keep their order along the edge, or the stretch between them is read backwards.
bool Precedes(const Lnk* a, const Lnk* b) {
    const int order = CmpLnkOrd(a, b);
    if (order != 0 || a->Edge != b->Edge || DstPnt(a->Pnt, b->Pnt) <= KrnRes) return order == 1;
    return a->Edge->Dir == -1 ? a->Pos.T > b->Pos.T : a->Pos.T < b->Pos.T;
}

} // namespace

bool InsLnkSrt(Ctr* ctr, Lnk* link) {
    if (!ctr->Links) ctr->Links = CreLst();
    if (!ctr->Links) return false;
    // A tie does not precede, so a new link lands after those already at its place.
    for (LstNod* n = ctr->Links->Head; n; n = n->Next)
        if (Precedes(link, static_cast<const Lnk*>(n->Data))) return InsLstBef(ctr->Links, n, link);
    return AddLstTail(ctr->Links, link);
}

// A known side settles an open crossing, so the crossing bit goes. Bits for shared stretches leave
// it set.
void SetLinkStat(Lnk* link, unsigned bits) {
    link->Status |= bits;
    if (bits & (LnkBefore0 | LnkBefore1 | LnkAfter0 | LnkAfter1)) link->Status &= ~LnkCrossing;
}

// Nothing is freed here, so a caller can go on walking the list after dropping.
void DropLink(Lnk* link, bool withPartner) {
    link->Status |= LnkDropped;
    if (withPartner && link->Partner) link->Partner->Status |= LnkDropped;
}

void UnpairLink(Lnk* link) {
    if (link->Partner) link->Partner->Partner = nullptr;
    link->Partner = nullptr;
}

// With withPartner, a dropped link takes its partner along, even from another contour's list;
// without it the partner stays, unpaired.
void PurgeLinks(Ctr* ctr, bool withPartner) {
    if (!ctr || !ctr->Links) return;
    Lst* links = ctr->Links;
    if (withPartner)
        ForLst<Lnk>(links, [](Lnk* k) {
            if (k->Status & LnkDropped) DropLink(k, true);
        });
    for (LstNod* n = links->Head; n;) {
        LstNod* next = n->Next;
        Lnk* k = static_cast<Lnk*>(n->Data);
        if (!(k->Status & LnkDropped)) {
            n = next;
            continue;
        }
        if (Lnk* p = k->Partner) {
            p->Partner = nullptr;
            if (withPartner) {
                // The partner may be the very next node. In a list k, p, r the walk must move on
                // to r, since p's node is about to go.
                if (next && next->Data == p) next = next->Next;
                UnlinkLnk(p);
                KrnFree(p);
            }
        }
        RmvLstNod(links, n);
        KrnFree(k);
        n = next;
    }
}

void FreeLinkPair(Lnk* link) {
    if (!link) return;
    if (Lnk* p = link->Partner) {
        UnlinkLnk(p);
        KrnFree(p);
    }
    UnlinkLnk(link);
    KrnFree(link);
}

void FreeCtrLinks(Ctr* ctr) {
    if (!ctr) return;
    // A partner on another contour must not point at a freed link.
    ForLst<Lnk>(ctr->Links, [](Lnk* k) {
        if (k->Partner) k->Partner->Partner = nullptr;
    });
    // Partner pointers were all cleared before this, as two partners may share this list. The null
    // lets a later insertion create a new list.
    DelLstFn(ctr->Links, KrnFree);
    ctr->Links = nullptr;
}

void FreeRgnLinks(Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, FreeCtrLinks);
}

// The tolerance is in curve parameter, not in length.
bool LnkAtStart(const Lnk* link, double tol) {
    return std::fabs(link->Pos.T - GetEdgStartPrm(link->Edge).T) <= tol;
}

bool LnkAtEnd(const Lnk* link, double tol) {
    return std::fabs(link->Pos.T - GetEdgEndPrm(link->Edge).T) <= tol;
}

LstNod* GetLnkNod(const Lnk* link) {
    const Ctr* c = link && link->Edge ? link->Edge->Owner : nullptr;
    return c ? FndLstNod(c->Links, link) : nullptr;
}

// Past the last link a closed contour wraps to its first, so a lone link is its own successor; an
// open contour gives null.
Lnk* NextLink(const Lnk* link) {
    LstNod* n = GetLnkNod(link);
    if (!n) return nullptr;
    if (n->Next) return static_cast<Lnk*>(n->Next->Data);
    return link->Edge->Owner->Closed ? static_cast<Lnk*>(link->Edge->Owner->Links->Head->Data) : nullptr;
}

Lnk* PrevLink(const Lnk* link) {
    LstNod* n = GetLnkNod(link);
    if (!n) return nullptr;
    if (n->Prev) return static_cast<Lnk*>(n->Prev->Data);
    return link->Edge->Owner->Closed ? static_cast<Lnk*>(link->Edge->Owner->Links->Tail->Data) : nullptr;
}

// Not symmetric: b may lie on a's edge or the one after it, so callers that don't know the order
// test both ways.
bool SameLinkPos(const Lnk* a, const Lnk* b) {
    return EqPnt(a->Pnt, b->Pnt) && (a->Edge == b->Edge || NxtEdg(a->Edge) == b->Edge);
}

bool LnkOnePlace(const Lnk* a, const Lnk* b) {
    // The parameters tell a place only on a curve of about unit length: a piece of a long line keeps
    // the whole line's parameters, over which the resolution spans many resolutions of length.
    return a->Edge == b->Edge && std::fabs(a->Pos.T - b->Pos.T) <= KrnRes &&
           EdgLen(a->Edge, &a->Pos, &b->Pos) <= KrnRes;
}
