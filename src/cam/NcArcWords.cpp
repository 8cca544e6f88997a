#include "cam/NcArcWords.h"

#include "cam/CamGeometry.h"
#include "cam/CamPanel.h"
#include "cam/NcWords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// Points compared along each arc.
constexpr int Samples = 96;
// An arc is halved at most this often: eight pieces.
constexpr int MostHalvings = 3;
// What a control may add by its own rounding of the centre it computes.
constexpr double ControlRounding = 0.0001;
// A control refuses an arc whose end lies farther off the circle through its start (rs274: 0.0508 mm),
// and an R arc whose chord is longer than its diameter by more than this (rs274: 0.0025 mm).
constexpr double MostSpiral = 0.05, ChordOverDiameter = 0.002;

// An arc as a control runs it: about Centre from angle From by Sweep (negative clockwise), its radius
// going evenly from RFrom to RTo.
struct ArcPath {
    tgPoint Centre;
    double RFrom = 0, RTo = 0, From = 0, Sweep = 0;

    tgPoint At(double t) const { return OnCircle(Centre, RFrom + t * (RTo - RFrom), From + t * Sweep); }
};

// How far round from angle `from` the angle a lies, turning the way of `sweep`: 0 .. 2π.
double Around(double from, double a, double sweep) {
    return sweep >= 0 ? CcwAngleFrom(from, a) : CcwAngleFrom(a, from);
}

// How far p lies from the path.
double Off(const ArcPath& path, const tgPoint& p) {
    const double span = std::fabs(path.Sweep),
                 around = Around(path.From, AngleOf(path.Centre, p), path.Sweep);
    if (around <= span) {
        const double t = around / span;
        return std::fabs(PointDistance(p, path.Centre) - (path.RFrom + t * (path.RTo - path.RFrom)));
    }
    return std::min(PointDistance(p, path.At(0)), PointDistance(p, path.At(1)));
}

// The farthest either path lies from the other.
double Deviation(const ArcPath& a, const ArcPath& b) {
    double farthest = 0;
    for (int i = 0; i <= Samples; ++i) {
        const double t = double(i) / Samples;
        farthest = std::max({farthest, Off(b, a.At(t)), Off(a, b.At(t))});
    }
    return farthest;
}

// The sweep from the centre's angle of s to that of e; a control turns a whole way round when the
// two angles are the same.
double SweepTo(const tgPoint& c, const tgPoint& s, const tgPoint& e, bool ccw) {
    double around = Around(AngleOf(c, s), AngleOf(c, e), ccw ? 1 : -1);
    if (around <= 1e-9) around += FullTurn;
    return ccw ? around : -around;
}

// The path a control reads from s to e about the centre s + (i, j); a full circle when `full`. None
// where the end lies off the start's circle by more than a control takes or than the bound allows.
std::optional<ArcPath> ReadCentre(const tgPoint& s, const tgPoint& e, bool ccw, double i, double j,
                                  bool full) {
    ArcPath path;
    path.Centre = {s.X + i, s.Y + j};
    path.RFrom = PointDistance(s, path.Centre);
    path.RTo = PointDistance(e, path.Centre);
    if (path.RFrom == 0 || path.RTo == 0 ||
        std::fabs(path.RTo - path.RFrom) > std::min(ArcBound(), MostSpiral))
        return std::nullopt;
    path.From = AngleOf(path.Centre, s);
    path.Sweep = full ? (ccw ? FullTurn : -FullTurn) : SweepTo(path.Centre, s, e, ccw);
    return path;
}

// The path a control reads from s to e with the radius r: the centre on the right of the chord for a
// clockwise arc with a positive r, a half circle when the chord is as long as the diameter or a
// little longer.
std::optional<ArcPath> ReadRadius(const tgPoint& s, const tgPoint& e, bool ccw, double r) {
    const double half = PointDistance(s, e) / 2, radius = std::fabs(r);
    if (half == 0 || half > radius + ChordOverDiameter / 2) return std::nullopt;
    const double across = half < radius ? std::sqrt(radius * radius - half * half) : 0;
    const double side = (ccw == (r < 0)) ? 1 : -1; // 1: the right of s -> e
    const double ux = (e.X - s.X) / (2 * half), uy = (e.Y - s.Y) / (2 * half);
    ArcPath path;
    path.Centre = {(s.X + e.X) / 2 + side * across * uy, (s.Y + e.Y) / 2 - side * across * ux};
    path.RFrom = path.RTo = PointDistance(s, path.Centre);
    path.From = AngleOf(path.Centre, s);
    path.Sweep = SweepTo(path.Centre, s, e, ccw);
    return path;
}

// Blocks and the farthest the arcs a control reads from them lie from the arc meant.
struct Writing {
    std::vector<ArcBlock> Blocks;
    double Off = 0;
};

