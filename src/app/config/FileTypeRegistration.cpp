/*
 * Registers the program as the handler of a file type for the desktop by the freedesktop.org
 * conventions, and takes the registration back. Registering writes a MIME package and a desktop
 * entry below the given data folder, refreshes the caches built from them, and names the entry as
 * the default through xdg-mime; unregistering deletes the two files and refreshes again. The steps
 * are joined with &&, so the first failure ends the run with its message in error, and steps
 * already done stay done.
 */
#include "app/config/FileTypeRegistration.h"

#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr FileTypeEntry DrawingEntry = {"lorvex-lv1.desktop", "lorvex-lv1.xml",
                                        "application/x-lorvex-drawing", "*.lv1", "ロルベクス図面"};
constexpr FileTypeEntry DxfEntry = {"lorvex-dxf.desktop", "lorvex-dxf.xml", "image/vnd.dxf", "*.dxf",
                                    "DXFファイル"};

QString PathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

bool WriteTextFile(const fs::path& path, const QString& text, QString& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = PathText(path.parent_path()) + ": " + QString::fromStdString(ec.message());
        return false;
    }
    QSaveFile file(PathText(path));
    const QByteArray bytes = text.toUtf8();
    // QSaveFile writes beside the target and replaces it only in commit, so a failed or short
    // write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = PathText(path) + ": " + file.errorString();
        return false;
    }
    return true;
}

bool RemoveFile(const fs::path& path, QString& error) {
    std::error_code ec;
    // A file that is not there sets no error, so removing a type that was never registered
    // succeeds.
    fs::remove(path, ec);
    if (ec) {
        error = PathText(path) + ": " + QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

// Runs a desktop tool when it is installed; a missing tool is no failure, a failing one is.
bool RunToolIfInstalled(const QString& tool, const QStringList& arguments, QString& error) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return true;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits without a time limit, so the caller is blocked until the tool ends. False comes back
    // when the tool could not be run, and the message is then taken from the process instead of
    // its output.
    const bool finished = process.waitForFinished(-1);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
    error = tool + ": " +
            (finished ? QString::fromLocal8Bit(process.readAll()).trimmed() : process.errorString());
    if (finished && process.exitStatus() == QProcess::NormalExit)
        error += QStringLiteral(" (exit %1)").arg(process.exitCode());
    return false;
}

// Rebuilds the caches of the folders that exist (a removal may find none).
bool UpdateDatabases(const fs::path& dataFolder, QString& error) {
    std::error_code ec;
    const fs::path mime = dataFolder / "mime", applications = dataFolder / "applications";
    return (!fs::is_directory(mime, ec) ||
            RunToolIfInstalled("update-mime-database", {PathText(mime)}, error)) &&
           (!fs::is_directory(applications, ec) ||
            RunToolIfInstalled("update-desktop-database", {PathText(applications)}, error));
}

QString DesktopEntryText(const FileTypeEntry& entry, const fs::path& program) {
    // The three values go in with a single arg call, which does not scan inserted text again.
    // Chained calls could take a percent sign from the program path for a place marker.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Lorvex\n"
                          "Comment=%1\n"
                          "Exec=%2\n"
                          "MimeType=%3;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(QString::fromUtf8(entry.description), DesktopExecValue(program),
             QString::fromUtf8(entry.mimeType));
}

QString MimePackageText(const FileTypeEntry& entry) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <glob pattern=\"%3\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QString::fromUtf8(entry.mimeType), QString::fromUtf8(entry.description),
             QString::fromUtf8(entry.glob));
}

} // namespace

const FileTypeEntry& FileTypeEntryOf(RegisteredFileType type) {
    // Every type other than Drawing gets the DXF entry, so a further type needs its own case here.
    return type == RegisteredFileType::Drawing ? DrawingEntry : DxfEntry;
}

std::optional<fs::path> UserDataFolder() {
    const fs::path xdg = qEnvironmentVariable("XDG_DATA_HOME").toStdString();
    // An unset variable gives an empty path, which is not absolute, so this test covers unset,
    // empty and relative values alike.
    if (xdg.is_absolute()) return xdg;
    const fs::path home = qEnvironmentVariable("HOME").toStdString();
    if (home.is_absolute()) return home / ".local" / "share";
    return std::nullopt;
}

// Three layers of escaping are applied from the inside out, and their order matters, since the
// last must also double the backslashes the first put in. The path /opt/a$b becomes "/opt/a\$b"
// with its quotes, then "/opt/a\\$b" in the value; /opt/50% becomes /opt/50%%.
QString DesktopExecValue(const fs::path& program) {
    // An argument with a reserved character is quoted; inside the quotes ", `, $ and \ take a
    // backslash.
    const QString path = PathText(program);
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = path.isEmpty();
    for (QChar c : path) quote = quote || reserved.contains(c);
    QString argument;
    if (quote) {
        argument = "\"";
        for (QChar c : path) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') argument += '\\';
            argument += c;
        }
        argument += "\"";
    } else {
        argument = path;
    }
    // Field codes start with "%"; then the string rules of every key value apply on top.
    argument.replace("%", "%%");
    QString value;
    for (QChar c : argument) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    // Appended last so that its own percent sign is not doubled; the desktop puts the opened file
    // in its place.
    return value + " %f";
}

bool RegisterFileType(RegisteredFileType type, const fs::path& program, const fs::path& dataFolder,
                      QString& error) {
    const FileTypeEntry& entry = FileTypeEntryOf(type);
    // Both files must exist before the caches are rebuilt from them, and xdg-mime comes last
    // because it refers to the desktop entry by name.
    return WriteTextFile(dataFolder / "mime" / "packages" / entry.mimePackage, MimePackageText(entry),
                         error) &&
           WriteTextFile(dataFolder / "applications" / entry.desktopFile, DesktopEntryText(entry, program),
                         error) &&
           UpdateDatabases(dataFolder, error) &&
           RunToolIfInstalled("xdg-mime", {"default", entry.desktopFile, entry.mimeType}, error);
}

bool UnregisterFileType(RegisteredFileType type, const fs::path& dataFolder, QString& error) {
    const FileTypeEntry& entry = FileTypeEntryOf(type);
    return RemoveFile(dataFolder / "applications" / entry.desktopFile, error) &&
           RemoveFile(dataFolder / "mime" / "packages" / entry.mimePackage, error) &&
           UpdateDatabases(dataFolder, error);
}
