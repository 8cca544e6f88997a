#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

// Writes bytes as the whole new content of path. The bytes go to a new file in the same folder,
// which is flushed to the disk and then renamed over path, so that the old file stays as it was
// unless the new one is complete. An existing file's permissions carry over, and one that may not be
// written, or that no one may write, is refused. False when any step failed; no temporary file is left behind.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// As above; a failure leaves in reason what the system answered to the step that failed.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::error_code& reason);
