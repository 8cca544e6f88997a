#include "kernel/OffPnt.h"

#include "kernel/CtrIdx.h"
#include "kernel/Edg.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// A point the nearest-point search offers for x: the foot of x on an edge or an end of the edge, with the
// position and the running tangent there, and its distance from x.
struct Cand {
    const Edg* Edge;
    int Order; // the place in the search's order: the edge's in the contour, then the foot before the ends
    CrvPrm U;
    Pnt Q, T;
    double D;
    bool Seen; // read by the offset test
};

// Appends the points the search offers of the edge, the foot and the ends, computed as it computes them;
// the least of their distances.
double AddCands(const CtrEdgIdx& idx, int i, const Pnt& x, std::vector<Cand>* out) {
    const Edg* e = idx.Edges[i];
    if (!e->Crv) return inf;
    double least = inf;
    int slot = 0;
    const auto add = [&](const CrvPrm& u, const Pnt& q, const Pnt& t) {
        out->push_back({e, 3 * i + slot++, u, q, t, DstPnt(q, x), false});
        least = std::min(least, out->back().D);
    };
    CrvPrm u;
    Pnt q, t;
    if (PrjPntEdg(e, x, &u, &q) && GetEdgTan(e, u, &t)) add(u, q, t);
    for (const CrvPrm& end : {GetEdgStartPrm(e), GetEdgEndPrm(e)})
        if (GetEdgPntTan(e, end, &q, &t)) add(end, q, t);
    return least;
}

} // namespace

int LineDsts(const Edg* e, const Pnt& x, double out[3]) {
    const Crv* c = e->Crv;
    if (!c || c->Type != CrvLine) return -1;
    const LinGeo& l = *LinOf(c);
    const auto dst = [&x](const Pnt& q) {
        return std::sqrt((q.x - x.x) * (q.x - x.x) + (q.y - x.y) * (q.y - x.y));
    };
    Pnt q;
    int n = 0;
    // The foot as the projection onto the line takes it.
    const double t = PrjPntLinGeo(l, x, &q);
    if (t >= c->T0.T - KrnRes && t <= c->T1.T + KrnRes) out[n++] = dst(q);
    for (const double end : {c->T0.T, c->T1.T}) {
        EvlLinGeo(l, end, 0, &q);
        out[n++] = dst(q);
    }
    return n;
}

bool AtOffsetOf(const Pnt& x, const Pnt& q, const Pnt& t, double d) {
    return std::fabs(x.x - (q.x + d * t.y)) <= KrnZero && std::fabs(x.y - (q.y - d * t.x)) <= KrnZero;
}

bool InsideCrv(const Crv* c, const CrvPrm& u) {
    return u.T - c->T0.T > KrnZero && c->T1.T - u.T > KrnZero;
}

double DstSlack(const Pnt& x, double d) {
    return 1e-11 * (1.0 + d + std::fabs(x.x) + std::fabs(x.y));
}

namespace {

// A lower bound of the distances of the points the search offers of an edge, from a line's distances
// the short way (count n); minus infinity for an edge of another kind, where only the search's own
// computation can tell.
double LeastDst(const double* d, int n, const Pnt& x) {
    if (n < 0) return -inf;
    const double least = *std::min_element(d, d + n);
    return least - DstSlack(x, least);
}

// What a point the search offers of an edge may lie outside the edge's box: a foot beyond a line's end by
// the resolution of its parameter, and the rounding.
double Margin(const CtrEdgIdx& idx) {
    return 4.0 * KrnZero + KrnRes * idx.LongestLine;
}

// The distance from x to the box less the margin.
double BoxDst(const CtrEdgIdx& idx, const Box& b, const Pnt& x) {
    return DstPntBox(x, b, Margin(idx));
}

// The farthest distance from x to the box grown by the margin.
double FarDst(const CtrEdgIdx& idx, const Box& b, const Pnt& x) {
    const double m = Margin(idx);
    const double dx = std::max(std::fabs(x.x - b.Xmin), std::fabs(b.Xmax - x.x)) + m;
    const double dy = std::max(std::fabs(x.y - b.Ymin), std::fabs(b.Ymax - x.y)) + m;
    return std::sqrt(dx * dx + dy * dy);
}

// An edge about x, measured once for the whole test: a line's distances the short way (Count of them, -1
// for an edge of another kind) and the lower bound of its candidates' distances; Taken once its
// candidates are among those found.
struct NearEdg {
    int Edge;
    int Count;
    double D[3];
    double Least;
    bool Taken;
};

// The edges about x that the test has met, each measured once: those the search for the nearest met,
// and, once Reach(r) or Reached(r) was asked, every edge with a point within r.
class NearEdges {
public:
    NearEdges(const CtrEdgIdx& idx, const Pnt& x, std::vector<NearEdg>* met)
        : idx_(idx), x_(x), met_(*met), mark_(NewIdxSearch(idx)) {
        met_.clear();
    }

