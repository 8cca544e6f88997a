// The interpreter against LinuxCNC's stand-alone interpreter rs274 on the programs of tests/data/nc:
// block by block, where the tool ends up, the deepest point it reaches, and the circle and turn of
// every arc. The programs keep to what both dialects read alike: numbers with a decimal point, both
// end words on arcs, no Z on arcs, no G28 or G92, drilling cycles retracting to the old Z (G98).
#include "NcRecorder.h"
#include "support/Rs274.h"

#include <QRegularExpression>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace ncoracle {

constexpr double Tolerance = 0.001;

struct CanonMove {
    bool arc = false;
    double x = 0, y = 0, z = 0;
    double cx = 0, cy = 0; // arcs only
    int rotation = 0;      // arcs only: positive counter-clockwise
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// rs274's motion calls by block number (the line's number from 1); the block numbers are added as N
// words, which the view passes over.
std::map<int, std::vector<CanonMove>> RunRs274(const std::vector<std::string>& lines, QString& failure) {
    const QString output = test_support::RunRs274(lines, true, failure);

    std::map<int, std::vector<CanonMove>> moves;
    static const QRegularExpression call(
        R"(^\s*\d+\s+N(\d+)\s+(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)\(([^)]*)\))",
        QRegularExpression::MultilineOption);
    for (auto it = call.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        std::vector<double> v;
        for (const QString& number : m.captured(3).split(',')) v.push_back(number.trimmed().toDouble());
        CanonMove move;
        if (m.captured(2) == "ARC_FEED") {
            move = {true, v[0], v[1], v[5], v[2], v[3], int(v[4])};
        } else {
            move.x = v[0];
            move.y = v[1];
            move.z = v[2];
        }
        moves[m.captured(1).toInt()].push_back(move);
    }
    return moves;
}

double Near(const NcPoint& a, double x, double y, double z) {
    return std::max({std::fabs(a.x - x), std::fabs(a.y - y), std::fabs(a.z - z)});
}

// The signed angle the chords turn through about the centre: positive counter-clockwise.
double ChordSweep(const std::vector<nctest::RecordedLine>& lines, double cx, double cy) {
    double sweep = 0;
    for (const auto& line : lines) {
        const double a = std::atan2(line.from.y - cy, line.from.x - cx);
        const double b = std::atan2(line.to.y - cy, line.to.x - cx);
        sweep += std::remainder(b - a, 2 * M_PI);
    }
    return sweep;
}

// The turn rs274 means by an arc from `start`.
double CanonSweep(const NcPoint& start, const CanonMove& arc) {
    const double a = std::atan2(start.y - arc.cy, start.x - arc.cx);
    const double b = std::atan2(arc.y - arc.cy, arc.x - arc.cx);
    double sweep = std::remainder(b - a, 2 * M_PI);
    if (arc.rotation > 0 && sweep <= 1e-9) sweep += 2 * M_PI;
    if (arc.rotation < 0 && sweep >= -1e-9) sweep -= 2 * M_PI;
    return sweep;
}

void CompareBlock(int block, const std::vector<CanonMove>& canon, const NcPoint& before, const NcPoint& after,
                  const std::vector<nctest::RecordedLine>& drawn) {
    SCOPED_TRACE("block " + std::to_string(block));
    if (canon.empty()) {
        EXPECT_EQ(after, before) << "moved where rs274 does not";
        return;
    }
    const CanonMove& last = canon.back();
    EXPECT_LT(Near(after, last.x, last.y, last.z), Tolerance)
        << "ends at " << after.x << ", " << after.y << ", " << after.z << " instead of " << last.x << ", "
        << last.y << ", " << last.z;

    const CanonMove* deepest = &canon.front();
    for (const CanonMove& move : canon)
        if (move.z < deepest->z) deepest = &move;
    bool reached = false;
    for (const auto& line : drawn)
        reached = reached || Near(line.to, deepest->x, deepest->y, deepest->z) < Tolerance;
    EXPECT_TRUE(reached) << "never reaches " << deepest->x << ", " << deepest->y << ", " << deepest->z;

    if (last.arc) {
        const double r = std::hypot(last.x - last.cx, last.y - last.cy);
        for (const auto& line : drawn)
            EXPECT_NEAR(std::hypot(line.to.x - last.cx, line.to.y - last.cy), r, Tolerance);
        EXPECT_NEAR(ChordSweep(drawn, last.cx, last.cy), CanonSweep(before, last), Tolerance);
    }
}

} // namespace ncoracle

namespace {

TEST(NcOracle, EveryMoveEndsWhereRs274EndsIt) {
    REQUIRE_RS274();
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(LORVEX_TEST_DATA "/nc"))
        if (entry.path().extension() == ".nc") programs.push_back(entry.path());
    std::sort(programs.begin(), programs.end());
    ASSERT_EQ(programs.size(), 20u);

    for (const auto& path : programs) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<std::string> lines = ncoracle::Lines(ncoracle::ReadText(path));
        QString failure;
        const auto canon = ncoracle::RunRs274(lines, failure);
        ASSERT_TRUE(failure.isEmpty()) << "rs274 refused the program:\n" << failure.toStdString();
        ASSERT_FALSE(canon.empty());

        nctest::Interpreter t(0); // rs274 starts at the origin
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const NcPoint before = t.nc.Position();
            const auto& drawn = t.Run({lines[i]});
            const auto found = canon.find(int(i) + 1);
            ncoracle::CompareBlock(int(i) + 1,
                                   found == canon.end() ? std::vector<ncoracle::CanonMove>{} : found->second,
                                   before, t.nc.Position(), drawn);
        }
    }
}

} // namespace
