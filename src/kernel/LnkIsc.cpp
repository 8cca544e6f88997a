#include "kernel/CtrGrf.h"

#include "kernel/ArcGeo.h"
#include "kernel/BlgSeg.h"
#include "kernel/BoxTree.h"
#include "kernel/CrvQry.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

bool IsFirst(const Edg* e) {
    return GetCtrFirst(e->Owner) == e;
}

bool IsLast(const Edg* e) {
    return GetCtrLast(e->Owner) == e;
}

bool NearPnt(const Edg* e, bool end, const Pnt& p) {
    Pnt q;
    return (end ? GetEdgEnd(e, &q) : GetEdgStart(e, &q)) && EqPnt(p, q);
}

// A transversal crossing inside both edges takes its sides from the turn between the running tangents.
// At an edge's end the contour turns, so one tangent cannot tell the sides: such a crossing stays open
// for the clean-up (the same point is found on the next edge too) and the classification.
int RefineCross(const Isc& x, const Edg* a, const Edg* b, bool atEnd) {
    if (x.Kind != IscCross || x.Mark != 0 || atEnd) return LnkKindCross;
    Pnt ta, tb;
    if (!GetEdgTan(a, x.Pos1, &ta) || !GetEdgTan(b, x.Pos2, &tb) || !UnitVec(ta, &ta) || !UnitVec(tb, &tb))
        return LnkKindCross;
    const double c = CrsVec(ta, tb);
    if (c > KrnRes) return LnkKindLeaveStart;
    if (c < -KrnRes) return LnkKindEnterStart;
    return LnkKindCross;
}

// How far the point lies from the line or circle that carries the curve; infinite for other curves.
double OffCarrier(const Crv* c, const Pnt& p) {
    if (c->Type == CrvLine) {
        const LinGeo& l = *LinOf(c);
        Pnt u;
        if (!UnitVec({l.P1.x - l.P0.x, l.P1.y - l.P0.y}, &u)) return INFINITY;
        return std::fabs(CrsVec({p.x - l.P0.x, p.y - l.P0.y}, u));
    }
    if (c->Type == CrvArc && !ArcOf(c)->Degen) {
        Pnt centre;
        BlgCen(*ArcOf(c), &centre);
        return std::fabs(DstPnt(p, centre) - BlgRad(*ArcOf(c)));
    }
    return INFINITY;
}

// Where b lies beside a in their contour: after it, before it, both (a closed contour of two edges) or
// neither. A pairing that walks a contour knows it; the list search of NxtEdg and PrvEdg costs the length
// of a long contour.
enum Beside : unsigned { BesideNone = 0, BesideAfter = 1, BesideBefore = 2, BesideUnknown = 4 };

unsigned BesideOf(const Edg* a, const Edg* b) {
    return (NxtEdg(a) == b ? BesideAfter : BesideNone) | (PrvEdg(a) == b ? BesideBefore : BesideNone);
}

// Where b, later than a in a pairing's walk, lies beside it: within one contour after a when it follows
// it, before a when the two are the ends of a closed contour; edges of two contours are left to AtJoint.
unsigned BesideLater(bool oneCtr, bool follows, bool closingEnds) {
    if (!oneCtr) return BesideUnknown;
    return (follows ? BesideAfter : BesideNone) | (closingEnds ? BesideBefore : BesideNone);
}

// Whether the record of a with the edge b, a's neighbour in their contour, lies at their joint: at its
// point, or where the two do not part by the kernel zero between the joint and the record. Edges that
// run on along one tangent part only with the square of the way from their joint, so there a root of
// their intersection may stray from it by far more than the kernel zero. Of the two joints of a contour
// of two edges, the one nearer to the record.
bool AtJoint(const Isc& x, const Edg* a, const Edg* b, unsigned beside, bool aS, bool aE, bool bS, bool bE) {
    if (a->Owner != b->Owner || a == b) return false;
    if (beside == BesideUnknown) beside = BesideOf(a, b);
    const bool after = beside & BesideAfter, before = beside & BesideBefore;
    if ((after && aE && bS) || (before && aS && bE)) return true;
    if (x.Kind < IscCross || (!after && !before)) return false;
    Pnt s, e;
    const bool atEnd =
        !before || (GetEdgStart(a, &s) && GetEdgEnd(a, &e) && DstPnt(x.P, e) <= DstPnt(x.P, s));
    const CrvPrm ja = atEnd ? GetEdgEndPrm(a) : GetEdgStartPrm(a);
    const CrvPrm jb = atEnd ? GetEdgStartPrm(b) : GetEdgEndPrm(b);
    Pnt ma, mb;
    return GetCrvPnt(a->Crv, {(x.Pos1.T + ja.T) / 2.0, ja.J}, &ma) &&
           GetCrvPnt(b->Crv, {(x.Pos2.T + jb.T) / 2.0, jb.J}, &mb) && OffCarrier(b->Crv, ma) <= KrnZero &&
           OffCarrier(a->Crv, mb) <= KrnZero;
}