    // The edge measured, when it was not met before; else null.
    NearEdg* Meet(int i) {
        if (idx_.Met[i] == mark_) return nullptr;
        idx_.Met[i] = mark_;
        NearEdg& n = met_.emplace_back();
        n.Edge = i;
        n.Count = LineDsts(idx_.Edges[i], x_, n.D);
        n.Least = LeastDst(n.D, n.Count, x_);
        n.Taken = false;
        return &n;
    }

    // Another search has met every edge with a point within r: every box of an edge's pieces, of any
    // length, holds its points when grown by the margin.
    void Reached(double r) { reached_ = std::max(reached_, r); }

    void Reach(double r) {
        if (!(r > reached_)) return;
        idx_.Pieces.Visit([&](const Box& b) { return !(DstPntBox(x_, b, margin_) > r); },
                          [&](int j) {
                              Meet(idx_.PieceEdg[j]);
                              return true;
                          });
        reached_ = r;
    }

    std::vector<NearEdg>& Met() { return met_; }

private:
    const CtrEdgIdx& idx_;
    const Pnt& x_;
    std::vector<NearEdg>& met_;
    const unsigned mark_;
    const double margin_ = Margin(idx_);
    double reached_ = -inf;
};

// Reads the candidates as the offset test reads the point the search reports.
void Read(const Cand* c, const Cand* end, const Pnt& x, double d, OffFeet* feet) {
    for (; c != end && !(feet->On && feet->Inside && feet->Corner); ++c) {
        Pnt t;
        // A point without a direction leaves the test nothing to refuse.
        if (!UnitVec(c->T, &t) || AtOffsetOf(x, c->Q, t, d)) {
            feet->On = true;
            continue;
        }
        (InsideCrv(c->Edge->Crv, c->U) ? feet->Inside : feet->Corner) = true;
    }
}

// The candidate the search reports of those of the chain, offered in its order: one replaces the best so
// far when it lies nearer by more than the kernel zero, or within the kernel zero and more nearly square
// to its edge.
const Cand* Reported(std::vector<const Cand*> chain, const Pnt& x) {
    std::sort(chain.begin(), chain.end(), [](const Cand* a, const Cand* b) { return a->Order < b->Order; });
    const Cand* best = nullptr;
    double square = 0.0;
    for (const Cand* c : chain) {
        if (best && c->D > best->D + KrnZero) continue;
        Pnt unit{0.0, 0.0};
        UnitVec(c->T, &unit);
        const double along = DotVec({x.x - c->Q.x, x.y - c->Q.y}, unit);
        if (best && c->D >= best->D - KrnZero && !(std::fabs(along) < std::fabs(square))) continue;
        best = c;
        square = along;
    }
    return best;
}

// The most bands EmptyBand looks at.
constexpr int Bands = 256;

// Whether one of the bands (from + k w, from + (k + 1) w], k < count, holds no point that the search
// offers, while every point it offers up to the last band has a direction: of the edges with a piece
// whose box may hold a point in the bands, all of which are among those met.
bool EmptyBand(const CtrEdgIdx& idx, const Pnt& x, const std::vector<NearEdg>& met, double from, double w,
               int count, std::vector<Cand>* cands) {
    const double hi = from + count * w;
    std::bitset<Bands> hit;
    const auto mark = [&](double dst) {
        const double s = DstSlack(x, dst);
        if (!(dst + s > from) || dst - s > hi) return;
        const double k0 = std::max(0.0, std::floor((dst - s - from) / w));
        const double k1 = std::min(count - 1.0, std::floor((dst + s - from) / w));
        for (int k = static_cast<int>(k0); k <= static_cast<int>(k1); ++k) hit.set(k);
    };
    const auto inBands = [&](const Box& b) {
        return !(BoxDst(idx, b, x) > hi) && !(FarDst(idx, b, x) < from);
    };
    for (const NearEdg& n : met) {
        const Edg* e = idx.Edges[n.Edge];
        if (n.Count >= 0) {
            const LinGeo& l = *LinOf(e->Crv);
            const bool sized = std::fabs(l.P1.x - l.P0.x) + std::fabs(l.P1.y - l.P0.y) > KrnRes;
            // A line with a direction marks its distances that lie in the bands. The point of such a
            // distance lies in the box of one of its pieces grown by less than the margin, so that box
            // lies in the bands too, and the search met the line.
            if (sized) {
                std::for_each(n.D, n.D + n.Count, mark);
                continue;
            }
            if (!AnyIdxPiece(idx, n.Edge, inBands)) continue;
            if (n.Least <= hi) return false;
            std::for_each(n.D, n.D + n.Count, mark);
            continue;
        }
        if (!AnyIdxPiece(idx, n.Edge, inBands)) continue;
        cands->clear();
        AddCands(idx, n.Edge, x, cands);
        for (const Cand& c : *cands) {
            Pnt t;
            if (!(c.D > hi) && !UnitVec(c.T, &t)) return false;
            mark(c.D);
        }
    }
    return hit.count() < static_cast<std::size_t>(count);
}

// What a test keeps while it runs, kept for the next one on the same thread so that a test allocates
// nothing: the candidates found, the edges met, and the candidates of one edge.
struct Scratch {
    std::vector<Cand> Found;
    std::vector<NearEdg> Met;
    std::vector<Cand> Edge;
};

} // namespace

