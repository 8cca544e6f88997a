/*
 * Adds points to the drawing from clicks, offsets, crossings, element geometry and equal
 * divisions, and highlights or deletes the points of the current layer. Each call handles one
 * event for the current step: step 0 asks, the later steps check the answer and act on it. A
 * refused event leaves the step as it is, so the same question stands. What a later step needs
 * from an earlier one is kept in the variables below, so the steps depend on running in order.
 * Additions and deletions go through the undo journal before the command restarts.
 */
#include "create/PointCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "display/EllipsePoint.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "platform/BusyCursor.h"

#include <cmath>
#include <vector>

namespace {

// Shared by the intersection and the division command. AddDivisionPoints reads everything that is
// not a line as ArcGeom, so a further kind here needs a branch of its own there.
constexpr int CrossingElements = pmLine | pmCircle | pmArc;

// What the commands remember between their steps, for the program run.
tgPoint relativeBase;    // 1010
// Step 1 stores the pick before checking it, so this can be -1 while step 1 waits; step 2 is
// reached only with a valid index. The same holds for dividedElement.
int firstCrossing = -1;  // 1020: the first element picked
int dividedElement = -1; // 1040
int divisionCount = 2;   // 1040: offered again at the next use

// Uses the current line colour and returns what AddPoint returns, which the callers hand on to the
// undo journal.
int AddCommandPoint(CommandEngine& form, tgPoint p) {
    return form.AddPoint(form.LineColor(), p.X, p.Y, true);
}

bool IsRound(const tgDrawBase& e) {
    return e.Kind == ekCircle || e.Kind == ekArc;
}

// The live points of the current page and layer, in index order.
std::vector<int> PointsOfCurrentLayer(const CommandEngine& form) {
    std::vector<int> points;
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        // Deleting only sets a flag, so deleted points are still in Entities and have to be left
        // out here.
        if (e.Kind == ekPoint && e.Deleted != 1 && e.Page == form.CurPage && e.Layer == form.CurLayer)
            points.push_back(i);
    }
    return points;
}

// The points of one element as one undo group: a centre recorded as a single addition (when there is
// one), the other points as group additions.
void AddElementPoints(CommandEngine& form, const tgPoint* centre, std::initializer_list<tgPoint> others) {
    // Without a centre the && stops before a point is added, so nullptr adds nothing.
    bool recorded = centre && form.PushUndo(uoAdd, AddCommandPoint(form, *centre));
    // The |= evaluates its right side whatever recorded already holds, so every point is added; a
    // || in its place would skip the points after the first recorded one.
    for (tgPoint p : others) recorded |= form.PushUndo(uoGroupAdd, AddCommandPoint(form, p));
    if (recorded) form.EndUndoGroup();
}

// Gives a line its two ends, a circle its centre, an arc its centre and both ends, and an ellipse
// its centre, plus both ends when it is only partial.
void AddDefiningPoints(CommandEngine& form, const tgDrawBase& e) {
    switch (e.Kind) {
    case ekLine: {
        const auto l = e.Geometry<LineGeom>();
        AddElementPoints(form, nullptr, {{l.X1, l.Y1}, {l.X2, l.Y2}});
        break;
    }
    case ekCircle: {
        const auto c = e.Geometry<ArcGeom>();
        const tgPoint centre{c.CX, c.CY};
        AddElementPoints(form, &centre, {});
        break;
    }
    case ekArc: {
        const auto c = e.Geometry<ArcGeom>();
        tgPoint start, end;
        ArcEndPoints(c.CX, c.CY, c.R, c.Start, c.End, start.X, start.Y, end.X, end.Y);
        // The centre is passed among the other points, so all three are group additions, unlike
        // the centre of a circle or ellipse.
        AddElementPoints(form, nullptr, {{c.CX, c.CY}, start, end});
        break;
    }
    case ekEllipse: {
        const auto g = e.Geometry<EllipseGeom>();
        const tgPoint centre{g.CX, g.CY};
        // Only a range stored as exactly 0 to FullTurn counts as a whole ellipse; any other range
        // gets its two end points as well.
        if (g.Start == 0 && g.End == FullTurn)
            AddElementPoints(form, &centre, {});
        else
            AddElementPoints(form, &centre, {EllipsePoint(g, g.Start), EllipsePoint(g, g.End)});
        break;
    }
    }
}

