#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/LineCommands.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double QuarterTurn = std::numbers::pi / 2;

// What the commands remember between their steps, for the program run.
tgPoint angleLineStart;       // 2040
double lastAngleLength = 0;   // 2040, as typed
tgPoint relativeLineStart;    // 2050
double lastRelativeAngle = 0; // 2050, degrees as typed
tgPoint parallelLineStart;    // 2060
tgPoint perpendicularStart;   // 2070
int bisectorFirstLine = -1;   // 2090: the first line, its geometry and the click that chose its half
LineGeom bisectorFirstGeom;
tgPoint bisectorFirstClick;
tgPoint bisectorCross; // 2090: where the two lines cross

tgPoint Along(tgPoint s, double angle, double length) {
    return {s.X + length * std::cos(angle), s.Y + length * std::sin(angle)};
}

// The foot of the perpendicular from q on the line through s in the direction angle.
tgPoint FootOnDirection(tgPoint s, double angle, tgPoint q) {
    const tgPoint ahead = Along(s, angle, 100), across = Along(q, angle + QuarterTurn, 100);
    tgPoint foot = q;
    CrossLineLine(s.X, s.Y, ahead.X, ahead.Y, q.X, q.Y, across.X, across.Y, foot.X, foot.Y);
    return foot;
}

// The line picked in a step that takes lines only; false for any other event or element.
bool PickedLine(const CommandEngine& form, int event, LineGeom& line) {
    if (event != evPick || form.PickIndex < 0 || form.PickIndex >= form.EntityCount) return false;
    const tgDrawBase& e = form.Entities[form.PickIndex];
    if (e.Kind != ekLine) return false;
    line = e.Geometry<LineGeom>();
    return true;
}

// A step that takes the direction from a picked line, turned by turn; false, after a beep, for
// anything else.
bool TakeLineDirection(CommandEngine& form, int event, double turn) {
    LineGeom line;
    if (!PickedLine(form, event, line)) {
        RefuseEvent();
        return false;
    }
    form.RubberAngle = LineDirection(line) + turn;
    return true;
}

// Where the direction line from s ends on the picked element: the foot of a point-like element, the
// crossing with a line, the crossing with a circle nearer q, q for kinds that give no point. False when
// the direction misses the element.
bool EndOnPickedElement(const CommandEngine& form, tgPoint s, double angle, tgPoint q, tgPoint& e) {
    e = q;
    if (form.PickIndex < 0 || form.PickIndex >= form.EntityCount) return true;
    const tgDrawBase& picked = form.Entities[form.PickIndex];
    const tgPoint ahead = Along(s, angle, 100);
    switch (picked.Kind) {
    case ekPoint:
    case ekSymbol:
    case ekEllipse:
        e = FootOnDirection(s, angle, ReferencePoint(picked));
        return true;
    case ekLine: {
        const auto l = picked.Geometry<LineGeom>();
        return CrossLineLine(s.X, s.Y, ahead.X, ahead.Y, l.X1, l.Y1, l.X2, l.Y2, e.X, e.Y) == 1;
    }
    case ekCircle:
    case ekArc: {
        const auto c = picked.Geometry<ArcGeom>();
        tgPoint a, b;
        switch (CrossLineCircle(s.X, s.Y, ahead.X, ahead.Y, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y)) {
        case 1:
            e = a;
            return true;
        case 2:
            NearerPoint(a.X, a.Y, b.X, b.Y, q.X, q.Y, e.X, e.Y);
            return true;
        default:
            return false;
        }
    }
    default:
        return true;
    }
}

