/*
 * Checks the solvers that find the centres of circles of a given radius touching two elements, for
 * pairs of lines, circles and points. Each solver fills a candidate list, which is compared either
 * with exact centres in order or by count and by the distances a touching circle must have. Order
 * matters because callers see candidates by index. Where endlessly many circles would fit, as
 * between parallels or concentric circles, the list stays empty.
 */
#include "create/TangentCentres.h"

#include "document/Geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<tgPoint> Centres(const CentreCandidates& list) {
    std::vector<tgPoint> centres;
    for (int i = 0; i < list.Count(); ++i) centres.push_back(list[i]);
    return centres;
}

void ExpectCentres(const CentreCandidates& list, const std::vector<tgPoint>& expected) {
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(list[i].X, expected[i].X, 1e-9);
        EXPECT_NEAR(list[i].Y, expected[i].Y, 1e-9);
    }
}

// Whether a circle of radius r about p touches the circle (c, rc): from outside, inside or around it.
bool TouchesCircle(tgPoint p, double r, tgPoint c, double rc) {
    const double d = Distance(p.X, p.Y, c.X, c.Y);
    return std::fabs(d - (r + rc)) < 1e-9 || std::fabs(d - std::fabs(r - rc)) < 1e-9;
}

TEST(TangentCentres, TwoCrossingLinesGiveOneCentreInEachAngleInTheFixedOrder) {
    CentreCandidates list;
    CalcTanCentersLineLine({0, 0, 1, 0}, {0, 0, 0, 1}, 1, list);
    // The first line runs along +x and the second along +y, so the order is right of both, left of
    // both, right of the first and left of the second, then the reverse.
    ExpectCentres(list, {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}});

    CentreCandidates parallel;
    // The gap is 2, so every circle of radius 1 centred on y = 1 would touch both lines, yet none
    // is listed.
    CalcTanCentersLineLine({0, 0, 1, 0}, {5, 2, 0, 2}, 1, parallel);
    EXPECT_EQ(parallel.Count(), 0);
}

