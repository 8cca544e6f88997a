#include "edit/LineAdjustCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/LineAdjust.h"

#include <cstring>

namespace {

constexpr int AdjustedKinds = pmLine | pmCircle | pmArc;
constexpr int BoundaryKinds = pmPoint | pmLine | pmCircle | pmArc | pmSymbol;

// How far short of a full turn a circle is opened before it is adjusted.
constexpr double AdjustGap = 5e-8;
constexpr double ContinuousGap = GeomTolerance;

double lastTyped = 0; // 7000: the last typed number, offered again at every pick

// The element to adjust, as picked.
void TakeElement(CommandEngine& form, int index) {
    form.Pick1Index = index;
    form.Pick1Elem = form.Entities[index];
    form.Pick1Pt = {form.InputX, form.InputY};
}

// The error message of a fault, numbered from the command's hint id; true when there was none.
bool Reported(AdjustFault fault, int hintId) {
    switch (fault) {
    case AdjustFault::None:
        return true;
    case AdjustFault::Parallel:
        ShowOpErrorMsg(hintId + 3);
        break;
    case AdjustFault::NoResult:
        ShowOpErrorMsg(hintId + 4);
        break;
    case AdjustFault::AngleTooLarge:
        ShowOpErrorMsg(hintId + 5);
        break;
    }
    return false;
}

// Adjusts the element taken to the target and puts it in place of its entity as one undo step (a
// circle becomes an arc); false after an error message, nothing changed.
bool Adjust(CommandEngine& form, const AdjustTarget& target, double circleGap, int hintId) {
    tgDrawBase element = form.Pick1Elem;
    if (!Reported(AdjustElement(element, form.Pick1Pt, target, VisibleWindow(form), circleGap), hintId))
        return false;
    form.Pick1Elem = element;
    ChangeEntity(form, form.Pick1Index, [&element](tgDrawBase& e) {
        e.Kind = element.Kind;
        std::memcpy(e.Geom, element.Geom, sizeof e.Geom);
    });
    return true;
}

tgDrawBase PointRecord(double x, double y) {
    tgDrawBase point;
    point.Kind = ekPoint;
    point.SetGeometry(PointGeom{x, y});
    return point;
}

} // namespace

void LineAdjustCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x7001, pmCurLayer | AdjustedKinds, 0);
        Step(form) = 1;
        return;
    case 1: {
        const int picked = PickedIndex(form, event, AdjustedKinds);
        if (picked < 0) return RefuseEvent();
        TakeElement(form, picked);
        form.SelIndex2 = picked;
        AskFor(form, 0x7002, BoundaryKinds | pmEmptyClick, ifValue);
        form.SetRepeatValue(true, lastTyped);
        Step(form) = 2;
        return;
    }
    case 2: {
        form.Pick2Pt = {form.InputX, form.InputY};
        AdjustTarget target;
        target.Near = form.Pick2Pt;
        if (event == evInput) {
            lastTyped = form.InputValue;
            if (lastTyped == 0) return RefuseEvent();
            target.Amount = lastTyped;
        } else if (event == evPoint) {
            form.Pick2Index = -1;
            form.Pick2Elem = PointRecord(form.InputX, form.InputY);
        } else {
            const int picked = PickedIndex(form, event, BoundaryKinds);
            if (picked < 0) return RefuseEvent();
            form.Pick2Index = picked;
            form.Pick2Elem = form.Entities[picked];
        }
        target.Boundary = form.Pick2Elem;
        if (Adjust(form, target, AdjustGap, 0x7000)) Restart(form);
        return;
    }
    default:
        Restart(form);
    }
}

void ContinuousLineAdjustCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x7011, AdjustedKinds, 0);
        Step(form) = 1;
        return;
    case 1: {
        const int picked = PickedIndex(form, event, AdjustedKinds);
        if (picked < 0) return RefuseEvent();
        form.Pick2Index = picked;
        form.Pick2Elem = form.Entities[picked];
        form.Pick2Pt = {form.InputX, form.InputY};
        AskFor(form, 0x7012, pmCurLayer | AdjustedKinds, 0);
        Step(form) = 2;
        return;
    }
    case 2: {
        const int picked = PickedIndex(form, event, AdjustedKinds);
        if (picked < 0) return RefuseEvent();
        TakeElement(form, picked);
        AdjustTarget target;
        target.Boundary = form.Pick2Elem;
        target.Near = form.Pick2Pt;
        Adjust(form, target, ContinuousGap, 0x7010);
        return;
    }
    default:
        Restart(form);
    }
}
