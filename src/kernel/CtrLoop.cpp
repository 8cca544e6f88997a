#include "kernel/CtrLoop.h"

#include "kernel/BoxTree.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrGrf.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

bool Has(const Lnk* k, unsigned bits) {
    return (k->Status & bits) != 0;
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

// How far from a point where several stretches meet the walk looks along each of them to tell their
// ways apart: stretches that leave a point where two areas touch may leave it along one tangent.
double LookAhead() {
    return 4.0 * KrnZero;
}

// The point a little way into the stretch from its start, or back from its end.
Pnt Inward(const Strch* s, bool fromStart) {
    const EdgLoc& at = fromStart ? s->From : s->To;
    const EdgLoc& other = fromStart ? s->To : s->From;
    const CrvPrm* limit = other.Edg == at.Edg ? &other.Prm : nullptr;
    const int dir = fromStart ? 1 : -1;
    CrvPrm pos;
    if (!StepEdg(at.Edg, at.Prm, limit, LookAhead(), dir, &pos))
        pos = limit ? *limit : fromStart ? GetEdgEndPrm(at.Edg) : GetEdgStartPrm(at.Edg);
    Pnt p = fromStart ? s->FromPnt : s->ToPnt;
    GetEdgPnt(at.Edg, pos, &p);
    return p;
}

// Of the stretches that start at p, the one the walk goes on with after coming along `came`: the first
// one clockwise from the way back, so that the walk keeps to one face of the area and two parts of it
// that touch at a point come out as two loops, not as one that runs through the point twice.
LstNod* TurnOff(const std::vector<LstNod*>& starting, const Pnt& p, const Strch* came) {
    if (starting.size() == 1 || !came) return starting.front();
    constexpr double turn = 2.0 * std::numbers::pi;
    const Pnt back = Inward(came, false);
    const double b = std::atan2(back.y - p.y, back.x - p.x);
    LstNod* best = starting.front();
    double least = turn + 1.0;
    for (LstNod* n : starting) {
        const Pnt ahead = Inward(static_cast<const Strch*>(n->Data), true);
        double cw = std::fmod(b - std::atan2(ahead.y - p.y, ahead.x - p.x) + 2.0 * turn, turn);
        if (cw <= 1e-12) cw = turn; // straight back along the way it came: last
        if (cw < least) {
            least = cw;
            best = n;
        }
    }
    return best;
}

// The stretch that goes on from p after `came` (null: none yet): one starting at it, else the nearest
// within `reach` (the first of equals).
LstNod* NextStrch(const Lst* stretches, const Pnt& p, const Strch* came, double reach) {
    LstNod* best = nullptr;
    double bestDist = 0.0;
    std::vector<LstNod*> starting;
    for (LstNod* n = stretches->Head; n; n = n->Next) {
        const Pnt& from = static_cast<const Strch*>(n->Data)->FromPnt;
        if (AtPnt(from, p)) starting.push_back(n);
        const double d = DstPnt(from, p);
        if (!best || d < bestDist) {
            best = n;
            bestDist = d;
        }
    }
    if (!starting.empty()) return TurnOff(starting, p, came);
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

    // The stretch left that goes on from p after `came`, as NextStrch finds it: only those within
    // `reach` of p along both axes can.
    LstNod* Next(const Lst* stretches, const Pnt& p, const Strch* came, double reach) const {
        if (!indexed_) return NextStrch(stretches, p, came, reach);
        int best = -1;
        double bestDist = 0.0;
        std::vector<int> at;
        starts_.Around(p, reach, [&](int i) {
            if (!left_[i]) return;
            const Pnt& from = static_cast<const Strch*>(nodes_[i]->Data)->FromPnt;
            if (AtPnt(from, p)) at.push_back(i);
            const double d = DstPnt(from, p);
            if (best < 0 || d < bestDist || (d == bestDist && i < best)) {
                best = i;
                bestDist = d;
            }
        });
        if (!at.empty()) {
            // In the list's order, as NextStrch meets them.
            std::sort(at.begin(), at.end());
            std::vector<LstNod*> starting;
            for (int i : at) starting.push_back(nodes_[i]);
            return TurnOff(starting, p, came);
        }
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
        const Strch came = *static_cast<const Strch*>(n->Data);
        const Pnt to = came.ToPnt;
        starts.Take(n);
        TakeStrch(stretches, n, edges);
        n = starts.Next(stretches, to, &came, reach);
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

// The area a set of closed loops bounds: the points that its counter-clockwise loops wind round more
// often than its clockwise ones, inside an outer loop and out of every hole. A set of holes alone bounds
// what lies outside them all.
class LoopArea {
public:
    explicit LoopArea(const Lst* loops) {
        bool anyOuter = false;
        ForLst<Ctr>(loops, [&](Ctr* c) {
            if (!c->Closed) return;
            const bool ccw = GetCtrOrient(c) == 0;
            loops_.push_back({c, ccw ? 1 : -1});
            anyOuter = anyOuter || ccw;
        });
        base_ = anyOuter ? 0 : 1;
    }

    // Whether the stretch is an edge of the area with the area on its left: the points beside it, a few
    // kernel zeros off on either side, lie in the area on the left and out of it on the right. Unlike
    // the sides that the links take from the loops they cross, this holds where several loops meet at
    // one point or run along one another: only the area decides.
    bool Bounds(const Strch* s) const {
        double length = 0.0;
        const Piece piece = LongestPiece(s, &length);
        // Links at one corner, on the edges either side of it, leave a stretch of no length between them:
        // it has no sides, and the walk steps over its place.
        if (!piece.Edge || length <= KrnZero) return false;
        for (const double away : {2.0, 4.0, 8.0})
            for (const double f : {0.5, 0.25, 0.75}) {
                CrvPrm at;
                MkPos(piece.Edge, piece.From.T + f * (piece.To.T - piece.From.T), &at);
                Pnt p, t;
                if (!GetEdgPntTan(piece.Edge, at, &p, &t) || !UnitVec(t, &t)) continue;
                const double d = away * KrnZero;
                int left = 0, right = 0;
                if (Winding({p.x - d * t.y, p.y + d * t.x}, &left) &&
                    Winding({p.x + d * t.y, p.y - d * t.x}, &right))
                    return left > 0 && right <= 0;
            }
        return false;
    }

    // Whether a loop that meets no other loop and not itself bounds the area on its left: the others
    // wind round each of its points alike, and it adds its own turn on its left side. Unlike the points
    // beside a stretch, this holds for an area narrower than a few kernel zeros. Empty where a ray cannot
    // tell.
    std::optional<bool> BoundsAlone(const Ctr* c) const {
        Pnt p;
        if (!GetCtrStart(c, &p)) return std::nullopt;
        int right = base_;
        bool ccw = false;
        for (const auto& [o, sign] : loops_) {
            if (o == c) {
                ccw = sign > 0;
                continue;
            }
            if (!PntInBox(o->Box, p, KrnZero)) continue;
            const unsigned char at = PntInsideCtr(o, p);
            if (at != PntIn && at != PntOut) return std::nullopt;
            if (at == PntIn) right += sign;
        }
        // The own loop winds once round its left side: its inside where it runs counter-clockwise, and
        // the outside of a clockwise one, whose inside the others' count leaves out.
        if (!ccw) --right;
        return right + 1 > 0 && right <= 0;
    }

private:
    struct Piece {
        const Edg* Edge = nullptr;
        CrvPrm From, To;
    };

    // The longest part of the stretch that lies on one edge, and the stretch's length.
    static Piece LongestPiece(const Strch* s, double* length) {
        Piece best;
        double longest = -1.0;
        const auto offer = [&](const Edg* e, const CrvPrm& a, const CrvPrm& b) {
            const double len = EdgLen(e, &a, &b);
            *length += len;
            if (len > longest) {
                longest = len;
                best = {e, a, b};
            }
        };
        const Edg* e = s->From.Edg;
        if (e == s->To.Edg && CmpPos(e, s->From.Prm, e, s->To.Prm) < 0) {
            offer(e, s->From.Prm, s->To.Prm);
            return best;
        }
        offer(e, s->From.Prm, GetEdgEndPrm(e));
        // Along the list's nodes, round the seam: looking each edge up would take a long loop's length
        // once for every edge.
        const Lst* edges = e->Owner->Edges;
        const LstNod* n = FndLstNod(edges, e);
        for (int guard = GetLstCnt(edges); n && guard > 0; --guard) {
            n = n->Next ? n->Next : edges->Head;
            e = static_cast<const Edg*>(n->Data);
            if (e == s->To.Edg) {
                offer(e, GetEdgStartPrm(e), s->To.Prm);
                break;
            }
            offer(e, GetEdgStartPrm(e), GetEdgEndPrm(e));
        }
        return best;
    }

    // How often the loops wind round p; false where a ray cannot tell.
    bool Winding(const Pnt& p, int* w) const {
        int sum = base_;
        for (const auto& [c, sign] : loops_) {
            if (!PntInBox(c->Box, p, KrnZero)) continue;
            const unsigned char at = PntInsideCtr(c, p);
            if (at != PntIn && at != PntOut) return false;
            if (at == PntIn) sum += sign;
        }
        *w = sum;
        return true;
    }

    std::vector<std::pair<const Ctr*, int>> loops_;
    int base_ = 0;
};

// The links of the contour in the order they come along it. The list keeps links found at one point, on
// the edges either side of a joint, in the order they were found.
std::vector<const Lnk*> InRunningOrder(const Ctr* c) {
    std::unordered_map<const Edg*, int> index;
    ForLst<Edg>(c->Edges, [&](Edg* e) { index.emplace(e, static_cast<int>(index.size())); });
    struct Place {
        int Edge;
        double Along;
        const Lnk* Link;
    };
    std::vector<Place> places;
    ForLst<Lnk>(c->Links, [&](Lnk* k) {
        places.push_back({index.at(k->Edge), k->Edge->Dir == -1 ? -k->Pos.T : k->Pos.T, k});
    });
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.Edge != b.Edge ? a.Edge < b.Edge : a.Along < b.Along;
    });
    std::vector<const Lnk*> links;
    for (const Place& p : places) links.push_back(p.Link);
    return links;
}

// Drops the second of two kept stretches that run along one another the same way: two loops that share
// an edge of the area, one on either side of it, would give it twice.
void DropTwinStretches(Lst* stretches) {
    std::vector<LstNod*> nodes;
    for (LstNod* n = GetLstHead(stretches); n; n = n->Next) nodes.push_back(n);
    const auto of = [](const LstNod* n) { return static_cast<const Strch*>(n->Data); };
    std::sort(nodes.begin(), nodes.end(),
              [&](const LstNod* a, const LstNod* b) { return of(a)->FromPnt.x < of(b)->FromPnt.x; });
    std::vector<bool> gone(nodes.size(), false);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (gone[i]) continue;
        const Strch* a = of(nodes[i]);
        for (size_t j = i + 1; j < nodes.size() && of(nodes[j])->FromPnt.x - a->FromPnt.x <= KrnZero; ++j) {
            const Strch* b = of(nodes[j]);
            Pnt ma, mb;
            if (gone[j] || DstPnt(a->FromPnt, b->FromPnt) > KrnZero || DstPnt(a->ToPnt, b->ToPnt) > KrnZero ||
                !StrchSmp(a, &ma) || !StrchSmp(b, &mb) || DstPnt(ma, mb) > KrnZero)
                continue;
            gone[j] = true;
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!gone[i]) continue;
        KrnFree(nodes[i]->Data);
        RmvLstNod(stretches, nodes[i]);
    }
}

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
    if (LnkOnePlace(a, b)) return false;
    return (Has(a, LnkAfter0) && Has(b, LnkBefore0)) || (Has(a, LnkSameStart) && Has(b, LnkSameEnd));
}

