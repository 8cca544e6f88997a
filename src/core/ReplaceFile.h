#pragma once

#include "platform/FileReplacement.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <system_error>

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