// The last step of the lines along RubberAngle from s: the end point is forced onto that direction. A
// typed length is taken only where lastLength is given, and remembered there. True when the line was
// created (or refused by the document); false, after a beep, when the step stays.
bool EndAlongDirection(CommandEngine& form, int event, tgPoint s, double* lastLength) {
    const double angle = form.RubberAngle;
    const tgPoint q{form.InputX, form.InputY};
    tgPoint e;
    switch (event) {
    case evSnap:
    case evPoint:
        e = FootOnDirection(s, angle, q);
        break;
    case evPick:
        if (!EndOnPickedElement(form, s, angle, q, e)) {
            RefuseEvent();
            return false;
        }
        break;
    case evInput:
        if (!lastLength) {
            RefuseEvent();
            return false;
        }
        *lastLength = form.InputValue;
        e = Along(s, angle, form.InputValue);
        break;
    default:
        RefuseEvent();
        return false;
    }
    if (Distance(s.X, s.Y, e.X, e.Y) < MinLineLength) {
        RefuseEvent();
        return false;
    }
    form.EndPreview();
    JournalAdded(form, AddCommandLine(form, s, e));
    return true;
}

// The start point of a line along RubberAngle; its band follows the direction from there.
bool TakeDirectionStart(CommandEngine& form, int event, int promptId, tgPoint& start) {
    if (!TakeDirectionPoint(form, event, start)) return false;
    form.ShowPrompt(promptId);
    form.PreviewAngleLine(start.X, start.Y, pfStart | pfDraw);
    return true;
}

void AskForAngleLineStart(CommandEngine& form) {
    AskFor(form, 0x2042, PointElements, ifSnap | ifValue);
    form.SetRepeatValue(false, 0);
    Step(form) = 2;
}

// The parallel and the perpendicular line: a picked line gives the direction, turned by turn.
void LineAlongPickedLine(CommandEngine& form, int event, int firstPrompt, double turn, tgPoint& start) {
    switch (Step(form)) {
    case 0:
        AskFor(form, firstPrompt, pmLine, 0);
        Step(form) = 1;
        break;
    case 1:
        if (!TakeLineDirection(form, event, turn)) break;
        AskFor(form, firstPrompt + 1, PointElements, ifSnap | ifPair);
        Step(form) = 2;
        break;
    case 2:
        if (TakeDirectionStart(form, event, firstPrompt + 2, start)) Step(form) = 3;
        break;
    case 3:
        if (EndAlongDirection(form, event, start, nullptr)) Restart(form);
        break;
    }
}

} // namespace

void AngleLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2041, pmLine, ifValue);
        form.SetRepeatValue(true, RadToDeg(form.RubberAngle));
        Step(form) = 1;
        break;
    case 1: {
        LineGeom line;
        if (event == evInput)
            form.RubberAngle = DegToRad(form.InputValue);
        else if (PickedLine(form, event, line))
            form.RubberAngle = LineDirection(line);
        else {
            RefuseEvent();
            break;
        }
        AskForAngleLineStart(form);
        break;
    }
    case 2:
        // A typed number is no start point: the cursor point is taken.
        if (event == evInput) {
            angleLineStart = {form.InputX, form.InputY};
            form.ShowPrompt(0x2043);
            form.PreviewAngleLine(angleLineStart.X, angleLineStart.Y, pfStart | pfDraw);
        } else if (!TakeDirectionStart(form, event, 0x2043, angleLineStart)) {
            break;
        }
        form.SetRepeatValue(true, lastAngleLength);
        Step(form) = 3;
        break;
    case 3:
        // The same direction serves for the next line.
        if (EndAlongDirection(form, event, angleLineStart, &lastAngleLength)) AskForAngleLineStart(form);
        break;
    }
}

void RelativeAngleLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2051, pmLine, 0);
        Step(form) = 1;
        break;
    case 1:
        if (!TakeLineDirection(form, event, 0)) break;
        AskFor(form, 0x2052, 0, ifValue);
        form.SetRepeatValue(true, lastRelativeAngle);
        Step(form) = 2;
        break;
    case 2: {
        if (!TakeTypedValue(event)) break;
        const double degrees = form.InputValue;
        if (!(std::fabs(degrees) < 180)) {
            ShowOpErrorMsg(0x2053);
            break;
        }
        lastRelativeAngle = degrees;
        form.RubberAngle += DegToRad(degrees);
        AskFor(form, 0x2054, PointElements, ifSnap | ifPair);
        form.SetRepeatValue(false, 0);
        Step(form) = 3;
        break;
    }
    case 3:
        if (TakeDirectionStart(form, event, 0x2055, relativeLineStart)) Step(form) = 4;
        break;
    case 4:
        if (EndAlongDirection(form, event, relativeLineStart, nullptr)) Restart(form);
        break;
    }
}

