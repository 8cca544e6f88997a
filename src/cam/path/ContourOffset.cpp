#include "cam/path/ContourOffset.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/ContourShape.h"
#include "cam/path/OneGoOffset.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"
#include "kernel/BoxTree.h"
#include "kernel/Pnt.h"
#include "platform/BusyCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double Coincident = 0.00005; // coincidence, parallelism and degenerate elements
// Gaps between offset elements that hold together; the shortest corner arc.
constexpr double Gap = PathTolerance;
constexpr double PassStep = 2.0;
constexpr double FirstPass = 0.01;

const char* const TooFewText = "輪郭を構成するには、2本以上の連続要素が必要です。";
const char* const TooManyText = "輪郭構成要素超過";
const char* const FailedText = "輪郭オフセットに失敗しました。";

void Report(const char* text) {
    ShowOpError(QString::fromUtf8(text));
}

bool IsArc(const tgContourElm& e) {
    return e.Kind == ckCwArc || e.Kind == ckCcwArc;
}

// The shape of an element without its entity and mark.
void CopyShape(tgContourElm& to, const tgContourElm& from) {
    const int32_t entity = to.EntityIndex, mark = to.Mark;
    to = from;
    to.EntityIndex = entity;
    to.Mark = mark;
}

void Compact(std::vector<tgContourElm>& s, int& count) {
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (s[i].Kind != ckCircle) s[kept++] = s[i];
    count = kept;
}

void Erase(std::vector<tgContourElm>& s, int& count, int index) {
    for (int i = index; i + 1 < count; ++i) s[i] = s[i + 1];
    --count;
}

// Appends to the scratch array; false (reported) when it is full.
bool Store(std::vector<tgContourElm>& s, int& count, const tgContourElm& e) {
    if (count >= CommandEngine::ContourCapacity) {
        Report(TooManyText);
        return false;
    }
    s[count++] = e;
    return true;
}

// The arc about the given contour's corner K that fills the gap between the previous element's moved
// end PE and the current element's moved start NS, run clockwise from PE to NS; nothing for a gap
// the other way round or shorter than the shortest corner arc.
bool InsertCornerArc(std::vector<tgContourElm>& s, int& count, int tp, int tc, double n, const tgPoint& k,
                     const tgPoint& pe, const tgPoint& ns) {
    const double h = QuadOfVector(k.X, k.Y, pe.X, pe.Y);
    double q = QuadToAngle(h);
    double r = SnappedAngleOf(k, ns);
    if (std::abs(q - r) > HalfTurn) {
        if (std::abs(q) < Coincident)
            q = FullTurn;
        else if (std::abs(r) < Coincident)
            r = FullTurn;
        else if (q > r)
            q -= FullTurn;
        else
            r -= FullTurn;
    }
    // A half turn leaves the side open: the arc goes the way the elements' kinds turn.
    const double turn = std::abs(q - r);
    if (turn > HalfTurn - Coincident && turn < HalfTurn + Coincident) {
        const bool fromLine = tp == ckLine && tc == ckCwArc;
        const bool toCcw = tp == ckLine && tc == ckCcwArc;
        if (fromLine || tp == ckCwArc || toCcw || tp == ckCcwArc) {
            const bool clockwise = fromLine || tp == ckCwArc;
            if (std::abs(AngleToQuad(clockwise ? q : r) - h) > Coincident) {
                q -= HalfTurn;
                r -= HalfTurn;
                NormalizeArc(q, r);
            }
            if (clockwise ? q > r : q < r) std::swap(q, r);
        } else if (tp == ckLine && tc == ckLine && n > 0 && q < r) {
            // A line that runs back along the one before it, as the two sides of a sliver do: the arc
            // goes round the corner ahead, clockwise, whichever way the angles happen to wrap.
            r -= FullTurn;
        }
    }
    if (std::abs(r - q) * n < Gap || q <= r) return true;
    tgContourElm arc;
    arc.Kind = ckCwArc;
    arc.CX = k.X;
    arc.CY = k.Y;
    arc.R = n;
    arc.A1 = r;
    arc.A2 = q;
    return Store(s, count, arc);
}

