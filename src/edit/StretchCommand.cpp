#include "edit/StretchCommand.h"

#include "core/UserMessages.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/WindowTest.h"
#include "document/Geometry.h"
#include "edit/EditFrame.h"

#include <cmath>

namespace {

// Corners nearer than this make no window.
constexpr double MinStretchDiagonal = 0.0001;

tgPoint stretchCorner; // the first corner

// Whether the window catches the entity, and for lines and linear dimensions which of their ends (the
// measured points of a dimension) lie in it. Symbols count by their insertion point alone.
bool Caught(CommandEngine& form, tgDrawBase& e, const TrapWindow& w) {
    switch (e.Kind) {
    case ekEllipse:
    case ekCurve:
    case ekHatch:
        return false;
    case ekArc:
        return e.LineType != ltConstruction && EntityInWindow(form, e, w);
    case ekSymbol: {
        const tgPoint p = ReferencePoint(e);
        return w.Contains(p.X, p.Y);
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        e.EndMark1 = w.Contains(g.X1, g.Y1);
        e.EndMark2 = w.Contains(g.X2, g.Y2);
        break;
    }
    case ekLinearDim: {
        const auto g = e.Geometry<LinearDimGeom>();
        e.EndMark1 = w.Contains(g.X1, g.Y1);
        e.EndMark2 = w.Contains(g.X2, g.Y2);
        break;
    }
    default:
        break;
    }
    return EntityInWindow(form, e, w);
}

// The two ends of a line or the measured points of a dimension, those in the window moved by d; false
// when they would meet.
bool StretchedEnds(const tgDrawBase& e, tgPoint a, tgPoint b, tgPoint d, tgPoint& p1, tgPoint& p2) {
    p1 = e.EndMark1 ? tgPoint{a.X + d.X, a.Y + d.Y} : a;
    p2 = e.EndMark2 ? tgPoint{b.X + d.X, b.Y + d.Y} : b;
    return Distance(p1.X, p1.Y, p2.X, p2.Y) > GeomTolerance;
}

// A line whose ends would meet stays as it was, unjournalled.
void StretchLine(CommandEngine& form, int index, tgPoint d, GroupJournal& journal) {
    const auto g = form.Entities[index].Geometry<LineGeom>();
    tgPoint p1, p2;
    if (!StretchedEnds(form.Entities[index], {g.X1, g.Y1}, {g.X2, g.Y2}, d, p1, p2)) return;
    journal.Add(index);
    form.Entities[index].SetGeometry(LineGeom{p1.X, p1.Y, p2.X, p2.Y});
}

// The dimension line moves with the displacement; the value is measured again across the extension
// lines and written as a new text.
void StretchLinearDim(CommandEngine& form, int index, tgPoint d, GroupJournal& journal) {
    auto g = form.Entities[index].Geometry<LinearDimGeom>();
    tgPoint p1, p2;
    if (!StretchedEnds(form.Entities[index], {g.X1, g.Y1}, {g.X2, g.Y2}, d, p1, p2)) return;
    journal.Add(index);
    g.TextX += d.X;
    g.TextY += d.Y;
    g.X1 = p1.X;
    g.Y1 = p1.Y;
    g.X2 = p2.X;
    g.Y2 = p2.Y;
    const tgPoint along{p1.X + 100 * std::cos(g.Direction), p1.Y + 100 * std::sin(g.Direction)};
    const double value = std::fabs(SignedDistToLine(p1.X, p1.Y, along.X, along.Y, p2.X, p2.Y));
    const int text = form.AddText(DimValueText(form.Command().Dimension, value, true));
    tgDrawBase& dim = form.Entities[index];
    dim.SetGeometry(g);
    dim.Text1 = text;
}

void StretchMarked(CommandEngine& form, tgPoint d) {
    GroupJournal journal(form, uoGroupChange);
    for (int i = 0; i < form.EntityCount; ++i) {
        if (!StillMarked(form.Entities[i])) continue;
        if (form.Entities[i].Kind == ekLine) {
            StretchLine(form, i, d, journal);
        } else if (form.Entities[i].Kind == ekLinearDim) {
            StretchLinearDim(form, i, d, journal);
        } else {
            journal.Add(i);
            MoveGeomPositions(form.Entities[i], d.X, d.Y);
        }
    }
    journal.Close();
    form.Refresh(false);
}

} // namespace

void StretchCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8151, PointElements, ifSnap | ifPair)) return;
    if (Step(form) == 3) {
        if (event != evInput && event != evSnap) return RefuseEvent();
        StretchMarked(form, {form.InputX, form.InputY});
        return Restart(form);
    }
    tgPoint corner;
    TrapWindow w;
    if (!TakePoint(form, event, corner) ||
        !WindowCornerStep(form, corner, stretchCorner, 0x8152, MinStretchDiagonal, w))
        return;
    const auto caught = [&form, &w](tgDrawBase& e) {
        return e.InView && OnShownLayer(form, e) && Caught(form, e, w);
    };
    if (MarkCaught(form, caught) == 0) {
        ShowOpErrorMsg(0x8153);
        return Restart(form);
    }
    AskFor(form, 0x8154, 0, ifPair);
    Step(form) = 3;
}
