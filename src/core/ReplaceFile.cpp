#include "core/ReplaceFile.h"

#include "core/UserMessages.h"
#include "platform/BusyCursor.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString SaveFailed = QStringLiteral("保存に失敗しました！");

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// A new file beside path that no one else has; -1 when none could be created.
int CreateSibling(const std::filesystem::path& path, std::filesystem::path& created) {
    const std::string base = path.string() + ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = base + std::to_string(attempt);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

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
    return QStringLiteral("システムのエラー: ") + QString::fromStdString(reason.message());
}

QString WriteFailureText(const QString& head, const std::filesystem::path& file, std::error_code reason) {
    return head + u'\n' + QString::fromStdString(file.string()) + u'\n' + WriteFailureReason(reason);
}

bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code ignored;
    return ReplaceFileContents(path, bytes, ignored);
}

bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::error_code& reason) {
    const auto failed = [&reason](int error) {
        reason.assign(error, std::generic_category());
        return false;
    };
    // A file the user may not write stays as it is, as it would if it were written in place.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return failed(errno);
    std::filesystem::path temp;
    const int fd = CreateSibling(path, temp);
    if (fd < 0) return failed(errno);

    // The first step that fails gives the reason; the file is closed whatever happened.
    int error = 0;
    const auto step = [&error](bool ok) {
        if (!ok && error == 0) error = errno;
    };
    step(WriteAll(fd, bytes));
    struct stat old;
    if (error == 0 && ::stat(path.c_str(), &old) == 0) step(::fchmod(fd, old.st_mode & 07777) == 0);
    if (error == 0) step(::fsync(fd) == 0);
    step(::close(fd) == 0);
    if (error == 0) step(::rename(temp.c_str(), path.c_str()) == 0);
    if (error != 0) {
        ::unlink(temp.c_str());
        return failed(error);
    }
    reason.clear();
    return true;
}

QString SaveFailureText(const std::filesystem::path& file, std::error_code reason) {
    return WriteFailureText(SaveFailed, file, reason);
}

bool WriteOrReport(const std::filesystem::path& path, const std::function<bool(std::error_code&)>& write) {
    return WriteOrReport(SaveFailed, path, write);
}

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
        busy.Restore();
        ShowOpError(WriteFailureText(heading, path, reason));
    }
    return written;
}
