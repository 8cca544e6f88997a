// Region booleans on lines and arcs against Clipper on a fine tessellation of the same shapes: random
// pairs with a fixed seed, among them pairs that share a run of sides (the same or the opposite way, arcs
// included), pairs touching at a vertex and operands with a hole. The kernel may report failure; it
// must never give a wrong area as a success.

#include "BoostGeometry.h"
#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/RgnBool.h"

#include <clipper.hpp>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using namespace shapegen;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise outer, clockwise holes
using BooleanDifferentialTest = KernelTest;

namespace booldiff {

constexpr double boolTessTol = 1e-6;
constexpr double scale = 1e8; // Clipper's integer grid
constexpr double boolRelTol = 1e-4;

enum Kind { Generic, SharedSame, SharedOpp, TouchVertex, WithHole, KindCount };
const char* const kindNames[] = {"generic", "shared same way", "shared opposite way", "touching vertex",
                                 "with a hole"};

// An operand: its contours (the outer first) as kernel contours and as tessellated rings.
struct Operand {
    std::vector<CtrPtr> ctrs;
    std::vector<std::vector<Pnt>> rings;

    Rgn* Region() const {
        Lst* list = CreLst();
        for (const CtrPtr& c : ctrs) AddLstTail(list, CpyCtr(c.get(), nullptr, nullptr));
        return NewRgn(list);
    }
};

bool Add(Operand& op, Ctr* c, bool hole) {
    SetCtrOrient(c, hole ? 0 : 1);
    op.ctrs.emplace_back(c);
    op.rings.push_back(Tessellate(c, boolTessTol));
    return GetCtrOrient(c) == (hole ? 1 : 0);
}

bool Valid(const Operand& op) {
    BPolygon poly;
    for (std::size_t i = 0; i < op.rings.size(); ++i) {
        std::vector<BPoint> ring;
        for (const Pnt& p : op.rings[i]) ring.emplace_back(p.x, p.y);
        ring.push_back(ring.front());
        if (i == 0)
            poly.outer().assign(ring.begin(), ring.end());
        else
            poly.inners().emplace_back(ring.begin(), ring.end());
    }
    return bg::is_valid(poly);
}

ClipperLib::Paths Paths(const Operand& op) {
    ClipperLib::Paths paths;
    for (const std::vector<Pnt>& ring : op.rings) {
        ClipperLib::Path path;
        for (const Pnt& p : ring) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
        paths.push_back(path);
    }
    return paths;
}

double ClipperArea(const Operand& a, const Operand& b, ClipperLib::ClipType type) {
    return ClipperBoolArea(Paths(a), Paths(b), type, scale);
}

// The star's vertices from i on for n sides, with their bulges; reversed: walked back with the bulges
// negated.
Shape Chain(const Shape& s, std::size_t i, std::size_t n, bool reversed) {
    Shape c;
    const std::size_t m = s.pts.size();
    for (std::size_t k = 0; k <= n; ++k) c.pts.push_back(s.pts[(i + k) % m]);
    for (std::size_t k = 0; k < n; ++k) c.bulges.push_back(s.bulges[(i + k) % m]);
    if (reversed) {
        std::reverse(c.pts.begin(), c.pts.end());
        std::reverse(c.bulges.begin(), c.bulges.end());
        for (double& b : c.bulges) b = -b;
    }
    return c;
}

Pnt Away(const Pnt& c, const Pnt& p, double k) {
    return {c.x + k * (p.x - c.x), c.y + k * (p.y - c.y)};
}

// The second operand of the kind against the first operand's star s about c.
Shape Partner(std::mt19937& rng, Kind kind, const Shape& s, const Pnt& c, double r) {
    std::uniform_real_distribution<double> unit(0, 1);
    const std::size_t m = s.pts.size();
    std::uniform_int_distribution<std::size_t> pick(0, m - 1), sides(1, m - 2);
    const std::size_t i = pick(rng);
    switch (kind) {
    case SharedSame: {
        // A run of the star's sides closed through a point near the centre: inside, sharing the run.
        Shape b = Chain(s, i, sides(rng), false);
        b.pts.push_back({c.x + 0.1 * r * (unit(rng) - 0.5), c.y + 0.1 * r * (unit(rng) - 0.5)});
        b.bulges.push_back(0.0);
        b.bulges.push_back(0.0);
        return b;
    }
    case SharedOpp: {
        // The run walked back, closed round the outside: a neighbour along the run.
        const std::size_t n = sides(rng);
        Shape b = Chain(s, i, n, true);
        const double k = 1.3 + unit(rng);
        b.pts.push_back(Away(c, s.pts[i], k));
        b.pts.push_back(Away(c, s.pts[(i + n) % m], k));
        b.bulges.insert(b.bulges.end(), {0.0, unit(rng) < 0.5 ? 0.2 : 0.0, 0.0});
        return b;
    }
    case TouchVertex: {
        // A star outside whose vertex nearest to the first star's vertex is moved onto it.
        const Pnt v = s.pts[i];
        const double k = 0.3 + 0.7 * unit(rng);
        Shape b = StarShape(rng, Away(v, c, -k), k * DstPnt(v, c));
        std::size_t best = 0;
        for (std::size_t j = 1; j < b.pts.size(); ++j)
            if (DstPnt(b.pts[j], v) < DstPnt(b.pts[best], v)) best = j;
        b.pts[best] = v;
        return b;
    }
    default:
        return StarShape(rng, {c.x + r * (unit(rng) - 0.5), c.y + r * (unit(rng) - 0.5)},
                         r * (0.5 + unit(rng)));
    }
}

struct Tally {
    std::array<int, KindCount> pairs{};
    std::array<int, KindCount> failures{};
    int ops = 0;
    int failed = 0;
};

} // namespace booldiff

