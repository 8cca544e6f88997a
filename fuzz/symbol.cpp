// A symbol file placed upright and turned, drawn, fitted and hovered over.
#include "FuzzSupport.h"
#include "FuzzView.h"

#include "core/ConfigSettings.h"
#include "display/PreviewKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings = [] {
        ConfigSettings s;
        s.SymbolFolder = ScratchFolder().string();
        return s;
    }();
    WriteScratchFile(ScratchFolder() / "fuzz.lvs", data, size);
    CommandState command;
    FuzzView view(attributes, command, settings);
    view.NewDrawing("fuzz.lv1");
    view.AddSymbol(0, 0, 0, 1, "fuzz.lvs", false);
    view.AddSymbol(50, 20, 2.5, 0.5, "FUZZ.LVS", false);
    view.FitAndRedraw();
    view.HoverAt(0, 0);
    // The placement band reads the file too, and draws it in not-XOR.
    PlaceSymbolName = "fuzz.lvs";
    view.PreviewSymbolPlace(10, 10, 1, 2, pfStart | pfDraw);
    return 0;
}