// Moves every element of the working contour by n to its left into the scratch array, with corner
// arcs where the moved ends no longer meet.
int OffsetElements(CommandEngine& form, std::vector<tgContourElm>& s, double n) {
    const int total = form.ContourCount;
    int& count = form.ContourCount;
    count = 0;
    tgPoint pe;
    bool previous = false;
    int previousKind = 0;
    // Appends the moved element after a corner arc, where its start s0 moved to ns and left a gap wider
    // than `gap` behind the previous element's end.
    auto append = [&](const tgContourElm& e, const tgPoint& s0, const tgPoint& ns, double gap) {
        if (previous && Distance(pe.X, pe.Y, ns.X, ns.Y) > gap &&
            !InsertCornerArc(s, count, previousKind, e.Kind, n, s0, pe, ns))
            return false;
        previous = true;
        pe = ElementEnd(e);
        return Store(s, count, e);
    };
    for (int i = 0; i < total; ++i) {
        tgContourElm& e = form.Contour[i];
        const int kind = e.Kind;
        const tgPoint s0 = ElementStart(e);
        if (kind == ckLine) {
            double ux, uy;
            UnitVector(e.X1, e.Y1, e.X2, e.Y2, ux, uy);
            e.X1 -= uy * n, e.Y1 += ux * n, e.X2 -= uy * n, e.Y2 += ux * n;
            if (!append(e, s0, ElementStart(e), Gap)) return 0;
        } else if (kind == ckCwArc) {
            e.R += n;
            if (!append(e, s0, ElementStart(e), Gap)) return 0;
        } else if (kind == ckCcwArc) {
            const double d = e.R - n;
            if (std::abs(d) < Coincident) {
                // The arc shrinks into its centre, where the path already is.
            } else if (d >= Gap) {
                e.R = d;
                if (!append(e, s0, ElementStart(e), Coincident)) return 0;
            } else {
                // The arc would turn inside out: the path goes on through its centre instead.
                const tgPoint centre{e.CX, e.CY};
                if (previous && !InsertCornerArc(s, count, ckLine, kind, n, s0, pe, centre)) return 0;
                pe = centre;
            }
        }
        previousKind = kind;
    }
    return 1;
}

bool OnLine(const tgContourElm& e, double x, double y) {
    return FootInSegment(e.X1, e.Y1, e.X2, e.Y2, x, y);
}

bool OnArc(const tgContourElm& e, double x, double y) {
    return InArcSpan(e.CX, e.CY, e.A1, e.A2, x, y);
}

// Which of two crossings a test takes: the first, the second, or the first and then the second.
enum class Take { First, Second, FirstThenSecond };

bool Crosses(const tgContourElm& a, const tgContourElm& b, Take take, bool lineCircle) {
    double x1, y1, x2, y2;
    int n;
    if (lineCircle) {
        // a is the line, b the arc.
        n = CrossLineCircle(a.X1, a.Y1, a.X2, a.Y2, b.CX, b.CY, b.R, x1, y1, x2, y2);
    } else {
        n = CrossCircleCircle(b.CX, b.CY, b.R, a.CX, a.CY, a.R, x1, y1, x2, y2);
    }
    if (n != 2) return false;
    auto on = [&](double x, double y) {
        return (lineCircle ? OnLine(a, x, y) : OnArc(a, x, y)) && OnArc(b, x, y);
    };
    if (take == Take::Second) return on(x2, y2);
    return on(x1, y1) || (take == Take::FirstThenSecond && on(x2, y2));
}

