#include "cam/path/WrittenPath.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/CompensatedPath.h"
#include "cam/path/ContourShape.h"
#include "cam/path/NcArcWords.h"

#include <cmath>
#include <numbers>

std::optional<std::vector<tgContourElm>>
AsWritten(const tgPoint& from, const std::vector<tgContourElm>& moves, std::vector<int>& source) {
    std::vector<tgContourElm> read;
    source.clear();
    tgPoint at = WrittenPoint(from);
    for (int i = 0; i < int(moves.size()); ++i) {
        const tgContourElm& m = moves[i];
        if (m.Kind == ckLine) {
            const tgPoint end = WrittenPoint(ElementEnd(m));
            if (end.X == at.X && end.Y == at.Y) continue;
            read.push_back(StraightMove(at, end));
            source.push_back(i);
            at = end;
            continue;
        }
        const bool cw = m.Kind == ckCwArc;
        for (const ArcBlock& block : ArcBlocks({m.CX, m.CY}, m.R, cw ? m.A2 : m.A1, cw ? m.A1 : m.A2, at)) {
            const std::optional<ReadArc> arc = ReadArcBlock(block, at);
            if (!arc) return std::nullopt;
            read.push_back(arc->Arc);
            source.push_back(i);
            at = arc->End;
        }
    }
    return read;
}

double ShortestReadSide() {
    return 4 * std::numbers::sqrt2 * WrittenSlack() / UnnoticedTurn;
}

void MergeShortSides(std::vector<tgContourElm>& chain) {
    const double shortest = ShortestReadSide(), near = WrittenSlack() / 2;
    // Whether the points from chain[from]'s end up to chain[to]'s start lie near the line from
    // chain[from]'s start to chain[to]'s end.
    const auto straight = [&](size_t from, size_t to) {
        const tgPoint a = ElementStart(chain[from]), b = ElementEnd(chain[to]);
        const double length = PointDistance(a, b);
        if (!(length > 0)) return false;
        for (size_t k = from; k < to; ++k) {
            const tgPoint p = ElementEnd(chain[k]);
            if (std::fabs((p.X - a.X) * (b.Y - a.Y) - (p.Y - a.Y) * (b.X - a.X)) / length > near)
                return false;
        }
        return true;
    };
    std::vector<tgContourElm> merged;
    for (size_t i = 0; i < chain.size();) {
        size_t last = i;
        if (chain[i].Kind == ckLine) {
            // The line grows over the lines after it while it is shorter than a control can read, and the
            // points it leaves out stay near it.
            while (last + 1 < chain.size() && chain[last + 1].Kind == ckLine &&
                   PointDistance(ElementStart(chain[i]), ElementEnd(chain[last])) < shortest &&
                   straight(i, last + 1))
                ++last;
        }
        tgContourElm e = chain[i];
        if (last > i) e.X2 = chain[last].X2, e.Y2 = chain[last].Y2;
        merged.push_back(e);
        i = last + 1;
    }
    chain = merged;
}

namespace {

// Where the line through p in the direction u crosses the one through q in the direction v; none where
// they are parallel.
std::optional<tgPoint> Crossing(const tgPoint& p, const tgPoint& u, const tgPoint& q, const tgPoint& v) {
    const double across = u.X * v.Y - u.Y * v.X;
    if (std::fabs(across) < 1e-9) return std::nullopt;
    const double s = ((q.X - p.X) * v.Y - (q.Y - p.Y) * v.X) / across;
    return tgPoint{p.X + s * u.X, p.Y + s * u.Y};
}

// The corner the arc is to the written digits, where it lies within the part's tolerance of the arc: where
// the directions of the elements before and after it cross; or, where the arc turns too far for that, the
// two corners where they cross its direction at its middle, as a square end takes the place of a round
// one. None where neither keeps so near.
std::vector<tgPoint> CornersOf(const tgContourElm& before, const tgContourElm& arc,
                               const tgContourElm& after) {
    const tgPoint centre{arc.CX, arc.CY};
    const auto near = [&](const std::optional<tgPoint>& x) {
        return x && std::fabs(PointDistance(*x, centre) - arc.R) <= PartTolerance();
    };
    const tgPoint p = ElementEnd(before), u = DirectionAt(before, false), q = ElementStart(after),
                  v = DirectionAt(after, true);
    if (const std::optional<tgPoint> corner = Crossing(p, u, q, v); near(corner)) return {*corner};
    const double half = (arc.A1 + arc.A2) / 2;
    const tgPoint middle = OnCircle(centre, arc.R, half), w{-std::sin(half), std::cos(half)};
    const std::optional<tgPoint> in = Crossing(p, u, middle, w), out = Crossing(middle, w, q, v);
    if (near(in) && near(out)) return {*in, *out};
    return {};
}

} // namespace

void ArcsMadeCorners(std::vector<tgContourElm>& chain, bool closed,
                     const std::function<bool(const tgContourElm&)>& lost) {
    std::vector<tgContourElm> kept = chain;
    for (size_t i = 0; i < kept.size() && kept.size() > 2;) {
        if (kept[i].Kind == ckLine || !lost(kept[i])) {
            ++i;
            continue;
        }
        const size_t n = kept.size();
        const bool first = i == 0, last = i + 1 == n;
        tgContourElm &before = kept[first ? n - 1 : i - 1], &after = kept[last ? 0 : i + 1];
        const std::vector<tgPoint> corners =
            closed || (!first && !last) ? CornersOf(before, kept[i], after) : std::vector<tgPoint>{};
        if (corners.empty()) {
            const tgContourElm& arc = kept[i];
            if (arc.R * (1 - std::cos((arc.A2 - arc.A1) / 2)) <= PartTolerance())
                kept[i] = StraightMove(ElementStart(arc), ElementEnd(arc));
            ++i;
            continue;
        }
        MoveElementEnd(before, corners.front(), false);
        MoveElementEnd(after, corners.back(), true);
        if (corners.size() == 1) {
            kept.erase(kept.begin() + long(i));
            continue;
        }
        kept[i] = StraightMove(corners.front(), corners.back());
        ++i;
    }
    if (kept.size() >= 2) chain = kept;
}
