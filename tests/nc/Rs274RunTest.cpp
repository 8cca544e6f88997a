// The G-code oracle itself: it gives calls only for a whole run, and runs side by side keep apart.
#include "support/Rs274.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using test_support::RunInterpreter;
using test_support::RunRs274;

// A stand-in interpreter: a shell script of the name in `dir`.
QString StandIn(const QTemporaryDir& dir, const char* name, const char* script) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The shebang line lets the system start the file as a program of its own, so the runner is
    // given the path just as it is given the real interpreter's.
    file.write(QByteArray("#!/bin/sh\n") + script + "\n");
    file.close();
    // A newly written file carries no execute right, and without one the script could not be
    // started.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(Rs274Run, GivesCallsOnlyForAWholeRun) {
    REQUIRE_RS274();
    // The path is joined by the compiler, so the macro must expand to a string literal.
    const QString rs274 = LORVEX_RS274_DIR "/usr/bin/rs274";
    QTemporaryDir dir;
    const struct {
        const char* what;
        QString interpreter;
        std::vector<std::string> program;
        int timeLimitMs;
        const char* verdict; // in the failure; empty for a whole run
    } cases[] = {
        {"a whole program", rs274, {"%", "G21", "G01X1.0Y1.0F100", "M30", "%"}, 60000, ""},
        {"a program cut short before its end",
         rs274,
         {"%", "G21", "G01X1.0Y1.0F100", "%"},
         60000,
         "before the program's end"},
        {"a program without its end or percent sign",
         rs274,
         {"G21", "G01X1.0Y1.0F100"},
         60000,
         "no percent sign or program end"},
        {"a program that never ends",
         rs274,
         {"%", "#1=0", "o100 while [1 GT 0]", "#1=[#1+1]", "o100 endwhile", "M30", "%"},
         2000,
         "did not end within 2 s"},
        {"an arc of radius R0, whose centre comes out as nan",
         rs274,
         {"%", "G21", "G01X0.0Y0.0F100", "G03X0.0Y0.0001R0.0", "M30", "%"},
         60000,
         "(nan)"},
        {"an interpreter that crashes", StandIn(dir, "crashing", "kill -SEGV $$"), {"M30"}, 60000, "crashed"},
        {"an interpreter that stops early without a word",
         StandIn(dir, "stopping",
                 "echo '    1 N..... STRAIGHT_FEED(1.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)'"),
         {"M30"},
         60000,
         "before the program's end"},
        {"an interpreter that is not there", dir.filePath("missing"), {"M30"}, 60000, "did not start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString failure;
        const QString calls = RunInterpreter(c.interpreter, c.program, false, failure, 6, c.timeLimitMs);
        // An empty verdict marks the run that must succeed; there the feed to X1 Y1 must also
        // stand in the calls, since an empty failure alone would not show that any came back.
        if (*c.verdict == 0) {
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            EXPECT_TRUE(calls.contains("STRAIGHT_FEED(1.0000, 1.0000"));
        } else {
            EXPECT_TRUE(failure.contains(c.verdict)) << failure.toStdString();
        }
    }
}

// Where rs274 starts the compensated cut of a tool of the diameter: a radius left of the line along X.
double CompensatedStartY(double diameter) {
    QString failure;
    // The entry move to X10 Y0 is made with G41 on, so the first feed already ends beside the
    // line. Left of a cut towards +X is +Y: a diameter of 8 gives Y 4.
    const QString calls =
        RunRs274({"%", "G21", "T1M6", "G41D1", "G01X10.0Y0.0F100", "X40.0", "G40", "M30", "%"}, false,
                 failure, diameter);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // match() stops at the first feed, which is the entry move; the groups take its X and Y.
    static const QRegularExpression feed(R"(STRAIGHT_FEED\(([-0-9.]+), ([-0-9.]+))");
    const QRegularExpressionMatch m = feed.match(calls);
    // No radius is negative, so a run without a feed counts as wrong.
    return m.hasMatch() ? m.captured(2).toDouble() : -1;
}

TEST(Rs274Run, RunsSideBySideEachCompensateWithTheirOwnTool) {
    REQUIRE_RS274();
    // Each thread runs its own tool again and again while the others run theirs.
    constexpr std::array<double, 4> diameters{2, 4, 6, 8};
    // Each thread counts in its own element, so no lock is needed.
    std::array<int, diameters.size()> wrong{};
    std::vector<std::unique_ptr<QThread>> threads;
    for (std::size_t t = 0; t < diameters.size(); ++t) {
        // The index is copied because the loop changes it while the thread runs; the arrays are
        // taken by reference and stay alive until the waits below are over.
        threads.emplace_back(QThread::create([&, t] {
            for (int run = 0; run < 15; ++run)
                if (std::fabs(CompensatedStartY(diameters[t]) - diameters[t] / 2) > 1e-4) ++wrong[t];
        }));
        threads.back()->start();
    }
    // The counts may be read only after every thread has ended, and a QThread must not be
    // destroyed while it runs.
    for (auto& thread : threads) thread->wait();
    for (std::size_t t = 0; t < diameters.size(); ++t)
        EXPECT_EQ(wrong[t], 0) << "runs of the " << diameters[t] << " mm tool that compensated with another";
}

} // namespace
