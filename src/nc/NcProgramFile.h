#pragma once

#include <QString>
#include <filesystem>
#include <system_error>

// NC program files are CP932 text, one block a line; the editor holds them as Unicode. The line ends
// are kept as the file has them.

// The file's text; false when it cannot be read, with what the system answered in reason. Bytes that
// are no CP932 character become "?".
bool ReadNcProgramFile(const std::filesystem::path& path, QString& text, std::error_code& reason);
// Writes the text as CP932 in place of the file; the old file stays unless the new one is complete.
// False when any step failed, with what the system answered in reason.
bool WriteNcProgramFile(const std::filesystem::path& path, const QString& text, std::error_code& reason);
