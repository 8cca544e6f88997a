/*
 * Draws a parallel copy of a picked chain of lines and arcs, in two variants that share one step
 * sequence: pick, chain, distance, then offset. Each event enters the same step function, so what
 * must outlast a call lives in the form's working contour and in the file-level distance and
 * closed flags. One variant has the contour routines compute the offset path; the other shifts
 * each element itself and then extends or trims neighbours to meet in sharp corners. Both work in
 * place on the working contour and finish by adding its elements to the drawing as an undo group.
 */
#include "cam/commands/ContourOffsetCommands.h"

#include "cam/path/ContourChain.h"
#include "cam/path/ContourOffset.h"
#include "cam/path/ContourShape.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"

#include <cmath>
#include <optional>

// Shared by both commands, so a distance entered in one becomes the repeat value of the other.
double ContourOffsetDistance = 10.0;
// Set when the chain ends in step 2 and read when the distance arrives in step 3, a later call.
bool OffsetChainClosed = false;
bool CornerChainClosed = false;

namespace {

constexpr double MaxDistance = 100;
constexpr double CornerJoinGap = 0.0001;
constexpr double ShortestArc = 0.0005;

// The messages of one of the two commands: its code's id plus 1 the pick, 3 the distance, 4 a
// distance too large; 5 the sharp-corner offset's vanishing arc, the rounded offset's self-crossing.
struct OffsetIds {
    int Base;
    int Pick() const { return Base + 1; }
    int Distance() const { return Base + 3; }
    int TooFar() const { return Base + 4; }
    int Refused() const { return Base + 5; }
};

// Adds elements first .. last of the working contour as lines and arcs, in one undo group.
void AddContourEntities(CommandEngine& form, int first, int last) {
    const CurrentAttributes& current = form.Attributes();
    bool recorded = false;
    for (int i = first; i <= last; ++i) {
        const tgContourElm& e = form.Contour[i];
        int index = -1;
        if (e.Kind == ckLine)
            index = form.AddLine(form.LineColor(), current.CurLineType, current.CurLineWidth, e.X1, e.Y1,
                                 e.X2, e.Y2, true);
        else if (e.Kind == ckCwArc || e.Kind == ckCcwArc)
            index = form.AddArc(form.LineColor(), current.CurLineType, current.CurLineWidth, e.CX, e.CY, e.R,
                                e.A1, e.A2, true);
        // The group is closed only if at least one push was recorded.
        if (form.PushUndo(uoGroupAdd, index)) recorded = true;
    }
    if (recorded) form.EndUndoGroup();
}

// A closed chain has its first element split before the offset and merged again after it; a
// failure at any stage returns before anything is added.
void OffsetRounded(CommandEngine& form, double d) {
    std::optional<BusyCursor> busy(std::in_place);
    if (OffsetChainClosed && !SplitFirstElement(form)) return;
    if (!ContourHasNoCross(form)) {
        // The busy cursor ends here, before the message is shown.
        busy.reset();
        ShowOpErrorMsg(0x8135);
        return;
    }
    if (!OffsetContour(form, d)) return;
    if (OffsetChainClosed && !MergeSplitElement(form)) return;
    if (form.ContourCount > 1) AddContourEntities(form, 0, form.ContourCount - 1);
}

// Meets element m - 1 and element m at a corner: the crossing of their curves, the one nearer the
// element that moves its start for an arc, nearer the end moved for a line. Left open when the curves
// do not meet.
void JoinSharp(tgContourElm& p, tgContourElm& c) {
    const tgPoint e = ElementEnd(p), b = ElementStart(c);
    if (Distance(e.X, e.Y, b.X, b.Y) < CornerJoinGap) return;
    tgPoint x1, x2;
    int n;
    if (p.Kind == ckLine && c.Kind == ckLine) {
        if (!CrossLineLine(p.X1, p.Y1, p.X2, p.Y2, c.X1, c.Y1, c.X2, c.Y2, x1.X, x1.Y)) return;
        // A crossing at the far end of either line would shrink that line to nothing, so the
        // corner stays open.
        if (Distance(x1.X, x1.Y, p.X1, p.Y1) <= CornerJoinGap ||
            Distance(x1.X, x1.Y, c.X2, c.Y2) <= CornerJoinGap)
            return;
        // With d = 2, sides (0,0)-(10,0) and (10,0)-(10,10) become y = 2 and x = 8; the crossing
        // (8,2) replaces the end (10,2) and the start (8,0).
        MoveElementEnd(p, x1, false);
        MoveElementEnd(c, x1, true);
        return;
    }
    if (p.Kind == ckLine)
        n = CrossLineCircle(p.X1, p.Y1, p.X2, p.Y2, c.CX, c.CY, c.R, x1.X, x1.Y, x2.X, x2.Y);
    else if (c.Kind == ckLine)
        n = CrossLineCircle(c.X1, c.Y1, c.X2, c.Y2, p.CX, p.CY, p.R, x1.X, x1.Y, x2.X, x2.Y);
    else
        n = CrossCircleCircle(p.CX, p.CY, p.R, c.CX, c.CY, c.R, x1.X, x1.Y, x2.X, x2.Y);
    if (n == 0) return;
    tgPoint x = x1;
    if (n == 2) {
        const tgPoint& near = c.Kind == ckLine ? e : b;
        if (Distance(x1.X, x1.Y, near.X, near.Y) < Distance(x2.X, x2.Y, near.X, near.Y))
            x = x1;
        else
            x = x2;
    }
    MoveElementEnd(p, x, false);
    MoveElementEnd(c, x, true);
}

// Shifts each element to the left of its running direction, then joins neighbours. Nothing is
// added until all elements have been shifted, so a vanishing arc leaves the drawing as it was.
void OffsetSharp(CommandEngine& form, double d) {
    int& count = form.ContourCount;
    for (int i = 0; i < count; ++i) {
        tgContourElm& e = form.Contour[i];
        if (e.Kind == ckLine) {
            double ux, uy;
            UnitVector(e.X1, e.Y1, e.X2, e.Y2, ux, uy);
            // (-uy, ux) is the left normal: a line running along +X moves up by d.
            e.X1 -= uy * d, e.Y1 += ux * d, e.X2 -= uy * d, e.Y2 += ux * d;
        } else if (e.Kind == ckCwArc) {
            // Left of a clockwise arc is away from its centre, so the radius grows; for a
            // counter-clockwise arc it shrinks.
            e.R += d;
        } else if (e.Kind == ckCcwArc) {
            // With R = 10, d = 9 leaves a radius of 1, while d = 10 leaves 0 and is refused.
            if (e.R - d < ShortestArc) {
                ShowOpErrorMsg(0x8145);
                return;
            }
            e.R -= d;
        }
    }
    if (CornerChainClosed) {
        // The seam becomes a joint like the others: the last element before the first, and the first
        // again after the last. The two copies are not added.
        if (count + 2 > CommandEngine::ContourCapacity) form.Contour.resize(count + 2);
        // Runs downwards so that no element is overwritten before it is copied. Four sides end up
        // at 1 to 4, with side 4 copied to 0 and side 1 to 5; joint 0-1 then sets the first side's
        // start and joint 4-5 the last side's end.
        for (int i = count; i > 0; --i) form.Contour[i] = form.Contour[i - 1];
        form.Contour[0] = form.Contour[count];
        form.Contour[count + 1] = form.Contour[1];
        count += 2;
    }
    for (int m = 1; m < count; ++m) JoinSharp(form.Contour[m - 1], form.Contour[m]);
    if (CornerChainClosed)
        AddContourEntities(form, 1, count - 2);
    else
        AddContourEntities(form, 0, count - 1);
}

// `closed` refers to the calling command's own flag, so it keeps its value between steps.
void OffsetSteps(CommandEngine& form, int event, OffsetIds ids, bool& closed, bool sharp) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        form.ShowPrompt(ids.Pick());
        form.SetInputFlags(pmLine | pmArc, 0, 0, 0);
        step = 1;
        break;
    case 1:
        if (event != evPick) {
            Ui().Beep();
            break;
        }
        form.Pick1Index = form.PickIndex;
        if (PickContour(form, form.PickIndex, form.InputX, form.InputY, false) != 1) break;
        form.SetInputFlags(0, 0, 0, 0);
        form.ContourState = 1;
        form.PickIndex = -1;
        // Set before chaining starts, so that the chain's closing, opening or limit event is
        // handled by step 2.
        step = 2;
        form.ChainContour();
        break;
    case 2:
        if (event == evContourClosed || event == evContourOpen) {
            closed = event == evContourClosed;
            if (sharp && form.ContourCount < 2) {
                ShowOpErrorMsg(ids.Distance());
                form.CommandEvent(evStart);
                break;
            }
            form.ShowPrompt(ids.Distance());
            form.SetInputFlags(0, ifValue, 0, 0);
            form.SetRepeatValue(true, ContourOffsetDistance);
            step = 3;
        } else if (event == evContourLimit) {
            form.CommandEvent(evStart);
        }
        break;
    case 3:
        if (event != evInput) {
            Ui().Beep();
            break;
        }
        // Exactly 100 is accepted. A larger value leaves the step unchanged, so another can be
        // entered.
        if (std::abs(form.InputValue) > MaxDistance) {
            ShowOpErrorMsg(ids.TooFar());
            break;
        }
        // The sign is dropped, so a negative entry does not switch sides: -5 offsets just as 5
        // does.
        ContourOffsetDistance = std::abs(form.InputValue);
        if (sharp)
            OffsetSharp(form, ContourOffsetDistance);
        else
            OffsetRounded(form, ContourOffsetDistance);
        form.CommandEvent(evStart);
        break;
    default:
        break;
    }
}

} // namespace

void ContourOffsetCommand(CommandEngine& form, int event) {
    OffsetSteps(form, event, {0x8130}, OffsetChainClosed, false);
}

// From base 0x8140 the pick prompt is 0x8141 and the distance prompt 0x8143.
void ContourOffsetCornerCommand(CommandEngine& form, int event) {
    OffsetSteps(form, event, {0x8140}, CornerChainClosed, true);
}