constexpr double Unreadable = std::numeric_limits<double>::infinity();

// Whether the arc is no longer than the rounding of its written ends may make it.
bool IsTiny(const ArcPath& path) {
    return std::fabs(path.Sweep) * std::max(path.RFrom, path.RTo) <= 2 * ArcBound();
}

double DeviationOf(const std::optional<ArcPath>& read, const ArcPath& meant) {
    return read ? Deviation(*read, meant) : Unreadable;
}

// One block from the written start s to the meant arc's end, written at e (none for a full circle):
// I and J off s, the nearest words unless a neighbouring pair (or, for an arc too short to turn the
// right way once rounded, the other way round) comes nearer the bound.
Writing ByCentre(const ArcPath& meant, const tgPoint& s, const tgPoint& e, bool full) {
    const bool ccw = meant.Sweep > 0;
    const std::string end = full ? std::string() : FormatNcX(meant.At(1).X) + FormatNcY(meant.At(1).Y);
    const double u = WrittenUnit();
    Writing best;
    best.Off = Unreadable;
    constexpr double Steps[] = {0, 1, -1};
    // A full circle is the same circle either way round: it keeps its way.
    for (int ways = full ? 1 : 2, w = 0; w < ways; ++w) {
        const bool way = w == 0 ? ccw : !ccw;
        for (int k = 0; k < 9; ++k) {
            const double di = meant.Centre.X - s.X + Steps[k % 3] * u,
                         dj = meant.Centre.Y - s.Y + Steps[k / 3] * u;
            const std::string i = FormatNcNumber(di), j = FormatNcNumber(dj);
            const std::optional<ArcPath> read =
                ReadCentre(s, e, way, WrittenNumber(di), WrittenNumber(dj), full);
            // The other way round only where both arcs are lost in the rounding: a nearly full circle
            // the other way lies on the same points, but under compensation takes the tool to the
            // other side.
            if (way != ccw && !(read && IsTiny(meant) && IsTiny(*read))) continue;
            const double off = DeviationOf(read, meant);
            if (off < best.Off || best.Blocks.empty()) best = {{{way, end + "I" + i + "J" + j}}, off};
            if (way == ccw && k == 0 && off <= ArcBound()) return best;
        }
    }
    return best;
}

// One block with R from the written start s to the meant arc's end, written at e.
Writing ByRadius(const ArcPath& meant, const tgPoint& s, const tgPoint& e) {
    const bool ccw = meant.Sweep > 0;
    const double r = SignArcR(meant.RFrom, meant.From, meant.From + meant.Sweep);
    return {{{ccw, FormatNcX(meant.At(1).X) + FormatNcY(meant.At(1).Y) + FormatNcR(r)}},
            DeviationOf(ReadRadius(s, e, ccw, WrittenNumber(r)), meant)};
}

// The blocks of the meant arc from the written start s: one block when it holds the bound, else the
// halves, each written the same way, while they come nearer than one block.
Writing Blocks(const ArcPath& meant, const tgPoint& s, int halvings) {
    const tgPoint e = WrittenPoint(meant.At(1));
    const bool closed = e.X == s.X && e.Y == s.Y;
    if (closed && std::fabs(meant.Sweep) <= HalfTurn) {
        Writing none;
        for (int i = 0; i <= Samples; ++i)
            none.Off = std::max(none.Off, PointDistance(s, meant.At(double(i) / Samples)));
        return none;
    }
    Writing best = CamPanel.NcRoutCheck && !closed ? ByRadius(meant, s, e) : ByCentre(meant, s, e, closed);
    if (best.Off <= ArcBound() || halvings == 0) return best;
    ArcPath first = meant, second = meant;
    first.Sweep = second.Sweep = meant.Sweep / 2;
    second.From = meant.From + first.Sweep;
    Writing halves = Blocks(first, s, halvings - 1);
    const Writing last = Blocks(second, WrittenPoint(first.At(1)), halvings - 1);
    if (std::max(halves.Off, last.Off) >= best.Off) return best;
    halves.Blocks.insert(halves.Blocks.end(), last.Blocks.begin(), last.Blocks.end());
    halves.Off = std::max(halves.Off, last.Off);
    return halves;
}

} // namespace

double ArcBound() {
    const double half = WrittenSlack();
    return std::max(half + 0.0005 - ControlRounding, half * std::numbers::sqrt2);
}

std::vector<ArcBlock> ArcBlocks(const tgPoint& centre, double r, double from, double to,
                                const tgPoint& start) {
    ArcPath meant;
    meant.Centre = centre;
    meant.RFrom = meant.RTo = r;
    meant.From = from;
    meant.Sweep = to - from;
    return Blocks(meant, WrittenPoint(start), MostHalvings).Blocks;
}

const char* ArcCode(bool ccw) {
    return ccw ? "G03" : "G02";
}
