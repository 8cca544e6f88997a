#include "cam/path/ChainJoint.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ToolClearance.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Ends this near are one already.
constexpr double Met = 1e-9;
// How much further than the gap an end may move to where the curves cross: the crossing of two curves
// that meet at an angle lies off the ends by the gap, and by its square over the radius more.
constexpr double CrossingSlack = 1e-3;

bool IsArc(const tgContourElm& e) {
    return e.Kind == ckCwArc || e.Kind == ckCcwArc;
}

double Apart(const tgPoint& a, const tgPoint& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The angle of the arc at its start or its end: a clockwise arc starts at A2.
double& AngleAt(tgContourElm& arc, bool start) {
    return (arc.Kind == ckCwArc) == start ? arc.A2 : arc.A1;
}

// Turns the arc's angle at its start or end the least way to the direction of p, so that a short arc
// can never wrap round into a long one.
void TurnEndTo(tgContourElm& arc, const tgPoint& p, bool start) {
    double& a = AngleAt(arc, start);
    a += std::remainder(AngleOf({arc.CX, arc.CY}, p) - a, FullTurn);
    if (arc.A2 > arc.A1) NormalizeArc(arc.A1, arc.A2);
}

// Puts the element's start or end at p, which lies on its line or circle.
void PutEnd(tgContourElm& e, const tgPoint& p, bool start) {
    if (IsArc(e)) return TurnEndTo(e, p, start);
    (start ? e.X1 : e.X2) = p.X;
    (start ? e.Y1 : e.Y2) = p.Y;
}

// Where the two curves cross nearest the joint, when neither end has to move further than `gap` to it:
// there both keep their course.
std::optional<tgPoint> CrossingAtJoint(const tgContourElm& before, const tgContourElm& after, double gap) {
    const tgPoint end = ElementEnd(before), start = ElementStart(after);
    std::optional<tgPoint> best;
    double nearest = gap * (1 + CrossingSlack);
    for (const tgPoint& x : CurveCrossings(before, after, 0, 0)) {
        const double d = std::max(Apart(x, end), Apart(x, start));
        if (d <= nearest) best = x, nearest = d;
    }
    return best;
}

// How far the farthest point of an arc lies from its end, for each unit of its chord: 1 up to a half
// turn, beyond it the diameter over the chord.
double Reach(const tgContourElm& arc) {
    const double sweep = arc.A2 - arc.A1;
    return sweep <= HalfTurn ? 1 : 1 / std::sin(sweep / 2);
}

// The arc turned and scaled about the end that stays so that its other end, its start or its end, comes
// to p: every point moves in proportion to its distance from the end that stays, so none moves further
// than the moved end times the arc's reach.
tgContourElm ScaledOnto(tgContourElm arc, const tgPoint& p, bool start) {
    const tgPoint stays = start ? ElementEnd(arc) : ElementStart(arc);
    const tgPoint moves = start ? ElementStart(arc) : ElementEnd(arc);
    const double ax = moves.X - stays.X, ay = moves.Y - stays.Y, bx = p.X - stays.X, by = p.Y - stays.Y;
    const double chord = ax * ax + ay * ay;
    if (!(chord > 0)) return arc;
    // The turn and scale as the complex number (b / a).
    const double zx = (bx * ax + by * ay) / chord, zy = (by * ax - bx * ay) / chord;
    const double cx = arc.CX - stays.X, cy = arc.CY - stays.Y;
    arc.CX = stays.X + zx * cx - zy * cy;
    arc.CY = stays.Y + zx * cy + zy * cx;
    arc.R *= std::hypot(zx, zy);
    const double turn = std::atan2(zy, zx);
    arc.A1 += turn, arc.A2 += turn;
    NormalizeArc(arc.A1, arc.A2);
    return arc;
}

// The closing of a joint of two arcs that keeps `keeps` on its course: its end turns round its circle to
// the point of it nearest the other's end, and the other is turned and scaled onto that point. How far
// the farthest point of either moves.
double KeepingOne(tgContourElm& keeps, tgContourElm& other, bool keepsIsBefore) {
    const tgPoint otherEnd = keepsIsBefore ? ElementStart(other) : ElementEnd(other);
    const tgPoint centre{keeps.CX, keeps.CY};
    const tgPoint x = OnCircle(centre, keeps.R, AngleOf(centre, otherEnd));
    const double turned = Apart(x, keepsIsBefore ? ElementEnd(keeps) : ElementStart(keeps));
    const double moved = Apart(x, otherEnd) * Reach(other);
    TurnEndTo(keeps, x, !keepsIsBefore);
    other = ScaledOnto(other, x, keepsIsBefore);
    return std::max(turned, moved);
}

// Two arcs whose circles do not cross at the joint: the one of the two ways of keeping one on its
// course that moves no point as far.
void JoinArcs(tgContourElm& before, tgContourElm& after) {
    tgContourElm b1 = before, a1 = after, b2 = before, a2 = after;
    const double keepingBefore = KeepingOne(b1, a1, true);
    const double keepingAfter = KeepingOne(a2, b2, false);
    if (keepingBefore <= keepingAfter)
        before = b1, after = a1;
    else
        before = b2, after = a2;
}

} // namespace

bool CloseJoint(tgContourElm& before, tgContourElm& after) {
    const tgPoint end = ElementEnd(before), start = ElementStart(after);
    const double gap = Apart(end, start);
    if (gap <= Met) return false;
    // An arc keeps its course: a line beside it ends where it does.
    const bool lineAndArc = (before.Kind == ckLine) != (after.Kind == ckLine);
    if (const std::optional<tgPoint> x = lineAndArc ? std::nullopt : CrossingAtJoint(before, after, gap)) {
        PutEnd(before, *x, false);
        PutEnd(after, *x, true);
    } else if (before.Kind == ckLine && after.Kind == ckLine) {
        const tgPoint halfway{(end.X + start.X) / 2, (end.Y + start.Y) / 2};
        PutEnd(before, halfway, false);
        PutEnd(after, halfway, true);
    } else if (IsArc(before) && IsArc(after)) {
        JoinArcs(before, after);
    }
    // A line ends exactly where the arc beside it does, and so does an arc the other was turned onto.
    if (before.Kind == ckLine || (IsArc(before) && IsArc(after))) PutEnd(before, ElementStart(after), false);
    if (IsArc(before) && after.Kind == ckLine) PutEnd(after, ElementEnd(before), true);
    return true;
}

bool Collapsed(const tgContourElm& e, const tgContourElm& drawn) {
    if (IsArc(e)) return !(e.A2 - e.A1 > 0) || ElementLength(e) < GeomTolerance;
    const double along = (e.X2 - e.X1) * (drawn.X2 - drawn.X1) + (e.Y2 - e.Y1) * (drawn.Y2 - drawn.Y1);
    return !(along > 0) || ElementLength(e) < GeomTolerance;
}
