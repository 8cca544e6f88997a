/*
 * Checks three services on curves: counting the crossings of a ray, signed areas, and crossings
 * with a family of parallel hatch lines. A full circle is handled as two halves joined at its
 * leftmost point and at a seam on the right, and many expectations turn on a ray or hatch line
 * meeting one of these joints. Arcs of radius zero run through all three services, because they
 * must act as a point. Hatch crossings are appended to one list per line of the family, so a
 * reused family keeps the records of earlier calls.
 */
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvHch.h"
#include "kernel/CrvRay.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace test_support;

using RayTest = KernelTest;
using AreaTest = KernelTest;
using HatchTest = KernelTest;
using std::numbers::pi;

TEST_F(RayTest, LineCrossings) {
    CrvPtr v(CreLinCrv({1, -1}, {1, 1}));
    // The ray runs from q towards +x. A result of 0 or more is a number of crossings, -1 says that
    // q lies on the curve and is reported only when on is set, and -2 marks a ray through an end
    // point or along the line, where a plain count would be ambiguous.
    const struct {
        Pnt q;
        bool on;
        int count;
    } cases[] = {{{0, 0}, false, 1},   {{2, 0}, false, 0}, {{1, 0}, true, -1},  {{1, 0}, false, 0},
                 {{0, -1}, false, -2}, {{0, 1}, true, -2}, {{0, 1.5}, false, 0}};
    for (const auto& k : cases) EXPECT_EQ(CntRayCrv(v.get(), k.q, k.on), k.count) << k.q.x << "," << k.q.y;
    CrvPtr h(CreLinCrv({1, 0}, {3, 0}));
    EXPECT_EQ(CntRayCrv(h.get(), {0, 0}, false), -2); // the ray runs along it
    EXPECT_EQ(CntRayCrv(h.get(), {2, 0}, true), -1);
    // The point is on the line's extension but past its right end, so it is neither on the line
    // nor does the ray meet it.
    EXPECT_EQ(CntRayCrv(h.get(), {4, 0}, true), 0);
    // Any direction: a ray towards -y from (1, 0.5) crosses the horizontal line.
    EXPECT_EQ(CntRayCrvDir(h.get(), {1.5, 0.5}, 0, -1, false), 1);
    EXPECT_EQ(CntRayCrvDir(h.get(), {1.5, 0.5}, 0, 1, false), 0);
}

TEST_F(RayTest, CircleCrossings) {
    CrvPtr c(CreCirCrv({0, 0}, 1));
    EXPECT_EQ(CntRayCrv(c.get(), {0, 0}, false), -2); // through the seam
    EXPECT_EQ(CntRayCrv(c.get(), {0, 0.5}, false), 1);
    EXPECT_EQ(CntRayCrv(c.get(), {0, -0.5}, false), 1);
    EXPECT_EQ(CntRayCrv(c.get(), {-2, 0.5}, false), 2);
    EXPECT_EQ(CntRayCrv(c.get(), {-2, 1}, false), 2); // touching the top counts twice
    EXPECT_EQ(CntRayCrv(c.get(), {0, 1}, true), -1);
    EXPECT_EQ(CntRayCrv(c.get(), {2, 0.5}, false), 0);
    // This cuts away the part around (1, 0). The ray at height 0.5 then meets only the left side,
    // and the ray from the centre meets nothing instead of the seam.
    CrvPtr upper(CpyCrvRngVal(c.get(), 0.25, 1.75));
    EXPECT_EQ(CntRayCrv(upper.get(), {0, 0}, false), 0); // (1, 0) lies outside the range
    EXPECT_EQ(CntRayCrv(upper.get(), {-2, 0.5}, false), 1);
    EXPECT_EQ(CntRayCrv(upper.get(), {-2, 0}, false), -2); // through the joint of the two halves
    EXPECT_EQ(CntRayCrvDir(c.get(), {0, 0}, 0, 1, false), 1);
}

TEST_F(RayTest, CollapsedArcIsAPoint) {
    CrvPtr dot(CreArcCrv({5, 0}, 0, 0, pi, 1));
    EXPECT_EQ(CntRayCrv(dot.get(), {0, 0}, true), 0); // a point ahead on the ray is no crossing
    EXPECT_EQ(CntRayCrv(dot.get(), {0, 0}, false), 0);
    EXPECT_EQ(CntRayCrv(dot.get(), {5, 0}, true), -1);
    EXPECT_EQ(CntRayCrv(dot.get(), {5, 0}, false), 0);
}

