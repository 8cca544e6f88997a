#pragma once

#include "display/WindowTest.h"
#include "document/EntityRecord.h"

#include <optional>

class DrawView;

// Lengthening or shortening a line, arc or circle to a boundary: the end nearer to where the element
// was picked moves along the element's own line or circle. The parts of the element that the view
// shows decide which end is nearer, so that a long element picked near the view's edge moves the end
// the user sees.

// The part of the drawing the view shows, its edges cut to whole pixels.
TrapWindow VisibleWindow(const DrawView& view);

// Whether the second end of the line moves: the end whose visible part lies nearer to pick (the
// second on a tie); the first when no part of the line is visible.
bool LineEndChoice(const TrapWindow& visible, const LineGeom& line, tgPoint pick);
// Whether the end angle of the arc moves: the arc is cut where it leaves or enters the visible window,
// the piece nearest to pick is taken, and of that piece the end nearer to pick decides.
bool ArcEndChoice(const TrapWindow& visible, const ArcGeom& arc, tgPoint pick);

// What an adjustment can run into.
enum class AdjustFault { None, Parallel, NoResult, AngleTooLarge };

// Where the moving end goes: to a line, a circle or arc (its full circle), to the foot of a point (a
// point entity, a symbol's insertion point or a clicked point), or by a typed amount (a length for
// lines, degrees for arcs and circles).
struct AdjustTarget {
    tgDrawBase Boundary;          // a line, circle, arc, point or symbol
    std::optional<double> Amount; // typed: Boundary is not used
    tgPoint Near;                 // of two crossings the one nearer to it is taken
};

// The element adjusted in place: a line keeps its unmoved end and the order of its ends; a circle is
// first opened at angle 0 into an arc short of a full turn by `circleGap` radians (at its end when
// picked below its centre, else at its start) and is an arc afterwards. Unchanged when a fault is
// returned.
AdjustFault AdjustElement(tgDrawBase& element, tgPoint pick, const AdjustTarget& target,
                          const TrapWindow& visible, double circleGap);
