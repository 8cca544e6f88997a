#include "kernel/CtrChn.h"

#include "kernel/BoxTree.h"
#include "kernel/CrvMeas.h"
#include "kernel/CrvOff.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The nearest of the four end pairs of the chain (P, Q) and a candidate (s, e); the earlier on ties.
void NearEnds(const Pnt& p, const Pnt& q, const Pnt& s, const Pnt& e, double* dist, int* code) {
    *dist = DstPnt(q, s);
    *code = ChnEndStart;
    const struct {
        double d;
        int c;
    } others[] = {{DstPnt(q, e), ChnEndEnd}, {DstPnt(p, s), ChnStartStart}, {DstPnt(p, e), ChnStartEnd}};
    for (const auto& o : others) {
        if (o.d < *dist) {
            *dist = o.d;
            *code = o.c;
        }
    }
}

// No end pair of the chain (P, Q) and a candidate (s, e) lies nearer than d, judged by the larger
// coordinate difference, which no distance undercuts: the cheap test before the distances.
bool AllEndsBeyond(const Pnt& p, const Pnt& q, const Pnt& s, const Pnt& e, double d) {
    const auto beyond = [d](const Pnt& a, const Pnt& b) {
        return std::fabs(a.x - b.x) >= d || std::fabs(a.y - b.y) >= d;
    };
    return beyond(q, s) && beyond(q, e) && beyond(p, s) && beyond(p, e);
}

// Gives every curve of the contours of the list back to the curve list and deletes the contours.
void DisCtrLst(Lst* contours, Lst* curves) {
    ForLst<Ctr>(contours, [curves](Ctr* c) { DisCtr(c, curves); });
    ClrLst(contours);
}

// Before a short edge goes, pulls the ends of the edges beside it to its middle. Left to the healing, they
// would meet at their crossing, which lies several times the short edge's length beyond it where they
// meet at a sharp angle: a short edge cutting off the tip of an offset's narrow wedge would put the tip
// back on the loop.
void PullToShortEdg(Lst* edges, LstNod* node, double tol) {
    Pnt s, t, head, tail, q;
    const Edg* e = static_cast<const Edg*>(node->Data);
    if (!GetEdgStart(e, &s) || !GetEdgEnd(e, &t)) return;
    // Round the seam when the list's ends meet.
    const bool seam = GetEdgStart(static_cast<Edg*>(edges->Head->Data), &head) &&
                      GetEdgEnd(static_cast<Edg*>(edges->Tail->Data), &tail) && DstPnt(head, tail) <= tol;
    const LstNod* pn = node->Prev ? node->Prev : seam ? edges->Tail : nullptr;
    const LstNod* nn = node->Next ? node->Next : seam ? edges->Head : nullptr;
    if (!pn || !nn || pn == node || pn == nn) return;
    Edg* prev = static_cast<Edg*>(pn->Data);
    Edg* next = static_cast<Edg*>(nn->Data);
    Pnt m;
    MidPnt(s, t, &m);
    if (GetEdgEnd(prev, &q) && DstPnt(q, s) <= tol) SetEdgEndPnt(prev, m);
    if (GetEdgStart(next, &q) && DstPnt(q, t) <= tol) SetEdgStartPnt(next, m);
}

// Lists shorter than this are searched curve by curve.
constexpr int LeastIndexed = 64;

// The ends of the loose curves in a box tree, so that the chaining measures only the curves with an end
// near the chain's ends. The curves keep their places in the list (taken curves leave it, none come in),
// and the earlier place decides between equally near curves.
class LooseEnds {
public:
    LooseEnds(const Lst* curves, double tol) : tol_(tol), ends_(Ends(curves), BoxTree::Spatial) {
        for (int i = 0; i < static_cast<int>(curves_.size()); ++i) index_[curves_[i].Node->Data] = i;
    }

    // False where an end is not finite: FndCrvNear's order of such ends is the walk's own.
    bool Usable() const { return finite_; }

    void Remove(const void* curve) {
        const auto it = index_.find(curve);
        if (it == index_.end()) return;
        curves_[it->second].Node = nullptr;
        index_.erase(it);
    }