TEST_F(RayTest, RightmostPoints) {
    CrvPtr c(CreCirCrv({0, 0}, 2));
    // The maximum is carried from call to call: a curve replaces value and position only when it
    // reaches further right than m. Several curves can so be searched in turn, and a repeated
    // search of the same circle returns false.
    double m = 1;
    CrvPrm pos{9, 9};
    ASSERT_TRUE(GetCrvMaxX(c.get(), &m, &pos));
    EXPECT_NEAR(m, 2, 1e-15);
    EXPECT_NEAR(pos.T, 0, 1e-15);
    EXPECT_EQ(pos.J, 0);
    EXPECT_FALSE(GetCrvMaxX(c.get(), &m, &pos));
    CrvPtr left(CpyCrvRngVal(c.get(), 0.5, 1.5)); // the left half: its ends are rightmost
    m = -5;
    ASSERT_TRUE(GetCrvMaxX(left.get(), &m, &pos));
    EXPECT_NEAR(m, 0, 1e-14);
    CrvPtr line(CreLinCrv({0, 0}, {3, 1}));
    m = 0;
    ASSERT_TRUE(GetCrvMaxX(line.get(), &m, &pos));
    EXPECT_EQ(m, 3);
    EXPECT_EQ(pos.T, 1);
    CrvPtr dot(CreArcCrv({5, 0}, 0, 0, pi, 1));
    m = 0;
    ASSERT_TRUE(GetCrvMaxX(dot.get(), &m, &pos));
    EXPECT_NEAR(m, 5, 1e-14); // the point itself, not its record's circle
}

TEST_F(AreaTest, SignedAreas) {
    CrvPtr ccw(CreCirCrv({3, 1}, 1));
    // For a closed curve the reference point cancels out, so the same area must come from the
    // centre and from points outside.
    for (Pnt o : {Pnt{3, 1}, Pnt{0, 0}, Pnt{-7, 4}}) EXPECT_NEAR(GetCrvArea(ccw.get(), &o), pi, 1e-13);
    CrvPtr cw(CreArcCrv({0, 0}, 1, 0, 2 * pi, 0));
    EXPECT_NEAR(GetCrvArea(cw.get(), nullptr), -pi, 1e-13);
    CrvPtr line(CreLinCrv({0, 0}, {1, 0}));
    const Pnt above{0, 1};
    // The area swept from (0, 1) over the line is the triangle (0, 1), (0, 0), (1, 0), taken
    // counter-clockwise: 1 * 1 / 2.
    EXPECT_NEAR(GetCrvArea(line.get(), &above), 0.5, 1e-15);
    // A half disc: its arc and its diameter.
    CrvPtr arc(CreArcCrv({0, 0}, 2, 0, pi, 1));
    CrvPtr diameter(CreLinCrv({-2, 0}, {2, 0}));
    const Pnt o{0.3, -0.7};
    // Each part alone depends on o; only the sum round the closed outline does not. A half disc of
    // radius 2 has the area pi * 4 / 2.
    EXPECT_NEAR(GetCrvArea(arc.get(), &o) + GetCrvArea(diameter.get(), &o), 2 * pi, 1e-13);
    CrvPtr dot(CreArcCrv({5, 0}, 0, 0, pi, 1));
    EXPECT_EQ(GetCrvArea(dot.get(), nullptr), 0);
}

TEST_F(AreaTest, ArcAreaMatchesIntegration) {
    // A fixed seed repeats the same 50 arcs, so the k printed with a failure leads back to its
    // input.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> coord(-3, 3), bulge(-3, 3), prm(0, 1);
    for (int k = 0; k < 50; ++k) {
        const BlgSeg s{coord(rng), coord(rng), bulge(rng), coord(rng), coord(rng)};
        double a = prm(rng), b = prm(rng);
        if (a > b) std::swap(a, b);
        const Pnt o{coord(rng), coord(rng)};
        // Half the integral of (P - o) x P' by Simpson's rule.
        const int n = 2000;
        double sum = 0;
        for (int i = 0; i <= n; ++i) {
            const double t = a + (b - a) * i / n;
            Pnt p, d;
            EvlBlg(s, t, &p, &d);
            const double f = CrsVec({p.x - o.x, p.y - o.y}, d) / 2;
            // The weights run 1, 4, 2, 4, ..., 4, 1, which needs an even n. The sum is scaled
            // below by a third of the step (b - a) / n.
            sum += f * (i == 0 || i == n ? 1 : i % 2 ? 4 : 2);
        }
        EXPECT_NEAR(BlgArea(s, a, b, o), sum * (b - a) / n / 3, 1e-8) << k;
    }
}

