#include "cam/path/CamGeometry.h"
#include "cam/CamFixture.h"
#include "cam/path/ContourShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cam_test::cam_geometry {

tgPoint Towards(const tgPoint& c, double r, double degrees) {
    return OnCircle(c, r, DegToRad(degrees));
}

double Sweep(const tgContourElm& arc) {
    return arc.A2 - arc.A1;
}

// The corner arc starts at the first direction and ends at the second in its run direction, whichever
// way it runs and wherever the two lie about the seam at a half turn; both ways round make a full turn.
TEST(CamGeometryTest, ACornerArcRunsFromTheFirstDirectionToTheSecondEitherWay) {
    const tgPoint corner{3, -2};
    const struct {
        double from, to;
    } cases[] = {{10, 80}, {80, 10}, {170, -170}, {-170, 170}, {-90, 90}, {0, 359}};
    for (const auto& c : cases) {
        const tgPoint from = Towards(corner, 2, c.from), to = Towards(corner, 2, c.to);
        const tgContourElm ccw = CornerArc(corner, 2, from, to, true),
                           cw = CornerArc(corner, 2, from, to, false);
        EXPECT_EQ(ccw.Kind, ckCcwArc);
        EXPECT_EQ(cw.Kind, ckCwArc);
        for (const tgContourElm& arc : {ccw, cw}) {
            EXPECT_NEAR(PointDistance(ElementStart(arc), from), 0, 1e-12) << c.from << " to " << c.to;
            EXPECT_NEAR(PointDistance(ElementEnd(arc), to), 0, 1e-12) << c.from << " to " << c.to;
            EXPECT_GT(Sweep(arc), 0);
            EXPECT_LT(Sweep(arc), FullTurn);
        }
        EXPECT_NEAR(Sweep(ccw) + Sweep(cw), FullTurn, 1e-12) << c.from << " to " << c.to;
    }
}

// Curves that miss each other by less than the touch meet where they come nearest; by more, or with
// no touch allowed, they do not. Lines meet unless their angle's sine is within the parallel bound.
TEST(CamGeometryTest, CurvesMeetWithinTheTouchAndLinesUnlessParallel) {
    const tgContourElm circle = ArcElm(ckCcwArc, 0, 0, 1, 0, FullTurn);
    const struct {
        const char* name;
        tgContourElm other;
        double parallel, touch;
        size_t crossings;
    } cases[] = {
        {"a line through the circle", LineElm(-2, 0.5, 2, 0.5), 0, 0, 2},
        {"a line missing it by a hair", LineElm(-2, 1 + 1e-8, 2, 1 + 1e-8), 0, 1e-7, 2},
        {"the same line, no touch", LineElm(-2, 1 + 1e-8, 2, 1 + 1e-8), 0, 0, 0},
        {"a line missing it by more", LineElm(-2, 1 + 1e-6, 2, 1 + 1e-6), 0, 1e-7, 0},
        {"a circle missing it by a hair", ArcElm(ckCwArc, 3 + 1e-8, 0, 2, 0, FullTurn), 0, 1e-7, 2},
        {"the same circle, no touch", ArcElm(ckCwArc, 3 + 1e-8, 0, 2, 0, FullTurn), 0, 0, 0},
        {"a circle inside it missing it by a hair", ArcElm(ckCwArc, 0.5 - 1e-8, 0, 0.5, 0, FullTurn), 0, 1e-7,
         2},
        {"the same inner circle, no touch", ArcElm(ckCwArc, 0.5 - 1e-8, 0, 0.5, 0, FullTurn), 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<tgPoint> found = CurveCrossings(circle, c.other, c.parallel, c.touch);
        ASSERT_EQ(found.size(), c.crossings) << c.name;
        for (const tgPoint& x : found) EXPECT_NEAR(PointDistance(x, {0, 0}), 1, 1e-6) << c.name;
    }
    const tgContourElm line = LineElm(0, 0, 10, 0);
    EXPECT_EQ(CurveCrossings(line, LineElm(0, 1, 10, 1 + 1e-13), 1e-12, 0).size(), 0u);
    const std::vector<tgPoint> x = CurveCrossings(line, LineElm(0, 1, 10, 1 + 1e-13), 0, 0);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_NEAR(x[0].Y, 0, 1e-12);
    EXPECT_EQ(CurveCrossings(line, LineElm(0, 1, 10, 1), 0, 0).size(), 0u);
}

// Points are one exactly where their distance reads 0.
TEST(CamGeometryTest, PointsAreOneWhereTheirDistanceReadsZero) {
    for (double apart : {0.0, 1e-9, 0.99e-5, 1.01e-5, 1e-3}) {
        const tgPoint a{5, 7}, b{5 + apart * 0.6, 7 - apart * 0.8};
        EXPECT_EQ(SamePoint(a, b), PointDistance(a, b) == 0) << apart;
        EXPECT_EQ(SamePoint(a, b), apart < PointTolerance) << apart;
    }
}

} // namespace cam_test::cam_geometry
