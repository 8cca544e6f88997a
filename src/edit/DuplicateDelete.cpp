/*
 * Deletes elements of the current layer that repeat another one or lie wholly within it, after a
 * yes or no question. Each element in turn is held against all others of its kind, and Repeats
 * decides by geometry whether the other one goes. The deletions are journalled as one group, and
 * their count goes into the report.
 */
#include "edit/DuplicateDelete.h"

#include "core/Program.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/AnalysisCommands.h"
#include "edit/AnalysisText.h"
#include "edit/EditFrame.h"
#include "platform/BusyCursor.h"

namespace {

constexpr int ConstructionLine = 6;

bool TakesPart(const DrawDocument& doc, const tgDrawBase& e) {
    return OnCurrentLayer(doc, e) && !e.IsAnnotation();
}

bool SamePoint(double x1, double y1, double x2, double y2) {
    return Distance(x1, y1, x2, y2) <= GeomTolerance;
}

// Whether b repeats a or lies within it. A construction line is never deleted as a repeat.
bool Repeats(const DrawDocument& doc, const tgDrawBase& a, const tgDrawBase& b) {
    // Points and symbols are exempt from this rule, so they can be deleted whatever their line
    // type.
    if (a.Kind != ekPoint && a.Kind != ekSymbol && b.LineType == ConstructionLine) return false;
    switch (a.Kind) {
    case ekPoint: {
        const auto p = a.Geometry<PointGeom>(), q = b.Geometry<PointGeom>();
        return SamePoint(p.X, p.Y, q.X, q.Y);
    }
    case ekLine: {
        const auto p = a.Geometry<LineGeom>(), q = b.Geometry<LineGeom>();
        // If both ends of b lie on segment a, all of b does. A line from 0 to 10 thus swallows one
        // from 2 to 7, but not the other way round, and lines that only partly overlap both stay.
        return DistToSegment(p.X1, p.Y1, p.X2, p.Y2, q.X1, q.Y1) <= GeomTolerance &&
               DistToSegment(p.X1, p.Y1, p.X2, p.Y2, q.X2, q.Y2) <= GeomTolerance;
    }
    case ekCircle:
    case ekArc: {
        const auto p = a.Geometry<ArcGeom>(), q = b.Geometry<ArcGeom>();
        // Radii must be equal to the last bit, while centres may differ by the tolerance. An arc
        // from 10 to 90 degrees then covers one from 20 to 60, and a full circle covers any circle
        // of its kind.
        if (p.R != q.R || !SamePoint(p.CX, p.CY, q.CX, q.CY)) return false;
        // Angles compare as stored: an arc through angle 0 is not matched against its other turn.
        return a.Kind == ekCircle ||
               (p.Start <= q.Start && q.Start <= p.End && p.Start <= q.End && q.End <= p.End);
    }
    case ekSymbol: {
        const auto p = a.Geometry<SymbolGeom>(), q = b.Geometry<SymbolGeom>();
        // The symbol's name text, angle and scale must match exactly; only the position has a
        // tolerance.
        return doc.GetText(a.Text1) == doc.GetText(b.Text1) && p.Angle == q.Angle && p.Scale == q.Scale &&
               SamePoint(p.X, p.Y, q.X, q.Y);
    }
    default:
        return false;
    }
}

} // namespace

// Of two equal elements the lower index survives: it deletes the other before that one's turn.
int DeleteDuplicates(CommandEngine& form) {
    BusyCursor busy;
    GroupJournal journal(form, uoGroupDelete);
    int count = 0;
    for (int a = 0; a < form.EntityCount; ++a) {
        const tgDrawBase& keep = form.Entities[a];
        // A construction line deletes nothing either. The test on Kind relies on the order of the
        // kind values: those after ekSymbol have no comparison in Repeats.
        if (!TakesPart(form, keep) || keep.LineType == ConstructionLine || keep.Kind > ekSymbol) continue;
        // The search starts at 0 rather than after a, because containment works in one direction
        // only: a long line at a high index must still find a short one at a low index.
        for (int b = 0; b < form.EntityCount; ++b) {
            tgDrawBase& other = form.Entities[b];
            if (b == a || !TakesPart(form, other) || other.Kind != keep.Kind || !Repeats(form, keep, other))
                continue;
            // Journalled before Deleted is set, so the group holds the element as it was.
            journal.Add(b);
            // It shows in the chain colour until the next redraw.
            form.DrawEntity(b, pcSeek);
            form.Entities[b].Deleted = 1;
            ++count;
        }
    }
    journal.Close();
    return count;
}

void DuplicateDeleteCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x9061, 0, ifYesNo);
        Step(form) = 1;
        return;
    case 1:
        // A no starts the command over without a report, while any other event leaves the question
        // open.
        if (event == evYes) {
            const int count = DeleteDuplicates(form);
            if (count > 0)
                ShowReport(Program::LangText(0x9062) + QString::number(count) + Program::LangText(0x9063));
            else
                ShowReport(Program::LangText(0x9064));
        } else if (event != evNo) {
            return RefuseEvent();
        }
        return Restart(form);
    default:
        return;
    }
}
