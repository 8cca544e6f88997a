#include "edit/TrapCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/WindowTest.h"
#include "document/Geometry.h"
#include "edit/ContourPick.h"
#include "edit/EditFrame.h"
#include "platform/BusyCursor.h"
#include "platform/KeyState.h"
#include "platform/UiService.h"

namespace {

constexpr int SortTrapKinds = pmCurLayer | pmPoint | pmLine | pmCircle | pmArc | pmEllipse | pmDim | pmNote;

tgPoint trapCorner;         // 8000: the first corner
bool chainWasInSet = false; // 8010: whether the picked element was in the set

void Join(CommandEngine& form, int index) {
    form.Entities[index].Trap = 1;
    form.DrawEntity(index, pcTrap);
}

// Every entity of the window, each joining the set, or leaving it with Ctrl held; false when the
// window held none.
bool TrapWindowed(CommandEngine& form, const TrapWindow& w) {
    BusyCursor busy;
    int count = 0;
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        if (!LiveOnPage(form, e) || !e.InView || !LayerShown(form, e) || !EntityInWindow(form, e, w))
            continue;
        if (KeyState::CtrlDown())
            LeaveSet(form, i);
        else
            Join(form, i);
        ++count;
    }
    return count > 0;
}

// Step 0 of the whole-set commands asks the question; step 1 takes the answer and runs act on yes.
template <class Act> void OnYes(CommandEngine& form, int event, int promptId, Act act) {
    if (StartStep(form, event, promptId, 0, ifYesNo)) return;
    if (Step(form) != 1 || (event != evYes && event != evNo)) return RefuseEvent();
    if (event == evYes) {
        BusyCursor busy;
        act();
    }
    Restart(form);
}

// Each entity of the set that the filter passes is journalled, erased and changed; change returns the
// pen in which it shows again, still in the set. Nothing to change: a beep.
template <class Filter, class Change> void ChangeSelected(CommandEngine& form, Filter passes, Change change) {
    GroupJournal journal(form, uoGroupChange);
    for (int i = 0; i < form.EntityCount; ++i) {
        if (!form.Entities[i].Trap || !passes(form, form.Entities[i])) continue;
        journal.Add(i);
        form.Entities[i].Trap = 0;
        form.DrawEntity(i, pcScreen);
        form.DrawEntity(i, change(form.Entities[i]));
        form.Entities[i].Trap = 1;
    }
    if (!journal.Recorded()) return Ui().Beep();
    journal.Close();
}

// The colour the selection takes: the current one, or while that is automatic the class colour of
// each entity, as new entities get it.
int NewColor(const CommandEngine& form, const tgDrawBase& e) {
    const int current = form.Attributes().CurColor;
    if (current >= 0) return current & 0xFF;
    if (e.Kind >= ekNote) return form.TextColor();
    if (e.IsAnnotation()) return form.DimColor();
    return form.LineColor();
}

// The classes of the sort trap: which kinds go together and which attributes must match.
enum class SortClass { None, Points, Shapes, Dimensions, Notes };

SortClass ClassOf(int kind) {
    if (kind == ekPoint) return SortClass::Points;
    if (kind == ekLine || kind == ekCircle || kind == ekArc || kind == ekEllipse) return SortClass::Shapes;
    if (kind >= ekLinearDim && kind <= ekLeaderTextDim) return SortClass::Dimensions;
    if (kind >= ekNote && kind <= ekMarkNote) return SortClass::Notes;
    return SortClass::None;
}

bool SameSort(const tgDrawBase& a, const tgDrawBase& b) {
    const SortClass c = ClassOf(a.Kind);
    if (c == SortClass::None || ClassOf(b.Kind) != c) return false;
    switch (c) {
    case SortClass::Shapes:
        return a.Color == b.Color && a.LineType == b.LineType && a.LineWidth == b.LineWidth;
    case SortClass::Dimensions:
        return a.Color == b.Color && a.LineWidth == b.LineWidth;
    case SortClass::Notes:
        return a.Color == b.Color;
    default:
        return true;
    }
}

} // namespace

void TrapCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8001, pmEmptyClick, ifPair)) return;
    if (event != evInput && event != evSnap && event != evPoint) return RefuseEvent();
    if (Step(form) == 1) return TakeFirstCorner(form, trapCorner, 0x8002);
    TrapWindow w;
    if (Step(form) != 2) return RefuseEvent();
    if (!TakeSecondCorner(form, trapCorner, w)) return;
    if (!TrapWindowed(form, w)) RefuseEvent();
    Restart(form);
}

void ContourTrapCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8011, pmCurLayer | pmLine | pmArc, 0)) return;
    if (Step(form) == 1) {
        if (!TakePick(form, event)) return;
        chainWasInSet = form.Entities[form.PickIndex].Trap != 0;
        ChainFromPick(form, 2);
        return;
    }
    if (event == evContourLimit) {
        ShowContourAsShown(form);
        return Restart(form);
    }
    if (event != evContourClosed && event != evContourOpen) return; // clicks continue the chain
    for (int i = 0; i < form.ContourCount; ++i) {
        const int index = form.Contour[i].EntityIndex;
        if (chainWasInSet)
            LeaveSet(form, index);
        else
            Join(form, index);
    }
    Restart(form);
}

void TrapToggleCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8021, AnyElementOfLayer, 0) || !TakePick(form, event)) return;
    if (form.Entities[form.PickIndex].Trap)
        LeaveSet(form, form.PickIndex);
    else
        Join(form, form.PickIndex);
}

void TrapReleaseCommand(CommandEngine& form, int event) {
    OnYes(form, event, 0x8031, [&] {
        for (int i = 0; i < form.EntityCount; ++i)
            if (LiveOnPage(form, form.Entities[i]) && form.Entities[i].Trap) LeaveSet(form, i);
    });
}

void TrapDeleteCommand(CommandEngine& form, int event) {
    OnYes(form, event, 0x8041, [&] {
        GroupJournal journal(form, uoGroupDelete);
        for (int i = 0; i < form.EntityCount; ++i) {
            tgDrawBase& e = form.Entities[i];
            if (!OnShownLayer(form, e) || !e.Trap) continue;
            journal.Add(i);
            form.Entities[i].Trap = 0;
            form.Entities[i].Deleted = 1;
            form.DrawEntity(i, pcScreen);
        }
        if (!journal.Recorded()) return ShowOpErrorMsg(0x8042);
        journal.Close();
    });
}

void TrapLineTypeCommand(CommandEngine& form, int event) {
    OnYes(form, event, 0x8051, [&] {
        ChangeSelected(form, OnCurrentLayer, [&](tgDrawBase& e) {
            e.LineType = static_cast<uint8_t>(form.Attributes().CurLineType);
            e.LineWidth = static_cast<uint8_t>(form.Attributes().CurLineWidth);
            return int(pcTrap);
        });
    });
}

void TrapColorCommand(CommandEngine& form, int event) {
    OnYes(form, event, 0x8061, [&] {
        ChangeSelected(form, OnShownLayer, [&](tgDrawBase& e) {
            e.Color = static_cast<uint8_t>(NewColor(form, e));
            // It shows its new colour until the next full redraw shows it selected.
            return int(e.Color);
        });
    });
}

void SortTrapCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8191, SortTrapKinds, 0) || !TakePick(form, event)) return;
    BusyCursor busy;
    const tgDrawBase picked = form.Entities[form.PickIndex];
    const bool release = picked.Trap != 0;
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        if (!OnShownLayer(form, e) || !SameSort(picked, e)) continue;
        if (release)
            LeaveSet(form, i);
        else
            Join(form, i);
    }
    busy.Restore();
    Restart(form);
}