// The n points that divide the element into equal parts: the inner points of a line, and the points
// of a circle or arc from the first part's end on, the last one at the end.
void AddDivisionPoints(CommandEngine& form, const tgDrawBase& e, int n) {
    GroupJournal journal(form);
    if (e.Kind == ekLine) {
        const auto l = e.Geometry<LineGeom>();
        double ux, uy;
        // UnitVector returns the length and sets the direction. A line from (0, 0) to (10, 0) with
        // n = 4 gives a step of 2.5 and points at X = 2.5, 5 and 7.5: n parts need n - 1 inner
        // points, and the ends get none.
        const double step = UnitVector(l.X1, l.Y1, l.X2, l.Y2, ux, uy) / n;
        for (int i = 1; i < n; ++i)
            journal.Add(AddCommandPoint(form, {l.X1 + i * step * ux, l.Y1 + i * step * uy}));
    } else {
        const auto c = e.Geometry<ArcGeom>();
        const double start = e.Kind == ekCircle ? 0 : c.Start;
        const double span = e.Kind == ekCircle ? FullTurn : c.End - c.Start;
        // Runs up to n itself, unlike the line. A circle with n = 4 gets points at a quarter, a
        // half, three quarters and a full turn, the last one lying at angle 0. An arc gets one at
        // its end but none at its start.
        for (int i = 1; i <= n; ++i) {
            const double a = start + i * span / n;
            journal.Add(AddCommandPoint(form, {c.CX + c.R * std::cos(a), c.CY + c.R * std::sin(a)}));
        }
    }
    journal.Close();
}

} // namespace

void PointCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x1001, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1: {
        tgPoint p;
        if (!TakePoint(form, event, p)) break;
        JournalAdded(form, AddCommandPoint(form, p));
        Restart(form);
        break;
    }
    }
}

// Takes a base point first and then a typed offset from it; the base is kept in relativeBase
// between the two steps.
void RelativePointCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x1011, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        // The base must be a point of the drawing: neither typed nor free.
        if (event == evInput || event == evPoint) {
            RefuseEvent();
            break;
        }
        if (!TakePoint(form, event, relativeBase)) break;
        // No element kinds are asked for: the offset can only be typed.
        AskFor(form, 0x1012, 0, ifPair);
        form.FocusInputBox();
        Step(form) = 2;
        break;
    case 2: {
        // A typed pair arrives relative to the local origin while that is on; an offset is no
        // position, so it counts as typed.
        double dx = form.InputX, dy = form.InputY;
        // With the local origin at (100, 50), a typed 10, 5 arrives as (110, 55); taking the
        // origin off gives back the offset (10, 5).
        if (form.LocalOriginOn) {
            dx -= form.LocalOriginX;
            dy -= form.LocalOriginY;
        }
        // An offset no longer than GeomTolerance would put the new point on its base, so it is
        // refused like a wrong event.
        if (event != evInput || std::sqrt(dx * dx + dy * dy) <= GeomTolerance) {
            RefuseEvent();
            break;
        }
        JournalAdded(form, AddCommandPoint(form, {relativeBase.X + dx, relativeBase.Y + dy}));
        Restart(form);
        break;
    }
    }
}

void IntersectionPointCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x1021, CrossingElements, 0);
        Step(form) = 1;
        break;
    case 1:
        firstCrossing = PickedIndex(form, event, CrossingElements);
        if (firstCrossing < 0) {
            RefuseEvent();
            break;
        }
        // Only the prompt changes, since the second pick takes the same element kinds as the
        // first.
        form.ShowPrompt(0x1022);
        Step(form) = 2;
        break;
    case 2: {
        const int index = PickedIndex(form, event, CrossingElements);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        // Lines count as infinite, arcs as their full circles; of two points the one nearer the click.
        const tgDrawBase &first = form.Entities[firstCrossing], &second = form.Entities[index];
        tgPoint p;
        if (form.CrossEntities(first, second, form.InputX, form.InputY, p) == 0) {
            // Counts the circles and arcs among the two: 0 for two lines, 1 for a line with a
            // round element, 2 for two round ones. Each case has its own message.
            const int rounds = IsRound(first) + IsRound(second);
            ShowOpErrorMsg(rounds == 0 ? 0x1023 : rounds == 1 ? 0x1024 : 0x1025);
        } else {
            JournalAdded(form, AddCommandPoint(form, p));
        }
        // Reached after a failed crossing too, so both elements are picked anew.
        Restart(form);
        break;
    }
    }
}

void DefinedPointCommand(CommandEngine& form, int event) {
    // Must match the cases of AddDefiningPoints: a kind listed only here could be picked but would
    // add no points.
    constexpr int kinds = pmLine | pmCircle | pmArc | pmEllipse;
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x1031, kinds, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedIndex(form, event, kinds);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        AddDefiningPoints(form, form.Entities[index]);
        Restart(form);
        break;
    }
    }
}

void DivisionPointCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x1041, CrossingElements, 0);
        Step(form) = 1;
        break;
    case 1:
        dividedElement = PickedIndex(form, event, CrossingElements);
        if (dividedElement < 0) {
            RefuseEvent();
            break;
        }
        AskFor(form, 0x1042, 0, ifValue);
        form.SetRepeatValue(true, divisionCount);
        Step(form) = 2;
        break;
    case 2: {
        form.SetRepeatValue(false, 0);
        if (!TakeTypedValue(event)) break;
        // The sign is dropped, so -3 divides into 3 parts.
        const double v = std::fabs(form.InputValue);
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // The step stays for another number.
        if (!(v >= 2 && v <= 100)) {
            ShowOpErrorMsg(0x1043);
            break;
        }
        // Fractions are cut off: 4.7 gives 4 parts. The range check comes first, so the count lies
        // between 2 and 100.
        divisionCount = static_cast<int>(v);
        AddDivisionPoints(form, form.Entities[dividedElement], divisionCount);
        Restart(form);
        break;
    }
    }
}

void PointHighlightCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        form.ShowStatusText(QStringLiteral(u"点強調表示しますか ｙ/ｎ"));
        form.SetInputFlags(0, ifYesNo, 0, 0);
        Step(form) = 1;
        break;
    case 1:
        if (event == evYes) {
            // Shown until the next redraw; the drawing does not change.
            BusyCursor busy;
            for (int i : PointsOfCurrentLayer(form)) form.DrawEntity(i, pcHit);
        } else if (event != evNo) {
            RefuseEvent();
            break;
        }
        Restart(form);
        break;
    }
}

void PointDeleteCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x1061, 0, ifYesNo);
        Step(form) = 1;
        break;
    case 1:
        if (event == evYes) {
            BusyCursor busy;
            bool recorded = false;
            for (int i : PointsOfCurrentLayer(form)) {
                // The undo entry is made while the point is still unchanged; the flag and the
                // redrawing follow.
                recorded |= form.PushUndo(uoGroupDelete, i);
                form.Entities[i].Deleted = 1;
                form.DrawEntity(i, pcScreen);
            }
            // A layer without points records nothing, and then there is no group to end.
            if (recorded) form.EndUndoGroup();
        } else if (event != evNo) {
            RefuseEvent();
            break;
        }
        Restart(form);
        break;
    }
}
