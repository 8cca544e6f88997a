// The transfer file as the paste command reads it: its band following the pointer, then its records
// pasted into the drawing, which is fitted, redrawn and hovered over.
#include "FuzzSupport.h"
#include "FuzzView.h"

#include "core/ConfigSettings.h"
#include "display/PreviewKinds.h"
#include "display/TransferFile.h"
#include "edit/EditCommands.h"
#include "engine/CommandCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings;
    static const bool registered = (RegisterEditCommands(), true);
    (void)registered;
    WriteScratchFile(TransferFilePath(), data, size);
    CommandState command;
    FuzzView view(attributes, command, settings);
    view.NewDrawing("fuzz.lv1");
    view.StartCommand(ccClipPaste);
    view.InputX = 25;
    view.InputY = -10;
    view.UpdatePreview(pfErase | pfDraw);
    view.InputX = 40;
    view.InputY = 5;
    view.CommandEvent(evInput);
    view.FitAndRedraw();
    view.HoverOnFirstEntity();
    return 0;
}
