#include "cam/CompensatedPath.h"

#include "cam/CamGeometry.h"
#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/ContourShape.h"
#include "cam/NcWords.h"
#include "cam/ToolClearance.h"
#include "cam/WrittenPath.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// A point this far along a line, or this angle round an arc, from an element's end counts as its end.
constexpr double LineEndSlack = 1e-9, ArcEndSlack = 1e-9;
// Lines whose angle has a smaller sine are parallel: they do not meet.
constexpr double ParallelSine = 1e-12;

double Side() {
    return CamPanel.G41Button ? 1 : -1;
}

double Radius() {
    return ToolDiameter / 2;
}

// The element moved a tool radius to the compensation side; none for an arc the tool does not fit in.
std::optional<tgContourElm> Moved(const tgContourElm& e) {
    tgContourElm moved = e;
    const double r = Radius();
    if (e.Kind == ckLine) {
        const tgPoint u = DirectionAt(e, true);
        const double dx = -u.Y * Side() * r, dy = u.X * Side() * r;
        moved.X1 += dx, moved.Y1 += dy, moved.X2 += dx, moved.Y2 += dy;
        return moved;
    }
    const bool inner = (e.Kind == ckCcwArc) == CamPanel.G41Button;
    moved.R = e.R + (inner ? -r : r);
    if (!(moved.R > WrittenSlack())) return std::nullopt;
    return moved;
}

// The angle round an arc, in its run direction, from its start to the point x (or back from its end);
// a point a hair before that end counts as the end itself.
double AngleAlong(const tgContourElm& arc, const tgPoint& x, bool fromStart) {
    const double a = AngleOf({arc.CX, arc.CY}, x);
    // A counter-clockwise arc runs from A1 to A2, a clockwise one from A2 to A1.
    const double along =
        fromStart == (arc.Kind == ckCcwArc) ? CcwAngleFrom(arc.A1, a) : CcwAngleFrom(a, arc.A2);
    return along > FullTurn - ArcEndSlack ? 0 : along;
}

// How much further round than programmed a control lets a compensated arc run (radians).
constexpr double ArcRunSlack = 0.0254;

// Whether a control, measuring a piece of the path against its programmed element, takes it: a line
// must run forward along `along`, the direction it measures the line by, an arc no further round
// than programmed. It measures a piece where it cuts back the corner at its end, rounds the corner
// onto a line, or switches compensation off; a line it cut back beyond its end at its start it runs
// backwards where it runs straight on.
bool RunsAsProgrammed(const tgContourElm& piece, const tgContourElm& programmed, const tgPoint& along) {
    if (piece.Kind == ckLine)
        return (piece.X2 - piece.X1) * along.X + (piece.Y2 - piece.Y1) * along.Y >= -LineEndSlack;
    return piece.A2 - piece.A1 <= programmed.A2 - programmed.A1 + ArcRunSlack;
}

// Moves the element's start to the point x of it; an arc whose end x lies beyond is then run the long
// way round.
void CutStart(tgContourElm& e, const tgPoint& x) {
    if (e.Kind == ckLine) {
        e.X1 = x.X, e.Y1 = x.Y;
        return;
    }
    const double along = AngleAlong(e, x, true), turns = along > e.A2 - e.A1 ? FullTurn : 0;
    if (e.Kind == ckCcwArc)
        e.A1 += along, e.A2 += turns;
    else
        e.A2 -= along, e.A1 -= turns;
}

// Moves the element's end to the point x of it; false when x lies before the start of an arc.
bool CutEnd(tgContourElm& e, const tgPoint& x) {
    if (e.Kind == ckLine) {
        e.X2 = x.X, e.Y2 = x.Y;
        return true;
    }
    const double back = AngleAlong(e, x, false);
    if (back > e.A2 - e.A1 + ArcEndSlack) return false;
    (e.Kind == ckCcwArc ? e.A2 -= back : e.A1 += back);
    return true;
}

// How far the path turns from `before` onto `after`, positive towards the tool, which then stands in
// the corner.
double TurnTowardsTool(const tgContourElm& before, const tgContourElm& after) {
    const tgPoint u = DirectionAt(before, false), v = DirectionAt(after, true);
    return Side() * std::atan2(u.X * v.Y - u.Y * v.X, u.X * v.X + u.Y * v.Y);
}

// Whether a control runs straight on through a corner of that turn.
bool RunsStraightOn(double turn) {
    return turn > -UnnoticedTurn && turn <= UnnoticedTurn;
}