    // FndCrvNear's answer when it lies within the tolerance; null otherwise.
    LstNod* Near(const Pnt& p, const Pnt& q, Pnt* s, Pnt* e, double* dist, int* code) const {
        const Loose* best = nullptr;
        double bestDist = 0.0;
        int bestCode = ChnEndStart;
        const auto offer = [&](int i) {
            const Loose& c = curves_[i / 2];
            if (!c.Node) return;
            double d;
            int k;
            NearEnds(p, q, c.S, c.E, &d, &k);
            if (d > tol_) return;
            if (!best || d < bestDist || (d == bestDist && &c < best)) {
                best = &c;
                bestDist = d;
                bestCode = k;
            }
        };
        ends_.Around(p, tol_, offer);
        ends_.Around(q, tol_, offer);
        if (!best) return nullptr;
        *s = best->S;
        *e = best->E;
        *dist = bestDist;
        *code = bestCode;
        return best->Node;
    }

private:
    struct Loose {
        LstNod* Node; // null once taken
        Pnt S, E;
    };

    // The curves' ends, start and end of each in turn, keeping the curves whose ends can be found.
    std::vector<Box> Ends(const Lst* curves) {
        std::vector<Box> ends;
        for (LstNod* n = GetLstHead(curves); n; n = n->Next) {
            Loose c{n, {}, {}};
            const Crv* curve = static_cast<const Crv*>(n->Data);
            if (!GetCrvStart(curve, &c.S) || !GetCrvEnd(curve, &c.E)) continue;
            curves_.push_back(c);
            finite_ = finite_ && std::isfinite(c.S.x) && std::isfinite(c.S.y) && std::isfinite(c.E.x) &&
                      std::isfinite(c.E.y);
            Box s, e;
            ends.insert(ends.end(), {*BoxOfPnt(&s, c.S), *BoxOfPnt(&e, c.E)});
        }
        return ends;
    }

    double tol_;
    bool finite_ = true;
    std::vector<Loose> curves_; // in the list's order
    BoxTree ends_;
    std::unordered_map<const void*, int> index_;
};

// Grows the chain of ctr from the curves (ChnCtrCrvs), finding the next curve through the ends' tree when
// there is one.
bool GrowChain(Ctr* ctr, Lst* curves, Crv* start, double tol, LooseEnds* ends) {
    if (!ctr || !curves) return false;
    tol = std::max(tol, KrnZero);
    const auto take = [&](void* curve) {
        if (ends) ends->Remove(curve);
        RmvLstData(curves, curve);
    };
    Pnt p, q;
    if (GetLstCnt(ctr->Edges) > 0) {
        if (!GetCtrStart(ctr, &p) || !GetCtrEnd(ctr, &q)) return false;
        if (start && AddCrvAt(ctr, start, &p, &q, nullptr, nullptr, ChnAny, tol)) take(start);
    } else {
        Crv* first = start ? start : static_cast<Crv*>(GetLstHeadData(curves));
        if (!first || !AddCrvAt(ctr, first, &p, &q, nullptr, nullptr, ChnAny, tol)) return false;
        take(first);
    }
    while (DstPnt(p, q) > tol && curves->Count > 0) {
        Pnt s, e;
        double dist;
        int code;
        LstNod* n =
            ends ? ends->Near(p, q, &s, &e, &dist, &code) : FndCrvNear(curves, p, q, &s, &e, &dist, &code);
        if (!n || dist > tol) break;
        // An addition fails only for want of memory: the curve stays in the list and the chain stops.
        if (!AddCrvAt(ctr, static_cast<Crv*>(n->Data), &p, &q, &s, &e, code, tol)) break;
        if (ends) ends->Remove(n->Data);
        RmvLstNod(curves, n);
    }
    return true;
}

Ctr* MakeChain(void* owner, Lst* curves, Crv* start, double tol, LooseEnds* ends) {
    Ctr* c = CreCtr(owner, nullptr);
    if (!c) return nullptr;
    if (!GrowChain(c, curves, start, tol, ends)) {
        DelCtr(c);
        return nullptr;
    }
    HealCtr(c, tol);
    return c;
}

} // namespace

