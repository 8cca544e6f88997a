#include "cam/path/SlightCorners.h"

#include "cam/StageInputs.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/CompensatedPath.h"
#include "cam/path/ContourShape.h"
#include "cam/path/WrittenPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Shorter elements count as none.
constexpr double NoLength = 1e-9;
// The move of a corner by which the turn it makes is measured.
constexpr double TrialMove = 1e-4;
// How often the corners are gone over: a move turns the corners beside it too.
constexpr int Passes = 3;

double Radius() {
    return ToolDiameter / 2;
}

bool IsArc(const tgContourElm& e) {
    return e.Kind == ckCwArc || e.Kind == ckCcwArc;
}

// Whether the tool runs on the arc's outside, away from its centre.
bool ToolOutside(const tgContourElm& arc) {
    return (arc.Kind == ckCcwArc) != (CompensationSide() > 0);
}

// The length over which the rounding of its written numbers may turn the element's direction at an end:
// a line's length; an arc's radius, or its chord where that is shorter.
double ReadSpan(const tgContourElm& e) {
    if (e.Kind == ckLine) return ElementLength(e);
    return std::min(e.R, PointDistance(ElementStart(e), ElementEnd(e)));
}

// How much nearer than the tool radius to `after` a control comes running straight on through a corner
// it reads turning by `turn`: onto a line as the line's offset turns away; round an arc from where the
// tool stands, a radius beside the element before, whose distance from the arc's centre falls short of
// the moved arc's radius (or, inside the arc, exceeds it).
double RunOnShortfall(const tgContourElm& after, double turn) {
    const double r = Radius(), c = std::cos(turn);
    if (after.Kind == ckLine) return r * (1 - c);
    const double R = after.R;
    if (ToolOutside(after)) return R + r - std::sqrt(R * R + r * r + 2 * R * r * c);
    return std::sqrt(R * R + r * r - 2 * R * r * c) - (R - r);
}

