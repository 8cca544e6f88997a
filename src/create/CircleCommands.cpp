/*
 * Draws circles as step machines: an event goes to the step held in Step(form), which takes it and
 * sets the next step, or leaves the step unchanged when the input is refused. The centre and the
 * first two of three points outlive the single call in file variables, since each step is a
 * separate call. Both ways end in AddCommandCircle and JournalAdded.
 */
#include "create/CircleCommands.h"

#include "create/CircleFrame.h"
#include "create/DraftingFrame.h"

namespace {

// What the commands remember between their steps, for the program run.
tgPoint circleCentre;        // 3000
ThroughPoints circleThrough; // 3030

} // namespace

void CircleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3001, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, circleCentre)) break;
        AskFor(form, 0x3002, PointElements, ifSnap | ifBase | ifValue, circleCentre);
        form.PreviewCircle(circleCentre.X, circleCentre.Y, pfStart | pfDraw);
        form.SetRepeatValue(true, SharedRadius);
        Step(form) = 2;
        break;
    case 2:
        if (!TakeRadius(form, event, circleCentre)) break;
        // TakeRadius has already stored the radius; a click on the centre gives 0 and stops here,
        // with the band still up.
        if (SharedRadius < MinRadius) {
            RefuseEvent();
            break;
        }
        form.EndPreview();
        JournalAdded(form, AddCommandCircle(form, circleCentre, SharedRadius));
        Restart(form);
        break;
    }
}

void ThreePointCircleCommand(CommandEngine& form, int event) {
    ThroughThreePointSteps(form, event, 0x3030, &EntityView::PreviewCircle3P, circleThrough,
                           [](CommandEngine& form, const ThroughPoints&, tgPoint, tgPoint c, double r) {
                               JournalAdded(form, AddCommandCircle(form, c, r));
                           });
}
