/*
 * Turns the events a command step receives into points, element indices and values, and enters
 * finished geometry into the document and its undo journal. A step first asks through AskFor,
 * which sets the prompt together with the accepted input, and hands the next event to one of the
 * Take functions. Their false result means the beep has already sounded and the step counter is
 * untouched, so the caller just returns and waits. Apart from the flag in GroupJournal, all state
 * lives in the CommandEngine passed in.
 */
#include "create/DraftingFrame.h"

#include "document/Geometry.h"
#include "platform/UiService.h"

void RefuseEvent() {
    Ui().Beep();
}

void AskFor(CommandEngine& form, int promptId, int pickMask, int flags, tgPoint base) {
    form.ShowPrompt(promptId);
    form.SetInputFlags(pickMask, flags, base.X, base.Y);
}

void Restart(CommandEngine& form) {
    form.CommandEvent(evStart);
}

bool TakeTypedValue(int event) {
    if (event == evInput) return true;
    RefuseEvent();
    return false;
}

int PickedKind(const CommandEngine& form) {
    return form.PickIndex >= 0 && form.PickIndex < form.EntityCount ? form.Entities[form.PickIndex].Kind : -1;
}

bool HasPickedPoint(const CommandEngine& form) {
    return form.PickIndex >= 0 && form.PickIndex < form.EntityCount &&
           form.Entities[form.PickIndex].Kind <= ekEllipse;
}

namespace {

// A point step: snapped and free points, typed pairs where typed is set, and the point that picked
// gives of a picked element.
bool TakeStepPoint(CommandEngine& form, int event, bool typed, void (PickView::*picked)(double&, double&),
                   tgPoint& p) {
    if (event == evSnap || event == evPoint || (typed && event == evInput)) {
        p = {form.InputX, form.InputY};
        return true;
    }
    if (event == evPick && HasPickedPoint(form)) {
        (form.*picked)(p.X, p.Y);
        return true;
    }
    RefuseEvent();
    return false;
}

} // namespace

bool TakePoint(CommandEngine& form, int event, tgPoint& p) {
    return TakeStepPoint(form, event, true, &PickView::GetPickedEndPoint, p);
}

bool TakePointApart(CommandEngine& form, int event, tgPoint from, double minDistance, tgPoint& p) {
    if (!TakePoint(form, event, p)) return false;
    // p already holds the new point here, so after a refusal callers must go by the result, not by
    // p.
    if (Distance(from.X, from.Y, p.X, p.Y) < minDistance) {
        RefuseEvent();
        return false;
    }
    return true;
}

bool TakeDirectionPoint(CommandEngine& form, int event, tgPoint& p) {
    return TakeStepPoint(form, event, false, &PickView::GetPickedTangentPoint, p);
}

int PickedIndex(const CommandEngine& form, int event, int kinds) {
    if (event != evPick || form.PickIndex < 0 || form.PickIndex >= form.EntityCount) return -1;
    const int kind = form.Entities[form.PickIndex].Kind;
    // The kind is the bit number in kinds: kind 3 is tested against 1 << 3 = 8. The ekHatch limit
    // is checked first and keeps larger kinds out of the shift.
    return kind <= ekHatch && (kinds & (1 << kind)) ? form.PickIndex : -1;
}

bool PickThenValueSteps(CommandEngine& form, int event, int hintId, int pickMask, int kinds, int& picked,
                        double offered) {
    // With hintId 0x3070 the prompts are 0x3071 and 0x3072. Step 0 asks whatever the event was; a
    // refused pick sets picked to -1 and leaves the counter at 1 for another try.
    switch (Step(form)) {
    case 0:
        AskFor(form, hintId + 1, pickMask, 0);
        Step(form) = 1;
        return true;
    case 1:
        picked = PickedIndex(form, event, kinds);
        if (picked < 0) {
            RefuseEvent();
            return true;
        }
        AskFor(form, hintId + 2, 0, ifValue);
        form.SetRepeatValue(true, offered);
        Step(form) = 2;
        return true;
    }
    return false;
}

double LineDirection(const LineGeom& line) {
    return QuadToAngle(QuadOfVector(line.X1, line.Y1, line.X2, line.Y2));
}

tgPoint ReferencePoint(const tgDrawBase& e) {
    const auto g = e.Geometry<PointGeom>();
    return {g.X, g.Y};
}

int AddCommandLine(CommandEngine& form, tgPoint a, tgPoint b) {
    const CurrentAttributes& current = form.Attributes();
    return form.AddLine(form.LineColor(), current.CurLineType, current.CurLineWidth, a.X, a.Y, b.X, b.Y,
                        true);
}

void JournalAdded(CommandEngine& form, int index) {
    if (form.PushUndo(uoAdd, index)) form.EndUndoGroup();
}

void GroupJournal::Add(int index) {
    if (form_.PushUndo(op_, index)) recorded_ = true;
}

void GroupJournal::Close() {
    // Clearing the flag afterwards makes a second Close do nothing and lets the journal start
    // another group.
    if (recorded_) form_.EndUndoGroup();
    recorded_ = false;
}

void OfferCandidates(CommandEngine& form, int promptId) {
    form.DrawXorMarks();
    AskFor(form, promptId, 0, ifFree);
}

void WithdrawCandidates(CommandEngine& form) {
    // The marks must still be listed for this second XOR drawing, which restores the pixels
    // beneath them.
    form.DrawXorMarks();
    form.ClearXorMarks();
}
