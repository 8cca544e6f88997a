#include "kernel/BoolChn.h"

#include "kernel/BoxTree.h"
#include "kernel/CtrChn.h"
#include "kernel/CtrNst.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A run with its ends and end tangents in running order.
struct Way {
    BoolRun* Run;
    Pnt S, E, TanS, TanE;
    bool Used = false;
};

bool Near(const Pnt& a, const Pnt& b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && DstPnt(a, b) <= tol;
}

bool MakeWay(BoolRun* r, Way* w) {
    Pnt a, b, ta, tb;
    if (!r->Crv || !GetCrvStartPntTan(r->Crv, &a, &ta) || !GetCrvEndPntTan(r->Crv, &b, &tb)) return false;
    *w = r->Dir == 1 ? Way{r, a, b, ta, tb} : Way{r, b, a, {-tb.x, -tb.y}, {-ta.x, -ta.y}};
    return true;
}

// Lists of fewer ways than this are searched way by way.
constexpr std::size_t LeastIndexed = 64;

// The unused way starting at w's end that turns farthest left, the earlier of equal turns; null when none.
// The tree of the ways' starts, when given, names the ways that may start there.
Way* NextWay(std::vector<Way>& ways, const Way& w, double tol, const BoxTree* starts) {
    const Pnt back{-w.TanE.x, -w.TanE.y};
    Way* best = nullptr;
    double bestTurn = 0.0;
    const auto offer = [&](Way& x) {
        if (x.Used || !Near(x.S, w.E, tol)) return;
        const double turn = AngVec(back, x.TanS);
        if (!best || turn > bestTurn || (turn == bestTurn && &x < best)) {
            best = &x;
            bestTurn = turn;
        }
    };
    if (starts)
        starts->Around(w.E, tol, [&](int i) { offer(ways[i]); });
    else
        for (Way& x : ways) offer(x);
    return best;
}

// Gives a line a record spanned by its own ends, so that setting one end leaves the other exactly where
// it is: on a short piece of a long record, setting one end moves the other by the record's rounding.
void SpanLinRec(Crv* c) {
    Pnt s, e;
    if (!c || c->Type != CrvLine || !GetCrvStart(c, &s) || !GetCrvEnd(c, &e)) return;
    *LinOf(c) = {s, e};
    c->T0 = {0.0, 0};
    c->T1 = {1.0, 0};
}

// Joins every joint of a loop once more, its seam last, once its lines span their own records. Healing a
// tiny loop of short pieces of long lines can leave its seam open by more than the gap.
void RejoinLoop(Ctr* c) {
    if (c->Edges->Count < 2) return;
    ForLst<Edg>(c->Edges, [](Edg* e) { SpanLinRec(e->Crv); });
    for (LstNod* n = c->Edges->Head; n; n = n->Next)
        JoinEdgs(static_cast<Edg*>(n->Data), static_cast<Edg*>((n->Next ? n->Next : c->Edges->Head)->Data));
    UpdCtrBox(c);
}

// Walks one loop from the way; null when it does not close or an allocation fails. Where no way goes on
// within tol, one within the gap goes on, or the loop closes within it.
Ctr* WalkLoop(std::vector<Way>& ways, Way* w, double tol, double gap, const BoxTree* starts) {
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    const Pnt start = w->S;
    for (;;) {
        w->Used = true;
        Edg* e = CreEdg(nullptr, w->Run->Crv, w->Run->Dir);
        if (!e || !AddLstTail(edges, e)) {
            if (e) e->Crv = nullptr;
            DelEdg(e);
            break;
        }
        w->Run->Crv = nullptr;
        e->Flags = w->Run->Flags;
        Way* next = Near(w->E, start, tol) ? nullptr : NextWay(ways, *w, tol, starts);
        if (!next && Near(w->E, start, gap)) {
            Ctr* c = CreCtr(nullptr, edges);
            if (!c) break;
            HealCtr(c, gap);
            if (!UpdCtrClosed(c)) RejoinLoop(c);
            c->Closed = 1;
            return c;
        }
        w = next ? next : NextWay(ways, *w, gap, starts);
        if (!w) break;
    }
    DelLstFn(edges, DelEdg);
    return nullptr;
}

} // namespace

Lst* ChnNstRuns(std::vector<BoolRun>& runs, double tol, double gap) {
    std::vector<Way> ways(runs.size());
    bool ok = true;
    for (std::size_t i = 0; i < runs.size() && ok; ++i) ok = MakeWay(&runs[i], &ways[i]);
    std::optional<BoxTree> index;
    if (ok && ways.size() >= LeastIndexed) {
        std::vector<Box> starts;
        for (const Way& w : ways) {
            Box b;
            starts.push_back(*BoxOfPnt(&b, w.S));
        }
        index.emplace(std::move(starts), BoxTree::Spatial);
    }
    const BoxTree* starts = index ? &*index : nullptr;
    Lst loops;
    for (std::size_t i = 0; i < ways.size() && ok; ++i) {
        if (ways[i].Used) continue;
        Ctr* c = WalkLoop(ways, &ways[i], tol, gap, starts);
        ok = c && AddLstTail(&loops, c);
        if (!ok) DelCtr(c);
    }
    Lst* made = ok ? NstCtrsCcw(&loops, nullptr) : nullptr;
    ok = made && loops.Count == 0;
    ForLst<Ctr>(&loops, DelCtr);
    for (BoolRun& r : runs) {
        DelCrv(r.Crv);
        r.Crv = nullptr;
    }
    if (!ok) {
        DelLstFn(made, DelRgn);
        return nullptr;
    }
    return made;
}