TEST_F(AreaTest, TangentsParallelToADirectionAndSides) {
    CrvPtr c(CreCirCrv({0, 0}, 1));
    CrvPrm pos[4];
    ASSERT_EQ(GetCrvTanPrms(c.get(), 0, pos), 2); // horizontal tangents at the top and bottom
    EXPECT_NEAR(pos[0].T, 0.5, 1e-15);
    EXPECT_NEAR(pos[1].T, 1.5, 1e-15);
    EXPECT_EQ(pos[1].J, 1);
    CrvPtr flat(CreLinCrv({0, 0}, {1, 1e-12}));
    EXPECT_EQ(IsHorzLinCrv(flat.get()), 1);
    CrvPtr tilted(CreLinCrv({0, 0}, {1, 1e-10}));
    EXPECT_EQ(IsHorzLinCrv(tilted.get()), 0);
    // 1 means the whole curve is above the height, -1 the whole curve below, and 0 that the height
    // falls within its extent.
    EXPECT_EQ(CmpCrvY(c.get(), -2), 1);
    EXPECT_EQ(CmpCrvY(c.get(), 0), 0);
    EXPECT_EQ(CmpCrvY(c.get(), 2), -1);
    CrvList l;
    AddLstTail(&l.list, CreLinCrv({0, 2}, {1, 3}));
    AddLstTail(&l.list, CreLinCrv({0, 4}, {1, 5}));
    EXPECT_EQ(CmpCrvLstY(&l.list, 1), 1);
    EXPECT_EQ(CmpCrvLstYEach(&l.list, 1), 1);
    // 3.5 lies in the gap between the lines, above one and below the other, so the list as a whole
    // is on neither side although no line reaches that height.
    EXPECT_EQ(CmpCrvLstY(&l.list, 3.5), 0);
    EXPECT_EQ(CmpCrvLstYEach(&l.list, 3.5), 0);
    EXPECT_EQ(CmpCrvLstY(&l.list, 6), -1);
}

// The lists of a hatch family, freed with the test.
struct Family {
    std::vector<Lst> lists;
    std::vector<Lst*> ptrs;
    // The pointers refer to elements of lists, so that vector gets its full size here and must not
    // grow later; a copied Family would point into the original.
    explicit Family(int count) : lists(count) {
        for (Lst& l : lists) ptrs.push_back(&l);
    }
    ~Family() {
        for (Lst& l : lists) ForLst<HchPnt>(&l, DelHchPnt);
    }
    // Returns copies of the records, while the list keeps the originals for the destructor to
    // free.
    std::vector<HchPnt> At(int k) const {
        std::vector<HchPnt> v;
        ForLst<HchPnt>(&lists[k], [&](HchPnt* p) { v.push_back(*p); });
        return v;
    }
};

TEST_F(HatchTest, LineCrossings) {
    Family f(5);
    int owner = 0;
    CrvPtr line(CreLinCrv({0, -0.5}, {0, 3.5}));
    ASSERT_EQ(IscCrvHch(line.get(), {0, 0}, 1, 1, 0, &owner, f.ptrs.data(), 5), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const auto v = f.At(k);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].Y, k, 1e-15);
        EXPECT_NEAR(v[0].T, 0.125 + 0.25 * k, 1e-15);
        EXPECT_EQ(v[0].J, 1);
        EXPECT_EQ(v[0].Inner, 1);
        EXPECT_EQ(v[0].Owner, &owner);
    }
    EXPECT_TRUE(f.At(4).empty());
    Family g(5);
    CrvPtr exact(CreLinCrv({0, 0}, {0, 3}));
    ASSERT_EQ(IscCrvHch(exact.get(), {0, 0}, 1, 1, 0, nullptr, g.ptrs.data(), 5), 4);
    // Inner is 0 when the crossing is at an end of the curve and 1 when it is strictly between the
    // ends.
    EXPECT_EQ(g.At(0)[0].Inner, 0);
    EXPECT_EQ(g.At(1)[0].Inner, 1);
    EXPECT_EQ(g.At(3)[0].Inner, 0);
    CrvPtr horizontal(CreLinCrv({0, 1}, {5, 1}));
    // A curve lying along a hatch line gives no crossings.
    EXPECT_EQ(IscCrvHch(horizontal.get(), {0, 0}, 1, 1, 0, nullptr, g.ptrs.data(), 5), 0);
    Family h(2); // fewer lists than lines the curve spans
    EXPECT_EQ(IscCrvHch(exact.get(), {0, 0}, 1, 1, 0, nullptr, h.ptrs.data(), 2), 2);
    CrvPtr corner(CreCrnCrv({0, 0}, {1, 0}, {0, 1}));
    // A corner curve is answered with -1, which differs from 0 for a curve without crossings.
    EXPECT_EQ(IscCrvHch(corner.get(), {0, 0}, 1, 1, 0, nullptr, h.ptrs.data(), 2), -1);
}

