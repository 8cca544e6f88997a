#pragma once

#include <QString>
#include <filesystem>
#include <system_error>

// Why the system refused to let a file be read, in words a user reads (the file missing, no permission,
// a folder in its place, ...).
QString ReadFailureReason(std::error_code reason);

// The report of a file that could not be opened: "ファイルを開けませんでした。", the file, and why.
QString OpenFailureText(const std::filesystem::path& file, const QString& why);
QString OpenFailureText(const std::filesystem::path& file, std::error_code reason);
