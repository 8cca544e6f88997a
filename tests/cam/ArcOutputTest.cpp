// Arcs as a control reads them from the written words: rs274 takes the end point as written and the
// centre from R or from I and J off the last written point. What it cuts must lie within half a unit
// of the last decimal and 0.0005 mm of the arc meant (where the rounded end points allow that).
#include "cam/CamFixture.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/NcWords.h"
#include "engine/CommandCodes.h"
#include "support/Rs274.h"

#include <QRegularExpression>
#include <algorithm>
#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;

constexpr double ArcPi = std::numbers::pi;

// What a control may cut off the arc meant: half a unit of the last decimal and 0.0005 mm, but not
// less than the √2 half units by which a rounded end point lies off, and the 0.0001 that rs274's
// four printed decimals add.
double ReadBound(int decimals) {
    const double half = std::pow(10.0, -decimals) / 2;
    return std::max(half + 0.0005, half * std::numbers::sqrt2 + 0.0001);
}

// An arc about Centre from angle From by Sweep, its radius going evenly from RFrom to RTo (as a
// control runs an arc whose end lies off the start's circle).
struct SpiralArc {
    tgPoint Centre;
    double RFrom = 0, RTo = 0, From = 0, Sweep = 0;
    tgPoint At(double t) const {
        const double r = RFrom + t * (RTo - RFrom), a = From + t * Sweep;
        return {Centre.X + r * std::cos(a), Centre.Y + r * std::sin(a)};
    }
    // How far p lies from the arc.
    double Off(const tgPoint& p) const {
        double around = std::fmod(Sweep >= 0 ? std::atan2(p.Y - Centre.Y, p.X - Centre.X) - From
                                             : From - std::atan2(p.Y - Centre.Y, p.X - Centre.X),
                                  2 * ArcPi);
        if (around < 0) around += 2 * ArcPi;
        if (around <= std::fabs(Sweep)) {
            const double t = around / std::fabs(Sweep);
            return std::fabs(std::hypot(p.X - Centre.X, p.Y - Centre.Y) - (RFrom + t * (RTo - RFrom)));
        }
        const tgPoint a = At(0), b = At(1);
        return std::min(std::hypot(p.X - a.X, p.Y - a.Y), std::hypot(p.X - b.X, p.Y - b.Y));
    }
};

SpiralArc MeantArcOf(const tgPoint& centre, double r, double from, double to) {
    return {centre, r, r, from, to - from};
}

// The moves of rs274's calls, arcs as spirals, and, for each, where the tool stood before it.
struct RsMoves {
    std::vector<SpiralArc> arcs;
    // The moves that begin with a feed down to Z-1 (the plunge of each case): their arcs, and the
    // point of the plunge.
    std::vector<std::vector<SpiralArc>> cases;
    std::vector<tgPoint> plunges;
};

RsMoves ParseRsMoves(const QString& calls, const tgPoint& origin) {
    static const QRegularExpression call(R"((STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)\(([^)]*)\))");
    RsMoves moves;
    tgPoint at{};
    for (auto it = call.globalMatch(calls); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList v = m.captured(2).split(',');
        const tgPoint to{origin.X + v[0].toDouble(), origin.Y + v[1].toDouble()};
        if (m.captured(1) == "ARC_FEED") {
            const tgPoint c{origin.X + v[2].toDouble(), origin.Y + v[3].toDouble()};
            const bool ccw = v[4].toInt() > 0;
            const double a0 = std::atan2(at.Y - c.Y, at.X - c.X);
            double sweep = std::atan2(to.Y - c.Y, to.X - c.X) - a0;
            while (ccw ? sweep <= 1e-9 : sweep >= -1e-9) sweep += ccw ? 2 * ArcPi : -2 * ArcPi;
            while (std::fabs(sweep) > 2 * ArcPi) sweep -= ccw ? 2 * ArcPi : -2 * ArcPi;
            const SpiralArc arc{c, std::hypot(at.X - c.X, at.Y - c.Y), std::hypot(to.X - c.X, to.Y - c.Y), a0,
                                sweep};
            moves.arcs.push_back(arc);
            if (!moves.cases.empty()) moves.cases.back().push_back(arc);
        } else if (m.captured(1) == "STRAIGHT_FEED" && std::fabs(v[2].toDouble() + 1) < 1e-9) {
            moves.cases.emplace_back();
            moves.plunges.push_back(to);
        }
        at = to;
    }
    return moves;
}