void ParallelLineCommand(CommandEngine& form, int event) {
    LineAlongPickedLine(form, event, 0x2061, 0, parallelLineStart);
}

void PerpendicularLineCommand(CommandEngine& form, int event) {
    LineAlongPickedLine(form, event, 0x2071, QuarterTurn, perpendicularStart);
}

namespace {

// The foot of the perpendicular from the click on the infinite line: the point of the half it chose.
tgPoint FootOnLine(const LineGeom& l, tgPoint click) {
    double a, b, c;
    LineEquation(l.X1, l.Y1, l.X2, l.Y2, a, b, c);
    const double d = a * click.X + b * click.Y + c;
    return {click.X - d * a, click.Y - d * b};
}

// Step 2 of the bisector: the second line, the crossing and the direction between the chosen halves.
// False, after the message, when the lines are the same or parallel.
bool TakeSecondBisectorLine(CommandEngine& form, const LineGeom& second) {
    if (form.PickIndex == bisectorFirstLine) {
        ShowOpErrorMsg(0x2093);
        return false;
    }
    const LineGeom& first = bisectorFirstGeom;
    tgPoint x;
    if (!CrossLineLine(first.X1, first.Y1, first.X2, first.Y2, second.X1, second.Y1, second.X2, second.Y2,
                       x.X, x.Y)) {
        ShowOpErrorMsg(0x2094);
        return false;
    }
    bisectorCross = x;
    const tgPoint f1 = FootOnLine(first, bisectorFirstClick);
    const tgPoint f2 = FootOnLine(second, {form.InputX, form.InputY});
    double a1 = QuadToAngle(QuadOfVector(x.X, x.Y, f1.X, f1.Y));
    const double a2 = QuadToAngle(QuadOfVector(x.X, x.Y, f2.X, f2.Y));
    if (a1 > a2) a1 -= FullTurn;
    form.RubberAngle = a1 + (a2 - a1) * 0.5;
    return true;
}

} // namespace

void MidLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2091, pmLine, 0);
        Step(form) = 1;
        break;
    case 1:
        if (!PickedLine(form, event, bisectorFirstGeom)) {
            RefuseEvent();
            break;
        }
        bisectorFirstLine = form.PickIndex;
        bisectorFirstClick = {form.InputX, form.InputY};
        form.ShowPrompt(0x2092);
        Step(form) = 2;
        break;
    case 2: {
        LineGeom second;
        if (!PickedLine(form, event, second)) {
            RefuseEvent();
            break;
        }
        if (!TakeSecondBisectorLine(form, second)) break;
        AskFor(form, 0x2095, PointElements, ifSnap | ifPair);
        form.PreviewAngleLine(bisectorCross.X, bisectorCross.Y, pfStart | pfDraw);
        Step(form) = 3;
        break;
    }
    case 3: {
        // A picked element gives its own point, which stays off the bisector.
        tgPoint e;
        if (event == evInput) {
            RefuseEvent();
            break;
        }
        if (!TakePoint(form, event, e)) break;
        if (event != evPick) e = FootOnDirection(bisectorCross, form.RubberAngle, e);
        if (Distance(bisectorCross.X, bisectorCross.Y, e.X, e.Y) < MinLineLength) {
            RefuseEvent();
            break;
        }
        form.EndPreview();
        JournalAdded(form, AddCommandLine(form, bisectorCross, e));
        Restart(form);
        break;
    }
    }
}
