// Reads the bytes as an NC program file, as the editor opens one, and saves what was read: the saved
// file must read back as the same text, and a file of plain ASCII must be saved byte for byte.
#include "FuzzSupport.h"
#include "nc/NcProgramFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path opened = ScratchFolder() / "opened.NC";
    const std::filesystem::path saved = ScratchFolder() / "saved.NC";
    WriteScratchFile(opened, data, size);
    QString text;
    std::error_code reason;
    if (!ReadNcProgramFile(opened, text, reason)) std::abort();
    if (!WriteNcProgramFile(saved, text, reason)) std::abort();
    QString reopened;
    if (!ReadNcProgramFile(saved, reopened, reason) || reopened != text) std::abort();
    if (std::all_of(data, data + size, [](uint8_t byte) { return byte < 0x80; })) {
        std::ifstream in(saved, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    }
    return 0;
}