bool CrossSegmentSegment(const tgContourElm& a, const tgContourElm& b) {
    const double det = (a.Y1 - a.Y2) * (b.X1 - b.X2) - (a.X1 - a.X2) * (b.Y1 - b.Y2);
    if (std::abs(det) < Coincident) return false;
    const double t = ((b.Y2 - a.Y2) * (b.X1 - b.X2) - (b.X2 - a.X2) * (b.Y1 - b.Y2)) / det;
    const double u = ((b.Y2 - a.Y2) * (a.X1 - a.X2) - (b.X2 - a.X2) * (a.Y1 - a.Y2)) / det;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool ElementsCross(const tgContourElm& ei, const tgContourElm& ej) {
    const bool lineI = ei.Kind == ckLine, lineJ = ej.Kind == ckLine;
    if (lineI && lineJ) return CrossSegmentSegment(ei, ej);
    if (lineI) return Crosses(ei, ej, ej.Kind == ckCwArc ? Take::First : Take::Second, true);
    if (lineJ) return Crosses(ej, ei, ei.Kind == ckCwArc ? Take::Second : Take::First, true);
    // Two arcs: crossings of circle j with circle i.
    if (ei.Kind == ckCwArc) return Crosses(ei, ej, ej.Kind == ckCwArc ? Take::Second : Take::First, false);
    return Crosses(ei, ej, ej.Kind == ckCwArc ? Take::FirstThenSecond : Take::Second, false);
}

// A box that holds every point ElementsCross may find on the element: an arc's whole circle; a line
// too short to have a direction of its own finds its crossings anywhere along its carrier, so its box
// is the plane. Grown beyond the tolerances the crossings are judged with.
Box CrossBox(const tgContourElm& e) {
    constexpr double Grown = 0.01; // more than the root of GeomTolerance
    constexpr double Inf = std::numeric_limits<double>::infinity();
    if (e.Kind == ckLine) {
        if (std::hypot(e.X2 - e.X1, e.Y2 - e.Y1) < std::sqrt(GeomTolerance)) return {-Inf, -Inf, Inf, Inf};
        return {std::min(e.X1, e.X2) - Grown, std::min(e.Y1, e.Y2) - Grown, std::max(e.X1, e.X2) + Grown,
                std::max(e.Y1, e.Y2) + Grown};
    }
    const double r = std::fabs(e.R) + Grown;
    return {e.CX - r, e.CY - r, e.CX + r, e.CY + r};
}

// Cuts out the loops the move made: for each element in turn, whatever lies between it and the last
// later element it crosses (FindContourCross) goes, and the crossing pair become neighbours for the
// join. A box tree over the elements finds the ones that may cross, so a long contour is not compared
// pair by pair.
bool RemoveOffsetLoops(std::vector<tgContourElm>& s, int& count) {
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(CrossBox(s[i]));
    const BoxTree tree(boxes);
    // The elements left, as a list in their order.
    std::vector<int> next(count);
    for (int i = 0; i < count; ++i) next[i] = i + 1;
    std::vector<int> candidates;
    // The last element after the one next to i that i crosses; count for none.
    const auto lastCross = [&](int i) {
        const Box& b = boxes[i];
        candidates.clear();
        tree.Visit([&](const Box& o) { return BoxOvlMrg(b, o, 0); },
                   [&](int j) {
                       if (j > next[i] && s[j].Kind != ckCircle) candidates.push_back(j);
                       return true;
                   });
        for (auto j = candidates.rbegin(); j != candidates.rend(); ++j)
            if (ElementsCross(s[i], s[*j])) return *j;
        return count;
    };
    for (int i = 0; i < count; i = next[i]) {
        for (int j; (j = lastCross(i)) != count;) {
            for (int k = next[i]; k < j; k = next[k]) s[k].Kind = ckCircle;
            next[i] = j;
        }
    }
    Compact(s, count);
    return count > 1;
}

void MoveEnd(tgContourElm& e, const tgPoint& x, bool raiseEnd) {
    if (e.Kind == ckLine) {
        e.X2 = x.X, e.Y2 = x.Y;
        return;
    }
    (e.Kind == ckCwArc ? e.A1 : e.A2) = SnappedAngleOf({e.CX, e.CY}, x);
    if (e.A2 < e.A1) (raiseEnd ? e.A2 += FullTurn : e.A1 -= FullTurn);
    NormalizeArc(e.A1, e.A2);
}

void MoveStart(tgContourElm& e, const tgPoint& x) {
    if (e.Kind == ckLine) {
        e.X1 = x.X, e.Y1 = x.Y;
        return;
    }
    (e.Kind == ckCwArc ? e.A2 : e.A1) = SnappedAngleOf({e.CX, e.CY}, x);
    if (e.A2 < e.A1) e.A1 -= FullTurn;
    NormalizeArc(e.A1, e.A2);
}

// The point where the previous element's end and the current element's start meet, by their kinds;
// false when the curves do not meet or need no join.
bool JoinPoint(const tgContourElm& p, const tgContourElm& c, tgPoint& x) {
    double x1, y1, x2, y2;
    int n = 0;
    bool second = false;
    if (p.Kind == ckLine && c.Kind == ckLine) {
        const tgPoint pe = ElementEnd(p), cs = ElementStart(c);
        if (Distance(pe.X, pe.Y, cs.X, cs.Y) < Coincident) return false;
        return CrossLineLine(p.X1, p.Y1, p.X2, p.Y2, c.X1, c.Y1, c.X2, c.Y2, x.X, x.Y) == 1;
    }
    if (c.Kind == ckLine) {
        n = CrossLineCircle(c.X1, c.Y1, c.X2, c.Y2, p.CX, p.CY, p.R, x1, y1, x2, y2);
        second = p.Kind == ckCwArc;
    } else if (p.Kind == ckLine) {
        n = CrossLineCircle(p.X1, p.Y1, p.X2, p.Y2, c.CX, c.CY, c.R, x1, y1, x2, y2);
        second = c.Kind == ckCcwArc;
    } else if (p.Kind == c.Kind) {
        if (Distance(p.CX, p.CY, c.CX, c.CY) < Coincident) return false;
        n = CrossCircleCircle(p.CX, p.CY, p.R, c.CX, c.CY, c.R, x1, y1, x2, y2);
    } else if (p.Kind == ckCcwArc) {
        n = CrossCircleCircle(p.CX, p.CY, p.R, c.CX, c.CY, c.R, x1, y1, x2, y2);
        second = true;
    } else {
        n = CrossCircleCircle(c.CX, c.CY, c.R, p.CX, p.CY, p.R, x1, y1, x2, y2);
    }
    if (n == 0) return false;
    // A touching pair gives its one point in both outputs.
    x = second ? tgPoint{x2, y2} : tgPoint{x1, y1};
    return true;
}

bool Degenerate(const tgContourElm& e) {
    if (e.Kind == ckLine) return Distance(e.X1, e.Y1, e.X2, e.Y2) < Coincident;
    return std::abs(e.A2 - e.A1) < Coincident;
}

// Trims or extends each pair of neighbours to meet and drops elements that shrank to nothing.
bool JoinOffsetElements(std::vector<tgContourElm>& s, int& count) {
    for (int i = 1; i < count; ++i) {
        tgContourElm &p = s[i - 1], &c = s[i];
        if (tgPoint x; JoinPoint(p, c, x)) {
            MoveEnd(p, x, p.Kind == ckCcwArc && c.Kind == ckLine);
            MoveStart(c, x);
        }
        if (Degenerate(s[i - 1])) {
            Erase(s, count, i - 1);
            --i;
        }
        if (i < count && Degenerate(s[i])) {
            Erase(s, count, i);
            --i;
        }
        if (i < 0) i = 0;
    }
    return count > 1;
}

// Pass by pass, a short element between two corners can be cut out with a loop its untrimmed neighbours
// seemed to make, and a loop can be left where the passes cut at the wrong crossing: the path then comes
// nearer than the distance. The parallel is then made from the given contour in one go; 0 (reported)
// when that leaves no path either.
int OffsetInOneGo(CommandEngine& form, const std::vector<tgContourElm>& given, double distance) {
    const std::vector<tgContourElm> offset = OffsetChainInOneGo(given, distance);
    if (offset.empty()) {
        Report(FailedText);
        return 0;
    }
    if (offset.size() > size_t(CommandEngine::ContourCapacity)) {
        Report(TooManyText);
        return 0;
    }
    for (size_t i = 0; i < offset.size(); ++i) CopyShape(form.Contour[i], offset[i]);
    form.ContourCount = int(offset.size());
    return 1;
}

} // namespace

