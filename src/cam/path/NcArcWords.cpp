#include "cam/path/NcArcWords.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/StageInputs.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/NcWords.h"
#include "nc/NcBlock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// Points compared along each arc.
constexpr int Samples = 96;
// An arc is halved at most this often: eight pieces.
constexpr int MostHalvings = 3;
// A control refuses an arc whose end lies farther off the circle through its start (rs274: 0.02√2 mm,
// where that is more than a thousandth of the radius), and an R arc whose chord is longer than its
// diameter by more than this (rs274: 0.0025 mm).
constexpr double MostSpiral = 0.028, ChordOverDiameter = 0.002;
// A control refuses an arc by I and J whose radius to either end is smaller (rs274: 0.00005 inch,
// "Zero-radius arc"), and computes no centre for an R word of 0.
constexpr double LeastRadius = 0.00127;

// How arcs are put into words (ArcsWrittenIn).
ArcWording wording = ArcWording::Fitted;

// How far the end of an arc by I and J may lie off the circle through its start.
double MostSpiralWritten() {
    return wording != ArcWording::Fitted ? MostSpiral : std::min(ArcBound(), MostSpiral);
}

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

// A path with its samples, the points compared along it: At(i / Samples), its ends the first and the
// last. They are the same for every path it is held against, so they are computed once.
class SampledPath {
public:
    explicit SampledPath(const ArcPath& path) : path_(path) {
        for (int i = 0; i <= Samples; ++i) points_[i] = path.At(double(i) / Samples);
        const double to = path.From + path.Sweep;
        start_ = {std::cos(path.From), std::sin(path.From)};
        end_ = {std::cos(to), std::sin(to)};
    }

    const ArcPath& Path() const { return path_; }
    const tgPoint& Point(int i) const { return points_[i]; }
    const tgPoint& End() const { return points_[Samples]; }

    // How far p lies from the path.
    double Off(const tgPoint& p) const {
        // A path of one radius needs no angle of p, only which side of its ends p lies on.
        if (path_.RFrom == path_.RTo) {
            const Side side = SideOf(p);
            if (side == Side::Along) return std::fabs(PointDistance(p, path_.Centre) - path_.RFrom);
            if (side == Side::Past) return NearerEnd(p);
        }
        const double span = std::fabs(path_.Sweep),
                     around = Around(path_.From, AngleOf(path_.Centre, p), path_.Sweep);
        if (around <= span) {
            const double t = around / span;
            return std::fabs(PointDistance(p, path_.Centre) - (path_.RFrom + t * (path_.RTo - path_.RFrom)));
        }
        return NearerEnd(p);
    }

private:
    enum class Side { Along, Past, Unsure };

    // Whether, seen from the centre, p lies within the path's sweep (Along) or outside it (Past), as
    // the test `Around(...) <= span` above finds it. The cross products with the directions of the two
    // ends answer it wherever p's direction lies more than Clear (radians) off both ends and off the
    // way opposite them; the angle's own rounding is some 1e-15, so both find the same. Nearer, and at
    // the centre, the angle decides (Unsure).
    Side SideOf(const tgPoint& p) const {
        constexpr double Clear = 1e-9;
        const double span = std::fabs(path_.Sweep);
        if (span >= FullTurn) return Side::Along;
        const double dx = p.X - path_.Centre.X, dy = p.Y - path_.Centre.Y, square = dx * dx + dy * dy;
        if (!(square > 1e-200)) return Side::Unsure;
        const double clear = Clear * std::sqrt(square), way = path_.Sweep >= 0 ? 1 : -1;
        // Positive: p lies ahead of the start, turning the path's way, by less than a half turn; and
        // the end ahead of p.
        const double afterStart = way * (start_.X * dy - start_.Y * dx),
                     beforeEnd = way * (dx * end_.Y - dy * end_.X);
        if (span <= HalfTurn) {
            if (afterStart > clear && beforeEnd > clear) return Side::Along;
            if (afterStart < -clear || beforeEnd < -clear) return Side::Past;
        } else {
            if (afterStart > clear || beforeEnd > clear) return Side::Along;
            if (afterStart < -clear && beforeEnd < -clear) return Side::Past;
        }
        return Side::Unsure;
    }

    double NearerEnd(const tgPoint& p) const {
        return std::min(PointDistance(p, points_[0]), PointDistance(p, points_[Samples]));
    }

    ArcPath path_;
    std::array<tgPoint, Samples + 1> points_;
    tgPoint start_, end_; // the directions of the ends from the centre
};

