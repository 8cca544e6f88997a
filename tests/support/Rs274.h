#pragma once

#include <QString>
#include <string>
#include <vector>

namespace test_support {

// LinuxCNC's stand-alone interpreter, the G-code oracle that scripts/deps.sh test unpacks.
bool Rs274Available();
// Its canonical calls for the program, each line numbered N1, N2, ... when `numbered`, so that the
// calls name their block; a program it refuses leaves its output in `failure`.
QString RunRs274(const std::vector<std::string>& lines, bool numbered, QString& failure);

} // namespace test_support