int FindContourCross(const std::vector<tgContourElm>& contour, int count, int i) {
    for (int j = count - 1; j >= i + 2; --j)
        if (ElementsCross(contour[i], contour[j])) return j;
    return 0;
}

int OffsetContour(CommandEngine& form, double distance) {
    if (form.ContourCount < 2) {
        Report(TooFewText);
        return 0;
    }
    if (std::abs(distance) < Coincident) return 0;
    BusyCursor busy;
    const std::vector<tgContourElm> given(form.Contour.begin(), form.Contour.begin() + form.ContourCount);
    std::vector<tgContourElm> scratch(CommandEngine::ContourCapacity);
    double cur = FirstPass, step = FirstPass;
    for (;;) {
        if (!OffsetElements(form, scratch, step)) return 0;
        if (!RemoveOffsetLoops(scratch, form.ContourCount) || !JoinOffsetElements(scratch, form.ContourCount))
            return OffsetInOneGo(form, given, distance);
        for (int i = 0; i < form.ContourCount; ++i) {
            CopyShape(form.Contour[i], scratch[i]);
            if (IsArc(form.Contour[i])) NormalizeArc(form.Contour[i].A1, form.Contour[i].A2);
        }
        if (cur == distance) {
            const std::vector<tgContourElm> offset(form.Contour.begin(),
                                                   form.Contour.begin() + form.ContourCount);
            return KeepsItsDistance(offset, given, distance) ? 1 : OffsetInOneGo(form, given, distance);
        }
        step = PassStep;
        cur += PassStep;
        if (cur > distance) {
            step = distance - (cur - PassStep);
            cur = distance;
        }
    }
}