// The point of the element halfway along it.
tgPoint MiddleOf(const tgContourElm& e) {
    if (e.Kind == ckLine) return {(e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2};
    return OnCircle({e.CX, e.CY}, e.R, (e.A1 + e.A2) / 2);
}

// The direction from the arc's point p towards the tool's side of it.
tgPoint ToolwardOfArc(const tgContourElm& arc, const tgPoint& p) {
    const double d = std::hypot(p.X - arc.CX, p.Y - arc.CY), out = ToolOutside(arc) ? 1 : -1;
    return {out * (p.X - arc.CX) / d, out * (p.Y - arc.CY) / d};
}

// Bends the arc so that its start (or end) moves by `shift`: through that moved end, its other end and its
// middle, moved towards the tool as far as the end moved towards it. False, leaving it, where the arc is
// too flat for that to keep its way round.
bool Bend(tgContourElm& arc, const tgPoint& shift, bool atStart) {
    const tgPoint s = ElementStart(arc), e = ElementEnd(arc), m = MiddleOf(arc);
    const double sagitta = arc.R * (1 - std::cos((arc.A2 - arc.A1) / 2));
    if (!(sagitta > 10 * std::hypot(shift.X, shift.Y))) return false;
    const tgPoint moved = atStart ? s : e, n = ToolwardOfArc(arc, moved), nm = ToolwardOfArc(arc, m);
    const double out = std::max(0.0, shift.X * n.X + shift.Y * n.Y);
    // The three points about the old centre, the moved end first.
    const tgPoint c{arc.CX, arc.CY};
    const tgPoint p{moved.X + shift.X - c.X, moved.Y + shift.Y - c.Y},
        q{m.X + out * nm.X - c.X, m.Y + out * nm.Y - c.Y},
        o{(atStart ? e.X : s.X) - c.X, (atStart ? e.Y : s.Y) - c.Y};
    const double d = 2 * (p.X * (q.Y - o.Y) + q.X * (o.Y - p.Y) + o.X * (p.Y - q.Y));
    const double pp = p.X * p.X + p.Y * p.Y, qq = q.X * q.X + q.Y * q.Y, oo = o.X * o.X + o.Y * o.Y;
    const tgPoint centre{c.X + (pp * (q.Y - o.Y) + qq * (o.Y - p.Y) + oo * (p.Y - q.Y)) / d,
                         c.Y + (pp * (o.X - q.X) + qq * (p.X - o.X) + oo * (q.X - p.X)) / d};
    const tgPoint from = atStart ? tgPoint{p.X + c.X, p.Y + c.Y} : s,
                  to = atStart ? e : tgPoint{p.X + c.X, p.Y + c.Y};
    // The span kept counter-clockwise, near the old one.
    const bool ccw = arc.Kind == ckCcwArc;
    const double a1 = AngleOf(centre, ccw ? from : to),
                 span = CcwAngleFrom(a1, AngleOf(centre, ccw ? to : from));
    arc.CX = centre.X, arc.CY = centre.Y, arc.R = std::hypot(from.X - centre.X, from.Y - centre.Y);
    arc.A1 = arc.A1 + std::remainder(a1 - arc.A1, FullTurn);
    arc.A2 = arc.A1 + span;
    return true;
}

// Moves the end of `before` and the start of `after` by `shift`; false, leaving both, where an arc
// cannot be bent so.
bool MoveCorner(tgContourElm& before, tgContourElm& after, const tgPoint& shift) {
    tgContourElm a = before, b = after;
    if (a.Kind == ckLine)
        a.X2 += shift.X, a.Y2 += shift.Y;
    else if (!Bend(a, shift, false))
        return false;
    if (b.Kind == ckLine)
        b.X1 += shift.X, b.Y1 += shift.Y;
    else if (!Bend(b, shift, true))
        return false;
    before = a, after = b;
    return true;
}

// The unit bisector of the corner from `before` to `after`, towards the tool.
tgPoint Bisector(const tgContourElm& before, const tgContourElm& after) {
    const tgPoint n1 = ToolwardAt(before, false), n2 = ToolwardAt(after, true);
    const double length = std::hypot(n1.X + n2.X, n1.Y + n2.Y);
    return {(n1.X + n2.X) / length, (n1.Y + n2.Y) / length};
}

// How far the rounding of the written ends may turn the corner the control reads beyond the drawn one.
double Swing(const tgContourElm& before, const tgContourElm& after) {
    return 2 * std::numbers::sqrt2 * WrittenSlack() * (1 / ReadSpan(before) + 1 / ReadSpan(after));
}

// The turn the control reads at the corner from the numbers written for the two elements; the turn as
// drawn where they are not read as two.
double ReadTurn(const tgContourElm& before, const tgContourElm& after) {
    std::vector<int> source;
    const std::optional<std::vector<tgContourElm>> read =
        AsWritten(ElementStart(before), {before, after}, source);
    if (!read || read->empty() || source.front() != 0 || source.back() != 1)
        return TurnTowardsTool(before, after);
    size_t first = 0;
    while (source[first] == 0) ++first;
    return TurnTowardsTool((*read)[first - 1], (*read)[first]);
}

// Whether the control may run straight through the corner from `before` to `after`: the turn it reads
// from the written ends may be less than it notices. Not onto or off an arc the tool just fits inside,
// where the tool stands at the centre and runs on from there: moved out, the arc would have no room.
bool MayRunStraight(const tgContourElm& before, const tgContourElm& after) {
    return ElementLength(before) > NoLength && ElementLength(after) > NoLength &&
           !ToolJustFitsInside(before) && !ToolJustFitsInside(after) &&
           std::fabs(TurnTowardsTool(before, after)) < UnnoticedTurn + Swing(before, after);
}

// Moves the corner from `before` to `after` out where the control may run straight through it, by the
// least of the moves that keep the tool off (see MoveOutCornersRunStraight); `moved` is how far it was
// moved out already. True where it moved it.
bool MoveOut(tgContourElm& before, tgContourElm& after, double& moved) {
    if (!MayRunStraight(before, after)) return false;
    const double turn = TurnTowardsTool(before, after), swing = Swing(before, after);
    const double noticed = UnnoticedTurn + swing;
    // A convex corner the control reads from the written numbers as one it notices it rounds on an arc
    // about the corner, keeping the tool a radius off: moved out, the corner would turn slighter, and the
    // control might run straight through it onto an arc that it then runs further round than programmed.
    if (ReadTurn(before, after) <= -UnnoticedTurn) return false;
    const tgPoint bisector = Bisector(before, after);
    // How the turn changes as the corner moves towards the tool: it turns more convex.
    tgContourElm a = before, b = after;
    if (!MoveCorner(a, b, {TrialMove * bisector.X, TrialMove * bisector.Y})) return false;
    const double rate = (turn - TurnTowardsTool(a, b)) / TrialMove;
    // The move that keeps the run straight on clear at the turn the corner then makes, over the one made.
    const auto needed = [&](double more) {
        const double read = std::min(std::fabs(turn - rate * more) + swing, UnnoticedTurn);
        return RunOnShortfall(after, read) / std::cos(read / 2) - moved;
    };
    // At the most, the move for any turn the control runs straight through.
    double best = RunOnShortfall(after, UnnoticedTurn) / std::cos(UnnoticedTurn / 2) - moved, step = 0;
    for (int k = 0; k < 40; ++k) step = std::max(0.0, needed(step));
    if (step >= needed(step) - NoLength) best = std::min(best, step);
    // Or the move that turns it so convex that the control rounds it.
    if (rate > 0) best = std::min(best, (turn + noticed) / rate);
    // A move far within the last written digit changes nothing a control reads.
    if (best <= WrittenSlack() / 100 || !MoveCorner(before, after, {best * bisector.X, best * bisector.Y}))
        return false;
    moved += best;
    return true;
}

// Moves out each corner the control may run straight through whose neighbours it may run straight
// through too, all at once, by what it needs at the largest turn the control may read, measured on the
// chain as it is. Moved one after another, each would turn the corners beside it, by more than their
// own turn where the sides are short, and the moves would travel along a run of such corners and leave
// the corner where they meet turned sharply; moved together, a run of them moves out evenly, which leaves
// the turns within it as they were. `moved` learns each corner's move.
void MoveOutRunsEvenly(std::vector<tgContourElm>& chain, bool closed, std::vector<double>& moved) {
    const size_t n = chain.size();
    if (n < 3) return;
    const size_t corners = closed ? n : n - 1;
    std::vector<bool> slight(corners);
    for (size_t i = 0; i < corners; ++i) slight[i] = MayRunStraight(chain[i], chain[(i + 1) % n]);
    std::vector<tgPoint> shifts(corners, tgPoint{0, 0});
    for (size_t i = 0; i < corners; ++i) {
        const bool inRun = closed ? slight[(i + corners - 1) % corners] && slight[(i + 1) % corners]
                                  : i > 0 && i + 1 < corners && slight[i - 1] && slight[i + 1];
        if (!slight[i] || !inRun) continue;
        const tgContourElm &before = chain[i], &after = chain[(i + 1) % n];
        const double read =
            std::min(std::fabs(TurnTowardsTool(before, after)) + Swing(before, after), UnnoticedTurn);
        const double move = RunOnShortfall(after, read) / std::cos(read / 2);
        if (move <= WrittenSlack() / 100) continue;
        const tgPoint bisector = Bisector(before, after);
        shifts[i] = {move * bisector.X, move * bisector.Y};
        moved[i] = move;
    }
    for (size_t i = 0; i < corners; ++i)
        if ((shifts[i].X != 0 || shifts[i].Y != 0) && !MoveCorner(chain[i], chain[(i + 1) % n], shifts[i]))
            moved[i] = 0;
}

// Splits each arc over a half turn beside a corner the control may run straight through at its middle:
// an arc is bent through its ends and middle only as far as a half turn.
void SplitLongArcs(std::vector<tgContourElm>& chain, bool closed) {
    const size_t n = chain.size();
    const auto slight = [&](size_t i) {
        return (closed || i + 1 < n) && MayRunStraight(chain[i], chain[(i + 1) % n]);
    };
    std::vector<tgContourElm> split;
    for (size_t i = 0; i < n; ++i) {
        const tgContourElm& e = chain[i];
        const bool beside = slight(i) || (i > 0 ? slight(i - 1) : closed && slight(n - 1));
        if (!IsArc(e) || e.A2 - e.A1 <= HalfTurn || !beside) {
            split.push_back(e);
            continue;
        }
        tgContourElm first = e, second = e;
        const double middle = (e.A1 + e.A2) / 2;
        // A clockwise arc runs from A2 down to A1.
        (e.Kind == ckCcwArc ? first.A2 : first.A1) = middle;
        (e.Kind == ckCcwArc ? second.A1 : second.A2) = middle;
        split.push_back(first);
        split.push_back(second);
    }
    chain = split;
}

} // namespace

void MoveOutCornersRunStraight(std::vector<tgContourElm>& chain, bool closed) {
    SplitLongArcs(chain, closed);
    const size_t n = chain.size();
    std::vector<double> moved(n, 0); // how far the corner at the end of each element was moved
    MoveOutRunsEvenly(chain, closed, moved);
    for (int pass = 0; pass < Passes; ++pass) {
        bool any = false;
        for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i)
            any |= MoveOut(chain[i], chain[(i + 1) % n], moved[i]);
        if (!any) break;
    }
}