Lst* ChnCrvs(void* owner, Lst* curves, Crv* start, bool open, double tol) {
    if (!curves) return nullptr;
    Lst* result = CreLst();
    if (!result) return nullptr;
    SplCrvLst(curves);
    if (start && !FndLstNod(curves, start)) start = nullptr; // a split polyline is gone
    Lst opened;
    bool failed = false;
    std::optional<LooseEnds> index;
    if (curves->Count >= LeastIndexed) index.emplace(curves, std::max(tol, KrnZero));
    LooseEnds* ends = index && index->Usable() ? &*index : nullptr;
    while (curves->Count > 0) {
        Ctr* c = MakeChain(owner, curves, start, tol, ends);
        start = nullptr;
        // ChnCtr fails only when it cannot allocate: the loop would make no progress.
        if (!c) {
            failed = true;
            break;
        }
        if (!AddLstTail(c->Closed ? result : &opened, c)) {
            DisCtr(c, curves);
            failed = true;
            break;
        }
    }
    if (failed) {
        DisCtrLst(result, curves);
        DisCtrLst(&opened, curves);
        DelLst(result);
        return nullptr;
    }
    if (open)
        DisCtrLst(&opened, curves);
    else
        CatLst(result, &opened);
    return result;
}

Ctr* ChnCtr(void* owner, Lst* curves, Crv* start, double tol) {
    return MakeChain(owner, curves, start, tol, nullptr);
}

Ctr* ChnPcvCtr(void* owner, const Crv* pcv) {
    Lst* pieces = pcv ? SplPcvCrv(pcv, nullptr) : nullptr;
    if (!pieces) return nullptr;
    Ctr* c = ChnCtr(owner, pieces, nullptr, 10.0 * KrnZero);
    DelLstFn(pieces, DelCrv); // pieces the chain did not take
    return c;
}

bool ChnCtrCrvs(Ctr* ctr, Lst* curves, Crv* start, double tol) {
    return GrowChain(ctr, curves, start, tol, nullptr);
}

LstNod* FndCrvNear(const Lst* curves, const Pnt& p, const Pnt& q, Pnt* s, Pnt* e, double* dist, int* code) {
    LstNod* best = nullptr;
    double bestDist = 0.0;
    int bestCode = ChnEndStart;
    Pnt bestS, bestE;
    for (LstNod* n = GetLstHead(curves); n; n = n->Next) {
        Pnt cs, ce;
        const Crv* c = static_cast<const Crv*>(n->Data);
        if (!GetCrvStart(c, &cs) || !GetCrvEnd(c, &ce)) continue;
        if (best && AllEndsBeyond(p, q, cs, ce, bestDist)) continue;
        double d;
        int k;
        NearEnds(p, q, cs, ce, &d, &k);
        if (!best || d < bestDist) {
            best = n;
            bestDist = d;
            bestCode = k;
            bestS = cs;
            bestE = ce;
            if (d == 0.0) break; // nothing later can be nearer
        }
    }
    if (best) {
        if (s) *s = bestS;
        if (e) *e = bestE;
        if (dist) *dist = bestDist;
        if (code) *code = bestCode;
    }
    return best;
}

Edg* AddCrvAt(Ctr* ctr, Crv* curve, Pnt* p, Pnt* q, const Pnt* s, const Pnt* e, int code, double tol) {
    if (!ctr || !curve) return nullptr;
    tol = std::max(tol, KrnZero);
    Pnt cs, ce;
    if (s)
        cs = *s;
    else if (!GetCrvStart(curve, &cs))
        return nullptr;
    if (e)
        ce = *e;
    else if (!GetCrvEnd(curve, &ce))
        return nullptr;
    Edg* edge = nullptr;
    if (GetLstCnt(ctr->Edges) == 0) {
        edge = AddCrvEdg(ctr, curve, 1, 0, false);
        if (!edge) return nullptr;
        *p = cs;
        *q = ce;
    } else {
        const auto pick = [&](int c, const Pnt& chain, const Pnt& end) {
            return code == c || (code == ChnAny && DstPnt(chain, end) <= tol);
        };
        int dir;
        bool tail;
        Pnt np = *p, nq = *q;
        if (pick(ChnEndStart, *q, cs)) {
            dir = 1, tail = true, nq = ce;
        } else if (pick(ChnEndEnd, *q, ce)) {
            dir = -1, tail = true, nq = cs;
        } else if (pick(ChnStartStart, *p, cs)) {
            dir = -1, tail = false, np = ce;
        } else if (pick(ChnStartEnd, *p, ce)) {
            dir = 1, tail = false, np = cs;
        } else {
            return nullptr;
        }
        edge = AddCrvEdg(ctr, curve, dir, 0, tail);
        if (!edge) return nullptr;
        *p = np;
        *q = nq;
    }
    ctr->Closed = DstPnt(*p, *q) <= tol ? 1 : 0;
    return edge;
}

