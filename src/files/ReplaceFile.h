#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>

// Writes bytes as the whole new content of path. The bytes go to a new file in the same folder,
// which is flushed to the disk and then renamed over path, so that the old file stays as it was
// unless the new one is complete. An existing file's permissions carry over, and
// one that may not be written is refused. False when any step
// failed; no temporary file is left behind.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// As above; a failure leaves in reason what the system answered to the step that failed.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::error_code& reason);

// The report of a file that could not be saved: "保存に失敗しました！", the file, and in words why
// (the folder missing, no permission, the disk full, ...).
QString SaveFailureText(const std::filesystem::path& file, std::error_code reason);

// Runs write, which writes a file, under the hourglass. When it fails or memory runs out, shows
// "保存に失敗しました！" and returns false.
bool WriteOrReport(const std::function<bool()>& write);
