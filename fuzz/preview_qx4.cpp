// QX4 drawing files previewed in the panel, first page only and all pages, fitted and painted.
#include "FuzzPanel.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = ScratchFolder() / "fuzz.qx4";
    WriteScratchFile(path, data, size);
    for (const bool firstPageOnly : {true, false}) {
        TCADPanel& panel = FreshPanel();
        QString error;
        CheckAndPaint(panel, panel.LoadQX4(path, firstPageOnly, error));
    }
    return 0;
}
