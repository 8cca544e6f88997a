#include "kernel/CtrLoop.h"

#include "kernel/BoxTree.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrGrf.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

bool Has(const Lnk* k, unsigned bits) {
    return (k->Status & bits) != 0;
}

bool OnePlace(const Lnk* a, const Lnk* b) {
    return a->Edge == b->Edge && std::fabs(a->Pos.T - b->Pos.T) <= KrnRes;
}

Strch* NewStrch(const Lnk* a, const Lnk* b) {
    void* block = KrnAlloc(sizeof(Strch));
    if (!block) return nullptr;
    Strch* s = new (block) Strch;
    s->From = {a->Edge, a->Pos};
    s->To = {b->Edge, b->Pos};
    GetEdgPnt(a->Edge, a->Pos, &s->FromPnt);
    GetEdgPnt(b->Edge, b->Pos, &s->ToPnt);
    return s;
}

// Takes the stretch out of the list, appending copies of its edges.
void TakeStrch(Lst* stretches, LstNod* node, Lst* edges) {
    Strch* s = static_cast<Strch*>(node->Data);
    CpyCtrSec(s->From.Edg, &s->From.Prm, s->To.Edg, &s->To.Prm, 0, edges);
    KrnFree(s);
    RmvLstNod(stretches, node);
}

// Where stretches meet exactly: nearer than 0.1 KrnZero.
bool AtPnt(const Pnt& a, const Pnt& b) {
    return DstPnt(a, b) < 0.1 * KrnZero;
}

// The stretch that goes on from p: the first one starting at it, else the nearest within `reach` (the
// first of equals).
LstNod* NextStrch(const Lst* stretches, const Pnt& p, double reach) {
    LstNod* best = nullptr;
    double bestDist = 0.0;
    for (LstNod* n = stretches->Head; n; n = n->Next) {
        const Pnt& from = static_cast<const Strch*>(n->Data)->FromPnt;
        if (AtPnt(from, p)) return n;
        const double d = DstPnt(from, p);
        if (!best || d < bestDist) {
            best = n;
            bestDist = d;
        }
    }
    return best && bestDist <= reach ? best : nullptr;
}

// Below this many stretches a look through all of them is as quick as a search.
constexpr int ManyStretches = 64;

// The starts of the stretches left, so that the stretch going on from a point is found among those near
// it, as NextStrch finds it among all.
class StrchStarts {
public:
    explicit StrchStarts(const Lst* stretches)
        : indexed_(GetLstCnt(stretches) >= ManyStretches),
          starts_(Starts(stretches, indexed_), BoxTree::Spatial) {
        for (LstNod* n = GetLstHead(stretches); n; n = n->Next) {
            place_.emplace(n, static_cast<int>(nodes_.size()));
            nodes_.push_back(n);
        }
        left_.assign(nodes_.size(), true);
    }

    // The stretch leaves the list.
    void Take(const LstNod* node) { left_[place_.at(node)] = false; }

    // The first stretch left starting at p, else the nearest within `reach` (the first of equals): only
    // those can lie within that of p along both axes.
    LstNod* Next(const Lst* stretches, const Pnt& p, double reach) const {
        if (!indexed_) return NextStrch(stretches, p, reach);
        int at = -1, best = -1;
        double bestDist = 0.0;
        starts_.Around(p, reach, [&](int i) {
            if (!left_[i]) return;
            const Pnt& from = static_cast<const Strch*>(nodes_[i]->Data)->FromPnt;
            if (AtPnt(from, p) && (at < 0 || i < at)) at = i;
            const double d = DstPnt(from, p);
            if (best < 0 || d < bestDist || (d == bestDist && i < best)) {
                best = i;
                bestDist = d;
            }
        });
        if (at >= 0) return nodes_[at];
        return best >= 0 && bestDist <= reach ? nodes_[best] : nullptr;
    }

private:
    // None unless indexed.
    static std::vector<Box> Starts(const Lst* stretches, bool indexed) {
        std::vector<Box> starts;
        if (!indexed) return starts;
        for (LstNod* n = GetLstHead(stretches); n; n = n->Next) {
            Box b;
            starts.push_back(*BoxOfPnt(&b, static_cast<const Strch*>(n->Data)->FromPnt));
        }
        return starts;
    }

    bool indexed_;
    BoxTree starts_;
    std::vector<LstNod*> nodes_; // in the list's order
    std::unordered_map<const LstNod*, int> place_;
    std::vector<bool> left_;
};

