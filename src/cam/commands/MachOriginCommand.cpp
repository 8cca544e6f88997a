/*
 * Asks for a point on the first call and makes it the machining origin on a later one, then
 * restarts; events that give no point get a beep.
 */
#include "cam/commands/MachOriginCommand.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/UiService.h"

void MachOriginCommand(CommandEngine& form, int event) {
    if (EnableParamPanel) EnableParamPanel(false);
    int& step = form.Command().CommandStep;
    if (step == 0) {
        form.ShowPrompt(0xB131);
        form.SetInputFlags(pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse, ifSnap | ifPair, 0, 0);
        step = 1;
        return;
    }
    tgPoint origin{form.InputX, form.InputY};
    if (event == evPick) {
        form.GetPickedEndPoint(origin.X, origin.Y);
    } else if (event != evInput && event != evSnap) {
        Ui().Beep();
        return;
    }
    // The old mark is removed before MachOrigin changes, since the call is given no position of
    // its own.
    form.DrawMachiningOriginMark(false);
    MachOrigin = origin;
    form.DrawMachiningOriginMark(true);
    form.CommandEvent(evStart);
}
