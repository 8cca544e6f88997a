#include "KernelTest.h"

#include "kernel/ArcTan3.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

using namespace test_support;

using ArcTan3Test = KernelTest;
using std::numbers::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TanCrv Line(double x1, double y1, double x2, double y2) {
    TanCrv c;
    c.Type = 2;
    c.Origin = {x1, y1, 0};
    c.Dir = {x2 - x1, y2 - y1, 0};
    return c;
}

TanCrv Circle(double cx, double cy, double r) {
    TanCrv c;
    c.Type = 1;
    c.Centre = {cx, cy, 0};
    c.AxisU = {1, 0, 0};
    c.AxisV = {0, 1, 0};
    c.Radius = r;
    c.A1 = 2 * pi;
    return c;
}

// The unknowns of one solver call, in and out.
struct Iterate {
    double r;
    Pnt c;
    std::array<double, 3> t;
    int status = 99;

    int Solve(const TanCrv& a, const TanCrv& b, const TanCrv& d, double tol = 1e-5) {
        const int result = QzCreArc3CrvNw(a, b, d, &r, &c, &t[0], &t[1], &t[2], tol, &status);
        EXPECT_EQ(result, status);
        return result;
    }
};

TEST_F(ArcTan3Test, GaussJordanSolvesWithRowExchangesAndTracksTheDeterminant) {
    double swapped[] = {0, 1, 2, 1, 0, 3};
    double det = 7;
    EXPECT_EQ(GauJorSlv(swapped, 2, 3, &det, 1e-14), 0);
    EXPECT_EQ(det, -1);
    EXPECT_EQ(swapped[2], 3);
    EXPECT_EQ(swapped[5], 2);

    // Two right-hand sides at once.
    double two[] = {2, 1, 3, 1, 1, 3, 2, 0};
    EXPECT_EQ(GauJorSlv(two, 2, 4, &det, 1e-14), 0);
    EXPECT_DOUBLE_EQ(det, 5);
    EXPECT_DOUBLE_EQ(two[2], 1.4);
    EXPECT_DOUBLE_EQ(two[6], 0.2);
    EXPECT_DOUBLE_EQ(two[3], 0.6);
    EXPECT_DOUBLE_EQ(two[7], -0.2);

    // A determinant beyond the doubles is reported as 0, and the solution is still there.
    double huge[] = {1e200, 0, 2e200, 0, 1e200, 3e200};
    EXPECT_EQ(GauJorSlv(huge, 2, 3, &det, 1e-14), 1);
    EXPECT_EQ(det, 0);
    EXPECT_DOUBLE_EQ(huge[2], 2);
    EXPECT_DOUBLE_EQ(huge[5], 3);
}

TEST_F(ArcTan3Test, GaussJordanRefusesSingularAndNonFiniteSystemsWithoutWritingTheDeterminant) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::array<double, 6> mat;
    } cases[] = {
        {"dependent rows", {1, 2, 3, 2, 4, 6}},
        {"pivot below eps", {1, 0, 1, 0, 1e-15, 1}},
        {"not a number", {nan, 1, 1, 1, 0, 1}},
        {"infinite", {1, inf, 1, 1, 0, 1}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        double det = 7;
        EXPECT_EQ(GauJorSlv(c.mat.data(), 2, 3, &det, 1e-14), -1);
        EXPECT_EQ(det, 7);
    }
}