// One loop from the first stretch on; null when no edge was gathered. The walk is home at its start,
// or within `reach` of it where no stretch goes on from the very point it reached: a stretch shorter
// than that next to the start still belongs to the loop.
Ctr* WalkOne(Lst* stretches, StrchStarts& starts, double reach) {
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    const Pnt start = static_cast<const Strch*>(stretches->Head->Data)->FromPnt;
    LstNod* n = stretches->Head;
    while (n) {
        const Pnt to = static_cast<const Strch*>(n->Data)->ToPnt;
        starts.Take(n);
        TakeStrch(stretches, n, edges);
        n = starts.Next(stretches, to, reach);
        const bool goesOn = n && AtPnt(static_cast<const Strch*>(n->Data)->FromPnt, to);
        const bool home = AtPnt(to, start) || (!goesOn && DstPnt(to, start) <= reach);
        if (edges->Count > 0 && home) {
            Ctr* c = CreCtr(nullptr, edges);
            if (c)
                c->Closed = 1;
            else
                DelLstFn(edges, DelEdg);
            return c;
        }
    }
    if (edges->Count == 0) {
        DelLst(edges);
        return nullptr;
    }
    Ctr* c = CreCtr(nullptr, edges);
    if (!c) DelLstFn(edges, DelEdg);
    return c;
}

// The parameter midpoint of the stretch, or of its longer end part when it spans edges.
bool StrchSmp(const Strch* s, Pnt* out) {
    if (s->From.Edg == s->To.Edg) return GetEdgPntMid(s->From.Edg, s->From.Prm, s->To.Prm, out);
    return GetSecEndMid(s->From, s->To, out);
}

// Which stretches of a set of loops being merged lie off the merged area: inside a clockwise loop of the
// set other than their own, or, for a stretch of a clockwise loop, outside every counter-clockwise loop
// of the set. The links only tell a stretch's side of the loops it crosses: two holes that cross each
// other outside the outer loop would otherwise leave a loop round the outside of them all.
class MergedArea {
public:
    explicit MergedArea(const Lst* loops) {
        for (LstNod* n = GetLstHead(loops); n; n = n->Next) {
            const Ctr* c = static_cast<const Ctr*>(n->Data);
            const int orient = GetCtrOrient(c);
            orients_.emplace(c, orient);
            if (orient == 1) holes_.push_back(c);
            if (orient == 0) outers_.push_back(c);
        }
    }

    bool Off(const Strch* s) const {
        Pnt p;
        if (!StrchSmp(s, &p)) return false;
        const Ctr* own = s->From.Edg->Owner;
        for (const Ctr* c : holes_)
            if (c != own && PntInBox(c->Box, p, KrnZero) && PntInCtrCcw(c, p, false) == PntOut) return true;
        const auto it = orients_.find(own);
        if (it == orients_.end() || it->second != 1) return false;
        bool anyOuter = false;
        for (const Ctr* c : outers_) {
            if (c == own) continue;
            anyOuter = true;
            // On the loop, or not known, the stretch stays.
            if (PntInBox(c->Box, p, KrnZero) && PntInCtrCcw(c, p, true) != PntOut) return false;
        }
        return anyOuter;
    }

private:
    std::unordered_map<const Ctr*, int> orients_;
    std::vector<const Ctr*> holes_, outers_;
};

void PutNum(std::FILE* stream, double x) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 15);
    std::fwrite(buf, 1, static_cast<std::size_t>(r.ptr - buf), stream);
}

// An integer in the base (16 for addresses).
void PutInt(std::FILE* stream, std::uintptr_t n, int base) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, n, base);
    std::fwrite(buf, 1, static_cast<std::size_t>(r.ptr - buf), stream);
}

void PutHex(std::FILE* stream, const void* p) {
    PutInt(stream, reinterpret_cast<std::uintptr_t>(p), 16);
}

void PutStr(std::FILE* stream, const char* text) {
    std::fputs(text, stream);
}

} // namespace

bool UniRuleA(const Lnk* a, const Lnk* b) {
    if (OnePlace(a, b)) return false;
    return (Has(a, LnkAfter0) && Has(b, LnkBefore0)) || (Has(a, LnkSameStart) && Has(b, LnkSameEnd));
}

