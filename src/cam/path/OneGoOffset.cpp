#include "cam/path/OneGoOffset.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/ContourMeasures.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ElementDistance.h"
#include "cam/path/ToolClearance.h"
#include "document/Geometry.h"
#include "kernel/BoxTree.h"
#include "kernel/Pnt.h"

#include <algorithm>
#include <cmath>

namespace {

using Elements = std::vector<tgContourElm>;

// Curves this near meet; pieces shorter than this are no pieces.
constexpr double Touch = 1e-7;
// A moved line cut into more pieces than this has its pieces near the drawn lines found first.
constexpr size_t ManyPieces = 16;
// Ends this near count as reached: the offset made in passes may put them a rounding away.
constexpr double EndSlack = 1e-3;

bool IsArc(const tgContourElm& e) {
    return e.Kind == ckCwArc || e.Kind == ckCcwArc;
}

// Whether the element is a line or an arc long enough to be moved (see MovedElements).
bool Moves(const tgContourElm& e) {
    return (e.Kind == ckLine || IsArc(e)) && ElementLength(e) >= Touch;
}

Elements ReversedChain(const Elements& chain) {
    Elements reversed;
    for (auto e = chain.rbegin(); e != chain.rend(); ++e) reversed.push_back(ReversedElement(*e));
    return reversed;
}

// The piece of the element of the given length (ElementLength) between two positions along it.
tgContourElm PieceOf(const tgContourElm& e, double length, double from, double to);

// Whether the joint from `before` into `after`, which turns back, turns right. Where the two run back
// along each other their directions at the joint say next to nothing: a cusp between two arcs that both
// bend left turns right however the last bits of the arcs' centres tilt their ends. The points a little
// way back along `before` and on along `after` tell, `after`'s lying right of `before`'s for a right turn.
bool TurnsBackRight(const tgContourElm& before, const tgContourElm& after, double d) {
    const double lengthBefore = ElementLength(before), lengthAfter = ElementLength(after);
    const double back = std::min({d, lengthBefore, lengthAfter}) / 2;
    const tgPoint a = ElementStart(PieceOf(before, lengthBefore, lengthBefore - back, lengthBefore)),
                  b = ElementEnd(PieceOf(after, lengthAfter, 0, back)), u = DirectionAt(before, false);
    const double side = u.X * (b.Y - a.Y) - u.Y * (b.X - a.X);
    // Run back exactly along each other, the two have no side: the moved ends part either way.
    return side < 1e-12 * back;
}

// Every element moved `d` (positive) to its left, with an arc about the joint where a right turn parts
// the moved ends further than the path tolerance: ends nearer hold together, as the offset made in
// passes joins them. A counter-clockwise arc smaller than the distance turns inside out: its moved points
// lie on the far side of its centre, and it stays as the arc through them, for the cut to judge.
Elements MovedElements(const Elements& chain, double d) {
    Elements raw;
    const tgContourElm* previous = nullptr;
    tgPoint previousEnd{}, previousDirection{};
    for (const tgContourElm& e : chain) {
        // An element shorter than a piece has no direction to speak of: the last bits of its ends turn it
        // at random, and its moved ends with it. The corner is the turn from the element before it to the
        // one after.
        if (!Moves(e)) continue;
        const tgPoint start = ElementStart(e), direction = DirectionAt(e, true);
        const tgPoint left = LeftOf(direction);
        const tgPoint movedStart{start.X + d * left.X, start.Y + d * left.Y};
        if (previous) {
            const double turn = previousDirection.X * direction.Y - previousDirection.Y * direction.X,
                         ahead = previousDirection.X * direction.X + previousDirection.Y * direction.Y;
            // A turn right parts the moved ends.
            const bool parts = ahead < 0 ? TurnsBackRight(*previous, e, d) : turn < 0;
            if (parts && PointDistance(previousEnd, movedStart) > PathTolerance)
                raw.push_back(CornerArc(start, d, previousEnd, movedStart, false));
        }
        tgContourElm m = e;
        if (e.Kind == ckLine) {
            m.X1 += d * left.X, m.Y1 += d * left.Y;
            m.X2 += d * left.X, m.Y2 += d * left.Y;
        } else if (e.Kind == ckCwArc) {
            m.R = e.R + d;
        } else if (const double r = e.R - d; r >= 0) {
            m.R = r;
        } else {
            m.R = -r;
            m.A1 += HalfTurn, m.A2 += HalfTurn;
        }
        if (e.Kind == ckLine || m.R > Touch) raw.push_back(m);
        const tgPoint end = ElementEnd(e), endDirection = DirectionAt(e, false);
        const tgPoint endLeft = LeftOf(endDirection);
        previousEnd = {end.X + d * endLeft.X, end.Y + d * endLeft.Y};
        previousDirection = endDirection;
        previous = &e;
    }
    return raw;
}

// How far along the element of the given length (ElementLength) from its start the point on it lies;
// for an arc by the angle of the point.
double PositionOf(const tgContourElm& e, double length, const tgPoint& p) {
    if (e.Kind == ckLine) {
        const double dx = e.X2 - e.X1, dy = e.Y2 - e.Y1;
        return length > 0 ? ((p.X - e.X1) * dx + (p.Y - e.Y1) * dy) / length : 0;
    }
    double a = CcwAngleFrom(e.A1, AngleOf({e.CX, e.CY}, p));
    // Just before the span's start counts as its start.
    if (a > FullTurn - Touch / e.R) a = 0;
    return e.R * (e.Kind == ckCcwArc ? a : e.A2 - e.A1 - a);
}

// Whether the point lies on the element, as near as the crossing's rounding allows. Beside a line, as
// most crossings are, the first of the measures the whole distance takes tells.
bool OnElement(const tgContourElm& e, const tgPoint& p) {
    constexpr double near = 1e3 * Touch;
    if (e.Kind == ckLine && PointDistance(p, NearestOnSegment({e.X1, e.Y1}, {e.X2, e.Y2}, p)) < near)
        return true;
    return ElementDistance(StraightMove(p, p), e) < near;
}

// The piece of the element of the given length (ElementLength) between two positions along it.
tgContourElm PieceOf(const tgContourElm& e, double length, double from, double to) {
    tgContourElm piece = e;
    if (e.Kind == ckLine) {
        const double ux = (e.X2 - e.X1) / length, uy = (e.Y2 - e.Y1) / length;
        piece.X1 = e.X1 + from * ux, piece.Y1 = e.Y1 + from * uy;
        piece.X2 = e.X1 + to * ux, piece.Y2 = e.Y1 + to * uy;
    } else if (e.Kind == ckCcwArc) {
        piece.A1 = e.A1 + from / e.R, piece.A2 = e.A1 + to / e.R;
    } else {
        piece.A1 = e.A2 - to / e.R, piece.A2 = e.A2 - from / e.R;
    }
    return piece;
}

// The closed chain begun at the middle of its first element whose halves are pieces with room to spare,
// those before it put at the end: its first joint then lies inside the parallel, with an arc about it
// where the moved ends part, as every other joint does.
Elements FromMiddle(const Elements& chain) {
    const auto first = std::find_if(chain.begin(), chain.end(), [](const tgContourElm& e) {
        return Moves(e) && ElementLength(e) >= 20 * Touch;
    });
    if (first == chain.end()) return chain;
    const double length = ElementLength(*first), half = length / 2;
    Elements split = {PieceOf(*first, length, half, 2 * half)};
    split.insert(split.end(), first + 1, chain.end());
    split.insert(split.end(), chain.begin(), first);
    split.push_back(PieceOf(*first, length, 0, half));
    return split;
}

// Circles of the distance about the points whose reach bounds the parallel with no moved element to
// cut it there: the free ends of an open chain, and the ends of a counter-clockwise arc smaller than the
// distance, which turns inside out.
Elements ReachOfEnds(const Elements& chain, double d) {
    Elements caps;
    if (chain.empty()) return caps;
    const auto cap = [&](const tgPoint& p) {
        tgContourElm c;
        c.Kind = ckCircle;
        c.CX = p.X, c.CY = p.Y, c.R = d, c.A1 = 0, c.A2 = FullTurn;
        caps.push_back(c);
    };
    const tgPoint first = ElementStart(chain.front()), last = ElementEnd(chain.back());
    if (!SamePoint(first, last)) cap(first), cap(last);
    for (const tgContourElm& e : chain)
        if (e.Kind == ckCcwArc && e.R <= d) cap(ElementStart(e)), cap(ElementEnd(e));
    return caps;
}

// A piece of an element of the parallel: which one, and whether it begins a moved element or ends one.
struct PieceOrigin {
    size_t Moved = 0;
    bool First = false, Last = false;
};

// Where each of the moved elements is cut, in order along it from its start to its end: at every point
// where it crosses or touches another or one of the `caps`.
std::vector<std::vector<double>> CutsWhereTheyCross(const Elements& moved, const Elements& caps) {
    Elements raw = moved;
    raw.insert(raw.end(), caps.begin(), caps.end());
    std::vector<std::vector<double>> cuts(raw.size());
    std::vector<Box> boxes;
    std::vector<double> lengths;
    for (const tgContourElm& e : raw) boxes.push_back(BoxOf(e)), lengths.push_back(ElementLength(e));
    ForMeetingBoxes(boxes, Touch, [&](size_t i, size_t j) {
        for (const tgPoint& x : CurveCrossings(raw[i], raw[j], 0, Touch)) {
            if (!OnElement(raw[i], x) || !OnElement(raw[j], x)) continue;
            cuts[i].push_back(PositionOf(raw[i], lengths[i], x));
            cuts[j].push_back(PositionOf(raw[j], lengths[j], x));
        }
        return true;
    });
    cuts.resize(moved.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        cuts[i].push_back(0);
        cuts[i].push_back(lengths[i]);
        std::sort(cuts[i].begin(), cuts[i].end());
    }
    return cuts;
}

// The pieces of the moved element `e`, the `moved`th, between its cuts `at`, and where each comes from.
void CutIntoPieces(const tgContourElm& e, size_t moved, const std::vector<double>& at, Elements& pieces,
                   std::vector<PieceOrigin>& origins) {
    const double length = ElementLength(e);
    double from = 0;
    for (double to : at) {
        to = std::min(to, length);
        if (to - from < Touch && to < length) continue;
        if (to - from >= Touch) {
            pieces.push_back(PieceOf(e, length, from, to));
            origins.push_back({moved, from == 0, length - to < Touch});
        }
        from = to;
    }
}

// Moves the piece's start onto p, which lies a rounding away; false when nothing is left of it then, or
// an arc would sweep the other way (a bit between two crossings a rounding apart).
bool StartAt(tgContourElm& e, const tgPoint& p) {
    if (e.Kind == ckLine) {
        e.X1 = p.X, e.Y1 = p.Y;
        return ElementLength(e) >= 10 * Touch;
    }
    const tgPoint start = ElementStart(e);
    const double shift = std::remainder(AngleOf({e.CX, e.CY}, p) - AngleOf({e.CX, e.CY}, start), FullTurn);
    (e.Kind == ckCcwArc ? e.A1 : e.A2) += shift;
    return (e.A2 - e.A1) * e.R >= 10 * Touch;
}

// The pieces of the moved elements, but those found near the chain as they were cut, where each comes
// from, and which of them keep the distance from the chain.
struct Pieces {
    Elements All;
    std::vector<PieceOrigin> Origins;
    std::vector<bool> Kept;
};

// The pieces from `first` to `last` of one moved element as one element, the bits between them too.
tgContourElm Stretch(const Elements& pieces, size_t first, size_t last) {
    tgContourElm stretch = pieces[first];
    const tgContourElm& end = pieces[last];
    if (stretch.Kind == ckLine)
        stretch.X2 = end.X2, stretch.Y2 = end.Y2;
    else if (stretch.Kind == ckCcwArc)
        stretch.A2 = end.A2;
    else
        stretch.A1 = end.A1; // a clockwise arc runs from A2 down to A1
    return stretch;
}

// Marks the pieces from `first` to `last` of one moved element that keep `d` from the chain. Where the
// stretch they make keeps it, each of them does; a stretch that does not is looked at in halves, the
// element that came nearest (`nearest`) looked at first. Where moved elements cross one another in a knot
// (the sides of a hole about as wide as the distance, drawn as many lines), each is cut into thousands of
// pieces: those that keep the distance lie in a stretch together, and along each side of it one element
// comes ever nearer.
void MarkKept(Pieces& pieces, const DrawnIndex& index, double d, size_t first, size_t last, int& nearest) {
    const int found = ElementTooNear(Stretch(pieces.All, first, last), index, d, nearest);
    if (found < 0) {
        for (size_t i = first; i <= last; ++i) pieces.Kept[i] = true;
        return;
    }
    nearest = found;
    if (first == last) return;
    const size_t middle = first + (last - first) / 2;
    MarkKept(pieces, index, d, first, middle, nearest);
    MarkKept(pieces, index, d, middle + 1, last, nearest);
}

// The pieces of the moved elements that may keep the distance. Those of a line cut into many that are
// found near a drawn line keep none, and are left out: a walk over the pieces kept looks only at those,
// in their order, and at where each comes from.
Pieces OffsetPieces(const Elements& chain, double d) {
    const Elements moved = MovedElements(chain, d);
    const std::vector<std::vector<double>> cuts = CutsWhereTheyCross(moved, ReachOfEnds(chain, d));
    const DrawnIndex index(chain);
    Pieces pieces;
    // The first and the last of each run of consecutive pieces of one moved element.
    std::vector<std::pair<size_t, size_t>> stretches;
    Elements cut;
    std::vector<PieceOrigin> origins;
    for (size_t i = 0; i < moved.size(); ++i) {
        cut.clear(), origins.clear();
        CutIntoPieces(moved[i], i, cuts[i], cut, origins);
        const std::vector<bool> near = moved[i].Kind == ckLine && cut.size() > ManyPieces
                                           ? PiecesNearDrawnLines(cut, index, d)
                                           : std::vector<bool>(cut.size(), false);
        for (size_t k = 0; k < cut.size(); ++k) {
            if (near[k]) continue;
            const size_t at = pieces.All.size();
            if (k == 0 || near[k - 1])
                stretches.push_back({at, at});
            else
                stretches.back().second = at;
            pieces.All.push_back(cut[k]);
            pieces.Origins.push_back(origins[k]);
        }
    }
    pieces.Kept.assign(pieces.All.size(), false);
    for (const auto& [first, last] : stretches) {
        int nearest = -1;
        MarkKept(pieces, index, d, first, last, nearest);
    }
    return pieces;
}

// Where the kept pieces start, as they were cut: only a piece taken on a run, or passed over, has its
// start moved, and is then no longer kept. In a knot of moved elements crossing one another thousands may
// start within a micrometre of one another, and a run takes one after another of them. The starts are
// halved by where they lie into a tree of parts, each knowing the latest piece in it that may still be
// kept, so that a search goes only where a later piece than the one it has found may start. A part is
// halved when a search first goes into it: a walk that takes a single run halves only those it passes.
class KeptStarts {
public:
    KeptStarts(const Elements& pieces, const std::vector<bool>& kept, double near)
        : kept_(kept), near_(near) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!kept_[i]) continue;
            const tgPoint p = ElementStart(pieces[i]);
            // A start that is not a finite point is the same point as none.
            if (std::isfinite(p.X) && std::isfinite(p.Y)) starts_.push_back({i, p});
        }
        if (!starts_.empty()) parts_.push_back(PartOf(0, starts_.size()));
    }

    // The latest kept piece that starts at p (within `near` of it along both axes and SamePoint); `none`
    // where none does.
    size_t Latest(const tgPoint& p, size_t none) {
        std::ptrdiff_t latest = -1;
        const Box around{p.X - near_, p.Y - near_, p.X + near_, p.Y + near_};
        if (!parts_.empty() && std::isfinite(p.X) && std::isfinite(p.Y) && parts_[0].Latest >= 0 &&
            Meet(around, parts_[0].Bounds))
            Search(0, around, p, latest);
        return latest < 0 ? none : size_t(latest);
    }

