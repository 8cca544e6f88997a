#pragma once

#include <QString>
#include <string>
#include <vector>

namespace test_support {

// LinuxCNC's stand-alone interpreter, the G-code oracle that scripts/deps.sh test unpacks.
bool Rs274Available();
// Its canonical calls for the program, each line numbered N1, N2, ... when `numbered`, so that the
// calls name their block. Anything but a whole run leaves a reason in `failure`: a program it refuses
// (with its output), a run that crashed, did not end in time or stopped before the program's end, and a
// call with a number that is none (nan), as the centre of an arc of radius R0 is. The program is read
// in millimetres; tool 1 (D01 of cutter compensation) has the given diameter.
QString RunRs274(const std::vector<std::string>& lines, bool numbered, QString& failure,
                 double toolDiameterMm = 6.35);
// RunRs274 for the machining checks, which run the same program with the same tool again within a
// test (rows whose drawings differ by less than the last written digit write the same program): a run
// repeated gives what it gave, without starting the interpreter again. The last runs are kept.
QString RunRs274Remembered(const std::vector<std::string>& lines, bool numbered, QString& failure,
                           double toolDiameterMm);
// The run behind RunRs274 with the interpreter and the time it may take named, so that the oracle's
// verdicts can be tried on stand-ins that crash, hang or stop early.
QString RunInterpreter(const QString& executable, const std::vector<std::string>& lines, bool numbered,
                       QString& failure, double toolDiameterMm, int timeLimitMs);

// Where the feed moves of rs274's calls end (STRAIGHT_FEED and ARC_FEED), in program order.
struct FeedEnd {
    double X = 0, Y = 0, Z = 0;
};
std::vector<FeedEnd> FeedEnds(const QString& calls);

} // namespace test_support

// Skips the calling test, saying why, where rs274 is not unpacked; fails it in CI, which always has it.
#define REQUIRE_RS274()                                                                                      \
    do {                                                                                                     \
        if (!test_support::Rs274Available()) {                                                               \
            if (std::getenv("CI")) FAIL() << "rs274 is missing from " LORVEX_RS274_DIR;                      \
            GTEST_SKIP() << "rs274 is not unpacked in " LORVEX_RS274_DIR                                     \
                            "; scripts/deps.sh test fetches it";                                             \
        }                                                                                                    \
    } while (false)
