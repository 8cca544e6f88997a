#include "edit/LocalOriginCommand.h"

#include "engine/CommandEngine.h"
#include "platform/UiService.h"

void LocalOriginCommand(CommandEngine& form, int event) {
    CommandState& command = form.Command();
    if (event == evStart) {
        form.ShowPrompt(0x0A00);
        form.SetInputFlags(0, ifSnap | ifFree | ifPair, 0, 0);
        command.CommandStep = 1;
        return;
    }
    if (command.CommandStep != 1 || (event != evInput && event != evSnap && event != evPoint)) {
        Ui().Beep();
        return;
    }
    form.LocalOriginOn = form.InputX != 0 || form.InputY != 0;
    if (form.LocalOriginOn) {
        form.LocalOriginX = form.InputX;
        form.LocalOriginY = form.InputY;
    }
    form.LocalOriginChanged();
    form.ResumeCommand();
}
