#include "kernel/CtrQry.h"

#include "kernel/CrvQry.h"
#include "kernel/CrvRay.h"
#include "kernel/CtrIdx.h"
#include "kernel/CtrRay.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// The best candidate of a nearest-point search: distance D, the along-tangent residue R.
struct Nearest {
    bool Found = false;
    double D = 0.0;
    double R = 0.0;
    EdgLoc Loc;
    Pnt Foot;
};

// Offers the candidate q (position u on the edge reported, running tangent t there) for the point p.
void Offer(Nearest* best, const Pnt& p, const Pnt& q, const Pnt& t, Edg* report, const CrvPrm& u) {
    const double b = DstPnt(q, p);
    if (best->Found && b > best->D + KrnZero) return;
    Pnt unit{0.0, 0.0};
    UnitVec(t, &unit);
    const double c = DotVec({p.x - q.x, p.y - q.y}, unit);
    if (best->Found && b >= best->D - KrnZero && !(std::fabs(c) < std::fabs(best->R))) return;
    best->Found = true;
    best->D = b;
    best->R = c;
    best->Loc = {report, u};
    best->Foot = q;
}

// A candidate point of an edge: the point, the running tangent and the position there.
struct Cand {
    Pnt Q;
    Pnt T;
    CrvPrm U;
};

// The candidates of one edge for the point p, in the order they are offered: the foot, then the ends.
int EdgCands(const Edg* e, const Pnt& p, bool withEnds, Cand* out) {
    if (!e || !e->Crv) return 0;
    int n = 0;
    if (PrjPntEdg(e, p, &out[n].U, &out[n].Q) && GetEdgTan(e, out[n].U, &out[n].T)) ++n;
    if (!withEnds) return n;
    for (const CrvPrm& end : {GetEdgStartPrm(e), GetEdgEndPrm(e)}) {
        out[n].U = end;
        if (GetEdgPntTan(e, end, &out[n].Q, &out[n].T)) ++n;
    }
    return n;
}

// The candidates of one edge (e is evaluated, report is named in the location).
void OfferEdg(Nearest* best, const Edg* e, Edg* report, const Pnt& p, bool withEnds) {
    Cand c[3];
    for (int i = 0, n = EdgCands(e, p, withEnds, c); i < n; ++i)
        Offer(best, p, c[i].Q, c[i].T, report, c[i].U);
}

// A lower bound of the distance from p to anything in the box (grown by the box tolerance).
double BoxDst(const Box& b, const Pnt& p) {
    return DstPntBox(p, b, KrnTolMul * KrnZero);
}

bool Report(const Nearest& best, EdgLoc* loc, Pnt* foot) {
    if (!best.Found) return false;
    if (loc) *loc = best.Loc;
    if (foot) *foot = best.Foot;
    return true;
}

// The nearest point of the contour's edges: every edge in order offers its candidates.
bool PrjWalk(const Ctr* ctr, const Pnt& p, unsigned mask, bool withEnds, EdgLoc* loc, Pnt* foot) {
    Nearest best;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (mask != ~0u && !(e->Flags & mask)) continue;
        if (best.Found && e->Crv && BoxDst(e->Crv->Box, p) > best.D + KrnZero) continue;
        OfferEdg(&best, e, e, p, withEnds);
    }
    return Report(best, loc, foot);
}

// The candidates of a nearest-point search through the index: the edge's number, the candidate's place
// among those of its edge, the candidate, its distance.
struct Found {
    int Edge;
    int Slot;
    Cand C;
    double D;
};

// Offers the candidates found up to the distance `known` in the walk's order, of a cluster that holds
// every candidate that near and others only farther. Whether the walk over the whole cluster takes the
// same: its farther candidates, not offered, make no difference once both walks hold the same one and
// every one held from then on lies nearer than `known` by the kernel zero, as a farther candidate is then
// farther than the one held by more than the kernel zero, and passed over. Both take, and then hold, a
// candidate nearer by more than the kernel zero than `known` and every candidate come before it, which
// are as near as any that either walk may hold.
bool OfferFound(const CtrEdgIdx& idx, const std::vector<Found>& found, const Pnt& p, double known,
                Nearest* best) {
    std::vector<const Found*> offered;
    for (const Found& f : found)
        if (f.D <= known) offered.push_back(&f);
    std::sort(offered.begin(), offered.end(), [](const Found* x, const Found* y) {
        return x->Edge != y->Edge ? x->Edge < y->Edge : x->Slot < y->Slot;
    });
    double least = known;
    bool same = false, held = true;
    for (const Found* f : offered) {
        same = same || f->D < least - KrnZero;
        least = std::min(least, f->D);
        Offer(best, p, f->C.Q, f->C.T, idx.Edges[f->Edge], f->C.U);
        held = held && (!same || best->D + KrnZero <= known);
    }
    return same && held;
}