Edg* AddCrvAny(Ctr* ctr, Crv* curve, double tol) {
    if (!ctr) return nullptr;
    if (!ctr->Edges) {
        ctr->Edges = CreLst();
        if (!ctr->Edges) return nullptr;
    }
    Pnt p, q;
    if (ctr->Edges->Count > 0 && (!GetCtrStart(ctr, &p) || !GetCtrEnd(ctr, &q))) return nullptr;
    return AddCrvAt(ctr, curve, &p, &q, nullptr, nullptr, ChnAny, tol);
}

void DisCtr(Ctr* ctr, Lst* curves) {
    if (!ctr) return;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        // A curve that cannot be listed goes with its edge rather than be lost.
        if (e->Crv && curves && AddLstTail(curves, e->Crv)) e->Crv = nullptr;
    }
    DelCtr(ctr);
}

void DisRgn(Rgn* rgn, Lst* curves) {
    if (!rgn) return;
    ForLst<Ctr>(rgn->Contours, [curves](Ctr* c) { DisCtr(c, curves); });
    ClrLst(rgn->Contours);
    DelRgn(rgn);
}

Lst* ChnEdgs(Lst* curves, double tol) {
    if (GetLstCnt(curves) == 0) return nullptr;
    SplCrvLst(curves);
    Lst pool;
    Lst* out = CreLst();
    bool failed = !out;
    for (LstNod* n = curves->Head; n && !failed; n = n->Next) {
        Edg* e = CreEdg(nullptr, static_cast<Crv*>(n->Data), 1);
        if (!e || !AddLstTail(&pool, e)) {
            if (e) e->Crv = nullptr;
            DelEdg(e);
            failed = true;
        }
    }
    if (failed) {
        // The curves stay the caller's.
        ForLst<Edg>(&pool, [](Edg* e) {
            e->Crv = nullptr;
            DelEdg(e);
        });
        DelLst(out);
        return nullptr;
    }
    ChnEdgLst(&pool, tol, out);
    HealEdgLst(out, tol);
    ForLst<Edg>(&pool, DelEdg);
    return out;
}

bool ChnEdgLst(Lst* pool, double tol, Lst* out) {
    tol = std::max(tol, KrnZero);
    if (GetLstCnt(pool) == 0) return true;
    Edg* first = static_cast<Edg*>(pool->Head->Data);
    Pnt p, q;
    if (!GetEdgStart(first, &p) || !GetEdgEnd(first, &q) || !AddLstTail(out, first)) return false;
    RmvLstHead(pool);
    while (pool->Count > 0) {
        LstNod* best = nullptr;
        double bestDist = 0.0;
        int bestCode = ChnEndStart;
        Pnt bestS, bestE;
        for (LstNod* n = pool->Head; n; n = n->Next) {
            Pnt s, e;
            const Edg* x = static_cast<const Edg*>(n->Data);
            if (!GetEdgStart(x, &s) || !GetEdgEnd(x, &e)) continue;
            double d;
            int k;
            NearEnds(p, q, s, e, &d, &k);
            if (!best || d < bestDist) {
                best = n;
                bestDist = d;
                bestCode = k;
                bestS = s;
                bestE = e;
            }
        }
        if (!best || bestDist > tol) return false;
        Edg* x = static_cast<Edg*>(best->Data);
        const bool atTail = bestCode == ChnEndStart || bestCode == ChnEndEnd;
        if (!AddLstEnd(out, x, !atTail)) return false;
        switch (bestCode) {
        case ChnEndStart:
            q = bestE;
            break;
        case ChnStartEnd:
            p = bestS;
            break;
        case ChnEndEnd:
            x->Dir = -x->Dir;
            q = bestS;
            break;
        default:
            x->Dir = -x->Dir;
            p = bestE;
            break;
        }
        RmvLstNod(pool, best);
    }
    return true;
}

