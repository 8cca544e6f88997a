/*
 * Turns a DWG file into a DXF file by running a Node script as a child process and waiting for it,
 * so the calling thread blocks until the helper ends or its time is up. The outcome is judged from
 * the exit state and from the DXF file being there. Only after a failure is the error output read
 * for a reason, which is matched against LibreDWG's error bits.
 */
#include "files/DwgConverter.h"

#include "core/Program.h"
#include "core/ReplaceFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// LibreDWG's error bits that tell what kept it from reading the file.
constexpr int InvalidDwg = 2048;
constexpr int ReadError = 4096;
constexpr int OutOfMemory = 8192;

DwgConversion Failed(QString* why, const QString& reason) {
    if (why) *why = reason;
    return DwgConversion::Failed;
}

} // namespace

QString DwgFailureReason(const QString& report) {
    const QStringList lines = report.trimmed().split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return Program::LangText(0x0322);
    const QString last = lines.last().trimmed();
    const QRegularExpressionMatch error = QRegularExpression(QStringLiteral("error (\\d+)")).match(last);
    if (!error.hasMatch()) return Program::LangText(0x0321) + last;
    // The number is a sum of bits, so each is tested with a mask: "error 6144" is 2048 + 4096 and
    // is reported as an invalid DWG, because that bit is tested first. A number with none of the
    // three bits falls through to the helper's last line.
    const int bits = error.captured(1).toInt();
    const auto withBits = [bits](const QString& reason) {
        return reason + QStringLiteral("（LibreDWG のエラー %1）").arg(bits);
    };
    if (bits & InvalidDwg) return withBits(Program::LangText(0x0320));
    if (bits & OutOfMemory)
        return withBits(WriteFailureReason(std::make_error_code(std::errc::not_enough_memory)));
    if (bits & ReadError) return withBits(WriteFailureReason(std::make_error_code(std::errc::io_error)));
    return Program::LangText(0x0321) + last;
}

DwgConversion ConvertDwgToDxf(const DwgHelper& helper, const std::filesystem::path& dwg,
                              const std::filesystem::path& dxf, QString* why) {
    const std::filesystem::path script =
        helper.Script.empty() ? Program::InAppDir("dwg2dxf/dwg2dxf.mjs") : helper.Script;
    std::error_code ec;
    // Node would start even without the script and then fail, so a missing script is found here
    // and reported as HelperMissing.
    if (!std::filesystem::is_regular_file(script, ec)) return DwgConversion::HelperMissing;
    QProcess process;
    // Only the error output carries the report; the standard output is dropped.
    process.setStandardOutputFile(QProcess::nullDevice());
    // Without --liftoff-only, V8 compiles the whole library anew for every file: many seconds and
    // most of a gigabyte each time.
    process.start(helper.Node,
                  {QStringLiteral("--liftoff-only"), FromPath(script), FromPath(dwg), FromPath(dxf)});
    if (!process.waitForStarted()) return DwgConversion::HelperMissing;
    if (!process.waitForFinished(helper.TimeLimitMs)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess object is destroyed.
        process.waitForFinished();
        return DwgConversion::TimedOut;
    }
    const QString report = QString::fromLocal8Bit(process.readAllStandardError());
    // A zero exit code alone is not enough: a crash or a DXF file that is not there also counts as
    // failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !std::filesystem::is_regular_file(dxf, ec))
        return Failed(why, DwgFailureReason(report));
    return DwgConversion::Done;
}
