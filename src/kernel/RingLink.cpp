#include "kernel/RingLink.h"

#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"

#include <cmath>

namespace {

bool Used(const Ctr* c) {
    return (c->Flags & RingWritten) != 0;
}

bool Differ(const Pnt& a, const Pnt& b) {
    return std::fabs(a.x - b.x) > KrnZero || std::fabs(a.y - b.y) > KrnZero;
}

} // namespace

int LinkRingTree(RingNode* root, const PckPrm* prm, Pth* pth) {
    const double corner = (prm->OptC & 1u) ? prm->Radius : prm->Step;
    return LinkTree(root, prm->Step, corner, pth);
}

int LinkTree(RingNode* root, double step, double corner, Pth* pth) {
    const int res = LinkStartChain(root, step, corner, pth);
    return res > 0 ? LinkNode(root, step, corner, pth) : res;
}

int LinkStartChain(RingNode* root, double step, double corner, Pth* pth) {
    if (!root->StartCtr) return 1;
    for (RingNode* n = static_cast<RingNode*>(root->StartCtr->Owner); n; n = n->Parent) {
        const int res = LinkChainOut(n->Rings, step, corner, pth);
        if (res <= 0) return res;
    }
    return 1;
}

int LinkChainOut(Lst* rings, double step, double corner, Pth* pth) {
    for (LstNod* n = GetLstTail(rings); n; n = n->Prev) {
        Ctr* r = static_cast<Ctr*>(n->Data);
        RevCtr(r);
        Pnt s, t;
        if (!GetCtrStartPntTan(r, &s, &t)) continue;
        LinkMove(s, &t, step, true, false, pth);
        AddPthRing(pth, 0, step, corner, r);
        r->Flags |= RingWritten;
    }
    return 1;
}

int LinkNode(RingNode* node, double step, double corner, Pth* pth) {
    const Ctr* first = static_cast<const Ctr*>(GetLstHeadData(node->Rings));
    if (node->Parent && first && !Used(first)) LinkMove(node->Entry, nullptr, step, false, true, pth);
    LinkChain(node->Rings, step, corner, pth);
    const bool children = GetLstCnt(node->Children) > 0, remnants = GetLstCnt(node->Remnants) > 0;
    if (!children && !remnants) return 1;
    if (remnants) return LinkNearest(node, step, corner, pth);
    int res = 1;
    for (LstNod* n = node->Children->Head; n && res > 0; n = n->Next)
        res = LinkNode(static_cast<RingNode*>(n->Data), step, corner, pth);
    return res;
}

int LinkChain(Lst* rings, double step, double corner, Pth* pth) {
    for (LstNod* n = GetLstHead(rings); n; n = n->Next) {
        Ctr* r = static_cast<Ctr*>(n->Data);
        if (Used(r)) break;
        LinkRing(r, step, corner, pth);
    }
    return 1;
}

int LinkRing(Ctr* ring, double step, double corner, Pth* pth) {
    Pnt s, t;
    if (GetCtrStartPntTan(ring, &s, &t)) LinkMove(s, &t, step, false, false, pth);
    AddPthRing(pth, 0, step, corner, ring);
    ring->Flags |= RingWritten;
    return 1;
}

void LinkMove(const Pnt& target, const Pnt* tangent, double step, bool side, bool rapid, Pth* pth) {
    Pnt e;
    if (!GetPthEnd(pth, &e)) {
        AddPthPlunge(pth, 0, &target);
        return;
    }
    const double d = DstPnt(e, target);
    if (rapid) {
        if (d > KrnZero) {
            AddPthLift(pth, 0, &e);
            AddPthRapid(pth, 0, &e, &target);
            AddPthReplunge(pth, 0, &target);
        }
        return;
    }
    if (d <= step + KrnZero || !tangent) {
        if (d > KrnZero) AddPthFeed(pth, 0, &e, &target);
        return;
    }
    Pnt t = *tangent;
    UnitVec(t, &t);
    const double c = side ? step : -step;
    const Pnt a{target.x + c * t.y, target.y - c * t.x};
    AddPthLift(pth, 0, &e);
    AddPthRapid(pth, 0, &e, &a);
    AddPthReplunge(pth, 0, &a);
    AddPthFeed(pth, 0, &a, &target);
}

Ctr* CutAtCorner(Ctr* copy, Pnt* end, Pnt* corner, int* atCorner) {
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    *atCorner = 0;
    while (GetLstCnt(copy->Edges) > 0) {
        Edg* e = static_cast<Edg*>(copy->Edges->Head->Data);
        RmvLstHead(copy->Edges);
        AddLstTail(edges, e);
        if (e->Joint != 4) continue;
        GetEdgEnd(e, end);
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

void AddPthRing(Pth* pth, unsigned char atHead, double step, double corner, const Ctr* ring) {
    Ctr* c = CpyCtr(ring, nullptr, nullptr);
    if (!c) return;
    if (step - KrnZero <= corner || !ring->Origin) {
        if (!AddPthCtr(pth, atHead, c)) DelCtr(c);
        return;
    }
    while (GetLstCnt(c->Edges) > 0) {
        Pnt end, at;
        int cut = 0;
        Ctr* piece = CutAtCorner(c, &end, &at, &cut);
        if (!piece) break;
        if (!AddPthCtr(pth, atHead, piece)) DelCtr(piece);
        if (cut) AddPthFeed(pth, atHead, &at, &end);
    }
    DelCtr(c);
}

RingNode* NearestChild(const Lst* nodes, const Pnt& p, double* dist) {
    RingNode* best = nullptr;
    ForLst<RingNode>(nodes, [&](RingNode* n) {
        const double d = DstPnt(n->Entry, p);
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

int LinkNearest(RingNode* node, double step, double corner, Pth* pth) {
    Lst children, remnants;
    CpyLst(node->Children, &children);
    CpyLst(node->Remnants, &remnants);
    for (;;) {
        Pnt e{};
        GetPthEnd(pth, &e);
        double d = 0.0;
        if (RingNode* k = NearestChild(&children, e, &d)) {
            RmvLstData(&children, k);
            const int res = LinkNode(k, step, corner, pth);
            if (res <= 0) return res;
            continue;
        }
        while (Ctr* q = NearestCtr(&remnants, e, &d)) {
            RmvLstData(&remnants, q);
            LinkRemnant(node->Rings, q, step, pth);
            GetPthEnd(pth, &e);
        }
        return 1;
    }
}

void LinkRemnant(const Lst* rings, const Ctr* remnant, double step, Pth* pth) {
    Pnt e, s, d;
    const bool hasEnd = GetPthEnd(pth, &e) != 0;
    if (hasEnd) AddPthLift(pth, 0, &e);
    if (!GetCtrStart(remnant, &s)) return;
    if (!FndLstNearCtr(rings, s, true, nullptr, &d) || DstPnt(d, s) > step)
        GetCtrStartOffPnt(remnant, -step, &d);
    AddPthRapid(pth, 0, hasEnd ? &e : nullptr, &d);
    AddPthReplunge(pth, 0, &d);
    if (Differ(d, s)) AddPthFeed(pth, 0, &d, &s);
    Ctr* copy = CpyCtr(remnant, nullptr, nullptr);
    if (copy && !AddPthCtr(pth, 0, copy)) DelCtr(copy);
}