bool UniRuleB(const Lnk* a, const Lnk* b) {
    return !LnkOnePlace(a, b) && Has(a, LnkAfter0) && Has(b, LnkBefore0);
}

bool MrgRule(const Lnk* a, const Lnk* b) {
    if (LnkOnePlace(a, b)) return false;
    return (Has(a, LnkAfter0) && Has(b, LnkBefore0)) || (Has(a, LnkOppStart) && Has(b, LnkOppEnd)) ||
           (Has(a, LnkOppStart) && Has(b, LnkAfter0)) || (Has(a, LnkBefore0) && Has(b, LnkOppEnd));
}

bool OffRule(const Lnk* a, const Lnk* b) {
    if (LnkOnePlace(a, b)) return false;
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
        if ((!c->Closed || CtrBounds(c, CtrArea(c))) && AddLstTail(out, c)) continue;
        DelCtr(c);
    }
    return out;
}

Lst* MrgLoops(Lst* loops, Lst* out) {
    // Only closed loops bound an area; an open one goes through as it is.
    Lst closed, scratch;
    ForLst<Ctr>(loops, [&](Ctr* c) {
        if (c->Closed) AddLstTail(&closed, c);
    });
    // A loop meets itself where an offset closed a neck of the area to no width: its two sides run along
    // one another there, and bound nothing.
    for (LstNod* n = closed.Head; n; n = n->Next)
        for (LstNod* m = n; m; m = m->Next)
            IscCtrPair(static_cast<Ctr*>(n->Data), static_cast<Ctr*>(m->Data), 0, false, &scratch);
    // Every loop is cut wherever it meets another or itself, and each piece is kept where it bounds the
    // area of the whole set.
    const LoopArea area(&closed);
    Lst stretches;
    ForLst<Ctr>(&closed, [&](Ctr* c) {
        const std::optional<bool> alone =
            GetLstCnt(c->Links) == 0 ? area.BoundsAlone(c) : std::optional<bool>();
        AddEndLinksSelf(c);
        const std::vector<const Lnk*> links = InRunningOrder(c);
        for (size_t i = 0; i + 1 < links.size(); ++i) {
            const Lnk* a = links[i];
            const Lnk* b = links[i + 1];
            if (LnkOnePlace(a, b)) continue;
            Strch* s = NewStrch(a, b);
            if (s && (alone ? *alone : area.Bounds(s)) && AddLstTail(&stretches, s)) continue;
            KrnFree(s);
        }
    });
    DropTwinStretches(&stretches);
    // The loops merged are whole, and so are their crossings: a walk that has to jump is short of a
    // stretch, and the loop it would close across the gap would bound more than the offset does.
    out = WlkLoops(&stretches, out, KrnZero);
    ForLst<Ctr>(&closed, FreeCtrLinks);
    ClrLst(&closed);
    ForLst<Ctr>(loops, [&](Ctr* c) {
        if (c->Closed) return;
        Ctr* copy = out ? CpyCtr(c, nullptr, nullptr) : nullptr;
        if (copy && !AddLstTail(out, copy)) DelCtr(copy);
    });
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
