#include "Rs274.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

namespace test_support {

bool Rs274Available() {
    return std::filesystem::exists(LORVEX_RS274_DIR "/usr/bin/rs274");
}

QString RunRs274(const std::vector<std::string>& lines, bool numbered, QString& failure,
                 double toolDiameterMm) {
    const QString dir = QStringLiteral(LORVEX_RS274_DIR);
    QTemporaryDir work;
    QFile tools(work.filePath("tools.tbl")), program(work.filePath("in.ngc"));
    tools.open(QIODevice::WriteOnly);
    // The tool table is in inches.
    tools.write(QStringLiteral("T1 P1 D%1 Z0 ;\n").arg(toolDiameterMm / 25.4, 0, 'g', 17).toUtf8());
    tools.close();
    program.open(QIODevice::WriteOnly);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Appended piece by piece: "literal" + string draws a false -Wrestrict from GCC 12 at -O3.
        std::string block;
        if (numbered) block.append("N").append(std::to_string(i + 1)).append(" ");
        program.write(block.append(lines[i]).append("\n").c_str());
    }
    program.close();

    // Two interpreters started at once by tests running side by side sometimes stop before the program
    // without a word: one runs at a time on the machine.
    QLockFile oneAtATime(QDir::temp().filePath("lorvex-rs274.lock"));
    oneAtATime.lock();
    QProcess rs274;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", dir + "/usr/lib:" + dir + "/usr/lib/x86_64-linux-gnu");
    rs274.setProcessEnvironment(env);
    rs274.setProcessChannelMode(QProcess::MergedChannels);
    // The interpreter keeps its parameter file in its working folder: runs side by side must not share one.
    rs274.setWorkingDirectory(work.path());
    rs274.start(dir + "/usr/bin/rs274", {"-t", tools.fileName(), "-g", program.fileName()});
    rs274.closeWriteChannel();
    rs274.waitForFinished(30000);
    const QString output = QString::fromUtf8(rs274.readAll());
    if (rs274.exitStatus() != QProcess::NormalExit || rs274.exitCode() != 0) failure = output;
    return output;
}

std::vector<FeedEnd> FeedEnds(const QString& calls) {
    static const QRegularExpression feed(R"((STRAIGHT_FEED|ARC_FEED)\(([^)]*)\))");
    std::vector<FeedEnd> ends;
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
