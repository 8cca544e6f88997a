#include "create/EllipseCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/ExplodeLines.h"
#include "display/EllipsePoint.h"
#include "document/Geometry.h"

#include <cmath>
#include <vector>

namespace {

constexpr int EllipsesOfLayer = pmEllipse | pmCurLayer;
// The shortest axis an ellipse is given.
constexpr double MinAxis = 0.01;
// Rotations are typed in degrees, at most half a turn either way.
constexpr double MaxRotation = 180;

// What the commands remember between their steps, for the program run.
tgPoint ellipseCentre;      // 3060
double lastWidth = 10;      // 3060: full axis lengths, offered again
double lastHeight = 5;      //
double lastRotation = 0;    // 3060: degrees, offered again
int rotatedEllipse = -1;    // 3070
double lastNewRotation = 0; // 3070: degrees, offered again
int explodedEllipse = -1;   // 3080
double lastPieceCount = 32; // 3080: offered again, as typed (truncated)

// A value step for an axis length: its absolute value, remembered at once. False after a beep for any
// other event, or after the message for a length below MinAxis.
bool TakeAxis(CommandEngine& form, int event, double& axis, int errorId) {
    if (!TakeTypedValue(event)) return false;
    axis = std::fabs(form.InputValue);
    if (axis >= MinAxis) return true;
    ShowOpErrorMsg(errorId);
    return false;
}

// A value step for a rotation in degrees, signed, remembered at once. False after a beep for any other
// event, or after the message for one beyond half a turn.
bool TakeRotation(CommandEngine& form, int event, double& degrees, int errorId) {
    if (!TakeTypedValue(event)) return false;
    degrees = form.InputValue;
    if (std::fabs(degrees) <= MaxRotation) return true;
    ShowOpErrorMsg(errorId);
    return false;
}

// The points where the n lines of an exploded ellipse meet, at equal parameter steps from its start,
// the last one exactly at its end. The n-th piece always ends at the end, so a span of next to nothing
// still gives n pieces, not a step count that never reaches it.
std::vector<tgPoint> ExplodePoints(const EllipseGeom& g, int n) {
    const double step = std::fabs(g.End - g.Start) / n;
    const double limit = g.End + GeomTolerance;
    std::vector<tgPoint> points{EllipsePoint(g, g.Start)};
    double t = g.Start + step;
    for (int i = 1;; ++i, t += step) {
        const bool last = i == n || t + step > limit;
        points.push_back(EllipsePoint(g, last ? g.End : t));
        if (last) return points;
    }
}

} // namespace

void EllipseCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3061, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        // The centre is a point of the drawing or a typed one, never that of a picked element.
        if (event != evInput && event != evSnap && event != evPoint) {
            RefuseEvent();
            break;
        }
        ellipseCentre = {form.InputX, form.InputY};
        AskFor(form, 0x3062, 0, ifValue);
        form.SetRepeatValue(true, lastWidth);
        Step(form) = 2;
        break;
    case 2:
        if (!TakeAxis(form, event, lastWidth, 0x3063)) break;
        form.ShowPrompt(0x3064);
        form.SetRepeatValue(true, lastHeight);
        Step(form) = 3;
        break;
    case 3:
        if (!TakeAxis(form, event, lastHeight, 0x3065)) break;
        form.ShowPrompt(0x3066);
        form.SetRepeatValue(true, lastRotation);
        Step(form) = 4;
        break;
    case 4: {
        if (!TakeRotation(form, event, lastRotation, 0x3067)) break;
        const CurrentAttributes& current = form.Attributes();
        JournalAdded(form, form.AddEllipse(form.LineColor(), current.CurLineType, current.CurLineWidth,
                                           ellipseCentre.X, ellipseCentre.Y, DegToRad(lastRotation),
                                           lastWidth, lastHeight, 0, FullTurn, true));
        Restart(form);
        break;
    }
    }
}

void EllipseRotateCommand(CommandEngine& form, int event) {
    if (PickThenValueSteps(form, event, 0x3070, EllipsesOfLayer, pmEllipse, rotatedEllipse,
                           lastNewRotation) ||
        !TakeRotation(form, event, lastNewRotation, 0x3073))
        return;
    const double rotation = DegToRad(lastNewRotation);
    ChangeEntity(form, rotatedEllipse, [rotation](tgDrawBase& e) {
        auto g = e.Geometry<EllipseGeom>();
        g.Rotation = rotation;
        e.SetGeometry(g);
    });
    Restart(form);
}

void EllipseExplodeCommand(CommandEngine& form, int event) {
    if (PickThenValueSteps(form, event, 0x3080, EllipsesOfLayer, pmEllipse, explodedEllipse,
                           lastPieceCount) ||
        !TakeTypedValue(event))
        return;
    lastPieceCount = std::trunc(form.InputValue);
    if (!(lastPieceCount >= 10 && lastPieceCount <= 360)) return ShowOpErrorMsg(0x3083);
    const auto g = form.Entities[explodedEllipse].Geometry<EllipseGeom>();
    ReplaceByLines(form, explodedEllipse, ExplodePoints(g, static_cast<int>(lastPieceCount)),
                   ExplodeOrder::DeleteFirst);
    Restart(form);
}
