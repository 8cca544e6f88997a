// JWW drawings read into the preview panel, fitted and painted.
#include "FuzzPanel.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = ScratchFolder() / "fuzz.jww";
    WriteScratchFile(path, data, size);
    TCADPanel& panel = FreshPanel();
    QString error;
    CheckAndPaint(panel, panel.LoadJWW(path, error));
    return 0;
}
