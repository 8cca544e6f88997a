/*
 * Turns each pointer move into an input point and the feedback shown for it. TrackMouse collects
 * the candidates near the pointer, then offers a grid point, marks a snap point or highlights the
 * nearest entity. PickIndex holds an entity index or a special code for what is now shown, and the
 * next move reads it to know what to erase, so the old feedback goes before PickIndex changes.
 */
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/PickView.h"
#include "platform/Cursors.h"
#include "platform/KeyState.h"
#include "platform/UiService.h"

void PickView::TrackMouse(double x, double y) {
    const double tol = PixelTolerance(10);
    const StepInput step = InputOfStep();
    const SnapToggles toggles = SnapSwitches();
    const bool released = SnapReleased();
    const bool snapStep = step.Flags & ifSnap;
    CollectCandidates(x, y, tol, step.PickMask, snapStep, toggles.OnElement);

    if ((snapStep && PickCount == 0) || (released && (step.PickMask & pmCancelSnap)) ||
        (step.Flags & ifFree)) {
        OfferGridPoint(x, y);
        return;
    }

    if (snapStep && !released) {
        const tgPoint base{step.BaseX, step.BaseY};
        const auto hit = FindSnapPoint(x, y, tol, toggles, (step.Flags & ifBase) ? &base : nullptr);
        if (!hit) {
            OfferGridPoint(x, y);
            return;
        }
        if (hit->Cursor != KeepCursor) ChangeCursor(hit->Cursor);
        // The candidates have served their purpose; with the list emptied, StepToNextCandidate
        // beeps instead of stepping.
        PickCount = 0;
        // The mark already stands there: leave it, without flicker.
        if (PickIndex == PickSnapPoint && Distance(snapMark_.X, snapMark_.Y, hit->X, hit->Y) < 0.001) return;
        // Must come before snapMark_ is overwritten, because the erasing reads the old position
        // from it.
        if (PickIndex == PickSnapPoint) EraseSnapMark();
        snapMark_ = {hit->X, hit->Y};
        DrawSnapMark(hit->X, hit->Y);
        SetInputPoint(hit->X, hit->Y);
        PickIndex = PickSnapPoint;
        return;
    }

    // Picking: the input point is the pointer; the mouse handler rounds it when nothing is highlighted.
    SetInputPoint(x, y);
    if (step.PickMask == 0) return;
    if (PickCount == 0) {
        // The hover text stays in the status bar.
        if (PickIndex >= 0 && PickIndex != SelIndex) UnhighlightPick();
        PickIndex = PickNone;
        ChangeCursor(crArrow);
        return;
    }
    ChangeCursor(PickCount >= 2 ? int(Cursors::Next) : crArrow);
    // Still the nearest, so nothing is redrawn. After StepToNextCandidate the indexes differ, and
    // the next move returns to the nearest entity.
    if (PickList[0].Index == PickIndex) return;
    if (PickIndex >= 0 && PickIndex != SelIndex) UnhighlightPick();
    PickIndex = PickList[0].Index;
    DrawEntity(PickIndex, pcHit);
    ShowHoverText(HoverText(PickIndex));
}

void PickView::OfferGridPoint(double x, double y) {
    if (PickIndex >= 0 && PickIndex != SelIndex) UnhighlightPick();
    if (PickIndex == PickSnapPoint) EraseSnapMark();
    // With a pitch of 5, x = 12.4 gives 2.48, rounds to 2 and offers 10.
    if (KeyState::ShiftDown())
        SetInputPoint(x, y);
    else
        SetInputPoint(RoundOff(x / GridPitch) * GridPitch, RoundOff(y / GridPitch) * GridPitch);
    PickIndex = PickGridPoint;
    ChangeCursor(crArrow);
}

void PickView::EraseSnapMark() {
    DrawSnapMark(snapMark_.X, snapMark_.Y);
}

// For an entity PickIndex stays as it was, so the caller must set it afterwards.
void PickView::UnhighlightPick() {
    if (PickIndex == PickSnapPoint) {
        EraseSnapMark();
        PickIndex = PickNone;
        return;
    }
    if (PickIndex < 0 || PickIndex >= EntityCount) return;
    const tgDrawBase& e = Entities[PickIndex];
    if (e.Deleted || e.Page != CurPage) return;
    // Back in the colour the full redraw gives it.
    DrawEntity(PickIndex, (e.Layer == CurLayer || BackLayerColorDown()) ? int(e.Color) : int(pcBackPage));
}

// Stops at the farthest candidate without wrapping: with three, two steps succeed and the third
// beeps.
bool PickView::StepToNextCandidate() {
    if (PickCount <= 1 || PickCursor >= PickCount - 1) {
        Ui().Beep();
        return false;
    }
    UnhighlightPick();
    ++PickCursor;
    PickIndex = PickList[PickCursor].Index;
    DrawEntity(PickIndex, pcHit);
    return true;
}

// Draws nothing, so a mark or highlight still on screen is no longer tracked for erasing.
void PickView::ForgetHover() {
    PickIndex = PickNone;
    PickCount = 0;
}