bool UniRuleB(const Lnk* a, const Lnk* b) {
    return !OnePlace(a, b) && Has(a, LnkAfter0) && Has(b, LnkBefore0);
}

bool MrgRule(const Lnk* a, const Lnk* b) {
    if (OnePlace(a, b)) return false;
    return (Has(a, LnkAfter0) && Has(b, LnkBefore0)) || (Has(a, LnkOppStart) && Has(b, LnkOppEnd)) ||
           (Has(a, LnkOppStart) && Has(b, LnkAfter0)) || (Has(a, LnkBefore0) && Has(b, LnkOppEnd));
}

bool OffRule(const Lnk* a, const Lnk* b) {
    if (OnePlace(a, b)) return false;
    return (Has(a, LnkAfter1) && Has(b, LnkBefore1)) || (Has(a, LnkAfter1) && Has(b, LnkSameStart)) ||
           (Has(a, LnkSameEnd) && Has(b, LnkBefore1)) || (Has(a, LnkAfter1) && Has(b, LnkOppStart)) ||
           (Has(a, LnkOppEnd) && Has(b, LnkBefore1)) || (Has(a, LnkSameStart) && Has(b, LnkSameEnd));
}

void MkStretches(Ctr* ctr, PairRule rule, Lst* out) {
    if (!ctr || !out) return;
    PurgeLinks(ctr, false);
    for (LstNod* n = GetLstHead(ctr->Links); n && n->Next; n = n->Next) {
        const Lnk* a = static_cast<const Lnk*>(n->Data);
        const Lnk* b = static_cast<const Lnk*>(n->Next->Data);
        if (!rule(a, b)) continue;
        Strch* s = NewStrch(a, b);
        if (s && !AddLstTail(out, s)) KrnFree(s);
    }
}

void MkStretchLst(const Lst* contours, PairRule rule, Lst* out) {
    ForLst<Ctr>(contours, [&](Ctr* c) { MkStretches(c, rule, out); });
}

Lst* WlkLoops(Lst* stretches, Lst* out, double reach) {
    if (!out) out = CreLst();
    if (!out || !stretches) {
        DelLstFn(stretches, KrnFree);
        return out;
    }
    // Every walk takes at least one stretch; one that gathers no edge makes no loop.
    StrchStarts starts(stretches);
    while (stretches->Count > 0) {
        Ctr* c = WalkOne(stretches, starts, reach);
        if (!c) continue;
        if ((!c->Closed || std::fabs(CtrArea(c)) > KrnZero) && AddLstTail(out, c)) continue;
        DelCtr(c);
    }
    return out;
}

Lst* MrgLoops(Lst* loops, Lst* out) {
    Lst scratch;
    for (LstNod* n = GetLstHead(loops); n; n = n->Next)
        for (LstNod* m = n->Next; m; m = m->Next)
            IscCtrPair(static_cast<Ctr*>(n->Data), static_cast<Ctr*>(m->Data), 0, false, &scratch);
    ForLst<Ctr>(loops, [](Ctr* c) {
        while (!DedupLinks(c)) {
        }
        while (!DropZeroShared(c)) {
        }
        ClsCtrLinks(c, nullptr);
    });
    ForLst<Ctr>(loops, [](Ctr* c) {
        AddEndLinksSelf(c);
        PurgeLinks(c, true);
    });
    Lst stretches;
    MkStretchLst(loops, MrgRule, &stretches);
    const MergedArea area(loops);
    for (LstNod* n = stretches.Head; n;) {
        LstNod* next = n->Next;
        if (area.Off(static_cast<Strch*>(n->Data))) {
            KrnFree(n->Data);
            RmvLstNod(&stretches, n);
        }
        n = next;
    }
    // The loops merged are whole, and so are their crossings: a walk that has to jump is short of a
    // stretch, and the loop it would close across the gap would bound more than the offset does.
    out = WlkLoops(&stretches, out, KrnZero);
    ForLst<Ctr>(loops, FreeCtrLinks);
    return out;
}

Lst* UniteLoops(const Lst* a, const Lst* b, Lst* out) {
    Lst stretches;
    MkStretchLst(a, UniRuleA, &stretches);
    MkStretchLst(b, UniRuleB, &stretches);
    return WlkLoops(&stretches, out);
}