// The search keeps the best point so far and takes a new one only when it lies nearer by more than the
// kernel zero, or within the kernel zero and more nearly square to its edge. Once it has met the nearest
// point, at the least distance h, its best lies within a kernel zero of h, and each point it takes after
// lies at most a kernel zero farther than the one before. So what it reports lies in the chain of
// distances that begins at h and goes up in steps of at most a kernel zero: a point farther than the top
// of the chain by more is never taken after one of the chain, and one of the chain always replaces a
// best that lies that much farther. The chain is grown here, with steps a little longer for the rounding
// of the search's comparisons, over the candidates found within a distance that doubles until the chain
// ends within it; or until it reaches beyond |d| by two kernel zeros, past which no point has x at its
// offset. Along a smooth curve about x the chain may run far: where a band as wide as a step, with no
// candidate in it, lies between the chain and |d| less two kernel zeros, before which no point has x at
// its offset either, the chain ends below it. Where the points of the whole chain are of more than one
// kind, they are offered in the search's order, as the search would offer them.
//
// Each edge about x is measured once: the doublings and the bands read the edges met, and the tree is
// searched again only to meet those farther out.
OffFeet FindOffFeet(const CtrEdgIdx& idx, const Pnt& x, double d) {
    thread_local Scratch scratch;
    std::vector<Cand>& found = scratch.Found;
    found.clear();
    NearEdges near(idx, x, &scratch.Met);
    const double margin = Margin(idx);
    const auto dist = [&](const Box& b) { return DstPntBox(x, b, margin); };
    // Every candidate up to `known` is found. An edge whose candidates all lie farther is passed over,
    // to be looked at again when `known` grows. A point farther than |d| by two kernel zeros has none at its
    // offset: the search begins there.
    const double r = std::fabs(d), below = r - 2.0 * KrnZero, beyond = r + 2.0 * KrnZero;
    double least = inf, known = beyond;
    const auto take = [&](NearEdg* n) {
        n->Taken = true;
        return AddCands(idx, n->Edge, x, &found);
    };
    // A step of the search, and what the rounding of its comparisons may add to it.
    const auto gap = [](double from) { return KrnZero + 1e-15 * (from + KrnZero); };
    // The edges are met out to a few steps beyond the least, as far as the first doublings and bands look
    // mostly, in the same search: it goes on to `ahead` after the nearest, and only the edges within
    // `known` are taken. Both bounds only fall, `known` a gap above the least so far and no farther than
    // `beyond`.
    const auto aheadOf = [&](double from) { return from + 16 * gap(from); };
    double ahead = aheadOf(beyond);
    NearIdxEdges(
        idx, x, 2.0 * margin, dist,
        [&](int i) {
            NearEdg* n = near.Meet(i);
            if (!n || n->Least > known) return;
            const double l = take(n);
            if (l < least) {
                least = l;
                known = std::min(beyond, least + gap(least));
                ahead = std::min(ahead, aheadOf(least));
            }
        },
        ahead);
    near.Reached(ahead);
    OffFeet feet;
    feet.Least = least;
    // Where the kernel zero is lost in the distance, nothing parts the candidates; where nothing lies as
    // near as that, whether there is a nearest point at all is left open too: the search decides.
    if (!(least < inf) || !(known > least)) {
        feet.On = feet.Inside = true;
        return feet;
    }
    const auto meetOut = [&](double to) { near.Reach(std::max(to, ahead)); };
    bool banded = false;
    for (;;) {
        std::sort(found.begin(), found.end(), [](const Cand& a, const Cand& b) { return a.D < b.D; });
        double top = least;
        auto chain = found.begin();
        for (; chain != found.end() && !(chain->D - top > gap(top)); ++chain) top = chain->D;
        // What the chain's points tell only adds up: each is read once.
        for (auto c = found.begin(); c != chain; ++c)
            if (!c->Seen) {
                c->Seen = true;
                Read(&*c, &*c + 1, x, d, &feet);
            }
        if (known - top > gap(top)) {
            // Points of more than one kind: the search's own choice among them decides.
            if (feet.On + feet.Inside + feet.Corner <= 1) return feet;
            std::vector<const Cand*> reach;
            for (auto c = found.begin(); c != chain; ++c) reach.push_back(&*c);
            const Cand* held = Reported(std::move(reach), x);
            OffFeet one;
            one.Least = least;
            Read(held, held + 1, x, d, &one);
            return one;
        }
        // Every candidate found up to `known` joined the chain; the others lie farther than `known`, and
        // beyond |d| by two kernel zeros none has x at its offset.
        if (!feet.On && known > beyond) {
            feet.Inside = feet.Corner = true;
            return feet;
        }
        if (!feet.On && !banded) {
            banded = true;
            // Bands near the chain first, in few and then more at a time.
            const double w = gap(below);
            double from = top;
            for (const int most : {8, 32, Bands}) {
                const double count = std::min<double>(most, std::floor((below - from) / w));
                if (!(count >= 1.0)) break;
                meetOut(from + count * w);
                if (EmptyBand(idx, x, near.Met(), from, w, static_cast<int>(count), &scratch.Edge)) {
                    feet.Inside = feet.Corner = true;
                    return feet;
                }
                from += count * w;
            }
        }
        known += known - least;
        meetOut(known);
        // The edges with a piece within `known` whose candidates may lie as near. The points of a line's
        // lower bound lie in the boxes of its pieces grown by less than the margin: one within `known`
        // has a piece within it, and only an edge of another kind asks its boxes.
        for (NearEdg& n : near.Met())
            if (!n.Taken && !(n.Least > known) &&
                (n.Count >= 0 || AnyIdxPiece(idx, n.Edge, [&](const Box& b) { return !(dist(b) > known); })))
                take(&n);
    }
}