private:
    struct Start {
        size_t Piece;
        tgPoint At;
    };
    // The starts from Begin to End, within Bounds, and the parts halving it once it is halved.
    struct Part {
        Box Bounds;
        std::ptrdiff_t Latest; // no kept piece here is later; -1 where none is kept
        size_t Begin, End;
        size_t Low = 0, High = 0;
    };
    // A part of fewer starts is looked at start by start.
    static constexpr size_t Few = 8;

    Part PartOf(size_t begin, size_t end) const {
        Part part{BoxTree::None(), -1, begin, end};
        for (size_t i = begin; i < end; ++i) {
            const Start& s = starts_[i];
            if (!kept_[s.Piece]) continue;
            const tgPoint& p = s.At;
            const Box& b = part.Bounds;
            part.Bounds = {std::min(b.Xmin, p.X), std::min(b.Ymin, p.Y), std::max(b.Xmax, p.X),
                           std::max(b.Ymax, p.Y)};
            part.Latest = std::max(part.Latest, std::ptrdiff_t(s.Piece));
        }
        return part;
    }

    // Halves the part across the longer side of its bounds.
    void Halve(size_t at) {
        const Part& part = parts_[at];
        const auto first = starts_.begin() + std::ptrdiff_t(part.Begin);
        const auto last = starts_.begin() + std::ptrdiff_t(part.End);
        const auto middle = first + (last - first) / 2;
        if (part.Bounds.Xmax - part.Bounds.Xmin >= part.Bounds.Ymax - part.Bounds.Ymin)
            std::nth_element(first, middle, last,
                             [](const Start& a, const Start& b) { return a.At.X < b.At.X; });
        else
            std::nth_element(first, middle, last,
                             [](const Start& a, const Start& b) { return a.At.Y < b.At.Y; });
        const size_t split = size_t(middle - starts_.begin()), begin = part.Begin, end = part.End;
        parts_.push_back(PartOf(begin, split));
        parts_.push_back(PartOf(split, end));
        parts_[at].Low = parts_.size() - 2, parts_[at].High = parts_.size() - 1;
    }

    // Whether the boxes meet, as BoxOvlMrg(a, b, 0) tells, here where every search asks it many times.
    static bool Meet(const Box& a, const Box& b) {
        return !(b.Xmin > a.Xmax || a.Xmin > b.Xmax || b.Ymin > a.Ymax || a.Ymin > b.Ymax);
    }

    // Puts into `latest` the latest kept piece of the part that starts within `around` at p, where it
    // comes after `latest`; the part learns the latest it may still hold.
    void Search(size_t at, const Box& around, const tgPoint& p, std::ptrdiff_t& latest) {
        if (parts_[at].End - parts_[at].Begin < Few) {
            Part& part = parts_[at];
            std::ptrdiff_t kept = -1;
            for (size_t i = part.Begin; i < part.End; ++i) {
                const Start& s = starts_[i];
                if (!kept_[s.Piece]) continue;
                const std::ptrdiff_t piece = std::ptrdiff_t(s.Piece);
                kept = std::max(kept, piece);
                if (piece > latest && Meet(around, {s.At.X, s.At.Y, s.At.X, s.At.Y}) && SamePoint(s.At, p))
                    latest = piece;
            }
            part.Latest = kept;
            return;
        }
        if (parts_[at].Low == 0) Halve(at);
        const size_t low = parts_[at].Low, high = parts_[at].High;
        // The half that may hold the later piece first: the other may then hold none as late.
        const bool lowFirst = parts_[low].Latest >= parts_[high].Latest;
        for (const size_t half : {lowFirst ? low : high, lowFirst ? high : low})
            if (parts_[half].Latest > latest && Meet(around, parts_[half].Bounds))
                Search(half, around, p, latest);
        parts_[at].Latest = std::max(parts_[low].Latest, parts_[high].Latest);
    }

    const std::vector<bool>& kept_;
    double near_;
    std::vector<Start> starts_;
    std::vector<Part> parts_; // the first holds all starts
};