// The walk through the index: a candidate nearer than
// the best by more than the kernel zero always wins and one farther by more always loses; only between
// candidates within the kernel zero of each other does the order decide. So of all the candidates, those
// that lie in a cluster beginning at the least distance, with no gap wider than the kernel zero between
// them and a gap wider than that to all the others, are offered in the walk's order, and the others,
// which could only be taken before the first of the cluster comes or never, are left out: each candidate
// taken once one of the cluster is held lies at most the kernel zero farther, so within the cluster. The
// gap allows for the rounding of the walk's comparisons too.
bool PrjIdxPnt(const CtrEdgIdx& idx, const Pnt& p, unsigned mask, bool withEnds, EdgLoc* loc, Pnt* foot) {
    std::vector<Found> found;
    found.reserve(32); // a few near edges, three candidates each: one allocation
    // All candidates of the edge, whatever their distance; the least of them.
    const auto take = [&](int i) {
        const Edg* e = idx.Edges[i];
        Cand c[3];
        const int n = mask != ~0u && !(e->Flags & mask) ? 0 : EdgCands(e, p, withEnds, c);
        double least = std::numeric_limits<double>::infinity();
        for (int k = 0; k < n; ++k) {
            const double d = DstPnt(c[k].Q, p);
            least = std::min(least, d);
            found.push_back({i, k, c[k], d});
        }
        return least;
    };
    const auto dist = [&p](const Box& b) { return BoxDst(b, p); };
    const auto gap = [](double from) { return KrnZero + 1e-15 * (from + KrnZero); };
    // Near edges first, keeping the bound a gap above the least distance found so far: it only falls, so
    // every candidate within a gap of the least of all is found.
    double least = std::numeric_limits<double>::infinity(), bound = least;
    const unsigned search = NewIdxSearch(idx);
    // The box is grown by the tolerance on either axis.
    NearIdxEdges(
        idx, p, 2.0 * KrnTolMul * KrnZero, dist,
        [&](int i) {
            if (idx.Met[i] == search) return;
            idx.Met[i] = search;
            least = std::min(least, take(i));
            bound = least + gap(least);
        },
        bound);
    if (!(least < std::numeric_limits<double>::infinity())) return false;
    // With no kernel zero to part the candidates by, the walk decides.
    if (!(bound > least)) return PrjWalk(idx.Owner, p, mask, withEnds, loc, foot);
    // The cluster grows from the least distance by every candidate within a gap of its top; those not
    // (yet) within wait, least first.
    double top = least;
    std::vector<double> waiting;
    const auto later = std::greater<double>();
    const auto join = [&](double d) {
        if (d - top > gap(top)) {
            waiting.push_back(d);
            std::push_heap(waiting.begin(), waiting.end(), later);
            return;
        }
        top = std::max(top, d);
        while (!waiting.empty() && !(waiting.front() - top > gap(top))) {
            top = std::max(top, waiting.front());
            std::pop_heap(waiting.begin(), waiting.end(), later);
            waiting.pop_back();
        }
    };
    // Farther and farther until the cluster ends within what was found, or the part found decides the
    // walk: a walk instead would make every point whose cluster is long cost the whole contour.
    std::size_t joined = 0;
    for (double known = bound;;) {
        for (; joined < found.size(); ++joined) join(found[joined].D);
        Nearest best;
        if (known - top > gap(top)) {
            OfferFound(idx, found, p, top, &best);
            return Report(best, loc, foot);
        }
        // Every candidate up to `known` belongs to the cluster: one between its top and `known` would
        // have joined it.
        if (OfferFound(idx, found, p, known, &best)) return Report(best, loc, foot);
        known += known - least;
        idx.Pieces.Visit([&](const Box& b) { return dist(b) <= known; },
                         [&](int j) {
                             const int i = idx.PieceEdg[j];
                             if (idx.Met[i] != search) {
                                 idx.Met[i] = search;
                                 take(i);
                             }
                             return true;
                         });
    }
}