// Whether it cuts a corner of that turn back to where the moved elements cross.
bool CutsBack(double turn) {
    return turn > UnnoticedTurn && turn < HalfTurn - UnnoticedTurn;
}

// Whether it measures the piece before a corner of that turn onto `after` (see RunsAsProgrammed).
bool MeasuresPieceBefore(double turn, const tgContourElm& after) {
    return CutsBack(turn) || (!RunsStraightOn(turn) && after.Kind == ckLine);
}

// Joins the last piece of the run, `before` moved, to `next`, `after` moved, at their corner as a
// control does; false when it cannot. A line of the path runs forward along `along`.
bool Join(CompensatedRun& run, const tgContourElm& before, const tgContourElm& after, tgContourElm& next,
          int index, const tgPoint& along) {
    const tgPoint o = ElementStart(after);
    const double turn = TurnTowardsTool(before, after);
    tgContourElm& last = run.Path.back();
    tgPoint x;
    if (CutsBack(turn)) {
        // A control finds no crossing where the moved elements miss each other.
        const std::vector<tgPoint> crossings = CurveCrossings(last, next, ParallelSine, 0);
        if (crossings.empty()) return false;
        x = crossings.front();
        for (const tgPoint& c : crossings)
            if (PointDistance(c, o) < PointDistance(x, o)) x = c;
        if (!CutEnd(last, x)) return false;
    }
    if (MeasuresPieceBefore(turn, after) && !RunsAsProgrammed(last, before, along)) return false;
    if (CutsBack(turn)) {
        CutStart(next, x);
        return true;
    }
    const tgPoint a = ElementEnd(last), b = ElementStart(next);
    if (!RunsStraightOn(turn)) {
        // Round the outside of the corner: against the way the compensation side turns.
        run.Path.push_back(CornerArc(o, Radius(), a, b, Side() < 0));
        run.From.push_back(index);
    } else if (!SamePoint(a, b)) {
        // Straight on from where the tool stands: to the end of a line, onto an arc.
        if (next.Kind == ckLine) {
            CutStart(next, a);
        } else {
            run.Path.push_back(StraightMove(a, b));
            run.From.push_back(index);
        }
    }
    return true;
}

// Whether the element has a length: a move to where the tool stands leaves compensation as it is.
bool HasLength(const tgContourElm& e) {
    if (e.Kind == ckLine) return std::hypot(e.X2 - e.X1, e.Y2 - e.Y1) > LineEndSlack;
    return e.A2 - e.A1 > ArcEndSlack;
}

// The direction a control measures a line of the path by: the programmed one, but for the straight
// move that switches compensation on, which it measures by the side it puts the tool to.
tgPoint MeasuredAlong(const tgContourElm& programmed, bool entry) {
    const tgPoint u = DirectionAt(programmed, true);
    return entry ? tgPoint{-u.Y * Side(), u.X * Side()} : u;
}

// The run of the programmed elements; with `entry`, the first is the straight move that switches
// compensation on.
CompensatedRun Compensate(const std::vector<tgContourElm>& programmed, bool closed, bool entry) {
    CompensatedRun run;
    const auto along = [&](int i) { return MeasuredAlong(programmed[i], entry && i == 0); };
    int previous = -1, first = -1;
    // Whether the control measures the first piece at its end.
    bool firstMeasured = false;
    for (int i = 0; i < int(programmed.size()); ++i) {
        if (!HasLength(programmed[i])) continue;
        std::optional<tgContourElm> moved = Moved(programmed[i]);
        if (previous >= 0 && previous == first)
            firstMeasured =
                MeasuresPieceBefore(TurnTowardsTool(programmed[first], programmed[i]), programmed[i]);
        if (!moved ||
            (previous >= 0 && !Join(run, programmed[previous], programmed[i], *moved, i, along(previous)))) {
            run.Runs = false;
            return run;
        }
        run.Path.push_back(*moved);
        run.From.push_back(i);
        if (first < 0) first = i;
        previous = i;
    }
    if (first < 0) return run;
    if (!closed) {
        // Switching compensation off, the control measures the last piece.
        run.Runs = RunsAsProgrammed(run.Path.back(), programmed[previous], along(previous));
        return run;
    }
    // The first piece takes the cut of the last corner, measured again at its end; a corner arc goes at
    // the end.
    tgContourElm head = run.Path.front();
    run.Runs = Join(run, programmed[previous], programmed[first], head, first, along(previous)) &&
               !(firstMeasured && !RunsAsProgrammed(head, programmed[first], along(first)));
    run.Path.front() = head;
    return run;
}

} // namespace