// The latest kept piece that starts at the end of piece `at`, its start put there; pieces of which
// nothing is left so are passed over. Where none starts there and `at` ends its moved element, the kept
// piece that begins the next moved element within the path tolerance: the two hold together. So too
// where a piece passed over ends its moved element: the walk stands at that end, but for a rounding (a
// bit of arc left beyond where a line touches it). The size of `pieces` when none goes on.
size_t NextPiece(Elements& pieces, const std::vector<PieceOrigin>& origins, std::vector<bool>& kept,
                 KeptStarts& starts, size_t at) {
    const tgPoint end = ElementEnd(pieces[at]);
    size_t standing = at; // the piece whose moved element the walk may go on from to the next one
    for (;;) {
        size_t next = starts.Latest(end, pieces.size());
        if (next == pieces.size()) {
            const size_t after = standing + 1;
            if (after < pieces.size() && kept[after] && origins[standing].Last && origins[after].First &&
                origins[after].Moved == origins[standing].Moved + 1 &&
                PointDistance(ElementStart(pieces[after]), end) <= PathTolerance)
                next = after;
            else
                return next;
        }
        if (StartAt(pieces[next], end)) return next;
        kept[next] = false;
        if (origins[next].Last) standing = next;
    }
}

// The kept pieces joined run by run, each from the first kept piece on; at a point where several go on,
// the latest, which cuts out the loop between. The pieces a run takes are no longer marked kept. Only
// those have their starts moved, so each run meets the others as they were cut.
class KeptRuns {
public:
    explicit KeptRuns(Pieces& pieces)
        : pieces_(std::move(pieces.All)), origins_(std::move(pieces.Origins)), kept_(pieces.Kept),
          starts_(pieces_, kept_, 10 * Touch) {}

