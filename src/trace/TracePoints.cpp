#include "trace/TracePoints.h"

#include "trace/TracePlane.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

void PNTs::Add(Vec2 p) {
    if (Count() > CountLimit) return;
    Items.push_back({p.x, p.y, tkLine});
    const int n = Count();
    if (n <= 2 || KindAt(n - 1) != tkLine || KindAt(n - 2) != tkLine) return;
    const Vec2 s1 = At(n - 1) - At(n - 2);
    const Vec2 s2 = At(n - 2) - At(n - 3);
    const bool alongX = s1.y == 0 && s2.y == 0, alongY = s1.x == 0 && s2.x == 0;
    if (alongX || alongY) {
        // A run along a row or column keeps its first point and its last two.
        if (n <= 3 || KindAt(n - 3) != tkLine || KindAt(n - 4) != tkLine) return;
        const Vec2 s3 = At(n - 3) - At(n - 4);
        if ((alongX && s3.y == 0) || (alongY && s3.x == 0)) Items.erase(Items.begin() + (n - 3));
    } else if (IsVertex(KindAt(n - 3)) && Parallel(s1, s2)) {
        Items.erase(Items.begin() + (n - 2));
    }
}

void PNTs::EndChain() {
    if (!Items.empty()) Items.back().kind = tkChainEnd;
}

namespace {

// The first index j >= i whose kind is a chain end (the count when there is none).
int FindChainEnd(const PNTs& list, int i) {
    while (i < list.Count() && list.KindAt(i) != tkChainEnd) ++i;
    return i;
}

struct Chain {
    int start = 0, end = 0; // item indexes, end on the chain end
    bool partner = false;   // open (or of one point): it may be joined to an earlier chain
    bool joined = false;    // taken into an earlier chain
    bool reversed = false;  // runs from end to start within that chain
    int next = -1;          // the chain it was put before
};

// The chains whose start or end lies in a pixel cell, for the look-up of join partners.
class EndIndex {
public:
    void Insert(Vec2 p, int chain) { cells_[Key(std::floor(p.x), std::floor(p.y))].push_back(chain); }
    // Every chain with an end in a cell within two cells of p: all that can lie below 1.5 from it.
    template <class F> void Near(Vec2 p, F&& f) const {
        const double cx = std::floor(p.x), cy = std::floor(p.y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const auto found = cells_.find(Key(cx + dx, cy + dy));
                if (found == cells_.end()) continue;
                for (int chain : found->second) f(chain);
            }
    }

private:
    static uint64_t Key(double x, double y) {
        return uint64_t(uint32_t(int32_t(x))) << 32 | uint32_t(int32_t(y));
    }
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};

std::vector<Chain> SplitChains(const PNTs& list) {
    std::vector<Chain> chains;
    for (int s = 0; s < list.Count();) {
        const int e = std::min(FindChainEnd(list, s), list.Count() - 1);
        chains.push_back({s, e, s == e || !SamePoint(list.At(s), list.At(e))});
        s = e + 1;
    }
    return chains;
}

} // namespace

// Each chain's start looks among the later chains, in list order, for the first open one with an end
// below 1.5 pixels from it; that chain is put before it (reversed when its start was the near end), and
// the new start looks again. The chains are linked first and the items moved once at the end.
void PNTs::JoinChains() {
    std::vector<Chain> chains = SplitChains(*this);
    EndIndex ends;
    for (int k = 0; k < int(chains.size()); ++k) {
        if (!chains[k].partner) continue;
        ends.Insert(At(chains[k].start), k);
        ends.Insert(At(chains[k].end), k);
    }
    std::vector<int> heads; // the first chain of each joined chain
    for (int current = 0; current < int(chains.size()); ++current) {
        if (chains[current].joined) continue;
        Report(current, int(chains.size()), 80, 84);
        int head = current;
        for (;;) {
            const Chain& h = chains[head];
            const Vec2 p = At(h.reversed ? h.end : h.start);
            int found = -1;
            ends.Near(p, [&](int k) {
                const Chain& c = chains[k];
                if (k <= current || c.joined || (found >= 0 && k >= found)) return;
                if (Length(p - At(c.start)) < 1.5 || Length(p - At(c.end)) < 1.5) found = k;
            });
            if (found < 0) break;
            Chain& partner = chains[found];
            partner.joined = true;
            partner.reversed = Length(p - At(partner.start)) < 1.5;
            partner.next = head;
            head = found;
        }
        heads.push_back(head);
    }

    std::vector<TracePoint> joined;
    joined.reserve(Items.size());
    for (int head : heads) {
        for (int k = head; k >= 0; k = chains[k].next) {
            const Chain& c = chains[k];
            for (int i = 0; i <= c.end - c.start; ++i) {
                TracePoint item = Items[c.reversed ? c.end - i : c.start + i];
                item.kind = tkLine;
                joined.push_back(item);
            }
        }
        joined.back().kind = tkChainEnd;
    }
    Items = std::move(joined);
}

// A chain of two or three items is noise when it covers less than three pixels: a stroke of four or
// more pixels keeps its end points, even where the thinning left only two or three items of it.
void PNTs::DropShortChains() {
    std::vector<TracePoint> kept;
    kept.reserve(Items.size());
    for (int i = 0; i < Count();) {
        Report(i, Count(), 84, 86);
        if (KindAt(i) == tkChainEnd) {
            kept.push_back(Items[i++]);
            continue;
        }
        const int e = FindChainEnd(*this, i);
        if (e == Count()) { // a last chain left without its end
            if (e - i > 2) kept.insert(kept.end(), Items.begin() + i, Items.end());
            break;
        }
        double length = 0;
        for (int k = i; k < e; ++k) length += Length(At(k + 1) - At(k));
        if (e - i > 2 || length >= 3) kept.insert(kept.end(), Items.begin() + i, Items.begin() + e + 1);
        i = e + 1;
    }
    Items = std::move(kept);
}

Vec2 PNTs::ToDrawing(int i) const {
    return {Items[i].x * Scale, (Height - Items[i].y) * Scale};
}

void PNTs::Report(int done, int total, int from, int to) const {
    if (progress_ && total > 0) progress_(from + int((to - from) * (double(done) / total)));
}

bool AdvanceWindow4(const PNTs& list, int& a, int& b, int& c, int& d) {
    if (a >= b) return b = a + 1, false;
    if (b >= c) return c = b + 1, false;
    if (c >= d) return d = c + 1, false;
    if (list.KindAt(a) != tkLine) return a = b, false;
    if (list.KindAt(b) != tkLine) {
        if (IsSkipped(list.KindAt(b)))
            b = c;
        else
            a = c;
        return false;
    }
    if (list.KindAt(c) != tkLine) {
        if (IsSkipped(list.KindAt(c)))
            c = d;
        else
            a = d;
        return false;
    }
    if (!IsSegmentEnd(list.KindAt(d))) {
        if (IsSkipped(list.KindAt(d)))
            d += 1;
        else
            a = d;
        return false;
    }
    return true;
}