// The farthest the arcs read lie from the arc meant, and the arc meant from them (from the plunge
// point when they are none).
double Farthest(const std::vector<SpiralArc>& read, const tgPoint& plunge, const SpiralArc& meant) {
    constexpr int n = 400;
    double farthest = 0;
    for (const SpiralArc& a : read)
        for (int i = 0; i <= n; ++i) farthest = std::max(farthest, meant.Off(a.At(double(i) / n)));
    for (int i = 0; i <= n; ++i) {
        const tgPoint p = meant.At(double(i) / n);
        double nearest = std::hypot(p.X - plunge.X, p.Y - plunge.Y);
        for (const SpiralArc& a : read) nearest = std::min(nearest, a.Off(p));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

class ArcOutputTest : public CamFixture {};

TEST_F(ArcOutputTest, ArcsNearAHalfTurnFullCirclesAndTinyArcsAreReadWithinTheBound) {
    REQUIRE_RS274();
    struct Case {
        std::string what;
        tgPoint centre;
        double r, from, to;
    };
    const double degree = ArcPi / 180;
    std::vector<Case> cases;
    const double radii[] = {0.8, 3.1234, 8, 47.77};
    const double starts[] = {10, 97.3, 233.1};
    int n = 0;
    // Centres off the grid, each a little elsewhere.
    const auto centre = [&n] {
        ++n;
        return tgPoint{1.23456 + 0.01037 * n, -2.34567 + 0.00731 * n};
    };
    for (double sweep : {150.0, 160.0, 170.0, 175.0, 178.0, 179.0, 179.7, 180.0, 180.4, 190.0})
        for (double r : radii)
            for (double start : starts)
                for (int way : {1, -1})
                    cases.push_back({"sweep " + std::to_string(way * sweep) + ", r " + std::to_string(r) +
                                         ", from " + std::to_string(start),
                                     centre(), r, start * degree, (start + way * sweep) * degree});
    for (double r : radii)
        for (double start : starts)
            for (int way : {1, -1})
                cases.push_back({"full circle, r " + std::to_string(r) + ", way " + std::to_string(way),
                                 centre(), r, start * degree, start * degree + way * 2 * ArcPi});
    // Arcs from a fraction of the last decimal to a few of them long.
    for (double length : {0.00058, 0.0009, 0.0015, 0.003, 0.012, 0.03})
        for (double r : {1.658, 12.5})
            for (double start : starts)
                for (int way : {1, -1})
                    cases.push_back({"length " + std::to_string(length) + ", r " + std::to_string(r) +
                                         ", from " + std::to_string(start) + ", way " + std::to_string(way),
                                     centre(), r, start * degree, start * degree + way * length / r});

    MachOrigin = {10.00013, -5.00041};
    for (int decimals : {2, 3, 4}) {
        for (bool byRadius : {true, false}) {
            CamPanel.FloatPoint = decimals;
            CamPanel.NcRoutCheck = byRadius;
            std::vector<std::string> program = {"G21G90G17", "G00Z1.0"};
            for (const Case& c : cases) {
                const tgPoint start{c.centre.X + c.r * std::cos(c.from), c.centre.Y + c.r * std::sin(c.from)};
                program.push_back("G00Z1.0");
                program.push_back("G00" + FormatNcX(start.X) + FormatNcY(start.Y));
                program.push_back("G01Z-1.0F100");
                for (const ArcBlock& b : ArcBlocks(c.centre, c.r, c.from, c.to, start))
                    program.push_back(ArcCode(b.Ccw) + b.Words);
            }
            program.push_back("M30");
            QString failure;
            const RsMoves moves = ParseRsMoves(RunRs274(program, true, failure), MachOrigin);
            ASSERT_TRUE(failure.isEmpty())
                << decimals << " decimals, R " << byRadius << ": " << failure.toStdString();
            ASSERT_EQ(moves.cases.size(), cases.size());
            for (size_t i = 0; i < cases.size(); ++i) {
                const Case& c = cases[i];
                const double off =
                    Farthest(moves.cases[i], moves.plunges[i], MeantArcOf(c.centre, c.r, c.from, c.to));
                EXPECT_LE(off, ReadBound(decimals))
                    << c.what << ", " << decimals << " decimals, " << (byRadius ? "R" : "I and J");
            }
        }
    }
}

// A nearly full circle whose written start lies a little before its end: the arc the other way round
// lies on the same points, but runs the tool the wrong way along the part, and under compensation on
// its other side. Every arc a control reads turns the way meant, and they add up to the meant sweep.
TEST_F(ArcOutputTest, NearlyFullCirclesKeepTheirWay) {
    REQUIRE_RS274();
    struct Case {
        const char* what;
        double from, to; // radians, about (0, 0), radius 10
        tgPoint start;   // the point last written
    };
    const double turn = 2 * ArcPi;
    const Case cases[] = {
        {"anticlockwise, start just below its end", 0, turn, {10, -0.0006}},
        {"clockwise, start just above its end", 0, -turn, {10, 0.0006}},
        {"anticlockwise, a hair short of a turn", 0.0001, turn, {10, 0.0006}},
        {"clockwise, a hair short of a turn", -0.0001, -turn, {10, -0.0006}},
        {"anticlockwise from the top", ArcPi / 2, ArcPi / 2 + turn, {0.0006, 10}},
    };
    MachOrigin = {0, 0};
    for (int decimals : {2, 3, 4}) {
        for (bool byRadius : {true, false}) {
            CamPanel.FloatPoint = decimals;
            CamPanel.NcRoutCheck = byRadius;
            for (const Case& c : cases) {
                const std::string what = std::string(c.what) + ", " + std::to_string(decimals) +
                                         " decimals, " + (byRadius ? "R" : "I and J");
                std::vector<std::string> program = {"G21G90G17", "G00Z1.0",
                                                    "G00" + FormatNcX(c.start.X) + FormatNcY(c.start.Y),
                                                    "G01Z-1.0F100"};
                const std::vector<ArcBlock> blocks = ArcBlocks({0, 0}, 10, c.from, c.to, c.start);
                ASSERT_FALSE(blocks.empty()) << what;
                for (const ArcBlock& b : blocks) {
                    EXPECT_EQ(b.Ccw, c.to > c.from) << what;
                    program.push_back(ArcCode(b.Ccw) + b.Words);
                }
                program.push_back("M30");
                QString failure;
                const RsMoves moves = ParseRsMoves(RunRs274(program, true, failure), MachOrigin);
                ASSERT_TRUE(failure.isEmpty()) << what << ": " << failure.toStdString();
                double sweep = 0;
                for (const SpiralArc& a : moves.arcs) sweep += a.Sweep;
                EXPECT_NEAR(sweep, c.to - c.from, 0.01) << what;
            }
        }
    }
}

// How far p lies from the nearest of the segments.
double FromSegments(const tgPoint& p, const std::vector<std::pair<tgPoint, tgPoint>>& segments) {
    double nearest = 1e9;
    for (const auto& [a, b] : segments) {
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy));
    }
    return nearest;
}

