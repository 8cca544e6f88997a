// The own drawing file read, fitted, redrawn and hovered over: where the program spends its time
// after a read.
#include "FuzzView.h"

#include "core/ConfigSettings.h"
#include "files/drawing/DrawFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings;
    CommandState command;
    FuzzView view(attributes, command, settings);
    if (!ReadDrawingBytes(view, settings, {data, size}, DrawFileFormat::Lv1, "fuzz.lv1")) return 0;
    view.FitAndRedraw();
    view.HoverOnFirstEntity();
    return 0;
}