Lst* SplitSelfX(Ctr* ctr, Lst* out) {
    if (!out) out = CreLst();
    if (!out || !ctr) return out;
    Lst scratch;
    IscCtrPair(ctr, ctr, 0, false, &scratch);
    AddEndLinks(ctr, nullptr);
    constexpr unsigned shared = LnkSameStart | LnkSameEnd | LnkOppStart | LnkOppEnd;
    ForLst<Lnk>(ctr->Links, [&](Lnk* k) {
        if (Has(k, shared)) DropLink(k, true);
    });
    // The links at the point of a shared stretch's end go with it.
    for (LstNod* n = GetLstHead(ctr->Links); n && n->Next; n = n->Next)
        if (Has(static_cast<Lnk*>(n->Data), LnkDropped) &&
            EqPnt(static_cast<Lnk*>(n->Data)->Pnt, static_cast<Lnk*>(n->Next->Data)->Pnt))
            DropLink(static_cast<Lnk*>(n->Next->Data), true);
    for (LstNod* n = GetLstTail(ctr->Links); n && n->Prev; n = n->Prev)
        if (Has(static_cast<Lnk*>(n->Data), LnkDropped) &&
            EqPnt(static_cast<Lnk*>(n->Data)->Pnt, static_cast<Lnk*>(n->Prev->Data)->Pnt))
            DropLink(static_cast<Lnk*>(n->Prev->Data), true);
    PurgeLinks(ctr, true);
    // Every link starts one walk: along the contour to the next link, across to that link's partner, on
    // until the walk comes back to its start. Tag 0 marks a link walked from.
    for (LstNod* n = GetLstHead(ctr->Links); n; n = n->Next) {
        Lnk* start = static_cast<Lnk*>(n->Data);
        if (start->Tag == 0) continue;
        Lst* edges = CreLst();
        if (!edges) break;
        Lnk* cur = start;
        bool closed = false;
        while (cur && cur->Tag != 0) {
            cur->Tag = 0;
            Lnk* next = NextLink(cur);
            if (!next) break;
            CpyCtrSec(cur->Edge, &cur->Pos, next->Edge, &next->Pos, 0, edges);
            cur = next->Partner;
            closed = cur == start;
        }
        Ctr* loop = closed && edges->Count > 0 ? CreCtr(nullptr, edges) : nullptr;
        if (!loop || !AddLstTail(out, loop)) {
            if (loop)
                DelCtr(loop);
            else
                DelLstFn(edges, DelEdg);
        }
    }
    FreeCtrLinks(ctr);
    return out;
}

void JoinOpenLoops(Lst* loops, LstNod* after, double distTol, double crossTol,
                   const std::function<bool(const Edg*, const Edg*)>& bridges) {
    if (!loops) return;
    LstNod* n = after ? after->Next : loops->Head;
    while (n && n->Next) {
        Ctr* a = static_cast<Ctr*>(n->Data);
        Ctr* b = static_cast<Ctr*>(n->Next->Data);
        Pnt p, q, ta, tb;
        const bool join = !a->Closed && !b->Closed && GetCtrEndPntTan(a, &p, &ta) &&
                          GetCtrStartPntTan(b, &q, &tb) && UnitVec(ta, &ta) && UnitVec(tb, &tb) &&
                          DstPnt(p, q) <= distTol && std::fabs(CrsVec(ta, tb)) <= crossTol &&
                          (!bridges || bridges(GetCtrLast(a), GetCtrFirst(b)));
        if (!join) {
            n = n->Next;
            continue;
        }
        CatCtr(a, b);
        RmvLstNod(loops, n->Next);
        DelCtr(b);
    }
}

void DumpLoops(const Lst* loops, std::FILE* stream) {
    if (!stream) return;
    ForLst<Ctr>(loops, [stream](Ctr* c) {
        PutStr(stream, "\nloop ");
        PutHex(stream, c);
        PutStr(stream, ":\n\n");
        ForLst<Lnk>(c->Links, [stream](Lnk* k) {
            PutStr(stream, "link ");
            PutHex(stream, k);
            PutStr(stream, " edge ");
            PutHex(stream, k->Edge);
            PutStr(stream, " status ");
            PutInt(stream, k->Status, 10);
            PutStr(stream, " pt ");
            PutNum(stream, k->Pnt.x);
            PutStr(stream, " ");
            PutNum(stream, k->Pnt.y);
            PutStr(stream, " t: ");
            PutNum(stream, k->Pos.T);
            PutStr(stream, "\n\n");
        });
    });
}