    // The next run; empty when no kept piece is left.
    Elements Next() {
        Elements joined;
        while (first_ < pieces_.size() && !kept_[first_]) ++first_;
        for (size_t at = first_; at < pieces_.size();) {
            joined.push_back(pieces_[at]);
            kept_[at] = false;
            at = NextPiece(pieces_, origins_, kept_, starts_, at);
        }
        for (tgContourElm& e : joined)
            if (IsArc(e)) NormalizeArc(e.A1, e.A2);
        return joined;
    }

private:
    Elements pieces_;
    std::vector<PieceOrigin> origins_;
    std::vector<bool>& kept_;
    KeptStarts starts_;
    size_t first_ = 0; // no piece before it is kept
};

// What a run of kept pieces left over beside the path is. Left over may be slivers where crossings a
// rounding apart cut a piece twice, kept but passed over (near-collinear short elements leave them), and
// spikes into a neck exactly twice the distance wide (a tab as wide as the tool), which run in and back
// out along themselves enclosing no more than a sliver the path tolerance wide. A run that comes back to
// where it began round an area, however small, is a second path: a piece of its own where the tool
// reaches material. A run that does not come back is one where it is longer than the distance, and one
// that does, where no longer than the path tolerance, is a sliver whatever it encloses.
enum class LeftOver { Sliver, Spike, SecondPath };
LeftOver LeftOverRun(const Elements& run, double distance) {
    const double length = ContourLength(run);
    if (PointDistance(ElementStart(run.front()), ElementEnd(run.back())) > PathTolerance)
        return length > distance ? LeftOver::SecondPath : LeftOver::Sliver;
    if (length <= PathTolerance) return LeftOver::Sliver;
    return std::fabs(ContourMoments(run).Area) > length * PathTolerance ? LeftOver::SecondPath
                                                                        : LeftOver::Spike;
}

