// ASCII DXF files read into the preview panel, fitted and painted, then imported into a drawing.
#include "FuzzPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzPanelImport(data, size, "fuzz.dxf", &PanelStore::LoadDXF);
}