// A position lies before another in the edge's running direction (by more than KrnRes).
bool Before(const Edg* e, double a, double b) {
    return e->Dir == -1 ? a > b + KrnRes : a < b - KrnRes;
}

} // namespace

// Nearest points.

bool PrjCtrPnt(const Ctr* ctr, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot, const CtrIdx* idx) {
    return PrjCtrPntFlg(ctr, p, ~0u, withEnds, loc, foot, idx);
}

bool PrjCtrPntFlg(const Ctr* ctr, const Pnt& p, unsigned mask, bool withEnds, EdgLoc* loc, Pnt* foot,
                  const CtrIdx* idx) {
    if (!ctr) return false;
    if (const CtrEdgIdx* edges = IdxOf(idx, ctr)) return PrjIdxPnt(*edges, p, mask, withEnds, loc, foot);
    return PrjWalk(ctr, p, mask, withEnds, loc, foot);
}

bool PrjEdgPntFlg(const Edg* edge, const Pnt& p, unsigned mask, CrvPrm* pos, Pnt* foot) {
    if (!edge || !(edge->Flags & mask)) return false;
    return PrjPntEdg(edge, p, pos, foot);
}

bool PrjCtrSecPnt(const Ctr* ctr, const EdgLoc& a, const EdgLoc& b, const Pnt& p, bool withEnds, EdgLoc* loc,
                  Pnt* foot) {
    if (!ctr || !a.Edg || !b.Edg) return false;
    LstNod* na = FndLstNod(ctr->Edges, a.Edg);
    LstNod* nb = FndLstNod(ctr->Edges, b.Edg);
    if (!na || !nb) return false;
    Nearest best;
    // One edge from a to b, or the walk around from a's edge back to b's edge.
    if (a.Edg == b.Edg && Before(a.Edg, a.Prm.T, b.Prm.T)) {
        Edg* c = CpyEdgRng(a.Edg, &a.Prm, &b.Prm);
        OfferEdg(&best, c, a.Edg, p, withEnds);
        DelEdg(c);
        return Report(best, loc, foot);
    }
    // From a to the end of its edge, the edges between (round the end of the list), b's edge up to b.
    LstNod* n = na;
    for (bool first = true;; first = false) {
        Edg* e = static_cast<Edg*>(n->Data);
        const bool last = n == nb && !first;
        const CrvPrm* s = first ? &a.Prm : nullptr;
        const CrvPrm* t = last ? &b.Prm : nullptr;
        if (s || t) {
            Edg* c = CpyEdgRng(e, s, t);
            OfferEdg(&best, c, e, p, withEnds);
            DelEdg(c);
        } else {
            OfferEdg(&best, e, e, p, withEnds);
        }
        if (last) break;
        n = n->Next ? n->Next : ctr->Edges->Head;
    }
    return Report(best, loc, foot);
}

double GetCtrDist(const Ctr* ctr, const Pnt& p) {
    Pnt foot;
    if (!ctr || !PrjCtrPnt(ctr, p, true, nullptr, &foot)) return -1.0;
    return DstPnt(foot, p);
}

LstNod* FndLstNearCtr(const Lst* contours, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot) {
    LstNod* best = nullptr;
    double bestDist = 0.0;
    EdgLoc bestLoc;
    Pnt bestFoot;
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) {
        EdgLoc l;
        Pnt f;
        if (!PrjCtrPnt(static_cast<const Ctr*>(n->Data), p, withEnds, &l, &f)) continue;
        const double d = DstPnt(f, p);
        if (!best || d < bestDist) {
            best = n;
            bestDist = d;
            bestLoc = l;
            bestFoot = f;
        }
    }
    if (best) {
        if (loc) *loc = bestLoc;
        if (foot) *foot = bestFoot;
    }
    return best;
}

Ctr* FndRgnNearCtr(const Rgn* rgn, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot) {
    if (!rgn) return nullptr;
    LstNod* n = FndLstNearCtr(rgn->Contours, p, withEnds, loc, foot);
    return n ? static_cast<Ctr*>(n->Data) : nullptr;
}

