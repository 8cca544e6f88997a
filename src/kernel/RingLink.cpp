#include "kernel/RingLink.h"

#include "kernel/Crv.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrRay.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

bool Used(const Ctr* c) {
    return (c->Flags & RingWritten) != 0;
}

bool Differ(const Pnt& a, const Pnt& b) {
    return std::fabs(a.x - b.x) > KrnZero || std::fabs(a.y - b.y) > KrnZero;
}

// The ray count takes a point a little beyond the kernel zero behind a crossing as on the boundary; a
// piece of a move sagging that far off a curved boundary is not running along it.
bool OnBoundary(const Rgn* reach, const Pnt& p) {
    bool near = false;
    ForLst<Ctr>(reach->Contours, [&](Ctr* c) {
        const double d = GetCtrDist(c, p);
        if (d >= 0 && d <= KrnZero) near = true;
    });
    return near;
}

bool InOrOn(const Rgn* reach, const Pnt& p) {
    const unsigned char at = PntInRgn(reach, p);
    return at == PntIn || (at == PntOn && OnBoundary(reach, p));
}

// Whether the straight move from a to b keeps the tool centre in the closed region: the move is cut at
// its meetings with the region's contours, and every piece between two meetings must lie in or on it.
// The ends are tested as well, as the mid of a piece from an end to a meeting lies only half as far
// beyond the boundary as that end.
bool FeedStaysIn(const Rgn* reach, const Pnt& a, const Pnt& b) {
    const double len = DstPnt(a, b);
    if (!reach || len <= KrnZero) return true;
    if (!InOrOn(reach, a) || !InOrOn(reach, b)) return false;
    Crv* line = CreLinCrv(a, b);
    if (!line) return false;
    Lst meets;
    IscCrvRgn(line, reach, true, true, &meets);
    DelCrv(line);
    std::vector<double> cuts{0.0, len};
    ForLst<EdgIsc>(&meets, [&](EdgIsc* m) {
        cuts.push_back(std::clamp(DstPnt(a, m->Rec->P), 0.0, len));
        DelEdgIsc(m);
    });
    ClrLst(&meets);
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 1; i < cuts.size(); ++i) {
        if (cuts[i] - cuts[i - 1] <= KrnZero) continue;
        const double t = 0.5 * (cuts[i - 1] + cuts[i]) / len;
        const Pnt mid{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        if (!InOrOn(reach, mid)) return false;
    }
    return true;
}

} // namespace

int LinkRingTree(RingNode* root, const PckPrm* prm, const Rgn* reach, Pth* pth) {
    const double corner = (prm->OptC & 1u) ? prm->Radius : prm->Step;
    return LinkTree(root, prm->Step, corner, reach, pth);
}

int LinkTree(RingNode* root, double step, double corner, const Rgn* reach, Pth* pth) {
    const int res = LinkStartChain(root, step, corner, reach, pth);
    return res > 0 ? LinkNode(root, step, corner, reach, pth) : res;
}

int LinkStartChain(RingNode* root, double step, double corner, const Rgn* reach, Pth* pth) {
    if (!root->StartCtr) return 1;
    for (RingNode* n = static_cast<RingNode*>(root->StartCtr->Owner); n; n = n->Parent) {
        const int res = LinkChainOut(n->Rings, step, corner, reach, pth);
        if (res <= 0) return res;
    }
    return 1;
}

int LinkChainOut(Lst* rings, double step, double corner, const Rgn* reach, Pth* pth) {
    for (LstNod* n = GetLstTail(rings); n; n = n->Prev) {
        Ctr* r = static_cast<Ctr*>(n->Data);
        RevCtr(r);
        Pnt s, t;
        if (!GetCtrStartPntTan(r, &s, &t)) continue;
        LinkMove(s, &t, step, true, false, reach, pth);
        AddPthRing(pth, 0, step, corner, reach, r);
        r->Flags |= RingWritten;
    }
    return 1;
}

int LinkNode(RingNode* node, double step, double corner, const Rgn* reach, Pth* pth) {
    const Ctr* first = static_cast<const Ctr*>(GetLstHeadData(node->Rings));
    // A node without an entry of its own, an island's, is reached by the move to its first ring's start.
    if (node->Parent && first && !Used(first) && node->HasEntry)
        LinkMove(node->Entry, nullptr, step, false, true, reach, pth);
    LinkChain(node->Rings, step, corner, reach, pth);
    const bool children = GetLstCnt(node->Children) > 0, remnants = GetLstCnt(node->Remnants) > 0;
    if (!children && !remnants) return 1;
    if (remnants) return LinkNearest(node, step, corner, reach, pth);
    int res = 1;
    for (LstNod* n = node->Children->Head; n && res > 0; n = n->Next)
        res = LinkNode(static_cast<RingNode*>(n->Data), step, corner, reach, pth);
    return res;
}

int LinkChain(Lst* rings, double step, double corner, const Rgn* reach, Pth* pth) {
    for (LstNod* n = GetLstHead(rings); n; n = n->Next) {
        Ctr* r = static_cast<Ctr*>(n->Data);
        if (Used(r)) break;
        LinkRing(r, step, corner, reach, pth);
    }
    return 1;
}

int LinkRing(Ctr* ring, double step, double corner, const Rgn* reach, Pth* pth) {
    Pnt s, t;
    if (GetCtrStartPntTan(ring, &s, &t)) LinkMove(s, &t, step, false, false, reach, pth);
    AddPthRing(pth, 0, step, corner, reach, ring);
    ring->Flags |= RingWritten;
    return 1;
}

