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

// Why the system refused to write a file, in words a user reads (the folder missing, no permission, the
// disk full, ...).
QString WriteFailureReason(std::error_code reason);

// The report of a file that could not be written: head, the file, and why.
QString WriteFailureText(const QString& head, const std::filesystem::path& file, std::error_code reason);
// The report of a file that could not be saved: "保存に失敗しました！", the file, and why.
QString SaveFailureText(const std::filesystem::path& file, std::error_code reason);

// Runs write, which writes the file path and leaves in its argument why it failed, under the hourglass.
// When it fails or memory runs out, shows SaveFailureText and returns false.
bool WriteOrReport(const std::filesystem::path& path, const std::function<bool(std::error_code&)>& write);
// The same, the report under the heading given, which says what could not be written.
bool WriteOrReport(const QString& heading, const std::filesystem::path& path,
                   const std::function<bool(std::error_code&)>& write);
