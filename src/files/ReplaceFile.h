#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

// Writes bytes as the whole new content of path. The bytes go to a new file in the same folder,
// which is flushed to the disk and then renamed over path, so that the old file stays as it was
// unless the new one is complete. An existing file's permissions carry over, and
// one that may not be written is refused. False when any step
// failed; no temporary file is left behind.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Runs write, which writes a file, under the hourglass. When it fails or memory runs out, shows
// "保存に失敗しました！" and returns false.
bool WriteOrReport(const std::function<bool()>& write);