bool GetCtrMidNear(const Ctr* ctr, const Pnt& p, Pnt* out, EdgLoc* loc) {
    if (!ctr) return false;
    bool found = false;
    double bestDist = 0.0;
    Pnt bestPnt;
    EdgLoc bestLoc;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Pnt m;
        EdgLoc l;
        if (!GetEdgMidLoc(static_cast<Edg*>(n->Data), &m, &l)) continue;
        const double d = DstPnt(m, p);
        if (!found || d < bestDist) {
            found = true;
            bestDist = d;
            bestPnt = m;
            bestLoc = l;
        }
    }
    if (!found) {
        if (!GetCtrStart(ctr, &bestPnt)) return false;
        bestLoc = {nullptr, {}};
    }
    if (out) *out = bestPnt;
    if (loc) *loc = bestLoc;
    return true;
}

// Points on and in a contour.

bool GetCtrPnt(const Ctr* ctr, Pnt* out, EdgLoc* loc) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return false;
    for (LstNod* n = ctr->Edges->Head; n; n = n->Next) {
        Pnt m;
        EdgLoc l;
        if (!GetEdgMidLoc(static_cast<Edg*>(n->Data), &m, &l)) continue;
        if (out) *out = m;
        if (loc) *loc = l;
        return true;
    }
    Edg* first = GetCtrFirst(ctr);
    Pnt s;
    if (!GetEdgStart(first, &s)) return false;
    if (out) *out = s;
    if (loc) *loc = {first, GetEdgStartPrm(first)};
    return true;
}

bool GetCtrPntFlg(const Ctr* ctr, unsigned mask, Pnt* out, EdgLoc* loc) {
    if (!ctr) return false;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (!(e->Flags & mask)) continue;
        Pnt m;
        EdgLoc l;
        if (!GetEdgMidLoc(e, &m, &l)) return false;
        if (out) *out = m;
        if (loc) *loc = l;
        return true;
    }
    return false;
}

double GetCtrMaxX(const Ctr* ctr, EdgLoc* loc) {
    Edg* first = GetCtrFirst(ctr);
    Pnt s;
    if (!GetEdgStart(first, &s)) return 0.0;
    double x = s.x;
    EdgLoc at{first, GetEdgStartPrm(first)};
    for (LstNod* n = ctr->Edges->Head; n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (!e->Crv || e->Crv->Box.Xmax < x) continue;
        CrvPrm pos;
        if (GetCrvMaxX(e->Crv, &x, &pos)) at = {e, pos};
    }
    if (loc) *loc = at;
    return x;
}

bool GetCtrExtValFlg(const Ctr* ctr, int index, int sense, unsigned mask, double* out) {
    if (!ctr) return false;
    const int sign = sense == -1 ? -1 : 1;
    bool found = false;
    double best = 0.0;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        if (!e->Crv || (mask && !(e->Flags & mask))) continue;
        double v;
        if (!GetCrvExtVal(e->Crv, index, sign, &v)) continue;
        if (!found || (sign == 1 ? v >= best : v < best)) best = v;
        found = true;
    }
    if (found && out) *out = best;
    return found;
}

bool GetCtrExtVal(const Ctr* ctr, int index, int sense, double* out) {
    return GetCtrExtValFlg(ctr, index, sense, 0, out);
}

bool GetCtrExtStarts(const Ctr* ctr, int index, Pnt* least, Pnt* greatest) {
    Pnt lo, hi;
    if (!GetCtrStart(ctr, &lo)) return false;
    hi = lo;
    auto coord = [index](const Pnt& p) { return index == 0 ? p.x : p.y; };
    for (LstNod* n = ctr->Edges->Head; n; n = n->Next) {
        Pnt s;
        if (!GetEdgStart(static_cast<Edg*>(n->Data), &s)) continue;
        if (coord(s) < coord(lo)) lo = s;
        if (coord(s) > coord(hi)) hi = s;
    }
    if (least) *least = lo;
    if (greatest) *greatest = hi;
    return true;
}

