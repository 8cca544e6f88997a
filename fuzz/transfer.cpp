// The transfer file shown as the paste band following the pointer.
#include "FuzzSupport.h"
#include "FuzzView.h"

#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "display/PreviewKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings;
    WriteScratchFile(Program::InAppDir("WORP.DAT"), data, size);
    FuzzView view(attributes, settings);
    view.NewDrawing("fuzz.lv1");
    view.PreviewPaste(0, 0, pfStart | pfDraw);
    view.PreviewPaste(25, -10, pfErase | pfDraw);
    view.EndPreview();
    return 0;
}
