// ASCII DXF files read into the preview panel, fitted and painted, then imported into a drawing.
#include "FuzzPanel.h"
#include "FuzzSupport.h"

#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "files/PanelImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings;
    const std::filesystem::path path = ScratchFolder() / "fuzz.dxf";
    WriteScratchFile(path, data, size);
    TCADPanel& panel = FreshPanel();
    QString error;
    const bool read = panel.LoadDXF(path, error);
    CheckAndPaint(panel, read);
    if (!read) return 0;
    DrawDocument doc(attributes, settings);
    ImportFromCADPanel(doc, panel, settings, path, size % 2 == 0, "");
    return 0;
}
