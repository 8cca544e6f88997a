/*
 * Checks the kernel's numeric base: the global tolerances, angles and polynomial roots, a small
 * linear solver, the bulge formulas of arcs, and the number output. The tolerances are shared
 * global state, so each test that changes them first creates a TolGuard, which puts the old values
 * back. Most other tests feed known inputs to pure calculations and compare the results with
 * values worked out by hand or with an inverse function. The output test captures the written text
 * and compares it character by character.
 */
#include "DebugOutput.h"
#include "KernelTest.h"

#include "kernel/CrvPrm.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnPrn.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace test_support;

using ToleranceTest = KernelTest;
using NumericTest = KernelTest;
using DumpTest = KernelTest;
using std::numbers::pi;

TEST_F(ToleranceTest, SetTolDerivesTheOtherTolerancesFromTheResolution) {
    TolGuard guard;
    ASSERT_TRUE(SetTol(1e-4));
    // The zero tolerance is the resolution times the factor 10, and the fine one is a hundredth of
    // the resolution.
    EXPECT_DOUBLE_EQ(KrnZero, 1e-3);
    EXPECT_DOUBLE_EQ(KrnFine, 1e-6);
    EXPECT_EQ(GetZeroFac(), 10.0);
    EXPECT_EQ(GetTol(), 1e-4);
    // Back and forth many times: nothing drifts, as the tolerances are set from the resolution.
    for (int i = 0; i < 1000; ++i) {
        // One third has no exact binary form, so a tolerance scaled from its previous value would
        // gather rounding errors over the 1000 rounds.
        SetTol(1.0 / 3.0 * 1e-6);
        SetTol(1e-12);
    }
    EXPECT_DOUBLE_EQ(KrnRes, 1e-12);
    EXPECT_DOUBLE_EQ(KrnZero, 1e-11);
    EXPECT_DOUBLE_EQ(KrnFine, 1e-14);
}

TEST_F(ToleranceTest, SetTolRefusesResolutionsThatAreNotPositiveFiniteNumbers) {
    TolGuard guard;
    // This differs from the default 1e-12, so a refused call that fell back to the defaults would
    // be noticed as well.
    SetTol(1e-6);
    for (double bad :
         {0.0, -1e-6, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SetTol(bad));
        EXPECT_EQ(KrnRes, 1e-6);
        EXPECT_DOUBLE_EQ(KrnZero, 1e-5);
        EXPECT_DOUBLE_EQ(KrnFine, 1e-8);
    }
}

TEST_F(ToleranceTest, GuardRestoresWhatItFound) {
    {
        TolGuard guard;
        SetTol(0.5);
        SetZeroFac(3.0);
        // Changing the factor updates the zero tolerance at once: 0.5 * 3.
        EXPECT_EQ(KrnZero, 1.5);
    }
    EXPECT_EQ(KrnRes, 1e-12);
    EXPECT_EQ(KrnZeroFac, 10.0);
    // With the zero tolerance back at 1e-11, a gap of 0.5e-11 still counts as overlap and one of
    // 2e-11 does not.
    EXPECT_TRUE(IntvOvl(0.0, 1.0, 1.0 + 0.5e-11, 2.0));
    EXPECT_FALSE(IntvOvl(0.0, 1.0, 1.0 + 2e-11, 2.0));
}

TEST_F(NumericTest, AngleOfVector) {
    // The vector's y comes first, as in atan2, but negative angles are moved up by a full turn:
    // (-1, 0) gives 3 * pi / 2. The zero vector gives 0.
    const struct {
        double y, x, angle;
    } cases[] = {{0, 1, 0}, {1, 0, pi / 2}, {0, -1, pi}, {-1, 0, 3 * pi / 2}, {0, 0, 0}, {-1, 1, 7 * pi / 4}};
    for (const auto& c : cases) EXPECT_NEAR(AngOfVec(c.y, c.x), c.angle, 1e-15) << c.y << " " << c.x;
    // Within the resolution below zero atan2 is kept, slightly negative.
    EXPECT_LT(AngOfVec(-2e-11, 100.0), 0.0);
}

struct RootCase {
    const char* name;
    int (*fn)(double, double, double, double*, int*);
    double a, b, c;
    // The count is -1 when all coefficients are zero and every number is a root. Roots are
    // expected in ascending order, and a double root counts once with multiplicity 2.
    int count;
    double r0, r1;
    int m0, m1;
};