TEST_F(HatchTest, CircleCrossings) {
    Family f(4);
    CrvPtr c(CreCirCrv({0, 1.5}, 1));
    ASSERT_EQ(IscCrvHch(c.get(), {0, 0}, 1, 1, 0, nullptr, f.ptrs.data(), 4), 4);
    for (const HchPnt& p : f.At(2)) {
        EXPECT_EQ(p.J, 0);
        EXPECT_GT(p.T, 0);
        EXPECT_LT(p.T, 1);
        EXPECT_EQ(p.Inner, 1);
        EXPECT_NEAR(std::hypot(p.X, p.Y - 1.5), 1, 1e-14);
    }
    for (const HchPnt& p : f.At(1)) {
        EXPECT_EQ(p.J, 1);
        EXPECT_GT(p.T, 1);
        EXPECT_LT(p.T, 2);
    }
    // Through the ends of both halves: four records; touching at the top and bottom: none.
    Family g(3);
    CrvPtr d(CreCirCrv({0, 1}, 1));
    ASSERT_EQ(IscCrvHch(d.get(), {0, 0}, 1, 1, 0, nullptr, g.ptrs.data(), 3), 4);
    EXPECT_TRUE(g.At(0).empty());
    EXPECT_TRUE(g.At(2).empty());
    const auto v = g.At(1);
    ASSERT_EQ(v.size(), 4u);
    std::vector<double> ts;
    for (const HchPnt& p : v) {
        EXPECT_EQ(p.Inner, 0);
        ts.push_back(p.T);
    }
    // The order within a list is not part of the check. The left joint appears twice, once for
    // each half that ends there.
    std::sort(ts.begin(), ts.end());
    EXPECT_NEAR(ts[0], 0, 1e-15);
    EXPECT_NEAR(ts[1], 1, 1e-15);
    EXPECT_NEAR(ts[2], 1, 1e-15);
    EXPECT_NEAR(ts[3], 2, 1e-15);
    // An arc ending exactly on a touching line: two equal records there.
    Family a(3);
    CrvPtr quarter(CreArcCrv({0, 1}, 1, 0, pi / 2, 1));
    ASSERT_EQ(IscCrvHch(quarter.get(), {0, 0}, 1, 1, 0, nullptr, a.ptrs.data(), 3), 3);
    EXPECT_EQ(a.At(2).size(), 2u);
}

TEST_F(HatchTest, CollapsedArcStaysInsideTheFamily) {
    Family f(3);
    CrvPtr on(CreArcCrv({1, 2}, 0, 0, pi, 1));
    ASSERT_EQ(IscCrvHch(on.get(), {0, 0}, 1, 1, 0, nullptr, f.ptrs.data(), 3), 1);
    EXPECT_EQ(f.At(2).size(), 1u);
    CrvPtr below(CreArcCrv({1, 2 - 1e-14}, 0, 0, pi, 1)); // a hair below line 2 still lies on it
    EXPECT_EQ(IscCrvHch(below.get(), {0, 0}, 1, 1, 0, nullptr, f.ptrs.data(), 3), 1);
    for (double y : {-1.0, 3.0, 7.0}) { // beyond the lines of the family: no record, no overrun
        CrvPtr out(CreArcCrv({1, y}, 0, 0, pi, 1));
        EXPECT_EQ(IscCrvHch(out.get(), {0, 0}, 1, 1, 0, nullptr, f.ptrs.data(), 3), 0) << y;
    }
    CrvPtr off(CreArcCrv({1, 1.5}, 0, 0, pi, 1));
    EXPECT_EQ(IscCrvHch(off.get(), {0, 0}, 1, 1, 0, nullptr, f.ptrs.data(), 3), 0);
}

} // namespace
