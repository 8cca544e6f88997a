// DXF files read by the CAD reader, which expands inserts within inserts, then imported into a
// drawing. A file that was not read must leave nothing; every entity read must lie at finite
// coordinates.
#include "FuzzSupport.h"

#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "files/CadImport.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings;
    const std::filesystem::path path = ScratchFolder() / "fuzz.dxf";
    WriteScratchFile(path, data, size);
    std::vector<CadEntity> entities;
    const bool read = ReadCadDxf(path, entities).Status == CadReadStatus::Read;
    if (!read && !entities.empty()) std::abort();
    for (const CadEntity& e : entities)
        if (!std::isfinite(e.X1) || !std::isfinite(e.Y1)) std::abort();
    DrawDocument doc(attributes, settings);
    ImportCadImage(doc, entities, settings, path, size % 2 == 0, "");
    return 0;
}