TEST(TangentCentres, ALineAndACircleGiveUpToTwoCentresOnEachSideInsideAndOutside) {
    const LineGeom line{-10, 1, 10, 1};
    struct Case {
        const char* what;
        tgPoint c;
        double rc, r;
        int count;
    } cases[] = {
        {"cut by the line", {0, 0}, 5, 1, 8},
        {"cut by the line, a radius too large to fit inside", {0, 0}, 3, 8, 4},
        {"far from the line", {0, 20}, 3, 1, 0},
        {"above the line, outside it on its side only", {0, 5}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CentreCandidates list;
        // Centres lie on y = 1 + r or y = 1 - r, at distance rc + r or |rc - r| from the circle's
        // centre. For rc 5 and r 1, y = 2 and y = 0 each meet distances 6 and 4 twice, which makes
        // 8.
        CalcTanCentersLineCircle(line, c.c, c.rc, c.r, list);
        ASSERT_EQ(list.Count(), c.count);
        for (const tgPoint& p : Centres(list)) {
            EXPECT_NEAR(std::fabs(p.Y - 1), c.r, 1e-9);
            EXPECT_TRUE(TouchesCircle(p, c.r, c.c, c.rc));
        }
    }
    // Left of the line (above it) first, the centre further along the line ahead; then the right side.
    CentreCandidates list;
    CalcTanCentersLineCircle(line, {0, 0}, 5, 1, list);
    EXPECT_GT(list[0].X, list[1].X);
    EXPECT_EQ(list[0].Y, 2);
    EXPECT_LT(list[2].X, list[3].X);
    EXPECT_EQ(list[2].Y, 0);
}

TEST(TangentCentres, TwoCirclesGiveTheirCentresByCombinationInOrder) {
    struct Case {
        const char* what;
        double r;
        std::vector<tgPoint> centres;
    } cases[] = {
        {"around both, none inside both, inside each and outside the other",
         2,
         {{2, std::sqrt(5.0)}, {2, -std::sqrt(5.0)}, {1, 0}, {3, 0}}},
        {"touching both at the middle", 1, {{2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CentreCandidates list;
        // With r = 2 a centre is 3 from a circle it touches outside and 1 from one it encloses.
        // Distances 3 and 3 give (2, ±√5), while 1 and 3 add up to the gap of 4 and so give one
        // centre each, not a doubled one.
        CalcTanCentersCircleCircle({0, 0}, 1, {4, 0}, 1, c.r, list);
        ExpectCentres(list, c.centres);
    }
    CentreCandidates concentric;
    // Any centre 2 away from (1, 1) would touch both circles, from outside the small one and
    // inside the large one.
    CalcTanCentersCircleCircle({1, 1}, 1, {1, 1}, 3, 1, concentric);
    EXPECT_EQ(concentric.Count(), 0);
}

TEST(TangentCentres, APointAndALineGiveCentresOnThePointsSide) {
    const LineGeom line{0, 0, 10, 0};
    struct Case {
        const char* what;
        tgPoint p;
        double r;
        std::vector<tgPoint> centres;
    } cases[] = {
        {"touching: one centre", {3, 1}, 0.5, {{3, 0.5}}},
        {"two centres, the one to the right of the way from the line first", {3, 1}, 1, {{4, 1}, {2, 1}}},
        {"below the line", {3, -1}, 1, {{2, -1}, {4, -1}}},
        {"farther than 2r", {3, 5}, 2, {}},
        {"on the line", {3, 0}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CentreCandidates list;
        // The centre lies r from the line on the point's side, shifted along it by √(r² - (d -
        // r)²) for a point at distance d. With d = 1 and r = 1 the shift is 1, giving x = 4 and x
        // = 2. Below the line the way from it points down, which swaps the two.
        CalcTanCentersPointLine(c.p, line, c.r, list);
        ExpectCentres(list, c.centres);
    }
}

TEST(TangentCentres, APointAndACircleGiveCentresAtTheRadiusFromThePoint) {
    const tgPoint c{10, 5};
    struct Case {
        const char* what;
        tgPoint p;
        double r;
        int count;
    } cases[] = {
        {"outside, large enough to enclose the circle", {20, 5}, 8, 4},
        {"outside, too small to enclose it", {20, 5}, 4, 2},
        {"outside, out of reach", {30, 5}, 2, 0},
        {"outside, touching", {20, 5}, 3, 1},
        {"inside", {12, 5}, 2, 2},
        {"on the circle", {10, 9}, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CentreCandidates list;
        // Centres are r from the point and 4 + r or |4 - r| from c. For the point (20, 5), 10 from
        // c, r = 8 allows both 12 and 4, two centres each, but r = 4 allows only 8. A point on the
        // circle is refused altogether.
        CalcTanCentersPointCircle(k.p, c, 4, k.r, list);
        ASSERT_EQ(list.Count(), k.count);
        for (const tgPoint& q : Centres(list)) {
            EXPECT_NEAR(Distance(q.X, q.Y, k.p.X, k.p.Y), k.r, 1e-9);
            EXPECT_TRUE(TouchesCircle(q, k.r, c, 4));
        }
    }
}

TEST(TangentCentres, TwoPointsGiveTwoCentresLeftFirstOrNone) {
    CentreCandidates list;
    CalcTanCentersPointPoint({0, 0}, {6, 0}, 5, list);
    ExpectCentres(list, {{3, 4}, {3, -4}});

    CentreCandidates apart, same;
    // At exactly 2r the list is empty too, although the midpoint (5, 0) would serve as a centre.
    CalcTanCentersPointPoint({0, 0}, {10, 0}, 5, apart);
    CalcTanCentersPointPoint({1, 1}, {1, 1}, 5, same);
    EXPECT_EQ(apart.Count(), 0);
    EXPECT_EQ(same.Count(), 0);
}

} // namespace
