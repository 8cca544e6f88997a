#include "cam/ChainJoint.h"

#include "cam/CamGeometry.h"
#include "cam/ContourShape.h"
#include "cam/ToolClearance.h"

#include <cmath>
#include <optional>

namespace {

// Ends this near are one already.
constexpr double Met = 1e-9;
// A crossing of the two curves this near both ends is where they were drawn to meet.
constexpr double NearJoint = 0.0005;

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

// Where the two curves cross nearest the joint, when that lies near both ends.
std::optional<tgPoint> CrossingAtJoint(const tgContourElm& before, const tgContourElm& after) {
    const tgPoint end = ElementEnd(before), start = ElementStart(after);
    std::optional<tgPoint> best;
    double nearest = NearJoint;
    for (const tgPoint& x : CurveCrossings(before, after, 0, 0)) {
        const double d = std::max(Apart(x, end), Apart(x, start));
        if (d <= nearest) best = x, nearest = d;
    }
    return best;
}

// The arc moved so that its start (or end) comes to p while its other end stays: its centre moves to
// the nearer of the two at its radius from both, the radius growing only where p lies farther than a
// diameter from the other end.
tgContourElm TurnedOnto(tgContourElm arc, const tgPoint& p, bool start) {
    const tgPoint stays = start ? ElementEnd(arc) : ElementStart(arc);
    const double chord = Apart(stays, p);
    if (!(chord > 0)) return arc;
    arc.R = std::max(arc.R, chord / 2);
    const tgPoint mid{(stays.X + p.X) / 2, (stays.Y + p.Y) / 2};
    const double h = std::sqrt(std::max(0.0, arc.R * arc.R - chord * chord / 4));
    const tgPoint normal{-(p.Y - stays.Y) / chord, (p.X - stays.X) / chord};
    const tgPoint one{mid.X + h * normal.X, mid.Y + h * normal.Y},
        other{mid.X - h * normal.X, mid.Y - h * normal.Y};
    const tgPoint centre = Apart(one, {arc.CX, arc.CY}) <= Apart(other, {arc.CX, arc.CY}) ? one : other;
    arc.CX = centre.X, arc.CY = centre.Y;
    TurnEndTo(arc, stays, !start);
    TurnEndTo(arc, p, start);
    return arc;
}

// Two arcs that do not cross at their joint: the one whose centre moves less is turned onto the
// other's end.
void JoinArcs(tgContourElm& before, tgContourElm& after) {
    const tgContourElm movedAfter = TurnedOnto(after, ElementEnd(before), true);
    const tgContourElm movedBefore = TurnedOnto(before, ElementStart(after), false);
    const double afterMoves = Apart({movedAfter.CX, movedAfter.CY}, {after.CX, after.CY});
    const double beforeMoves = Apart({movedBefore.CX, movedBefore.CY}, {before.CX, before.CY});
    if (afterMoves <= beforeMoves)
        after = movedAfter;
    else
        before = movedBefore;
}

} // namespace

bool CloseJoint(tgContourElm& before, tgContourElm& after) {
    const tgPoint end = ElementEnd(before), start = ElementStart(after);
    if (Apart(end, start) <= Met) return false;
    // An arc keeps its course: a line beside it ends where it does.
    const bool lineAndArc = (before.Kind == ckLine) != (after.Kind == ckLine);
    if (const std::optional<tgPoint> x = lineAndArc ? std::nullopt : CrossingAtJoint(before, after)) {
        PutEnd(before, *x, false);
        PutEnd(after, *x, true);
    } else if (before.Kind == ckLine && after.Kind == ckLine) {
        const tgPoint halfway{(end.X + start.X) / 2, (end.Y + start.Y) / 2};
        PutEnd(before, halfway, false);
        PutEnd(after, halfway, true);
    } else if (IsArc(before) && IsArc(after)) {
        JoinArcs(before, after);
    }
    // A line ends exactly where the arc beside it does.
    if (before.Kind == ckLine && IsArc(after)) PutEnd(before, ElementStart(after), false);
    if (IsArc(before) && after.Kind == ckLine) PutEnd(after, ElementEnd(before), true);
    return true;
}

bool Collapsed(const tgContourElm& e, const tgContourElm& drawn) {
    if (IsArc(e)) return !(e.A2 - e.A1 > 0) || ElementLength(e) < GeomTolerance;
    const double along = (e.X2 - e.X1) * (drawn.X2 - drawn.X1) + (e.Y2 - e.Y1) * (drawn.Y2 - drawn.Y1);
    return !(along > 0) || ElementLength(e) < GeomTolerance;
}
