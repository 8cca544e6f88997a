/*
 * Turns or scales the selection set in steps, one event per call. Each step checks its input, and
 * on a refusal leaves the step number alone so that the user can try again. Centre, reference
 * point, angle and scale base wait in file-level variables between calls. The last step hands
 * TransformSet a factory of entity changes; TransformSet gathers the set, applies them and
 * restarts the command, so nothing here resets the step.
 */
#include "edit/RotateScaleCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/EditFrame.h"
#include "edit/EntityTransforms.h"
#include "edit/SetTransform.h"

#include <cmath>

namespace {

constexpr double MinScale = 0.01, MaxScale = 100;

// What the rotation keeps between its steps.
struct RotationInput {
    tgPoint Centre;
    tgPoint First; // the first reference point
    double Angle = 0;
};
RotationInput rotation;
tgPoint scaleBase;

// A point step that takes snapped points and picked elements only.
bool TakeReferencePoint(CommandEngine& form, int event, tgPoint& p) {
    if (event != evSnap && event != evPick) {
        RefuseEvent();
        return false;
    }
    return TakePoint(form, event, p);
}

// The set turned by the angle, or copies times copied, each copy a further angle on.
void TurnSet(CommandEngine& form, int copies) {
    // The running angle lives in the factory, which is called once per repetition, and each copy
    // is made from the unturned original: with 30 degrees and 3 copies they stand at 30, 60 and 90
    // degrees.
    TransformSet(form, 0x809B, copies, [&form, r = rotation, turned = 0.0]() mutable {
        turned += r.Angle;
        return [&form, c = r.Centre, turned](tgDrawBase& e) { return RotateEntity(form, e, c, turned); };
    });
}

void TakeTypedAngle(CommandEngine& form) {
    const double degrees = form.InputValue;
    // Written as a negation so that a NaN is refused too; 360 and -360 are out, 359.9 is in.
    if (!(std::fabs(degrees) < 360)) return ShowOpErrorMsg(0x8093);
    rotation.Angle = DegToRad(degrees);
    if (!CopySwitchDown(form)) return TurnSet(form, 0);
    AskFor(form, 0x8094, 0, ifValue);
    Step(form) = 4;
}

void TakeFirstReference(CommandEngine& form, int event) {
    if (!TakeReferencePoint(form, event, rotation.First)) return;
    // A point on the centre gives no direction. The refused point is simply overwritten by the
    // next try, as the step stays at 2.
    const tgPoint c = rotation.Centre, p = rotation.First;
    if (Distance(c.X, c.Y, p.X, p.Y) < GeomTolerance) return ShowOpErrorMsg(0x8095);
    AskFor(form, 0x8096, PointElements, ifSnap);
    Step(form) = 3;
}

// The angle from the direction of the first reference point to that of the second, not wrapped.
void TakeSecondReference(CommandEngine& form, int event) {
    tgPoint p;
    if (!TakeReferencePoint(form, event, p)) return;
    const tgPoint c = rotation.Centre, first = rotation.First;
    if (Distance(c.X, c.Y, p.X, p.Y) < GeomTolerance) return ShowOpErrorMsg(0x8097);
    if (Distance(first.X, first.Y, p.X, p.Y) < GeomTolerance) return ShowOpErrorMsg(0x8098);
    rotation.Angle = Direction(c, p) - Direction(c, first);
    // Two distinct points on the same ray from the centre pass the distance tests above but give
    // no angle to turn by.
    if (std::fabs(rotation.Angle) < GeomTolerance) return ShowOpErrorMsg(0x8099);
    TurnSet(form, CopySwitchDown(form) ? 1 : 0);
}

bool UsableScale(double f) {
    // A factor of 1 would change nothing and is refused; both limits themselves are accepted.
    return f >= MinScale && f <= MaxScale && f != 1;
}

} // namespace

void RotateCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8091, PointElements, ifSnap | ifPair)) return;
    switch (Step(form)) {
    case 1:
        if (event == evPoint) return RefuseEvent();
        if (!TakePoint(form, event, rotation.Centre)) return;
        AskFor(form, 0x8092, PointElements, ifSnap | ifValue);
        Step(form) = 2;
        return;
    case 2:
        if (event == evInput) return TakeTypedAngle(form);
        return TakeFirstReference(form, event);
    case 3:
        return TakeSecondReference(form, event);
    case 4: {
        int copies = 0; // the switch may have been released since the angle
        // With the switch up, copies stays 0, which makes TransformSet turn the set in place.
        if (CopySwitchDown(form) && !TakeCopyCount(form, 0x809A, copies)) return;
        return TurnSet(form, copies);
    }
    default:
        return RefuseEvent();
    }
}

void ScaleCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8111, PointElements, ifSnap | ifPair)) return;
    if (Step(form) == 1) {
        if (!TakePoint(form, event, scaleBase)) return;
        AskFor(form, 0x8112, 0, ifValue);
        Step(form) = 2;
        return;
    }
    if (Step(form) != 2 || !TakeTypedValue(event)) return;
    const double factor = form.InputValue;
    if (!UsableScale(factor)) return ShowOpErrorMsg(0x8113);
    TransformSet(form, 0x8114, CopySwitchDown(form) ? 1 : 0, [&form, b = scaleBase, factor] {
        return [&form, b, factor](tgDrawBase& e) { return ScaleEntity(form, e, b, factor); };
    });
}
