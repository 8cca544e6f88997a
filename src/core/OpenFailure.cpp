/*
 * Words the report of a file that could not be opened. Reasons that read differently for opening
 * than for saving are worded here, and the others fall through to WriteFailureReason. The overload
 * taking an error code turns it into words and passes them to the one taking finished text.
 */
#include "core/OpenFailure.h"

#include "core/Program.h"
#include "core/ReplaceFile.h"

QString ReadFailureReason(std::error_code reason) {
    // Comparing with std::errc goes by the portable condition, so system-specific codes that map
    // to it match too.
    if (reason == std::errc::no_such_file_or_directory) return QStringLiteral("ファイルがありません。");
    if (reason == std::errc::permission_denied || reason == std::errc::operation_not_permitted)
        return QStringLiteral("読む権限がありません。");
    if (reason == std::errc::is_a_directory) return QStringLiteral("ファイルではなく、フォルダです。");
    if (reason == std::errc::not_supported)
        return QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。");
    if (reason == std::errc::not_a_directory)
        return QStringLiteral("ファイルの場所の途中に、フォルダではなくファイルがあります。");
    if (reason == std::errc::filename_too_long) return QStringLiteral("ファイルの名前が長すぎます。");
    // Failures in the middle of reading, a lack of memory and the rest read as they do for a write.
    return WriteFailureReason(reason);
}

QString OpenFailureText(const std::filesystem::path& file, const QString& why) {
    return Program::LangText(0x031D) + u'\n' + QString::fromStdString(file.string()) + u'\n' + why;
}

QString OpenFailureText(const std::filesystem::path& file, std::error_code reason) {
    return OpenFailureText(file, ReadFailureReason(reason));
}