TEST_F(ArcTan3Test, TwoByTwoSystemsAreSolvedUnlessTheEquationsAreParallel) {
    double x = 7, y = 7;
    EXPECT_EQ(Slv22(1, 1, -3, 1, -1, -1, &x, &y, 1e-15), 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(Slv22(1, 2, -3, 2, 4, 1, &x, &y, 1e-15), 0);
    EXPECT_EQ(x, 2);
}

TEST_F(ArcTan3Test, TheCircleThroughThreePointsAndItsStandInsOnOneLine) {
    // Points within 0.5 of each other count as one.
    struct Case {
        const char* what;
        Pnt p1, p2, p3;
        int result;
        double cx, cy, r;
    } cases[] = {
        {"a triangle", {0, 0}, {6, 0}, {0, 8}, 1, 3, 4, 5},
        {"all three together: the centroid", {0, 0}, {0.3, 0}, {0.15, 0}, 1, 0.15, 0, 0.15},
        {"the third on the first: halfway to the second", {0, 0}, {4, 0}, {0.2, 0}, 1, 2, 0, 2},
        {"the second on the third: halfway to the third", {0, 0}, {4, 0}, {4.2, 0}, 1, 2.1, 0, 2.1},
        {"the first on the second: halfway to the third", {0, 0}, {0, 0.2}, {0, 6}, 1, 0, 3, 3},
        {"spread out on one line", {0, 0}, {1, 1}, {3, 3}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pnt centre;
        double r = 0;
        ASSERT_EQ(Cir3Pnt(c.p1, c.p2, c.p3, &centre, &r, 0.5), c.result);
        if (c.result == 0) continue;
        EXPECT_PNT_NEAR(centre, c.cx, c.cy, 1e-12);
        EXPECT_NEAR(r, c.r, 1e-12);
    }
}

TEST_F(ArcTan3Test, CurvesGiveTheirPointsAndDerivatives) {
    const TanCrv line = Line(1, 2, 5, -1);
    const TanVec p = EvlTanCrv(line, 0.5), d = DerTanCrv(line, 0.5), s = Der2TanCrv(line, 0.5);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 0.5);
    EXPECT_EQ(d.x, 4);
    EXPECT_EQ(d.y, -3);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);

    TanCrv arc = Circle(1, 1, 2);
    arc.A0 = pi / 2, arc.A1 = pi; // a quarter, t over a span of pi/2
    const TanVec q = EvlTanCrv(arc, 0.5), dq = DerTanCrv(arc, 0.5), sq = Der2TanCrv(arc, 0.5);
    const double h = std::sqrt(2.0);
    EXPECT_NEAR(q.x, 1 - h, 1e-15);
    EXPECT_NEAR(q.y, 1 + h, 1e-15);
    EXPECT_NEAR(dq.x, -h * pi / 2, 1e-15);
    EXPECT_NEAR(dq.y, -h * pi / 2, 1e-15);
    EXPECT_NEAR(sq.x, h * pi * pi / 4, 1e-14);
    EXPECT_NEAR(sq.y, -h * pi * pi / 4, 1e-14);
}

// The triangle (0, 0), (4, 0), (0, 3): incircle about (1, 1) of radius 1, touching the sides at
// (1, 0), (1.6, 1.8) and (0, 1).
const TanCrv side1 = Line(0, 0, 4, 0), side2 = Line(4, 0, 0, 3), side3 = Line(0, 3, 0, 0);

TEST_F(ArcTan3Test, NewtonFromNearTheIncircleConvergesToIt) {
    Iterate run{1.3, {1.2, 0.8}, {0.3, 0.5, 0.6}};
    EXPECT_EQ(run.Solve(side1, side2, side3), TanConverged);
    EXPECT_NEAR(run.r, 1, 1e-5);
    EXPECT_PNT_NEAR(run.c, 1, 1, 1e-5);
    EXPECT_NEAR(run.t[0], 0.25, 1e-5);
    EXPECT_NEAR(run.t[1], 0.6, 1e-5);
    EXPECT_NEAR(run.t[2], 2.0 / 3, 1e-5);
}

TEST_F(ArcTan3Test, AnExactStartReturnsAtOnceUnchanged) {
    Iterate run{1, {1, 1}, {0.25, 0.6, 2.0 / 3}};
    const Iterate start = run;
    EXPECT_EQ(run.Solve(side1, side2, side3), TanConverged);
    EXPECT_EQ(run.r, start.r);
    EXPECT_EQ(run.c.x, start.c.x);
    EXPECT_EQ(run.c.y, start.c.y);
    EXPECT_EQ(run.t, start.t);
}