TEST_F(NumericTest, PolynomialRoots) {
    // BernRoots takes Bernstein coefficients: 0, 1, 3 stands for 2t(1 - t) + 3t * t = t * t + 2t,
    // with roots -2 and 0. Roots outside 0..1 are thus reported too.
    const RootCase cases[] = {
        {"all zero", QuadRoots, 0, 0, 0, -1, 0, 0, 0, 0},
        {"linear", QuadRoots, 0, 2, -4, 1, 2, 0, 1, 0},
        {"two", QuadRoots, 1, 0, -4, 2, -2, 2, 1, 1},
        {"none", QuadRoots, 1, 0, 4, 0, 0, 0, 0, 0},
        {"double", QuadRoots, 1, -2, 1, 1, 1, 0, 2, 0},
        {"negative lead", QuadRoots, -1, 0, 4, 2, -2, 2, 1, 1},
        {"general", QuadRoots, 2, -2, -12, 2, -2, 3, 1, 1},
        {"general negative lead", QuadRoots, -2, 2, 12, 2, -2, 3, 1, 1},
        {"zero at start", BernRoots, 0, 1, 3, 2, -2, 0, 1, 1},
        {"zero at end", BernRoots, 1, 1, 0, 2, -1, 1, 1, 1},
        {"double in the middle", BernRoots, 1, -1, 1, 1, 0.5, 0, 2, 0},
        {"double at start", BernRoots, 0, 0, 1, 1, 0, 0, 2, 0},
        {"bernstein all zero", BernRoots, 0, 0, 0, -1, 0, 0, 0, 0},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        double r[2] = {0, 0};
        // Starting from 7 shows that unused multiplicities are really set to 0.
        int m[2] = {7, 7};
        ASSERT_EQ(c.fn(c.a, c.b, c.c, r, m), c.count);
        if (c.count >= 1) {
            EXPECT_NEAR(r[0], c.r0, 1e-12);
        }
        if (c.count == 2) {
            EXPECT_NEAR(r[1], c.r1, 1e-12);
        }
        EXPECT_EQ(m[0], c.m0);
        EXPECT_EQ(m[1], c.m1);
    }
    double root = 5;
    int mult = 3;
    EXPECT_EQ(LinRoot(0, 1, &root, &mult), 0);
    EXPECT_EQ(mult, 0);
    EXPECT_EQ(LinRoot(0, 0, &root, nullptr), -1);
    // The arguments are slope and constant: 4x + 2 = 0 gives -0.5.
    EXPECT_EQ(LinRoot(4, 2, &root, &mult), 1);
    EXPECT_EQ(root, -0.5);
}

TEST_F(NumericTest, BinomialTableAndSolver) {
    double t[16] = {};
    BinTbl(4, t);
    const double rows[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    // Row i starts at i * 4, and only its entries up to the diagonal are compared.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= i; ++j) EXPECT_EQ(t[i * 4 + j], rows[i][j]) << i << "," << j;

    const double m[9] = {2, 1, 0, 1, 3, 1, 0, 1, 4};
    const double b[3] = {3, 5, 5};
    double x[3] = {};
    ASSERT_TRUE(Slv33(m, b, x));
    EXPECT_NEAR(x[0], 1, 1e-14);
    EXPECT_NEAR(x[1], 1, 1e-14);
    EXPECT_NEAR(x[2], 1, 1e-14);
    // The zero row makes the matrix singular; the solver must then leave the output as it was.
    const double singular[9] = {1, 2, 3, 0, 0, 0, 4, 5, 6};
    double y[3] = {7, 7, 7};
    EXPECT_FALSE(Slv33(singular, b, y));
    EXPECT_EQ(y[0], 7);
    EXPECT_EQ(y[2], 7);
}

TEST_F(NumericTest, BulgeMaps) {
    // A bulge is the tangent of a quarter of the swept angle, so a half circle has bulge 1 and
    // each of its halves tan(pi / 8).
    EXPECT_NEAR(BlgHalf(std::tan(pi / 4)), std::tan(pi / 8), 1e-15);
    for (double b : {0.2, 1.0, 3.0}) {
        SCOPED_TRACE(b);
        EXPECT_NEAR(BlgSubBlg(b, 0, 1), b, 1e-15);
        // Half the parameter range sweeps half the angle: for b = 1 that is pi / 2 of pi.
        EXPECT_NEAR(BlgPrmAng(0.5, b), 2 * std::atan(b), 1e-14);
        EXPECT_NEAR(BlgPrmAng(1.0, b), BlgSweep(b), 1e-14);
        for (double t : {0.1, 0.35, 0.8}) EXPECT_NEAR(BlgAngPrm(BlgPrmAng(t, b), b), t, 1e-13);
        // The bulge of the part 0..t sweeps the angle swept up to t.
        EXPECT_NEAR(BlgSweep(BlgSubBlg(b, 0, 0.3)), BlgPrmAng(0.3, b), 1e-13);
    }
    CrvPrm p{2.7, 0};
    EXPECT_EQ(SetPrmSeg(&p), 2);
    double lo, hi;
    OrdPair(3, 1, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    // Without an array the result is 1, not 0.
    EXPECT_EQ(MaxAbs(nullptr, 3), 1.0);
    const double v[3] = {-4, 2, 3};
    EXPECT_EQ(MaxAbs(v, 3), 4.0);
}

TEST_F(DumpTest, NumbersAreWrittenWithADecimalPointWhateverTheLocale) {
    // The locale must stay in force until the capture below has finished.
    DecimalCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be installed or generated (localedef)";
    const std::string out = Capture([](std::FILE* f) {
        PrnDbl(f, 1.5);
        PrnTab(f);
        PrnDbl(f, -1.5);
        PrnTabs(f, 2);
        PrnDbl(f, 0.0);
        PrnNl(f);
        PrnInt(f, 7);
        PrnInt(f, -7);
        PrnBool(f, true);
        PrnBool(f, false);
        PrnStr(f, "|");
        PrnPnt(f, {1e6 / 3, -2.0});
    });
    // A leading space takes the place of a plus sign, for integers too, so positive and negative
    // numbers have the same width.
    EXPECT_EQ(out, " 1.500000000000\t-1.500000000000\t\t 0.000000000000\n 7-7 TRUEFALSE|"
                   " 333333.333333333314\t-2.000000000000");
}

} // namespace