// The farthest either path lies from the other; once it reaches `enough`, as far as it has come.
double Deviation(const SampledPath& a, const SampledPath& b, double enough) {
    double farthest = 0;
    for (int i = 0; i <= Samples && !(farthest >= enough); ++i)
        farthest = std::max({farthest, b.Off(a.Point(i)), a.Off(b.Point(i))});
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
// where the end lies off the start's circle by more than `mostSpiral`.
std::optional<ArcPath> ReadCentre(const tgPoint& s, const tgPoint& e, bool ccw, double i, double j, bool full,
                                  double mostSpiral) {
    ArcPath path;
    path.Centre = {s.X + i, s.Y + j};
    path.RFrom = PointDistance(s, path.Centre);
    path.RTo = PointDistance(e, path.Centre);
    if (path.RFrom == 0 || path.RTo == 0 || std::fabs(path.RTo - path.RFrom) > mostSpiral)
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

// How far the arc read lies from the arc meant; once that reaches `enough`, as far as it has come.
double DeviationOf(const std::optional<ArcPath>& read, const SampledPath& meant, double enough = Unreadable) {
    return read ? Deviation(SampledPath(*read), meant, enough) : Unreadable;
}

// The steps, in units of the last digit, from the nearest words to their neighbours: the nearest first.
constexpr double NeighbourSteps[] = {0, 1, -1};

// The block with I and J from the written start s to the end written at e (none for a full circle) about
// the centre s + (di, dj) rounded, turning the way of `ccw`, and the arc a control reads from it.
struct CentreBlock {
    ArcBlock Block;
    std::optional<ArcPath> Read;
};

CentreBlock ByCentreWords(const tgPoint& s, const tgPoint& e, const tgPoint& end, bool ccw, double di,
                          double dj, bool full) {
    const std::string at = full ? std::string() : FormatNcX(end.X) + FormatNcY(end.Y);
    return {{ccw, at + "I" + FormatNcNumber(di) + "J" + FormatNcNumber(dj)},
            ReadCentre(s, e, ccw, WrittenNumber(di), WrittenNumber(dj), full, MostSpiralWritten())};
}

// One block from the written start s to the meant arc's end, written at e (none for a full circle):
// I and J off s, the nearest words unless a neighbouring pair (or, for an arc too short to turn the
// right way once rounded, the other way round) comes nearer the bound.
Writing ByCentre(const SampledPath& sampled, const tgPoint& s, const tgPoint& e, bool full) {
    const ArcPath& meant = sampled.Path();
    const bool ccw = meant.Sweep > 0;
    const double u = WrittenUnit();
    Writing best;
    best.Off = Unreadable;
    // A full circle is the same circle either way round: it keeps its way.
    for (int ways = full ? 1 : 2, w = 0; w < ways; ++w) {
        const bool way = w == 0 ? ccw : !ccw;
        for (int k = 0; k < 9; ++k) {
            const CentreBlock block =
                ByCentreWords(s, e, sampled.End(), way, meant.Centre.X - s.X + NeighbourSteps[k % 3] * u,
                              meant.Centre.Y - s.Y + NeighbourSteps[k / 3] * u, full);
            const std::optional<ArcPath>& read = block.Read;
            // The other way round only where both arcs are lost in the rounding: a nearly full circle
            // the other way lies on the same points, but under compensation takes the tool to the
            // other side.
            if (way != ccw && !(read && IsTiny(meant) && IsTiny(*read))) continue;
            // A pair that comes no nearer than the best so far is not taken, however far it lies: its
            // comparison stops once it reaches the best's deviation.
            const double off = DeviationOf(read, sampled, best.Blocks.empty() ? Unreadable : best.Off);
            if (off < best.Off || best.Blocks.empty()) best = {{block.Block}, off};
            if (way == ccw && k == 0 && off <= ArcBound()) return best;
        }
    }
    return best;
}

// The block with R from the written start s to the meant arc's end, written at e, and the arc a
// control reads from it; the radius `units` of the last digit larger.
struct RadiusBlock {
    ArcBlock Block;
    std::optional<ArcPath> Read;
};

RadiusBlock ByRadius(const ArcPath& meant, const tgPoint& s, const tgPoint& e, double units = 0) {
    const bool ccw = meant.Sweep > 0;
    double r = SignArcR(meant.RFrom, meant.From, meant.From + meant.Sweep);
    r += (r < 0 ? -units : units) * WrittenUnit();
    const tgPoint end = meant.At(1);
    return {{ccw, FormatNcX(end.X) + FormatNcY(end.Y) + FormatNcR(r)},
            ReadRadius(s, e, ccw, WrittenNumber(r))};
}

// Whether two arcs, each of one radius, lie so near that Deviation could only find them within the
// bound. Each point it compares, a sample of one, lies no farther from the other arc than from that
// arc's sample of the same t. Between those two, each arc strays from the chord's point of that t by
// at most t(1 - t)/2 of its acceleration R·sweep², so by R·sweep²/8, and the chord points lie apart by
// at most the farther pair of ends. (Off measures from the centre, so the radii must keep every point
// compared clear of the centres.) The margin covers the rounding of the samples.
bool PlainlyWithin(const ArcPath& read, const ArcPath& meant) {
    const tgPoint a0 = read.At(0), a1 = read.At(1), b0 = meant.At(0), b1 = meant.At(1);
    const double apart = std::max(std::hypot(a0.X - b0.X, a0.Y - b0.Y), std::hypot(a1.X - b1.X, a1.Y - b1.Y));
    const double bow = (read.RFrom * read.Sweep * read.Sweep + meant.RFrom * meant.Sweep * meant.Sweep) / 8;
    const double size = 1 + std::max(std::fabs(read.Centre.X) + std::fabs(read.Centre.Y) + read.RFrom,
                                     std::fabs(meant.Centre.X) + std::fabs(meant.Centre.Y) + meant.RFrom);
    return std::min(read.RFrom, meant.RFrom) > 2 * ArcBound() && apart + bow <= ArcBound() - 1e-12 * size;
}

// The one block of the nearest words for the meant arc from the written start s, as a machinist writes it
// by hand; none where a control refuses it or its written ends coincide.
std::optional<ArcBlock> NearestBlock(const ArcPath& meant, const tgPoint& s) {
    const tgPoint e = WrittenPoint(meant.At(1));
    if (e.X == s.X && e.Y == s.Y) return std::nullopt;
    if (CamPanel.NcRoutCheck) {
        const RadiusBlock radius = ByRadius(meant, s, e);
        return radius.Read ? std::optional(radius.Block) : std::nullopt;
    }
    const CentreBlock centre =
        ByCentreWords(s, e, meant.At(1), meant.Sweep > 0, meant.Centre.X - s.X, meant.Centre.Y - s.Y, false);
    return centre.Read ? std::optional(centre.Block) : std::nullopt;
}

// The blocks of the meant arc from the written start s: one block when it holds the bound, else the
// halves, each written the same way, while they come nearer than one block. Where the caller keeps
// only the blocks (not `offUsed`), an Off within the bound may be given as the bound itself.
Writing Blocks(const ArcPath& meant, const tgPoint& s, int halvings, bool offUsed) {
    const tgPoint e = WrittenPoint(meant.At(1));
    const bool closed = e.X == s.X && e.Y == s.Y;
    Writing best;
    if (CamPanel.NcRoutCheck && !closed) {
        const RadiusBlock radius = ByRadius(meant, s, e);
        best.Blocks = {radius.Block};
        best.Off = !offUsed && radius.Read && PlainlyWithin(*radius.Read, meant)
                       ? ArcBound()
                       : DeviationOf(radius.Read, SampledPath(meant));
    } else {
        const SampledPath sampled(meant);
        if (closed && std::fabs(meant.Sweep) <= HalfTurn) {
            for (int i = 0; i <= Samples; ++i)
                best.Off = std::max(best.Off, PointDistance(s, sampled.Point(i)));
            return best;
        }
        best = ByCentre(sampled, s, e, closed);
    }
    if (best.Off <= ArcBound() || halvings == 0) return best;
    ArcPath first = meant, second = meant;
    first.Sweep = second.Sweep = meant.Sweep / 2;
    second.From = meant.From + first.Sweep;
    Writing halves = Blocks(first, s, halvings - 1, true);
    const Writing last = Blocks(second, WrittenPoint(first.At(1)), halvings - 1, true);
    if (std::max(halves.Off, last.Off) >= best.Off) return best;
    halves.Blocks.insert(halves.Blocks.end(), last.Blocks.begin(), last.Blocks.end());
    halves.Off = std::max(halves.Off, last.Off);
    return halves;
}

// The radius a control finds for the arc of the words, from the end as written to the centre it
// computes, in the program's numbers and by the steps of its arithmetic: the centre off the start for I
// and J, off the middle of the chord for R (a chord a hair longer than the diameter taken as the
// diameter). Where an arc is as large as the tool, the last bits of this decide whether the control takes
// it.
double ControlRadius(const NcBlock& words, const tgPoint& start, bool ccw) {
    const double sx = WrittenX(start.X), sy = WrittenY(start.Y);
    const double ex = words.Has(nwX) ? words.WordX : sx, ey = words.Has(nwY) ? words.WordY : sy;
    if (!words.Has(nwR)) return std::hypot(sx + words.WordI - ex, sy + words.WordJ - ey);
    const double r = std::fabs(words.WordR), mx = (ex + sx) / 2, my = (ey + sy) / 2;
    double half = std::hypot(mx - ex, my - ey);
    if (half / r > 1 - 1e-12) half = r;
    const double toCentre =
        std::atan2(ey - sy, ex - sx) + (ccw == (words.WordR < 0) ? -1 : 1) * std::numbers::pi / 2;
    const double offset = r * std::cos(std::asin(half / r));
    return std::hypot(mx + offset * std::cos(toCentre) - ex, my + offset * std::sin(toCentre) - ey);
}

// Whether a control runs the blocks written from `start` (as written): each one it takes, at a radius
// clear of the least it runs, its own rounding of the centre it computes included.
bool ControlRuns(const std::vector<ArcBlock>& blocks, const tgPoint& start) {
    tgPoint at = start;
    for (const ArcBlock& block : blocks) {
        const std::optional<ReadArc> read = ReadArcBlock(block, at);
        if (!read) return false;
        const double radius = std::min(PointDistance(at, {read->Arc.CX, read->Arc.CY}), read->Arc.R);
        if (!(radius >= LeastRadius + ControlRounding)) return false;
        at = read->End;
    }
    return true;
}

// Whether the arc's radius is one the rounding of its words may take below the least a control runs.
bool WithinTheLeastRadius(const ArcPath& meant) {
    return meant.RFrom <= LeastRadius + ControlRounding + std::numbers::sqrt2 * WrittenUnit();
}

// Whether the tool centre's arc is lost in the rounding of its words, so that the straight move between
// its written ends is what it is to the written digits: so short that its ends lie a unit or two apart,
// or of a radius the rounding may take below the least a control runs. An arc of the tool's centre
// smaller than the tool lies inside a fillet the tool just fits, and the straight move keeps within its
// circle, off the fillet.
bool LostInTheRounding(const ArcPath& meant) {
    return IsTiny(meant) || (WithinTheLeastRadius(meant) && meant.RFrom < ToolDiameter / 2);
}

// The arc about `centre` of radius r from angle `from` to angle `to`.
ArcPath ArcMeant(const tgPoint& centre, double r, double from, double to) {
    ArcPath meant;
    meant.Centre = centre;
    meant.RFrom = meant.RTo = r;
    meant.From = from;
    meant.Sweep = to - from;
    return meant;
}

// How far the circle along which a control moves the tool under compensation, about the centre it
// reads and of the radius to the arc's end, lies to the tool's side of the meant arc at its nearest
// along the sweep: negative where it comes nearer the part than the meant arc.
double TowardTheTool(const ArcPath& read, const ArcPath& meant) {
    const bool toolOutside = CamPanel.G41Button != (meant.Sweep > 0);
    double least = Unreadable;
    for (int i = 0; i <= Samples; ++i) {
        const tgPoint p = OnCircle(read.Centre, read.RTo, read.From + read.Sweep * i / Samples);
        const double off = PointDistance(p, meant.Centre) - meant.RFrom;
        least = std::min(least, toolOutside ? off : -off);
    }
    return least;
}

// The one block, of the nearest words and their neighbours a unit either way, for the meant arc from the
// written start s that keeps the tool furthest to its side (TowardTheTool); none where a control runs
// none of them or the written ends coincide.
std::optional<ArcBlock> ToolSideBlock(const ArcPath& meant, const tgPoint& s) {
    const tgPoint e = WrittenPoint(meant.At(1));
    if (e.X == s.X && e.Y == s.Y) return std::nullopt;
    const bool ccw = meant.Sweep > 0;
    const double u = WrittenUnit();
    std::optional<ArcBlock> best;
    double furthest = -Unreadable;
    const auto consider = [&](const ArcBlock& block, const std::optional<ArcPath>& read) {
        if (!read || !ControlRuns({block}, s)) return;
        const double toward = TowardTheTool(*read, meant);
        if (best && !(toward > furthest + 1e-12)) return;
        best = block, furthest = toward;
    };
    if (CamPanel.NcRoutCheck) {
        for (double step : NeighbourSteps) {
            const RadiusBlock radius = ByRadius(meant, s, e, step);
            consider(radius.Block, radius.Read);
        }
        return best;
    }
    for (int k = 0; k < 9; ++k) {
        const CentreBlock block =
            ByCentreWords(s, e, meant.At(1), ccw, meant.Centre.X - s.X + NeighbourSteps[k % 3] * u,
                          meant.Centre.Y - s.Y + NeighbourSteps[k / 3] * u, false);
        consider(block.Block, block.Read);
    }
    return best;
}

} // namespace

ArcsWrittenIn::ArcsWrittenIn(ArcWording words) : was_(wording) {
    wording = words;
}

ArcsWrittenIn::~ArcsWrittenIn() {
    wording = was_;
}

double ArcBound() {
    const double half = WrittenSlack();
    return std::max(half + 0.0005 - ControlRounding, half * std::numbers::sqrt2);
}

std::vector<ArcBlock> ArcBlocks(const tgPoint& centre, double r, double from, double to,
                                const tgPoint& start) {
    const ArcPath meant = ArcMeant(centre, r, from, to);
    const tgPoint s = WrittenPoint(start);
    if (wording == ArcWording::Nearest)
        if (const std::optional<ArcBlock> nearest = NearestBlock(meant, s)) return {*nearest};
    if (wording == ArcWording::ToolSide)
        if (const std::optional<ArcBlock> toolSide = ToolSideBlock(meant, s)) return {*toolSide};
    return Blocks(meant, s, MostHalvings, false).Blocks;
}

bool ArcWithinTheRounding(const tgPoint& centre, double r, double from, double to) {
    const ArcPath meant = ArcMeant(centre, r, from, to);
    return IsTiny(meant) || WithinTheLeastRadius(meant);
}

bool ArcLostInTheRounding(const tgPoint& centre, double r, double from, double to, const tgPoint& start) {
    return ArcWithinTheRounding(centre, r, from, to) &&
           !ControlRuns(ArcBlocks(centre, r, from, to, start), WrittenPoint(start));
}

std::vector<ArcBlock> ToolCentreArcBlocks(const tgPoint& centre, double r, double from, double to,
                                          const tgPoint& start) {
    std::vector<ArcBlock> blocks = ArcBlocks(centre, r, from, to, start);
    const tgPoint s = WrittenPoint(start);
    if (ControlRuns(blocks, s) || !LostInTheRounding(ArcMeant(centre, r, from, to))) return blocks;
    const tgPoint end = OnCircle(centre, r, to), e = WrittenPoint(end);
    if (e.X == s.X && e.Y == s.Y) return {};
    return {{false, FormatNcX(end.X) + FormatNcY(end.Y), true}};
}

std::optional<ReadArc> ReadArcBlock(const ArcBlock& block, const tgPoint& start) {
    NcBlock words;
    ParseBlock(block.Words, words);
    tgPoint e = start;
    if (words.Has(nwX)) e.X = MachOrigin.X + words.WordX;
    if (words.Has(nwY)) e.Y = MachOrigin.Y + words.WordY;
    const bool full = !words.Has(nwX | nwY);
    const std::optional<ArcPath> path =
        words.Has(nwR) ? ReadRadius(start, e, block.Ccw, words.WordR)
                       : ReadCentre(start, e, block.Ccw, words.WordI, words.WordJ, full, MostSpiral);
    if (!path) return std::nullopt;
    const double radius = ControlRadius(words, start, block.Ccw);
    // By I and J the radius to either end no smaller than the least a control runs; an R of 0 gives no
    // centre at all.
    if (words.Has(nwR) ? !(radius > 0) : !(std::min(path->RFrom, path->RTo) >= LeastRadius))
        return std::nullopt;
    tgContourElm arc;
    arc.Kind = block.Ccw ? ckCcwArc : ckCwArc;
    arc.CX = path->Centre.X, arc.CY = path->Centre.Y, arc.R = radius;
    arc.A1 = block.Ccw ? path->From : path->From + path->Sweep;
    arc.A2 = block.Ccw ? path->From + path->Sweep : path->From;
    return ReadArc{arc, e};
}

const char* ArcCode(bool ccw) {
    return ccw ? "G03" : "G02";
}

const char* ArcCode(const ArcBlock& block) {
    return block.Straight ? "G01" : ArcCode(block.Ccw);
}
