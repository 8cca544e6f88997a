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
