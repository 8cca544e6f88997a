// A language file loaded and searched for message texts.
#include "FuzzSupport.h"

#include "core/LanguageTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = ScratchFolder() / "Fuzz.txt";
    WriteScratchFile(file, data, size);
    LanguageTable table;
    if (!table.LoadFromFile(file)) std::abort(); // a regular file always loads
    for (const int id : {0x0000, 0x0300, 0x0301, 0x0302, 0x0A10, 0x2001, 0x2083, 0x500, 0xFFFF})
        table.Text(id);
    return 0;
}