// The link kind of one intersection record on a and b; 0 for none.
int CrossKind(const Isc& x, Edg* a, Edg* b, unsigned beside, int marks, bool plain) {
    const bool aS = NearPnt(a, false, x.P), aE = NearPnt(a, true, x.P);
    const bool bS = NearPnt(b, false, x.P), bE = NearPnt(b, true, x.P);
    // The joint between consecutive edges of one contour is no intersection.
    if (AtJoint(x, a, b, beside, aS, aE, bS, bE)) return 0;
    if (!plain && x.Pos2.T < b->Crv->T0.T - KrnRes) return 0;
    const bool joinNext = (marks & JoinNext) && (aE || bS) && IsLast(a) && IsFirst(b);
    const bool joinPrev = (marks & JoinPrev) && (aS || bE) && IsFirst(a) && IsLast(b);
    if (x.Kind < IscCross) {
        if (x.Kind == IscOvlPoint) return LnkKindCross;
        if (joinNext) return LnkKindEnterStart;
        if (joinPrev) return LnkKindLeave;
        Pnt ta, tb;
        GetEdgTan(a, x.Pos1, &ta);
        GetEdgTan(b, x.Pos2, &tb);
        const bool same = DotVec(ta, tb) > 0.0;
        const bool starts = (a->Dir == -1) == plain;
        if (starts) return same ? LnkKindSameStart : LnkKindOppStart;
        return same ? LnkKindSameEnd : LnkKindOppEnd;
    }
    const bool endAt = aS || aE || bS || bE;
    const bool endEdges = (IsFirst(a) || IsLast(a)) && (IsFirst(b) || IsLast(b));
    if (endAt && endEdges) {
        if (joinNext) return LnkKindEnter;
        if (joinPrev) return LnkKindLeaveStart;
    }
    return RefineCross(x, a, b, endAt);
}

// IscEdgPair, told where b lies beside a.
int PairEdgs(Edg* a, Edg* b, unsigned beside, int marks, bool plain, Lst* scratch) {
    if (!a || !b || !a->Crv || !b->Crv || !scratch) return 0;
    const bool joined =
        ((marks & JoinNext) && IsLast(a) && IsFirst(b)) || ((marks & JoinPrev) && IsFirst(a) && IsLast(b));
    const Edg* lastOfPair = (marks & JoinNext) && IsLast(a) ? a : b;
    const bool concave = joined && lastOfPair->Joint == 3;
    if (plain)
        IscCrvRaw(a->Crv, b->Crv, scratch);
    else
        IscCrvOpt(a->Crv, b->Crv, joined, concave, scratch);
    int made = 0;
    for (LstNod* n = scratch->Head; n; n = n->Next) {
        const Isc& x = *static_cast<const Isc*>(n->Data);
        if (x.Kind == IscOvlEnd && n->Next) {
            // A coincident stretch from S to E: its ends are shared-stretch links, the start first along a.
            const Isc& e = *static_cast<const Isc*>(n->Next->Data);
            const bool forward = (x.Pos1.T < e.Pos1.T) == (a->Dir == 1);
            Pnt ta, tb;
            const bool same = GetEdgTan(a, x.Pos1, &ta) && GetEdgTan(b, x.Pos2, &tb) && DotVec(ta, tb) > 0.0;
            const int start = same ? LnkKindSameStart : LnkKindOppStart;
            const int end = same ? LnkKindSameEnd : LnkKindOppEnd;
            if (AddLink(a, x.Pos1, b, x.Pos2, forward ? start : end, &x.P)) ++made;
            if (AddLink(a, e.Pos1, b, e.Pos2, forward ? end : start, &e.P)) ++made;
            n = n->Next;
            continue;
        }
        const int kind = CrossKind(x, a, b, beside, marks, plain);
        if (kind != 0 && AddLink(a, x.Pos1, b, x.Pos2, kind, &x.P)) ++made;
    }
    ForLst<Isc>(scratch, DelIsc);
    ClrLst(scratch);
    return made;
}

// Pairs of contours with fewer edges than this are compared edge by edge.
constexpr int LeastPairsIndexed = 1024;
// Lists of fewer contours than this are paired each with each.
constexpr int LeastCtrsIndexed = 16;

// A contour's edges in running order, and the tree over their curves' boxes.
struct EdgTree {
    std::vector<Edg*> Edges;
    BoxTree Tree;

    explicit EdgTree(const Ctr* c) {
        std::vector<Box> boxes;
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            Edges.push_back(e);
            boxes.push_back(e->Crv ? e->Crv->Box : BoxTree::None());
        });
        Tree = BoxTree(std::move(boxes));
    }
};

// The edge trees of the contours that a list's pairing has indexed, each built when first asked for: a
// long contour is paired with many others.
class EdgTrees {
public:
    const EdgTree& Of(const Ctr* c) { return trees_.try_emplace(c, c).first->second; }

private:
    std::unordered_map<const Ctr*, EdgTree> trees_;
};