void LinkMove(const Pnt& target, const Pnt* tangent, double step, bool side, bool rapid, const Rgn* reach,
              Pth* pth) {
    Pnt e;
    if (!GetPthEnd(pth, &e)) {
        AddPthPlunge(pth, 0, &target);
        return;
    }
    const double d = DstPnt(e, target);
    if (d <= KrnZero) return;
    // A near target is reached at depth, unless the straight move would leave the area the tool centre
    // may reach (into an island or out of the region).
    if (!rapid && (d <= step + KrnZero || !tangent) && FeedStaysIn(reach, e, target)) {
        AddPthFeed(pth, 0, &e, &target);
        return;
    }
    Pnt at = target;
    if (!rapid && tangent) {
        Pnt t = *tangent;
        UnitVec(t, &t);
        const double c = side ? step : -step;
        const Pnt a{target.x + c * t.y, target.y - c * t.x};
        if (FeedStaysIn(reach, a, target)) at = a;
    }
    AddPthLift(pth, 0, &e);
    AddPthRapid(pth, 0, &e, &at);
    AddPthReplunge(pth, 0, &at);
    if (Differ(at, target)) AddPthFeed(pth, 0, &at, &target);
}

Ctr* CutAtCorner(Ctr* copy, const Rgn* reach, Pnt* end, Pnt* corner, int* atCorner) {
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    *atCorner = 0;
    while (GetLstCnt(copy->Edges) > 0) {
        Edg* e = static_cast<Edg*>(copy->Edges->Head->Data);
        RmvLstHead(copy->Edges);
        AddLstTail(edges, e);
        if (e->Joint != 4) continue;
        GetEdgEnd(e, end);
        // The corner point is placed without the islands: a cut-out that would run into one is left out,
        // as its way back would run the same line.
        if (!FeedStaysIn(reach, *end, e->JntPnt)) continue;
        *corner = e->JntPnt;
        if (Crv* line = CreLinCrv(*end, *corner)) {
            Edg* out = CreEdg(nullptr, line, 1);
            if (!out || !AddLstTail(edges, out)) {
                if (!out) DelCrv(line);
                DelEdg(out);
            }
        }
        *atCorner = 1;
        break;
    }
    Ctr* c = CreCtr(nullptr, edges);
    if (!c) DelLstFn(edges, DelEdg);
    return c;
}

void AddPthRing(Pth* pth, unsigned char atHead, double step, double corner, const Rgn* reach,
                const Ctr* ring) {
    Ctr* c = CpyCtr(ring, nullptr, nullptr);
    if (!c) return;
    if (step - KrnZero <= corner || !ring->Origin) {
        if (!AddPthCtr(pth, atHead, c)) DelCtr(c);
        return;
    }
    while (GetLstCnt(c->Edges) > 0) {
        Pnt end, at;
        int cut = 0;
        Ctr* piece = CutAtCorner(c, reach, &end, &at, &cut);
        if (!piece) break;
        if (!AddPthCtr(pth, atHead, piece)) DelCtr(piece);
        if (cut) AddPthFeed(pth, atHead, &at, &end);
    }
    DelCtr(c);
}

RingNode* NearestChild(const Lst* nodes, const Pnt& p, double* dist) {
    RingNode* best = nullptr;
    ForLst<RingNode>(nodes, [&](RingNode* n) {
        Pnt entry;
        const double d = GetRingEntry(n, &entry) ? DstPnt(entry, p) : std::numeric_limits<double>::max();
        if (!best || d < *dist) {
            best = n;
            *dist = d;
        }
    });
    return best;
}

Ctr* NearestCtr(const Lst* contours, const Pnt& p, double* dist) {
    Ctr* best = nullptr;
    ForLst<Ctr>(contours, [&](Ctr* c) {
        Pnt s;
        if (!GetCtrStart(c, &s)) return;
        const double d = DstPnt(s, p);
        if (!best || d < *dist) {
            best = c;
            *dist = d;
        }
    });
    return best;
}

int LinkNearest(RingNode* node, double step, double corner, const Rgn* reach, Pth* pth) {
    Lst children, remnants;
    CpyLst(node->Children, &children);
    CpyLst(node->Remnants, &remnants);
    for (;;) {
        Pnt e{};
        GetPthEnd(pth, &e);
        double d = 0.0;
        if (RingNode* k = NearestChild(&children, e, &d)) {
            RmvLstData(&children, k);
            const int res = LinkNode(k, step, corner, reach, pth);
            if (res <= 0) return res;
            continue;
        }
        while (Ctr* q = NearestCtr(&remnants, e, &d)) {
            RmvLstData(&remnants, q);
            LinkRemnant(node->Rings, q, step, reach, pth);
            GetPthEnd(pth, &e);
        }
        return 1;
    }
}

void LinkRemnant(const Lst* rings, const Ctr* remnant, double step, const Rgn* reach, Pth* pth) {
    Pnt e, s, d;
    const bool hasEnd = GetPthEnd(pth, &e) != 0;
    if (hasEnd) AddPthLift(pth, 0, &e);
    if (!GetCtrStart(remnant, &s)) return;
    if (!FndLstNearCtr(rings, s, true, nullptr, &d) || DstPnt(d, s) > step)
        GetCtrStartOffPnt(remnant, -step, &d);
    if (!FeedStaysIn(reach, d, s)) d = s;
    AddPthRapid(pth, 0, hasEnd ? &e : nullptr, &d);
    AddPthReplunge(pth, 0, &d);
    if (Differ(d, s)) AddPthFeed(pth, 0, &d, &s);
    Ctr* copy = CpyCtr(remnant, nullptr, nullptr);
    if (copy && !AddPthCtr(pth, 0, copy)) DelCtr(copy);
}
