/*
 * Runs a file write and, when it fails, tells the user why. Both WriteOrReport forms end in the
 * one with a heading, which turns the error code into text through WriteFailureText and
 * WriteFailureReason.
 */
#include "core/ReplaceFile.h"

#include "core/UserMessages.h"
#include "platform/BusyCursor.h"

#include <new>

namespace {

const QString SaveFailed = QStringLiteral("保存に失敗しました！");

} // namespace

QString WriteFailureReason(std::error_code reason) {
    if (reason == std::errc::no_such_file_or_directory)
        return QStringLiteral("保存先のフォルダがありません。");
    if (reason == std::errc::not_a_directory)
        return QStringLiteral("保存先の途中に、フォルダではなくファイルがあります。");
    if (reason == std::errc::is_a_directory) return QStringLiteral("同じ名前のフォルダがあります。");
    if (reason == std::errc::file_exists) return QStringLiteral("同じ名前のファイルがあります。");
    if (reason == std::errc::permission_denied || reason == std::errc::operation_not_permitted)
        return QStringLiteral("書き込む権限がありません。");
    if (reason == std::errc::read_only_file_system)
        return QStringLiteral("読み取り専用の場所には書き込めません。");
    if (reason == std::errc::no_space_on_device) return QStringLiteral("ディスクの空き容量が足りません。");
    if (reason == std::errc::io_error) return QStringLiteral("読み書きの途中でエラーが起きました。");
    if (reason == std::errc::file_too_large) return QStringLiteral("ファイルが大きすぎて書き込めません。");
    if (reason == std::errc::not_enough_memory) return QStringLiteral("メモリが足りません。");
    // Any code not matched above shows the system's own message.
    return QStringLiteral("システムのエラー: ") + QString::fromStdString(reason.message());
}

QString WriteFailureText(const QString& head, const std::filesystem::path& file, std::error_code reason) {
    return head + u'\n' + QString::fromStdString(file.string()) + u'\n' + WriteFailureReason(reason);
}

QString SaveFailureText(const std::filesystem::path& file, std::error_code reason) {
    return WriteFailureText(SaveFailed, file, reason);
}

bool WriteOrReport(const std::filesystem::path& path, const std::function<bool(std::error_code&)>& write) {
    return WriteOrReport(SaveFailed, path, write);
}

// The callback must set its argument whenever it returns false, since the report's wording comes
// from that code alone.
bool WriteOrReport(const QString& heading, const std::filesystem::path& path,
                   const std::function<bool(std::error_code&)>& write) {
    BusyCursor busy;
    std::error_code reason;
    bool written = false;
    try {
        written = write(reason);
    } catch (const std::bad_alloc&) {
        written = false;
        reason = std::make_error_code(std::errc::not_enough_memory);
    }
    if (!written) {
        // The hourglass goes before the message opens, so that it does not stay up while the user
        // reads and answers it.
        busy.Restore();
        ShowOpError(WriteFailureText(heading, path, reason));
    }
    return written;
}