// Contour machining outside shapes whose tool path a control misread at three decimals: the half
// circles of a turned slot, by R ill-conditioned, and a corner arc shorter than the last decimal.
TEST_F(ArcOutputTest, ContoursOutsideAreCutWhereTheToolPathRuns) {
    REQUIRE_RS274();
    struct Case {
        const char* what;
        std::vector<tgPoint> corners; // of the drawn outline, or the two centres of a slot
        double slotRadius;            // 0: a polygon
        double diameter;
        tgPoint start;
    };
    const double turn = 10 * ArcPi / 180, bend = 0.01 * ArcPi / 180;
    const tgPoint slotEnd{30 * std::cos(turn), 30 * std::sin(turn)};
    const Case cases[] = {
        {"a slot turned 10 degrees",
         {{0, 0}, slotEnd},
         5,
         6,
         {15 + 14 * std::sin(turn), -14 * std::cos(turn)}},
        {"a rectangle whose bottom bends out by 0.02 degrees",
         {{0, 0}, {20, -20 * std::tan(bend)}, {40, 0}, {40, 20}, {0, 20}},
         0,
         3.336,
         {10, -8}},
    };
    CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -2;
    CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    for (const Case& c : cases) {
        for (bool byRadius : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (byRadius ? ", R" : ", I and J"));
            ClearDrawing();
            ClearStages(form);
            CamPanel.NcRoutCheck = byRadius;
            CamPanel.EditDiameter = c.diameter;
            std::vector<std::pair<tgPoint, tgPoint>> segments;
            int first;
            if (c.slotRadius > 0) {
                const tgPoint a = c.corners[0], b = c.corners[1];
                const double r = c.slotRadius, nx = r * std::sin(turn), ny = -r * std::cos(turn);
                first = Line(a.X + nx, a.Y + ny, b.X + nx, b.Y + ny);
                Arc(b.X, b.Y, r, turn - ArcPi / 2, turn + ArcPi / 2);
                Line(b.X - nx, b.Y - ny, a.X - nx, a.Y - ny);
                Arc(a.X, a.Y, r, turn + ArcPi / 2, turn + 3 * ArcPi / 2);
                segments = {{a, b}};
            } else {
                for (size_t i = 0; i < c.corners.size(); ++i)
                    segments.push_back({c.corners[i], c.corners[(i + 1) % c.corners.size()]});
                first = Line(segments[0].first.X, segments[0].first.Y, segments[0].second.X,
                             segments[0].second.Y);
                for (size_t i = 1; i < segments.size(); ++i)
                    Line(segments[i].first.X, segments[i].first.Y, segments[i].second.X,
                         segments[i].second.Y);
            }
            Start(ccContourMill);
            form.CommandEvent(evParams);
            Pick(first, c.start.X, c.start.Y);
            Pair(c.start.X, c.start.Y);
            ASSERT_FALSE(CamStges.empty());
            const RsMoves moves = ParseRsMoves(Oracle(c.diameter), {});
            ASSERT_FALSE(moves.arcs.empty());
            double off = 0;
            for (const SpiralArc& a : moves.arcs)
                for (int i = 0; i <= 400; ++i)
                    off = std::max(off, std::fabs(FromSegments(a.At(i / 400.0), segments) - c.slotRadius -
                                                  c.diameter / 2));
            EXPECT_LE(off, ReadBound(3));
        }
    }
}

} // namespace
} // namespace cam_test
