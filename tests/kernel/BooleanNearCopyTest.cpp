// Region booleans of a shape with a near copy of itself, against Clipper on a fine tessellation: the copy
// turned by a tiny angle, shifted by a tiny distance, started at another point of its outline, or scaled
// about one of its vertices. Their edges cross at grazing angles or run along each other; the kernel
// must decide nearly all of them, never give a wrong area, and never give a region of no area.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/CtrLen.h"
#include "kernel/RgnBool.h"

#include <clipper.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace test_support;
using namespace shapegen;

namespace nearcopy {

constexpr double nearCopyTessTol = 1e-5;
constexpr double scale = 1e8; // Clipper's integer grid

enum Kind { Turned, Shifted, ShiftedStart, ScaledAtVertex, KindCount };
const char* const kindNames[] = {"turned", "shifted", "shifted start", "scaled about a vertex"};

Pnt Turn(const Pnt& p, const Pnt& c, double a) {
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
}

// A power of ten between 10^-hi and 10^-lo, either sign.
double Tiny(std::mt19937& rng, double lo, double hi) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double v = std::pow(10.0, -(lo + (hi - lo) * unit(rng)));
    return unit(rng) < 0.5 ? -v : v;
}

// The near copy of the kind of the outline s about c.
Shape NearCopy(std::mt19937& rng, Kind kind, const Shape& s, const Pnt& c) {
    std::uniform_real_distribution<double> unit(0, 1);
    const std::size_t m = s.pts.size();
    const std::size_t i = std::uniform_int_distribution<std::size_t>(0, m - 1)(rng);
    Shape b = s;
    switch (kind) {
    case Turned: {
        const double a = Tiny(rng, 3, 10);
        const Pnt about = unit(rng) < 0.5 ? c : s.pts[i];
        for (Pnt& p : b.pts) p = Turn(p, about, a);
        break;
    }
    case Shifted: {
        const double d = std::fabs(Tiny(rng, 7, 12)), a = 2 * std::numbers::pi * unit(rng);
        for (Pnt& p : b.pts) p = {p.x + d * std::cos(a), p.y + d * std::sin(a)};
        break;
    }
    case ShiftedStart: {
        // The outline from vertex i on; a line side there starts the copy at a point inside it.
        b.pts.clear();
        b.bulges.clear();
        for (std::size_t k = 0; k < m; ++k) {
            b.pts.push_back(s.pts[(i + k) % m]);
            b.bulges.push_back(s.bulges[(i + k) % m]);
        }
        if (b.bulges.front() == 0.0) {
            const Pnt p = b.pts[0], q = b.pts[1];
            const double t = 0.05 + 0.9 * unit(rng);
            b.pts.push_back(p);
            b.bulges.push_back(0.0);
            b.pts[0] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        }
        break;
    }
    default: {
        const double f = 1 + (unit(rng) < 0.5 ? Tiny(rng, 1, 8) : 0.5 * (unit(rng) - 0.5));
        const Pnt v = s.pts[i];
        for (Pnt& p : b.pts) p = {v.x + f * (p.x - v.x), v.y + f * (p.y - v.y)};
        b.pts[i] = v;
        break;
    }
    }
    return b;
}

ClipperLib::Path ClipperPath(const Ctr* c) {
    ClipperLib::Path path;
    for (const Pnt& p : Tessellate(c, nearCopyTessTol))
        path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    return path;
}

double ClipperArea(const Ctr* a, const Ctr* b, ClipperLib::ClipType type) {
    return ClipperBoolArea({ClipperPath(a)}, {ClipperPath(b)}, type, scale);
}

double CtrLength(const Ctr* c) {
    double len = 0.0;
    ForLst<Edg>(c->Edges, [&](Edg* e) { len += EdgLen(e, nullptr, nullptr); });
    return len;
}

struct Tally {
    int ops = 0, failed = 0, wrong = 0, empty = 0;
};