TEST_F(ArcTan3Test, AContactBeyondAnEndOfASegmentConvergesOutOfRange) {
    // The excircle beyond the side (4, 0)-(0, 3) touches the other two sides' extensions.
    Iterate run{5.5, {6.2, 5.8}, {1.5, 0.5, -1}};
    EXPECT_EQ(run.Solve(side1, side2, side3), TanOutOfRange);
    EXPECT_NEAR(run.r, 6, 1e-5);
    EXPECT_PNT_NEAR(run.c, 6, 6, 1e-5);
}

TEST_F(ArcTan3Test, AFullCircleTakesItsParameterAroundToTheStart) {
    // The circle about (3, 0) of radius 2 touches the unit circle at angle 0 from outside; the whole
    // figure turned a little clockwise puts that contact just below angle 0, at t near 1.
    const double a = -0.002, ca = std::cos(a), sa = std::sin(a);
    const TanCrv unit = Circle(0, 0, 1);
    const TanCrv point1 = Circle(5 * ca, 5 * sa, 5e-8),
                 point2 = Circle(3 * ca - 2 * sa, 3 * sa + 2 * ca, 5e-8);
    Iterate run{1.8, {3.1, 0.1}, {-0.01, 0.5, 0.3}};
    EXPECT_EQ(run.Solve(unit, point1, point2), TanConverged);
    EXPECT_NEAR(run.r, 2, 1e-5);
    EXPECT_PNT_NEAR(run.c, 3 * ca, 3 * sa, 1e-5);
    EXPECT_NEAR(run.t[0], 1 + a / (2 * pi), 1e-5);
}

TEST_F(ArcTan3Test, TwoIdenticalCurvesWithEqualStartsMakeTheSystemSingular) {
    Iterate run{1.3, {1.2, 0.8}, {0.3, 0.3, 0.3}};
    EXPECT_EQ(run.Solve(side1, side1, side3), TanSingular);
}

TEST_F(ArcTan3Test, StartsThatDoNotSettleOrLeaveTheNumbersFail) {
    // Three parallel lines have no tangent circle: the iterates wander, or run off to infinity.
    const TanCrv l1 = Line(0, 0, 10, 0), l2 = Line(0, 1, 10, 1), l3 = Line(0, 3, 10, 3);
    Iterate run{0.7, {5, 0.6}, {0.5, 0.45, 0.55}};
    const int status = run.Solve(l1, l2, l3);
    EXPECT_TRUE(status == TanDiverged || status == TanSingular) << status;

    // A start that is not a number fails at once.
    Iterate lost{nan, {1, 1}, {0.25, 0.6, 2.0 / 3}};
    EXPECT_EQ(lost.Solve(side1, side2, side3), TanSingular);
}

TEST_F(ArcTan3Test, ACircleTooLargeForTheToleranceNeverConverges) {
    // Three points on one line, each a tiny circle: only circles of absurd size come near them, and
    // their squared radii round by far more than the tolerance. Started from the circles through the
    // points at a grid of parameters.
    const TanCrv p[3] = {Circle(10, 0, 5e-8), Circle(20, 0, 5e-8), Circle(30, 0, 5e-8)};
    int converged = 0;
    for (double t1 = 0.04; t1 < 1; t1 += 0.1)
        for (double t2 = 0.04; t2 < 1; t2 += 0.1)
            for (double t3 = 0.04; t3 < 1; t3 += 0.1) {
                const double t[3] = {t1, t2, t3};
                Pnt q[3];
                for (int i = 0; i < 3; ++i) {
                    const TanVec v = EvlTanCrv(p[i], t[i]);
                    q[i] = {v.x, v.y};
                }
                Iterate run{0, {}, {t1, t2, t3}};
                if (!Cir3Pnt(q[0], q[1], q[2], &run.c, &run.r, 1e-9)) continue;
                if (run.Solve(p[0], p[1], p[2]) == TanConverged) ++converged;
            }
    EXPECT_EQ(converged, 0);
}

