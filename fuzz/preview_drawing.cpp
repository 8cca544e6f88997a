// Own, QX7 and QX8 drawing files previewed in the panel, fitted and painted.
#include "FuzzPanel.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = ScratchFolder() / "fuzz.dwg";
    WriteScratchFile(path, data, size);
    TCADPanel& lv1 = FreshPanel();
    CheckAndPaint(lv1, lv1.LoadLv1(path));
    TCADPanel& qx7 = FreshPanel();
    CheckAndPaint(qx7, qx7.LoadQX7(path));
    TCADPanel& qx8 = FreshPanel();
    QString error;
    CheckAndPaint(qx8, qx8.LoadQX8(path, error));
    return 0;
}
