/*
 * Moves NC program text between a CP932 file and a QString, converting the whole contents in
 * memory.
 */
#include "nc/NcProgramFile.h"

#include "core/ReplaceFile.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"

#include <string>

bool ReadNcProgramFile(const std::filesystem::path& path, QString& text, std::error_code& reason) {
    std::string bytes;
    // On failure the caller's text keeps what it held, since it is assigned only after a
    // successful read.
    if (!ReadRegularFile(path, bytes, &reason)) return false;
    text = Codec::ToQString(bytes);
    return true;
}

bool WriteNcProgramFile(const std::filesystem::path& path, const QString& text, std::error_code& reason) {
    const std::string bytes = Codec::FromQString(text);
    return ReplaceFileContents(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, reason);
}
