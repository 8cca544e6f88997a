/*
 * Runs G-code through an external interpreter process and reads back the calls it prints.
 * RunInterpreter does the work in a temporary folder of its own; RunRs274 gives it the program's
 * path and time limit, and RunRs274Remembered puts a small cache in front. FeedEnds then parses
 * the returned text. A direct run writes `failure` only when something went wrong, so callers pass
 * it in empty and judge the run by it, not by the returned text.
 */
#include "Rs274.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <mutex>

namespace test_support {

namespace {

// A run takes milliseconds; this only ends one that would never end, on however busy a machine.
constexpr int Rs274TimeLimitMs = 300000;

// True only if every byte was taken. The file closes on return, before the interpreter is started
// to read it.
bool WriteFile(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace

bool Rs274Available() {
    return std::filesystem::exists(LORVEX_RS274_DIR "/usr/bin/rs274");
}

QString RunRs274(const std::vector<std::string>& lines, bool numbered, QString& failure,
                 double toolDiameterMm) {
    return RunInterpreter(QStringLiteral(LORVEX_RS274_DIR "/usr/bin/rs274"), lines, numbered, failure,
                          toolDiameterMm, Rs274TimeLimitMs);
}

QString RunRs274Remembered(const std::vector<std::string>& lines, bool numbered, QString& failure,
                           double toolDiameterMm) {
    // The first three fields are the key, with the diameter compared exactly; the last two are
    // what the run gave.
    struct Run {
        std::vector<std::string> lines;
        bool numbered;
        double toolDiameterMm;
        QString calls, failure;
    };
    // Repeats come within a few dozen runs of one another.
    constexpr size_t Kept = 64;
    static std::deque<Run> runs;
    static std::mutex guard;
    {
        const std::lock_guard<std::mutex> lock(guard);
        for (const Run& run : runs)
            if (run.numbered == numbered && run.toolDiameterMm == toolDiameterMm && run.lines == lines) {
                // Failed runs are remembered too, so a repeat reports the same reason; after a
                // good run this is the text the first caller's `failure` held.
                failure = run.failure;
                return run.calls;
            }
    }
    // The lock is not held while the interpreter runs, so threads can run programs side by side.
    // Two that miss the same program at once both run it and both store it, which costs only a
    // place in the queue.
    const QString calls = RunRs274(lines, numbered, failure, toolDiameterMm);
    const std::lock_guard<std::mutex> lock(guard);
    runs.push_back({lines, numbered, toolDiameterMm, calls, failure});
    // The 65th run pushes out the oldest one stored; being found again does not renew an entry.
    if (runs.size() > Kept) runs.pop_front();
    return calls;
}

QString RunInterpreter(const QString& executable, const std::vector<std::string>& lines, bool numbered,
                       QString& failure, double toolDiameterMm, int timeLimitMs) {
    // The folder and all in it are removed on every return from here.
    QTemporaryDir work;
    std::string program;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Numbers count from 1 by position in `lines`: a first line "G0 X1" becomes "N1 G0 X1".
        if (numbered) program.append("N").append(std::to_string(i + 1)).append(" ");
        program.append(lines[i]).append("\n");
    }
    // The tool table is in inches.
    const std::string tools =
        QStringLiteral("T1 P1 D%1 Z0 ;\n").arg(toolDiameterMm / 25.4, 0, 'g', 17).toStdString();
    const QString toolsPath = work.filePath("tools.tbl"), programPath = work.filePath("in.ngc");
    if (!work.isValid() || !WriteFile(toolsPath, tools) || !WriteFile(programPath, program)) {
        failure = "the interpreter's files could not be written in " + work.path();
        return {};
    }

    QProcess rs274;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString dir = QStringLiteral(LORVEX_RS274_DIR);
    env.insert("LD_LIBRARY_PATH", dir + "/usr/lib:" + dir + "/usr/lib/x86_64-linux-gnu");
    // The interpreter keeps the tool table in $HOME/.tool.mmap, which it empties as it starts, and its
    // parameters in its working folder: runs side by side that shared either would compensate with
    // one another's tool or stop while reading it.
    env.insert("HOME", work.path());
    rs274.setProcessEnvironment(env);
    rs274.setWorkingDirectory(work.path());
    // Error messages land in the same text as the calls, so a failure can quote both.
    rs274.setProcessChannelMode(QProcess::MergedChannels);
    rs274.start(executable, {"-t", toolsPath, "-g", programPath});
    // With its input closed, an interpreter that asks for something reads end of file instead of
    // waiting for an answer.
    rs274.closeWriteChannel();
    if (!rs274.waitForStarted(timeLimitMs)) {
        failure = executable + " did not start: " + rs274.errorString();
        return {};
    }
    // waitForFinished also returns false for a process that has already ended, so only one that is
    // still running counts as out of time.
    if (!rs274.waitForFinished(timeLimitMs) && rs274.state() != QProcess::NotRunning) {
        rs274.kill();
        // Waits until the killed process is really gone, before its last output is read and its
        // folder removed.
        rs274.waitForFinished(-1);
        failure = QStringLiteral("the interpreter did not end within %1 s; its output so far:\n%2")
                      .arg(timeLimitMs / 1000.0)
                      .arg(QString::fromUtf8(rs274.readAll()));
        return {};
    }
    const QString output = QString::fromUtf8(rs274.readAll());
    // The crash test comes first because an exit code means nothing after a crash. From here on
    // the output is returned even when `failure` is set, unlike the early returns above.
    if (rs274.exitStatus() != QProcess::NormalExit)
        failure = "the interpreter crashed (" + rs274.errorString() + "); its output:\n" + output;
    else if (rs274.exitCode() != 0)
        failure = output;
    else if (!output.contains("PROGRAM_END()"))
        failure = "the interpreter stopped before the program's end; its output:\n" + output;
    else if (output.contains(QRegularExpression(R"([(,]\s*-?nan\b)")))
        failure = "the interpreter computed a number that is none (nan), as it does for the centre of an arc "
                  "of radius R0; its output:\n" +
                  output;
    return output;
}

std::vector<FeedEnd> FeedEnds(const QString& calls) {
    static const QRegularExpression feed(R"((STRAIGHT_FEED|ARC_FEED)\(([^)]*)\))");
    std::vector<FeedEnd> ends;
    // "STRAIGHT_FEED(1, 2, -3)" gives {1, 2, -3}; "ARC_FEED(4, 0, 2, 0, 1, -3)" gives {4, 0, -3}.
    // Other calls, such as rapid moves, do not match and are passed over.
    for (auto it = feed.globalMatch(calls); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList v = m.captured(2).split(',');
        // An arc names its end, its centre and its turn before its Z.
        const QString& z = m.captured(1) == "ARC_FEED" ? v[5] : v[2];
        ends.push_back({v[0].toDouble(), v[1].toDouble(), z.toDouble()});
    }
    return ends;
}

} // namespace test_support
