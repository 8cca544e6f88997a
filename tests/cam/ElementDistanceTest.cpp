/*
 * Checks the shortest distance between two contour elements in two ways. Random pairs of lines and
 * arcs are compared with a brute-force minimum over dense samples, which bounds the exact answer
 * from above and, within the sample spacing, from below. Hand-picked pairs then cover crossings,
 * full circles, gaps and nearly equal centres, where the distance is known in closed form.
 */
#include "cam/path/ElementDistance.h"
#include "cam/CamFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace cam_test::element_distance {

// The points of an element, densely.
std::vector<tgPoint> Samples(const tgContourElm& e, int n) {
    // Gives n + 1 points, both ends included. Arcs are walked linearly from A1 to A2 whatever
    // their direction, which covers the right span because RandomElement makes A2 greater than A1
    // for both arc kinds.
    std::vector<tgPoint> points;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        if (e.Kind == ckLine) {
            points.push_back({e.X1 + t * (e.X2 - e.X1), e.Y1 + t * (e.Y2 - e.Y1)});
        } else {
            const double a = e.A1 + t * (e.A2 - e.A1);
            points.push_back({e.CX + e.R * std::cos(a), e.CY + e.R * std::sin(a)});
        }
    }
    return points;
}

tgContourElm RandomElement(std::mt19937& random) {
    std::uniform_real_distribution<double> coord(-10, 10), radius(0.5, 8), angle(-7, 7), span(0.05, 2 * M_PI);
    if (random() % 2) return LineElm(coord(random), coord(random), coord(random), coord(random));
    const double a1 = angle(random);
    // The start angle is drawn beforehand because the end angle is built from it. The other draws
    // are function arguments, whose evaluation order C++ leaves open, so one seed can give
    // different elements on different compilers.
    return ArcElm(random() % 2 ? ckCcwArc : ckCwArc, coord(random), coord(random), radius(random), a1,
                  a1 + span(random));
}

// Lines and arcs of every placing: the exact distance is never more than what dense samples find, nor
// less by more than their spacing.
TEST(ElementDistanceTest, MatchesDenseSamplesOfRandomLinesAndArcs) {
    std::mt19937 random(7);
    constexpr int n = 4000;
    for (int i = 0; i < 400; ++i) {
        const tgContourElm a = RandomElement(random), b = RandomElement(random);
        const std::vector<tgPoint> pa = Samples(a, n), pb = Samples(b, n);
        // Larger than any distance possible here: coordinates stay within 10 of zero and radii
        // within 8. A sample is passed as a line of zero length, so ElementDistance must handle
        // that as a point.
        double sampled = 1e9;
        // Each sample of one against the exact other, both ways: within the spacing of the samples.
        for (const tgPoint& p : pa)
            sampled = std::min(sampled, ElementDistance(LineElm(p.X, p.Y, p.X, p.Y), b));
        for (const tgPoint& p : pb)
            sampled = std::min(sampled, ElementDistance(LineElm(p.X, p.Y, p.X, p.Y), a));
        const double exact = ElementDistance(a, b);
        SCOPED_TRACE(i);
        EXPECT_LE(exact, sampled + 1e-9);
        // The nearest sample lies at most half a spacing from the true nearest point. The longest
        // arc is about 50.3 long, so half its spacing is about 0.0063, under the 0.01 allowed.
        EXPECT_GE(exact, sampled - 0.01);
        EXPECT_NEAR(exact, ElementDistance(b, a), 1e-12);
    }
}

TEST(ElementDistanceTest, CrossingsTouchesAndFullCircles) {
    const tgContourElm circle = ArcElm(ckCircle, 0, 0, 5, 0, 2 * M_PI);
    struct Case {
        const char* what;
        tgContourElm a, b;
        double distance;
    };
    // The half arc shows why ends matter: a full circle would be 2 from the line at y = 7, but the
    // lower half is nearest at its ends on y = 0, hence 7. For the centres 8e-6 apart, treating
    // them as one would give exactly 3 instead of about 3.0000043, which the 1e-12 tolerance
    // catches.
    const Case cases[] = {
        {"crossing lines", LineElm(-1, -1, 1, 1), LineElm(-1, 1, 1, -1), 0},
        {"a line through a circle", LineElm(-10, 1, 10, 1), circle, 0},
        {"a line inside a circle", LineElm(-1, 1, 1, 1), circle, 5 - std::hypot(1, 1)},
        {"a line passing a circle", LineElm(-10, 7, 10, 7), circle, 2},
        {"an arc whose gap faces the line", LineElm(-10, 7, 10, 7), ArcElm(ckCcwArc, 0, 0, 5, M_PI, 2 * M_PI),
         7},
        {"concentric arcs", ArcElm(ckCcwArc, 0, 0, 3, 0, 1), ArcElm(ckCwArc, 0, 0, 5, 0.5, 2), 2},
        {"circles apart", ArcElm(ckCircle, 20, 0, 5, 0, 2 * M_PI), circle, 10},
        {"a circle in a circle", ArcElm(ckCircle, 1, 0, 2, 0, 2 * M_PI), circle, 2},
        // Centres micrometres apart are two centres: nearest where the inner arc ends.
        {"arcs about centres 8e-6 apart", ArcElm(ckCcwArc, 0, 0, 10, 0, 1),
         ArcElm(ckCcwArc, 8e-6, 0, 13, 0.5, 2), 13 - std::hypot(10 * std::cos(1) - 8e-6, 10 * std::sin(1))},
        {"a point 5e-6 off an arc's centre", LineElm(0, 5e-6, 0, 5e-6),
         ArcElm(ckCcwArc, 0, 0, 5, M_PI / 4, 3 * M_PI / 4), 5 - 5e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ElementDistance(c.a, c.b), c.distance, 1e-12);
    }
}

} // namespace cam_test::element_distance