// The pairs of IscCtrPair in its order, leaving out those whose curve boxes do not meet: the curve
// intersection finds nothing there (an edge with itself is always a pair).
int IscCtrPairIdx(Ctr* a, Ctr* b, const EdgTree& tb, int marks, Lst* scratch) {
    const int last = static_cast<int>(tb.Edges.size()) - 1;
    const bool closed = a == b && UpdCtrClosed(a);
    int made = 0;
    int i = -1;
    ForLst<Edg>(a->Edges, [&](Edg* e) {
        ++i;
        if (!e->Crv) return;
        const Box& box = e->Crv->Box;
        if (a == b) made += PairEdgs(e, e, BesideNone, marks, false, scratch);
        tb.Tree.Visit([&box](const Box& other) { return BoxOvl(box, other); },
                      [&](int j) {
                          if (a == b && j <= i) return true;
                          const unsigned beside =
                              BesideLater(a == b, j == i + 1, closed && i == 0 && j == last);
                          made += PairEdgs(e, tb.Edges[j], beside, marks, false, scratch);
                          return true;
                      });
    });
    return made;
}

// IscCtrPair, with the edge trees of the contours kept in trees where given.
int PairCtrs(Ctr* a, Ctr* b, int marks, bool plain, Lst* scratch, EdgTrees* trees) {
    if (!a || !b || !BoxOvlTol(a->Box, b->Box, KrnTolMul * KrnZero)) return 0;
    if (!plain && scratch && GetLstCnt(a->Edges) * GetLstCnt(b->Edges) >= LeastPairsIndexed)
        return trees ? IscCtrPairIdx(a, b, trees->Of(b), marks, scratch)
                     : IscCtrPairIdx(a, b, EdgTree(b), marks, scratch);
    const bool closed = a == b && UpdCtrClosed(a);
    int made = 0;
    for (LstNod* n = GetLstHead(a->Edges); n; n = n->Next)
        for (LstNod* m = a == b ? n : GetLstHead(b->Edges); m; m = m->Next) {
            Edg* e = static_cast<Edg*>(n->Data);
            Edg* f = static_cast<Edg*>(m->Data);
            // As in the indexed pairing: curves whose boxes do not meet have no intersection to find.
            if (!plain && e != f && e->Crv && f->Crv && !BoxOvl(e->Crv->Box, f->Crv->Box)) continue;
            const unsigned beside =
                BesideLater(a == b, m == n->Next, closed && !n->Prev && !m->Next && m != n);
            made += PairEdgs(e, f, beside, marks, plain, scratch);
        }
    return made;
}

} // namespace

int IscEdgPair(Edg* a, Edg* b, int marks, bool plain, Lst* scratch) {
    return PairEdgs(a, b, BesideUnknown, marks, plain, scratch);
}

int IscCtrPair(Ctr* a, Ctr* b, int marks, bool plain, Lst* scratch) {
    return PairCtrs(a, b, marks, plain, scratch, nullptr);
}

int IscCtrWith(Ctr* ctr, const Lst* contours, Lst* scratch) {
    int made = 0;
    ForLst<Ctr>(contours, [&](Ctr* c) { made += IscCtrPair(ctr, c, 0, false, scratch); });
    ForLst<Isc>(scratch, DelIsc);
    ClrLst(scratch);
    return made;
}

int IscRgnPair(Rgn* a, Rgn* b) {
    if (!a || !b) return 0;
    Lst scratch;
    int made = 0;
    ForLst<Ctr>(a->Contours, [&](Ctr* c) { made += IscCtrWith(c, b->Contours, &scratch); });
    return made;
}

int IscCtrLst(const Lst* contours, bool withSelf, bool closed) {
    Lst scratch;
    EdgTrees trees;
    int made = 0;
    const auto pair = [&](LstNod* n, LstNod* m) {
        Ctr* p = static_cast<Ctr*>(n->Data);
        Ctr* q = static_cast<Ctr*>(m->Data);
        int marks = m == n->Next ? JoinNext : 0;
        Pnt s, e;
        if (n == contours->Head && m == contours->Tail && m != n &&
            (closed || (GetCtrStart(p, &s) && GetCtrEnd(q, &e) && EqPnt(s, e))))
            marks |= JoinPrev;
        made += PairCtrs(p, q, marks, false, &scratch, &trees);
    };
    if (GetLstCnt(contours) < LeastCtrsIndexed) {
        for (LstNod* n = GetLstHead(contours); n; n = n->Next)
            for (LstNod* m = withSelf ? n : n->Next; m; m = m->Next) pair(n, m);
        return made;
    }
    // Only the pairs whose boxes meet as IscCtrPair tests them, in the same order.
    std::vector<LstNod*> nodes;
    std::vector<Box> boxes;
    ForLst<Ctr>(contours, [&](Ctr* c) { boxes.push_back(c ? c->Box : BoxTree::None()); });
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) nodes.push_back(n);
    const BoxTree tree(std::move(boxes));
    const double tol = KrnTolMul * KrnZero;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const Ctr* p = static_cast<const Ctr*>(nodes[i]->Data);
        if (!p) continue;
        tree.Visit([&](const Box& b) { return BoxOvlTol(p->Box, b, tol); },
                   [&](int j) {
                       if (j > i || (j == i && withSelf)) pair(nodes[i], nodes[j]);
                       return true;
                   });
    }
    return made;
}