int SplitFirstElement(CommandEngine& form) {
    int& count = form.ContourCount;
    if (count == CommandEngine::ContourCapacity) {
        Report(TooManyText);
        return 0;
    }
    tgContourElm& first = form.Contour[0];
    tgContourElm& copy = form.Contour[count];
    CopyShape(copy, first);
    copy.EntityIndex = first.EntityIndex;
    if (first.Kind == ckLine) {
        const double mx = (first.X1 + first.X2) / 2, my = (first.Y1 + first.Y2) / 2;
        first.X1 = copy.X2 = mx;
        first.Y1 = copy.Y2 = my;
    } else if (IsArc(first)) {
        const double m = first.A1 + std::abs(first.A2 - first.A1) / 2;
        if (first.Kind == ckCwArc)
            first.A2 = copy.A1 = m;
        else
            first.A1 = copy.A2 = m;
    }
    ++count;
    return 1;
}

int MergeSplitElement(CommandEngine& form) {
    int& count = form.ContourCount;
    --count;
    const tgContourElm& last = form.Contour[count];
    tgContourElm& first = form.Contour[0];
    if (last.Kind != first.Kind) {
        Report(FailedText);
        return 0;
    }
    if (first.Kind == ckLine) {
        if (Distance(first.X1, first.Y1, last.X2, last.Y2) > Coincident) return 0;
        first.X1 = last.X1;
        first.Y1 = last.Y1;
        return 1;
    }
    if (!IsArc(first)) return 1;
    // Where element 0 begins and where the last element ends, as angles.
    double& begin = first.Kind == ckCcwArc ? first.A1 : first.A2;
    double lastEnd = first.Kind == ckCcwArc ? last.A2 : last.A1;
    double lastStart = first.Kind == ckCcwArc ? last.A1 : last.A2;
    if (std::abs(begin - lastEnd) > Coincident) {
        // The same point a turn apart.
        if (std::abs(lastEnd - begin - FullTurn) >= Coincident) {
            Report(FailedText);
            return 0;
        }
        lastEnd -= FullTurn;
        lastStart -= FullTurn;
        if (std::abs(begin - lastEnd) > Coincident) return 0;
    }
    begin = lastStart;
    return 1;
}

int ContourHasNoCross(const CommandEngine& form) {
    for (int i = 0; i < form.ContourCount; ++i)
        if (FindContourCross(form.Contour, form.ContourCount, i) != 0) return 0;
    return 1;
}