int GetCtrMonoBrks(const Ctr* ctr, int index, Lst* out) {
    if (!ctr || !out) return GetLstCnt(out);
    auto coord = [index](const Pnt& p) { return index == 0 ? p.x : p.y; };
    Edg* prev = nullptr;
    int prevSense = 0;
    Pnt from;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        Pnt end;
        if (!prev && !GetEdgStart(e, &from)) continue;
        if (!GetEdgEnd(e, &end)) continue;
        const int sense = coord(end) > coord(from) ? 1 : -1;
        if (prev && sense != prevSense) {
            void* block = KrnAlloc(sizeof(MonoBrk));
            if (block) {
                MonoBrk* r = new (block) MonoBrk;
                r->Edge = prev;
                r->Prm = {GetEdgEndPrm(prev).T, 1};
                r->Sense = prevSense;
                if (!AddLstTail(out, r)) KrnFree(r);
            }
        }
        prev = e;
        prevSense = sense;
        from = end;
    }
    return GetLstCnt(out);
}

// The inside point along the left normal at the middle of the edge: the hits of the probe are sorted
// along it, and the middle of the widest interval on the left of the edge is taken (from the edge to
// the first hit, then from the 2nd to the 3rd hit, from the 4th to the 5th, ...).
template <class Hits> static bool InPntAtEdg(const Edg* e, Pnt* out, Hits hits) {
    Pnt m, t;
    if (!GetEdgMidTan(e, &m, &t)) return false;
    if (out) *out = m;
    Crv* probe = CreLinCrvDir(m, DirAng(t) + pi / 2.0);
    if (!probe) return false;
    Lst found;
    hits(probe, &found);
    std::vector<std::pair<double, Pnt>> along;
    ForLst<EdgIsc>(&found, [&](EdgIsc* h) {
        along.push_back({h->Rec->Pos2.T, h->Rec->P});
        DelEdgIsc(h);
    });
    DelCrv(probe);
    if (along.empty()) return false;
    std::stable_sort(along.begin(), along.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Pnt best;
    MidPnt(m, along[0].second, &best);
    double w = std::fabs(along[0].first);
    for (std::size_t i = 1; i + 1 < along.size(); i += 2) {
        const double d = std::fabs(along[i + 1].first - along[i].first);
        if (d > w) {
            MidPnt(along[i].second, along[i + 1].second, &best);
            w = d;
        }
    }
    if (out) *out = best;
    return true;
}

bool GetRgnInPnt(const Rgn* rgn, Pnt* out) {
    const Ctr* outer = rgn ? static_cast<const Ctr*>(GetLstHeadData(rgn->Contours)) : nullptr;
    if (!outer) return false;
    for (LstNod* n = GetLstHead(outer->Edges); n; n = n->Next) {
        const bool ok =
            InPntAtEdg(static_cast<const Edg*>(n->Data), out,
                       [rgn](const Crv* probe, Lst* found) { IscCrvRgn(probe, rgn, false, false, found); });
        if (ok) return true;
    }
    return false;
}

bool GetCtrInPnt(const Ctr* ctr, Pnt* out) {
    const Edg* e = GetCtrLastSpan(ctr);
    if (!e) return false;
    return InPntAtEdg(e, out,
                      [ctr](const Crv* probe, Lst* found) { IscCrvCtr(probe, ctr, false, false, found); });
}

double GetCtrMinTurn(const Ctr* ctr, Edg** out) {
    double m = 2.0 * pi;
    if (!ctr) return m;
    auto joint = [&](Edg* a, const Edg* b) {
        Pnt ta, tb;
        if (!GetEdgEndTan(a, &ta) || !GetEdgStartTan(b, &tb)) return;
        const double turn = AngVec(ta, tb);
        if (turn < m) {
            m = turn;
            if (out) *out = a;
        }
    };
    for (LstNod* n = GetLstHead(ctr->Edges); n && n->Next; n = n->Next)
        joint(static_cast<Edg*>(n->Data), static_cast<const Edg*>(n->Next->Data));
    if (ctr->Closed && GetLstCnt(ctr->Edges) > 0) joint(GetCtrLast(ctr), GetCtrFirst(ctr));
    return m;
}

double GetCtrLstMinTurn(const Lst* contours, Edg** out) {
    double m = 2.0 * pi;
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) {
        Edg* e = nullptr;
        const double turn = GetCtrMinTurn(static_cast<const Ctr*>(n->Data), &e);
        if (turn < m) {
            m = turn;
            if (out) *out = e;
        }
    }
    return m;
}

