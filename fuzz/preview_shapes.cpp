// The bytes as a title frame of each format, placed on a page, and as a symbol file of each format,
// previewed in the panel, fitted and painted.
#include "FuzzPanel.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = ScratchFolder() / "fuzz.frm";
    WriteScratchFile(path, data, size);
    const auto frame = [&](auto load) {
        TCADPanel& panel = FreshPanel();
        load(panel);
        CheckAndPaint(panel, true);
    };
    frame([](TCADPanel& p) { p.LoadTitleFrame("fuzz.frm", 10, -5, 0.5); });
    frame([](TCADPanel& p) { p.LoadZvTitleV7("fuzz.frm", 10, -5, 0.5); });
    frame([](TCADPanel& p) { p.LoadZvTitleV7V8("fuzz.frm", 10, -5, 0.5); });
    frame([](TCADPanel& p) { p.LoadZvTitleV4("fuzz.frm", 10, -5, 0.5, "Page"); });
    frame([&](TCADPanel& p) { p.LoadLvsSymbol(path); });
    frame([&](TCADPanel& p) { p.LoadZs7Symbol(path); });
    frame([&](TCADPanel& p) { p.LoadZvsSymbol(path); });
    return 0;
}
