#pragma once

#include <QString>
#include <string>
#include <vector>

namespace test_support {

// LinuxCNC's stand-alone interpreter, the G-code oracle that scripts/deps.sh test unpacks.
bool Rs274Available();
// Its canonical calls for the program, each line numbered N1, N2, ... when `numbered`, so that the
// calls name their block; a program it refuses leaves its output in `failure`. The program is read in
// millimetres; tool 1 (D01 of cutter compensation) has the given diameter.
QString RunRs274(const std::vector<std::string>& lines, bool numbered, QString& failure,
                 double toolDiameterMm = 6.35);

// Where the feed moves of rs274's calls end (STRAIGHT_FEED and ARC_FEED), in program order.
struct FeedEnd {
    double X = 0, Y = 0, Z = 0;
};
std::vector<FeedEnd> FeedEnds(const QString& calls);

} // namespace test_support