// Whether every spike comes within the path tolerance of the path, or of a spike that does: a tab wall
// drawn as two lines leaves a spike for each, the second from the tip of the first. A spike off the path
// (a slot as wide as the tool behind a narrower mouth) is a second path.
bool SpikesJoinThePath(const Elements& path, std::vector<Elements> spikes) {
    if (spikes.empty()) return true;
    Elements joined = path;
    for (bool grew = true; grew && !spikes.empty();) {
        grew = false;
        const DrawnIndex index(joined);
        for (auto spike = spikes.begin(); spike != spikes.end();) {
            if (KeepsClear(*spike, index, PathTolerance)) {
                ++spike;
                continue;
            }
            joined.insert(joined.end(), spike->begin(), spike->end());
            spike = spikes.erase(spike);
            grew = true;
        }
    }
    return spikes.empty();
}

} // namespace

Elements OffsetChainInOneGo(const Elements& chain, double distance) {
    if (distance < 0) return ReversedChain(OffsetChainInOneGo(ReversedChain(chain), -distance));
    Pieces pieces = OffsetPieces(chain, distance);
    Elements offset = KeptRuns(pieces).Next();
    if (offset.size() < 2) offset.clear();
    return offset;
}

Parallel ParallelOf(const Elements& chain, double distance, bool closed) {
    if (distance < 0) return ParallelOf(ReversedChain(chain), -distance, closed);
    Pieces pieces = OffsetPieces(closed ? FromMiddle(chain) : chain, distance);
    KeptRuns runs(pieces);
    const Elements offset = runs.Next();
    if (offset.empty()) return Parallel::None;
    // A single piece left cannot go round; one of an open chain may run from end to end.
    if (offset.size() < 2)
        return closed || !ReachesChainEnds(offset, chain, distance) ? Parallel::FallsApart : Parallel::Holds;
    std::vector<Elements> spikes;
    for (;;) {
        Elements run = runs.Next();
        if (run.empty()) break;
        const LeftOver left = LeftOverRun(run, distance);
        if (left == LeftOver::SecondPath) return Parallel::FallsApart;
        if (left == LeftOver::Spike) spikes.push_back(std::move(run));
    }
    if (!SpikesJoinThePath(offset, std::move(spikes))) return Parallel::FallsApart;
    return closed && PointDistance(ElementStart(offset.front()), ElementEnd(offset.back())) > EndSlack
               ? Parallel::FallsApart
               : Parallel::Holds;
}