double HealCtr(Ctr* ctr, double tol) {
    if (!ctr || (ctr->Flags & CtrHealed)) return 0.0;
    const double gap = HealEdgLst(ctr->Edges, tol);
    ctr->Flags |= CtrHealed;
    UpdCtrBox(ctr); // the joints moved the curves
    return gap;
}

double HealCtrLst(Lst* contours, double tol) {
    double gap = 0.0;
    ForLst<Ctr>(contours, [&](Ctr* c) { gap = std::max(gap, HealCtr(c, tol)); });
    return gap;
}

double HealEdgLst(Lst* edges, double tol) {
    if (!edges) return 0.0;
    DelShortEdgs(edges, KrnZero);
    double gap = 0.0;
    for (LstNod* n = edges->Head; n && n->Next; n = n->Next)
        gap = std::max(gap, JoinEdgs(static_cast<Edg*>(n->Data), static_cast<Edg*>(n->Next->Data)));
    if (edges->Count > 1) {
        Edg* last = static_cast<Edg*>(edges->Tail->Data);
        Edg* first = static_cast<Edg*>(edges->Head->Data);
        Pnt e, s;
        if (GetEdgEnd(last, &e) && GetEdgStart(first, &s) && DstPnt(e, s) <= std::max(tol, KrnZero))
            gap = std::max(gap, JoinEdgs(last, first));
    }
    return gap;
}

void DelShortEdgs(Lst* edges, double tol) {
    if (GetLstCnt(edges) < 2) return;
    for (LstNod* n = edges->Head; n;) {
        LstNod* next = n->Next;
        Edg* e = static_cast<Edg*>(n->Data);
        if (IsEdgShort(e, tol)) {
            PullToShortEdg(edges, n, tol);
            DelEdg(e);
            RmvLstNod(edges, n);
        }
        n = next;
    }
}

bool JoinEdgsX(Edg* a, Edg* b, const Pnt& p, const Pnt& q, double tol) {
    if (!a || !b || !a->Crv || !b->Crv) return false;
    tol = std::max(tol, KrnZero);
    Lst found;
    IscCrvRaw(a->Crv, b->Crv, &found);
    const double endA = GetEdgEndPrm(a).T, startB = GetEdgStartPrm(b).T;
    const Isc* best = nullptr;
    double bestSum = 0.0;
    for (LstNod* n = found.Head; n; n = n->Next) {
        const Isc* r = static_cast<const Isc*>(n->Data);
        const double sum = std::fabs(endA - r->Pos1.T) + std::fabs(startB - r->Pos2.T);
        if (!best || sum < bestSum) {
            best = r;
            bestSum = sum;
        }
    }
    if (best && DstPnt(best->P, p) <= tol && DstPnt(best->P, q) <= tol) {
        const CrvPrm pa = best->Pos1, pb = best->Pos2;
        SetEdgEnds(a, nullptr, &pa);
        SetEdgEnds(b, &pb, nullptr);
    }
    const bool any = found.Count > 0;
    ForLst<Isc>(&found, DelIsc);
    return any;
}

int CloseCtrX(Ctr* ctr, double tol) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0 || ctr->Closed) return 1;
    Pnt p, q;
    if (!GetCtrStart(ctr, &p) || !GetCtrEnd(ctr, &q)) return 0;
    if (DstPnt(p, q) <= std::max(tol, KrnZero))
        ctr->Closed = JoinEdgsX(GetCtrLast(ctr), GetCtrFirst(ctr), p, q, tol) ? 1 : 0;
    else
        ctr->Closed = 0;
    return ctr->Closed;
}
