#include "create/SymbolPieces.h"
#include "core/ConfigSettings.h"
#include "display/SymbolFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

// Explodes any symbol file into a drawing: the first byte chooses the symbol's angle, scale and symbol
// colour setting, the rest is the file. Every entity it adds must have a palette colour, a known line
// type and finite geometry; anything else aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t choice = data[0];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!ReadSymbolHeader(in)) return 0;

    CurrentAttributes attributes;
    ConfigSettings settings;
    DrawDocument doc(attributes, settings);
    doc.NewDrawing("fuzz.lv1");
    const int at = doc.AddSymbol(5, -5, (choice & 7) * 0.9, 0.01 + (choice >> 3 & 3) * 33, "fuzz.lvs", false);
    const tgDrawBase symbol = doc.Entities[at];
    for (int piece : AddSymbolPieces(doc, symbol, choice >> 5, 1 + (choice >> 7), in)) {
        const tgDrawBase& e = doc.Entities[piece];
        if (e.Color > 15 || e.LineType > 6) std::abort();
        for (size_t k = 0; k + sizeof(double) <= 40; k += sizeof(double)) {
            double v;
            std::memcpy(&v, e.Geom + k, sizeof v);
            if (!std::isfinite(v)) std::abort();
        }
    }
    return 0;
}