bool OffsetFallsApart(const Elements& chain, double distance, bool closed) {
    return ParallelOf(chain, distance, closed) == Parallel::FallsApart;
}

bool ReachesChainEnds(const Elements& path, const Elements& chain, double distance) {
    if (path.empty() || chain.empty()) return false;
    const auto moved = [&](const tgContourElm& e, bool atStart) {
        const tgPoint p = atStart ? ElementStart(e) : ElementEnd(e), left = LeftOf(DirectionAt(e, atStart));
        return tgPoint{p.X + distance * left.X, p.Y + distance * left.Y};
    };
    const tgPoint first = moved(chain.front(), true), last = moved(chain.back(), false);
    const tgPoint start = ElementStart(path.front()), end = ElementEnd(path.back());
    const auto at = [](const tgPoint& a, const tgPoint& b) { return PointDistance(a, b) < EndSlack; };
    return (at(start, first) && at(end, last)) || (at(start, last) && at(end, first));
}

bool KeepsItsDistance(const Elements& offset, const Elements& chain, double distance) {
    for (const tgContourElm& e : offset)
        if (IsArc(e) && !(e.R > 0)) return false;
    // The program goes straight across a joint the offset left open.
    Elements moves = offset;
    for (size_t i = 1; i < offset.size(); ++i) {
        const tgPoint end = ElementEnd(offset[i - 1]), start = ElementStart(offset[i]);
        if (!SamePoint(end, start)) moves.push_back(StraightMove(end, start));
    }
    return KeepsClear(moves, chain, std::fabs(distance));
}
