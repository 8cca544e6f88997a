#pragma once

#include <filesystem>
#include <optional>

// Yes to the question whether the existing file may be overwritten: its name, a line break and the
// text of message 0x304.
bool ConfirmOverwrite(const std::filesystem::path& file);

// The save dialog of an export from the drawing named drawingName: it proposes the drawing's file name
// with the extension ext (".QX7"), without the characters / : * ? < > |, in folder (none: where the
// dialog was last), and offers the filter of message filterMsg. The chosen path, with ext when it has
// no extension, once an existing file may be overwritten; nothing when the user cancels or declines.
std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path& drawingName, const char* ext,
                                                   int filterMsg, const std::filesystem::path& folder);