int GetPntSide(const Ctr* ctr, const Pnt* p, unsigned char mode) {
    if (mode == 1) return 1;
    if (mode == 2) return -1;
    if (mode != 3 || !p) return 0;
    EdgLoc loc;
    Pnt foot, t;
    if (!PrjCtrPnt(ctr, *p, true, &loc, &foot) || !GetEdgTan(loc.Edg, loc.Prm, &t)) return 0;
    const Pnt d{p->x - foot.x, p->y - foot.y};
    const double s = d.x * t.y - d.y * t.x;
    if (s > KrnZero) return 1;
    if (s < -KrnZero) return -1;
    return 0;
}

// Inside tests.

// Counts by the ray towards +x, then by the rays of a sequence of directions, until one is usable; count
// gives -1 (on), -2 (ambiguous) or the crossings, and parity maps a count to the result. At most 256
// directions are tried after the first.
template <class Count, class Parity> static unsigned char ClsByRays(Count count, Parity parity) {
    int n = count(1.0, 0.0, true);
    if (n == -1) return PntOn;
    if (n >= 0) return parity(n);
    int tried = 0;
    for (double s = pi / 2.0; s > KrnRes && tried < 256; s *= 0.51) {
        for (double a = s; a < 2.0 * pi - KrnRes && tried < 256; a += s, ++tried) {
            n = count(std::cos(a), std::sin(a), false);
            if (n == -1) return PntOn;
            if (n >= 0) return parity(n);
        }
    }
    return PntUndec;
}

unsigned char PntInCtr(const Ctr* ctr, const Pnt& p) {
    if (!ctr) return PntUndec;
    return PntInCtrCcw(ctr, p, GetCtrOrient(ctr) == 0);
}

unsigned char PntInCtrCcw(const Ctr* ctr, const Pnt& p, bool ccw, const CtrIdx* idx) {
    if (!ctr) return PntUndec;
    return ClsByRays(
        [&](double c, double s, bool first) {
            return first ? CntRayCtr(ctr, p, true, idx) : CntRayCtrDir(ctr, p, c, s, true);
        },
        [ccw](int n) { return static_cast<unsigned char>((n % 2 == 1) == ccw ? PntIn : PntOut); });
}

unsigned char PntInsideCtr(const Ctr* ctr, const Pnt& p) {
    if (!ctr) return PntUndec;
    return ClsByRays(
        [&](double c, double s, bool first) {
            return first ? CntRayCtr(ctr, p, false) : CntRayCtrDir(ctr, p, c, s, false);
        },
        [](int n) { return static_cast<unsigned char>(n % 2 == 1 ? PntIn : PntOut); });
}

unsigned char PntInRgn(const Rgn* rgn, const Pnt& p, const CtrIdx* idx) {
    if (!rgn) return PntUndec;
    return ClsByRays(
        [&](double c, double s, bool first) {
            return first ? CntRayRgn(rgn, p, true, idx) : CntRayRgnDir(rgn, p, c, s, true);
        },
        [](int n) { return static_cast<unsigned char>(n % 2 == 1 ? PntIn : PntOut); });
}

unsigned char PntInRgnLst(const Lst* regions, const Pnt& p) {
    unsigned char where = PntOut;
    FndRgnAtPnt(regions, p, &where);
    return where;
}

LstNod* FndRgnAtPnt(const Lst* regions, const Pnt& p, unsigned char* where) {
    for (LstNod* n = GetLstHead(regions); n; n = n->Next) {
        const unsigned char r = PntInRgn(static_cast<const Rgn*>(n->Data), p);
        if (r != PntIn && r != PntOn) continue;
        if (where) *where = r;
        return n;
    }
    if (where) *where = PntOut;
    return nullptr;
}

Ctr* FndInnerCtr(Ctr* a, Ctr* b) {
    Pnt p;
    if (GetCtrPnt(a, &p, nullptr) && PntInCtr(b, p) == PntIn) return a;
    if (GetCtrPnt(b, &p, nullptr) && PntInCtr(a, p) == PntIn) return b;
    return nullptr;
}