using namespace booldiff;

TEST_F(BooleanDifferentialTest, AreasAgreeWithClipperOrTheKernelReportsFailure) {
    std::mt19937 rng(38);
    std::uniform_real_distribution<double> coord(-5, 5), unit(0, 1);
    Tally tally;
    using Op = Lst* (*)(Rgn*, Rgn*, Lst*);
    const std::array<std::pair<Op, ClipperLib::ClipType>, 3> ops = {
        std::pair<Op, ClipperLib::ClipType>{UniRgn, ClipperLib::ctUnion},
        {IntRgn, ClipperLib::ctIntersection},
        {SubRgn, ClipperLib::ctDifference}};
    for (int pair = 0; pair < 500;) {
        const Kind kind = static_cast<Kind>(pair % KindCount);
        const Pnt c{coord(rng), coord(rng)};
        const double r = 1 + 2 * unit(rng);
        const Shape s = StarShape(rng, c, r);
        if (s.pts.size() < 4) continue;
        Operand a, b;
        bool ok = Add(a, ShapeCtr(s), false);
        if (kind == WithHole) ok = Add(a, StarCtr(rng, c, 0.25 * r), true) && ok;
        ok = Add(b, ShapeCtr(Partner(rng, kind, s, c, r)), false) && ok;
        if (!ok || !Valid(a) || !Valid(b)) continue;
        SCOPED_TRACE("pair " + std::to_string(pair) + ", " + kindNames[kind]);
        ++pair;
        ++tally.pairs[kind];
        double areaA = 0.0, areaB = 0.0;
        for (const CtrPtr& x : a.ctrs) areaA += CtrArea(x.get());
        for (const CtrPtr& x : b.ctrs) areaB += CtrArea(x.get());
        const double floor = 1e-2 * (areaA + areaB);
        for (const auto& [op, type] : ops) {
            ++tally.ops;
            RgnPtr ra(a.Region()), rb(b.Region());
            Lst* got = op(ra.get(), rb.get(), nullptr);
            if (!got) {
                ++tally.failed;
                ++tally.failures[kind];
                continue;
            }
            double area = 0.0;
            ForLst<Rgn>(got, [&area](Rgn* x) { area += RgnArea(x); });
            DelLstFn(got, DelRgn);
            const double ref = ClipperArea(a, b, type);
            EXPECT_NEAR(area, ref, boolRelTol * std::max(std::fabs(ref), floor)) << "operation " << type;
        }
    }
    for (int k = 0; k < KindCount; ++k)
        std::printf("%-20s %3d pairs, %3d failed operations\n", kindNames[k], tally.pairs[k],
                    tally.failures[k]);
    // Failure is allowed, not a way out: the kernel decides the great majority.
    EXPECT_LT(tally.failed, tally.ops / 20);
}

} // namespace