TEST_F(ArcTan3Test, TwentyCorrectionsThatDoNotSettleGiveTheLastIterate) {
    // A tolerance nothing reaches: every correction is made, none is accepted.
    Iterate run{1.3, {1.2, 0.8}, {0.3, 0.3, 0.6}};
    EXPECT_EQ(run.Solve(side1, side2, side3, 0), TanDiverged);
    EXPECT_NEAR(run.r, 1, 1e-12);
    EXPECT_PNT_NEAR(run.c, 1, 1, 1e-12);
}

// The incircle and the three excircles of the triangle a, b, c from their barycentric forms: the
// centre weighs the corners by the opposite side lengths, with the sign of the corner an excircle
// faces turned; the radius is the area over the matching half-perimeter.
struct Circ {
    double r;
    Pnt c;
};
std::array<Circ, 4> TriangleCircles(Pnt a, Pnt b, Pnt c) {
    const double la = std::hypot(b.x - c.x, b.y - c.y), lb = std::hypot(a.x - c.x, a.y - c.y),
                 lc = std::hypot(a.x - b.x, a.y - b.y);
    const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    std::array<Circ, 4> out;
    const std::array<std::array<double, 3>, 4> signs = {{{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}};
    for (int i = 0; i < 4; ++i) {
        const double wa = signs[i][0] * la, wb = signs[i][1] * lb, wc = signs[i][2] * lc, w = wa + wb + wc;
        out[i] = {2 * area / w, {(wa * a.x + wb * b.x + wc * c.x) / w, (wa * a.y + wb * b.y + wc * c.y) / w}};
    }
    return out;
}

// The parameter of p's foot on the line.
double FootPrm(const TanCrv& l, Pnt p) {
    return ((p.x - l.Origin.x) * l.Dir.x + (p.y - l.Origin.y) * l.Dir.y) /
           (l.Dir.x * l.Dir.x + l.Dir.y * l.Dir.y);
}

TEST_F(ArcTan3Test, RandomTrianglesGiveTheirIncirclesAndExcircles) {
    std::mt19937 random(24);
    std::uniform_real_distribution<double> coord(-20, 20), jitter(-0.1, 0.1);
    int triangles = 0;
    while (triangles < 50) {
        const Pnt a{coord(random), coord(random)}, b{coord(random), coord(random)},
            c{coord(random), coord(random)};
        const double area2 = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        if (area2 < 40) continue; // well-shaped triangles only: the sides cross at clear angles
        ++triangles;
        // Each side as a long segment: every contact lies within it.
        auto side = [](Pnt p, Pnt q) {
            return Line(p.x - 50 * (q.x - p.x), p.y - 50 * (q.y - p.y), q.x + 50 * (q.x - p.x),
                        q.y + 50 * (q.y - p.y));
        };
        const TanCrv s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        for (const Circ& expected : TriangleCircles(a, b, c)) {
            SCOPED_TRACE(testing::Message() << "triangle " << triangles << " circle r " << expected.r);
            // Started a little off the circle, the contacts at the feet of the start centre.
            const Pnt c0{expected.c.x + expected.r * jitter(random),
                         expected.c.y + expected.r * jitter(random)};
            Iterate run{
                expected.r * (1 + jitter(random)), c0, {FootPrm(s1, c0), FootPrm(s2, c0), FootPrm(s3, c0)}};
            ASSERT_EQ(run.Solve(s1, s2, s3, 1e-10), TanConverged);
            EXPECT_NEAR(run.r, expected.r, 1e-6);
            EXPECT_PNT_NEAR(run.c, expected.c.x, expected.c.y, 1e-6);
        }
    }
}

} // namespace
