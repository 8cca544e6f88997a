/*
 * Gives the machining commands common ways to open the panel, read a point, grow a chain and name
 * a stage.
 */
#include "cam/commands/CamCommandSteps.h"

#include "cam/CamPanel.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "core/Program.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/Codec.h"

void AskParameters(CommandEngine& form, int prompt) {
    ResetToolPos(form);
    form.ShowPrompt(prompt);
    form.SetInputFlags(0, 0, 0, 0);
    form.SetRepeatValue(false, 0);
    if (EnableParamPanel) EnableParamPanel(true);
    form.Command().CommandStep = 1;
}

bool InputPointOf(CommandEngine& form, int event, tgPoint& p) {
    if (event == evPick) {
        // A pick yields the picked entity's end point, not the clicked position.
        form.GetPickedEndPoint(p.X, p.Y);
        return true;
    }
    if (event != evInput && event != evSnap && event != evPoint) return false;
    p = {form.InputX, form.InputY};
    return true;
}

void GrowChain(CommandEngine& form, int step) {
    form.SetInputFlags(0, 0, 0, 0);
    form.ContourState = 1;
    form.PickIndex = -1;
    // Set before chaining starts, so an event it sends finds the step that answers it.
    form.Command().CommandStep = step;
    form.ChainContour();
}

std::string StageListName(int textId) {
    // EndZ must already hold this stage's depth.
    return Codec::FromQString(Program::LangText(textId)) + " Z" + ShortestText(EndZ);
}
