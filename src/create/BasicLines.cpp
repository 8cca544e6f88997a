#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/LineCommands.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"

#include <cmath>

namespace {

// What the commands remember between their steps, for the program run.
tgPoint lineStart;           // 2000
tgPoint chainStart;          // 2020: the end of the last line of the chain
tgPoint rectangleCorner;     // 2030
tgPoint axisLineStart;       // 2010
double lastAxisLength = 0;   // 2010, as typed
double centreLineLength = 0; // 2100
int movedLine = -1;          // 2120: the line held, the end that moves (1 or 2) and the end that stays
int movedEnd = 0;
tgPoint fixedEnd;

// Steps 1 and 2 of the two-point line and the chain: the first point starts the band from it.
bool TakeFirstPoint(CommandEngine& form, int event, int promptId, tgPoint& start) {
    if (!TakePoint(form, event, start)) return false;
    AskFor(form, promptId, PointElements, ifSnap | ifBase | ifPair, start);
    form.PreviewLine(start.X, start.Y, pfStart | pfDraw);
    Step(form) = 2;
    return true;
}

// The second point of a line from start: false (beep) when it is none or too near.
bool TakeSecondPoint(CommandEngine& form, int event, tgPoint start, tgPoint& end) {
    return TakePointApart(form, event, start, MinLineLength, end);
}

// The axis a line from p1 to q keeps to: horizontal when q lies further across than up or down.
bool Horizontal(tgPoint p1, tgPoint q) {
    return std::fabs(p1.Y - q.Y) < std::fabs(p1.X - q.X);
}

tgPoint OnAxis(tgPoint p1, tgPoint q, bool horizontal) {
    return horizontal ? tgPoint{q.X, p1.Y} : tgPoint{p1.X, q.Y};
}

// Where the axis line from p1 through q ends on the picked element; q itself for kinds that give no
// point, p1 (a line of no length) on a line parallel to the axis.
tgPoint AxisEndOnElement(const tgDrawBase& e, tgPoint p1, tgPoint q) {
    switch (e.Kind) {
    case ekPoint:
    case ekSymbol:
    case ekEllipse:
        return ReferencePoint(e);
    case ekLine: {
        const auto l = e.Geometry<LineGeom>();
        tgPoint x;
        if (CrossLineLine(p1.X, p1.Y, q.X, q.Y, l.X1, l.Y1, l.X2, l.Y2, x.X, x.Y)) return x;
        return p1;
    }
    case ekCircle:
    case ekArc: {
        const auto c = e.Geometry<ArcGeom>();
        tgPoint a, b;
        switch (CrossLineCircle(p1.X, p1.Y, q.X, q.Y, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y)) {
        case 1:
            return a;
        case 2:
            NearerPoint(a.X, a.Y, b.X, b.Y, q.X, q.Y, a.X, a.Y);
            return a;
        default:
            return {c.CX, c.CY};
        }
    }
    default:
        return q;
    }
}

} // namespace

void TwoPointLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2001, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        TakeFirstPoint(form, event, 0x2002, lineStart);
        break;
    case 2: {
        tgPoint end;
        if (!TakeSecondPoint(form, event, lineStart, end)) break;
        form.EndPreview();
        JournalAdded(form, AddCommandLine(form, lineStart, end));
        Restart(form);
        break;
    }
    }
}

void ContinuousLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2021, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        TakeFirstPoint(form, event, 0x2022, chainStart);
        break;
    case 2: {
        if (event == evEnd) {
            Restart(form);
            break;
        }
        tgPoint end;
        if (!TakeSecondPoint(form, event, chainStart, end)) break;
        form.EndPreview();
        JournalAdded(form, AddCommandLine(form, chainStart, end));
        // The chain goes on from the end of this line, without a new prompt.
        chainStart = end;
        form.PreviewLine(end.X, end.Y, pfStart | pfDraw);
        form.SetInputFlags(PointElements, ifSnap | ifBase | ifPair, end.X, end.Y);
        break;
    }
    }
}

void RectangleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2031, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, rectangleCorner)) break;
        form.ShowPrompt(0x2032);
        form.PreviewRect(rectangleCorner.X, rectangleCorner.Y, pfStart | pfDraw);
        Step(form) = 2;
        break;
    case 2: {
        tgPoint c2;
        if (!TakeSecondPoint(form, event, rectangleCorner, c2)) break;
        form.EndPreview();
        const tgPoint c1 = rectangleCorner;
        const tgPoint corners[] = {c1, {c2.X, c1.Y}, c2, {c1.X, c2.Y}, c1};
        GroupJournal journal(form);
        // A side of no length (both corners on one axis line) is refused by the document and skipped.
        for (int i = 0; i < 4; ++i) journal.Add(AddCommandLine(form, corners[i], corners[i + 1]));
        journal.Close();
        Restart(form);
        break;
    }
    }
}

void VertHorzLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2011, PointElements, ifSnap | ifPair);
        form.SetRepeatValue(false, 0);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, axisLineStart)) break;
        AskFor(form, 0x2012, PointElements, ifSnap | ifValue);
        form.PreviewAxisLine(axisLineStart.X, axisLineStart.Y, pfStart | pfDraw);
        form.SetRepeatValue(true, lastAxisLength);
        Step(form) = 2;
        break;
    case 2: {
        const tgPoint p1 = axisLineStart;
        const tgPoint q{form.InputX, form.InputY};
        const bool horizontal = Horizontal(p1, q);
        tgPoint end;
        switch (event) {
        case evInput: {
            // A typed length runs from the first point towards the cursor's side.
            const double length = form.InputValue;
            lastAxisLength = length;
            if (horizontal)
                end = {p1.X >= q.X ? p1.X - length : p1.X + length, p1.Y};
            else
                end = {p1.X, p1.Y >= q.Y ? p1.Y - length : p1.Y + length};
            break;
        }
        case evSnap:
        case evPoint:
            end = q;
            break;
        case evPick:
            end = OnAxis(p1, q, horizontal);
            if (form.PickIndex >= 0 && form.PickIndex < form.EntityCount)
                end = AxisEndOnElement(form.Entities[form.PickIndex], p1, end);
            break;
        default:
            RefuseEvent();
            return;
        }
        if (Distance(p1.X, p1.Y, end.X, end.Y) < MinLineLength) {
            RefuseEvent();
            break;
        }
        end = OnAxis(p1, end, Horizontal(p1, end));
        form.EndPreview();
        JournalAdded(form, AddCommandLine(form, p1, end));
        Restart(form);
        break;
    }
    }
}

void CenterLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2101, 0, ifValue);
        form.SetRepeatValue(true, centreLineLength);
        Step(form) = 1;
        break;
    case 1: {
        if (!TakeTypedValue(event)) break;
        const double length = std::fabs(form.InputValue);
        if (!(length >= 1 && length <= 10000)) {
            ShowOpErrorMsg(0x2102);
            break;
        }
        centreLineLength = length;
        AskFor(form, 0x2103, PointElements, ifSnap | ifPair);
        form.SetRepeatValue(false, 0);
        Step(form) = 2;
        break;
    }
    case 2: {
        tgPoint p;
        if (!TakePoint(form, event, p)) break;
        // Every further point gets its own cross of the same length.
        const double half = centreLineLength / 2;
        GroupJournal journal(form);
        journal.Add(AddCommandLine(form, {p.X - half, p.Y}, {p.X + half, p.Y}));
        journal.Add(AddCommandLine(form, {p.X, p.Y + half}, {p.X, p.Y - half}));
        journal.Close();
        break;
    }
    }
}

void EndpointMoveCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2121, pmLine, 0);
        Step(form) = 1;
        break;
    case 1: {
        if (event != evPick || form.PickIndex < 0 || form.PickIndex >= form.EntityCount ||
            form.Entities[form.PickIndex].Kind != ekLine) {
            RefuseEvent();
            break;
        }
        movedLine = form.PickIndex;
        form.SelIndex = movedLine;
        form.DrawEntity(movedLine, pcScreen);
        // The end nearer the click moves; on a tie the second.
        const auto l = form.Entities[movedLine].Geometry<LineGeom>();
        const double d1 = Distance(l.X1, l.Y1, form.InputX, form.InputY);
        const double d2 = Distance(l.X2, l.Y2, form.InputX, form.InputY);
        movedEnd = d1 >= d2 ? 2 : 1;
        fixedEnd = movedEnd == 2 ? tgPoint{l.X1, l.Y1} : tgPoint{l.X2, l.Y2};
        form.PreviewLine(fixedEnd.X, fixedEnd.Y, pfStart | pfDraw);
        AskFor(form, 0x2122, PointElements, ifSnap | ifBase | ifPair, fixedEnd);
        Step(form) = 2;
        break;
    }
    case 2: {
        tgPoint n;
        if (!TakePoint(form, event, n)) break;
        if (Distance(n.X, n.Y, fixedEnd.X, fixedEnd.Y) < GeomTolerance) {
            RefuseEvent();
            break;
        }
        if (form.PushUndo(uoChange, movedLine)) form.EndUndoGroup();
        tgDrawBase& line = form.Entities[movedLine];
        auto l = line.Geometry<LineGeom>();
        if (movedEnd == 2) {
            l.X2 = n.X;
            l.Y2 = n.Y;
        } else {
            l.X1 = n.X;
            l.Y1 = n.Y;
        }
        line.SetGeometry(l);
        form.EndPreview();
        form.DrawEntity(movedLine, line.Color);
        Restart(form);
        break;
    }
    }
}