CompensatedRun CompensatedRunFrom(const tgPoint& from, const std::vector<tgContourElm>& programmed) {
    std::vector<int> source;
    const tgPoint at = WrittenPoint(from);
    const std::optional<std::vector<tgContourElm>> read = AsWritten(from, programmed, source);
    // An entry whose written ends coincide switches nothing on: the control cannot run the program.
    if (!read || read->empty() || source.front() != 0) return {{}, {}, false};
    CompensatedRun run = Compensate(*read, false, true);
    for (int& i : run.From) i = source[i];
    // The control reaches the entry's end a radius to the side from where the tool stands.
    if (!run.Path.empty() && run.From.front() == 0 && run.Path.front().Kind == ckLine)
        run.Path.front().X1 = at.X, run.Path.front().Y1 = at.Y;
    return run;
}

std::vector<tgContourElm> CompensatedWayInAndOut(const tgPoint& from,
                                                 const std::vector<tgContourElm>& programmed, int entries,
                                                 int cutLength, const tgPoint& to, bool& runs) {
    const CompensatedRun run = CompensatedRunFrom(from, programmed);
    runs = run.Runs;
    if (!runs) return {StraightMove(from, from)};
    const int first = entries, last = entries + cutLength - 1;
    std::vector<tgContourElm> moves;
    for (size_t i = 0; i < run.Path.size(); ++i)
        if (run.From[i] <= first || run.From[i] >= last) moves.push_back(run.Path[i]);
    moves.push_back(StraightMove(ElementEnd(run.Path.back()), WrittenPoint(to)));
    return moves;
}

CompensatedRun CompensatedChain(const std::vector<tgContourElm>& chain, bool closed) {
    if (chain.empty()) return {};
    std::vector<int> source;
    const std::optional<std::vector<tgContourElm>> read =
        AsWritten(ElementStart(chain.front()), chain, source);
    if (!read) return {{}, {}, false};
    CompensatedRun run = Compensate(*read, closed, false);
    for (int& i : run.From) i = source[i];
    return run;
}

void MoveOutCornersRunStraight(std::vector<tgContourElm>& chain, bool closed) {
    const size_t n = chain.size();
    std::vector<tgPoint> shifts(n, tgPoint{0, 0}); // of the corner at the end of each element
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const tgContourElm &a = chain[i], &b = chain[(i + 1) % n];
        if (a.Kind != ckLine || b.Kind != ckLine || !HasLength(a) || !HasLength(b)) continue;
        const tgPoint u = DirectionAt(a, false), v = DirectionAt(b, true);
        const double turn = std::fabs(std::atan2(u.X * v.Y - u.Y * v.X, u.X * v.X + u.Y * v.Y));
        // The written ends of the two lines may turn the corner the control reads by this much more.
        const double swing =
            2 * std::numbers::sqrt2 * WrittenSlack() * (1 / ElementLength(a) + 1 / ElementLength(b));
        if (turn > UnnoticedTurn + swing) continue;
        const double read = std::min(turn + swing, UnnoticedTurn);
        // The tool's side of both lines, and the corner's bisector between them.
        const tgPoint n1 = LeftOf(u), n2 = LeftOf(v);
        const tgPoint bisector{Side() * (n1.X + n2.X), Side() * (n1.Y + n2.Y)};
        const double length = std::hypot(bisector.X, bisector.Y);
        const double away = Radius() * (1 - std::cos(read)) / std::cos(read / 2);
        shifts[i] = {bisector.X / length * away, bisector.Y / length * away};
    }
    for (size_t i = 0; i < n; ++i) {
        const tgPoint& s = shifts[i];
        if (s.X == 0 && s.Y == 0) continue;
        tgContourElm &a = chain[i], &b = chain[(i + 1) % n];
        a.X2 += s.X, a.Y2 += s.Y;
        b.X1 += s.X, b.Y1 += s.Y;
    }
}

std::vector<tgContourElm> CompensatedCut(std::vector<tgContourElm> chain, bool closed) {
    MergeShortSides(chain);
    MoveOutCornersRunStraight(chain, closed);
    return chain;
}

bool CompensatedMovesAreClear(const std::vector<tgContourElm>& moves, const DrawnIndex& drawn) {
    // A tenth of the tolerance is left for what a control computes otherwise than the run does.
    return KeepsClear(moves, drawn, Radius() - 0.9 * PartTolerance());
}

bool CompensatedChainIsClear(const std::vector<tgContourElm>& chain, bool closed, const DrawnIndex& drawn) {
    const CompensatedRun run = CompensatedChain(chain, closed);
    return run.Runs && CompensatedMovesAreClear(run.Path, drawn);
}