using Op = Lst* (*)(Rgn*, Rgn*, Lst*);
const std::array<std::pair<Op, ClipperLib::ClipType>, 3> ops = {
    std::pair<Op, ClipperLib::ClipType>{UniRgn, ClipperLib::ctUnion},
    {SubRgn, ClipperLib::ctDifference},
    {IntRgn, ClipperLib::ctIntersection}};

// Runs the three operations on copies of the two contours and tallies what went wrong.
void RunOps(const Ctr* a, const Ctr* b, Tally* tally) {
    const double areaA = CtrArea(a), areaB = CtrArea(b);
    // The tessellations of the two outlines differ by their sags along the arcs, far below a wrong piece.
    const double tol = 1e-9 * (areaA + areaB) + 2 * nearCopyTessTol * (CtrLength(a) + CtrLength(b));
    for (const auto& [op, type] : ops) {
        ++tally->ops;
        RgnPtr ra(NewRgnCtr(CpyCtr(a, nullptr, nullptr))), rb(NewRgnCtr(CpyCtr(b, nullptr, nullptr)));
        Lst* got = op(ra.get(), rb.get(), nullptr);
        if (!got) {
            ++tally->failed;
            continue;
        }
        double area = 0.0;
        ForLst<Rgn>(got, [&](Rgn* x) {
            const double ax = RgnArea(x);
            area += ax;
            double len = 0.0;
            ForLst<Ctr>(x->Contours, [&](Ctr* c) { len += CtrLength(c); });
            if (std::fabs(ax) <= KrnZero * len) ++tally->empty;
        });
        DelLstFn(got, DelRgn);
        const double ref = ClipperArea(a, b, type);
        if (std::fabs(area - ref) > tol) {
            ++tally->wrong;
            ADD_FAILURE() << "operation " << type << ": area " << area << ", Clipper's " << ref;
        }
    }
}

class BooleanNearCopyTest : public KernelTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(BooleanNearCopyTest, NearCopiesAreDecidedRightAndLeaveNoEmptyRegion) {
    std::mt19937 rng(17 + GetParam());
    std::uniform_real_distribution<double> coord(-5, 5), unit(0, 1);
    Tally tally;
    for (int pair = 0; pair < 2000;) {
        const Pnt c{coord(rng), coord(rng)};
        const Shape s = StarShape(rng, c, 1 + 2 * unit(rng));
        CtrPtr a(ShapeCtr(s)), b(ShapeCtr(NearCopy(rng, GetParam(), s, c)));
        SetCtrOrient(a.get(), 1);
        SetCtrOrient(b.get(), 1);
        if (!EdgesMeetAtJointsOnly(a.get()) || !EdgesMeetAtJointsOnly(b.get())) continue;
        SCOPED_TRACE("pair " + std::to_string(pair));
        ++pair;
        RunOps(a.get(), b.get(), &tally);
    }
    std::printf("%s: %d operations, %d failed, %d wrong, %d empty regions\n", kindNames[GetParam()],
                tally.ops, tally.failed, tally.wrong, tally.empty);
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_EQ(tally.empty, 0) << "regions without area";
    EXPECT_LT(tally.failed, tally.ops / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BooleanNearCopyTest,
                         ::testing::Values(Turned, Shifted, ShiftedStart, ScaledAtVertex),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             std::string name = kindNames[info.param];
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace nearcopy

using BooleanNearCopySquareTest = KernelTest;

// A unit square and its copy turned by a thousandth of a radian about its centre: every operation
// succeeds with Clipper's area.
TEST_F(BooleanNearCopySquareTest, ASquareAndItsSlightlyTurnedCopy) {
    CtrPtr a(PolyCtr({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    std::vector<Pnt> turned;
    for (const Pnt& p : std::vector<Pnt>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        turned.push_back(nearcopy::Turn(p, {0.5, 0.5}, 0.001));
    CtrPtr b(PolyCtr(turned));
    nearcopy::Tally tally;
    nearcopy::RunOps(a.get(), b.get(), &tally);
    EXPECT_EQ(tally.failed, 0);
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_EQ(tally.empty, 0);
}

} // namespace
