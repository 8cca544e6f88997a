/*
 * Brings two picked elements to a common corner: TakeCornerElements collects both picks, then each
 * element is fitted to a crossing of the two, both are journalled and the command restarts.
 */
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/CornerCommands.h"
#include "edit/CornerFitting.h"
#include "edit/CornerGeometry.h"
#include "edit/CornerSteps.h"

void EdgeCommand(CommandEngine& form, int event) {
    if (Step(form) > 2) return RefuseEvent();
    if (!TakeCornerElements(form, event, 0x7030)) return;
    tgPoint x1, x2, corner;
    const int n = CrossElements(CornerElementOf(form.Pick1Elem), CornerElementOf(form.Pick2Elem), x1, x2);
    if (n == 0) {
        ShowOpErrorMsg(0x7033);
        return Restart(form);
    }
    corner = x1;
    // Two crossings, as between a line and a circle, leave a choice: the one nearer to the first
    // pick becomes the corner.
    if (n == 2) NearerPoint(x1.X, x1.Y, x2.X, x2.Y, form.Pick1Pt.X, form.Pick1Pt.Y, corner.X, corner.Y);
    FitElementToPoint(form, form.Pick1Elem, corner, form.Pick1Pt, form.Pick1Pt, form.Pick1Index);
    FitElementToPoint(form, form.Pick2Elem, corner, form.Pick2Pt, form.Pick2Pt, form.Pick2Index);
    JournalCornerElements(form);
    Restart(form);
}
