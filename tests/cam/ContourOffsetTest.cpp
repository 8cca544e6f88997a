#include "cam/path/ContourOffset.h"
#include "cam/CamFixture.h"
#include "cam/path/ElementDistance.h"

#include <cmath>
#include <numeric>

namespace cam_test {
namespace {

using namespace test_support;

class ContourOffsetTest : public CamFixture {
protected:
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const tgContourElm& e : Contour()) kinds.push_back(e.Kind);
        return kinds;
    }
    double Length() const {
        double total = 0;
        for (const tgContourElm& e : Contour()) total += LengthOf(e);
        return total;
    }
};

// A w x h rectangle from (0, 0), opened in the middle of its top side, run clockwise or not.
std::vector<tgContourElm> OpenedRectangle(double w, double h, bool clockwise) {
    std::vector<tgContourElm> c = {LineElm(w / 2, h, 0, h), LineElm(0, h, 0, 0), LineElm(0, 0, w, 0),
                                   LineElm(w, 0, w, h), LineElm(w, h, w / 2, h)};
    if (clockwise) {
        c = {LineElm(w / 2, h, w, h), LineElm(w, h, w, 0), LineElm(w, 0, 0, 0), LineElm(0, 0, 0, h),
             LineElm(0, h, w / 2, h)};
    }
    return c;
}

TEST_F(ContourOffsetTest, OutwardsEveryCornerGetsAnArcAboutTheCornerRunFromTheOneSideToTheOther) {
    SetContour(OpenedRectangle(20, 10, true));
    ASSERT_EQ(OffsetContour(form, 2), 1);
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1}));
    EXPECT_NEAR(Length(), 72.566, 0.0005);
    EXPECT_TRUE(Continuous(Contour()));
    const tgContourElm& corner = form.Contour[1];
    EXPECT_NEAR(corner.CX, 20, 1e-9);
    EXPECT_NEAR(corner.CY, 10, 1e-9);
    EXPECT_NEAR(corner.R, 2, 1e-9);
    ExpectLine({form.Contour[0].X1, form.Contour[0].Y1, form.Contour[0].X2, form.Contour[0].Y2}, 10, 12, 20,
               12);
}

TEST_F(ContourOffsetTest, InwardsTheSidesMeetAtSharpCorners) {
    SetContour(OpenedRectangle(10, 10, false));
    ASSERT_EQ(OffsetContour(form, 3), 1);
    EXPECT_EQ(Kinds(), (std::vector<int>(5, ckLine)));
    EXPECT_TRUE(Continuous(Contour()));
    ExpectLine({form.Contour[1].X1, form.Contour[1].Y1, form.Contour[1].X2, form.Contour[1].Y2}, 3, 7, 3, 3);
    EXPECT_NEAR(form.Contour[4].X2, 5, 1e-9);
    EXPECT_NEAR(form.Contour[4].Y2, 7, 1e-9);
}

TEST_F(ContourOffsetTest, ALoopTheMoveMakesIsCutOut) {
    // A notch 1 wide and 1 deep, offset by 2 to the side it opens away from: the notch's walls cross
    // over, and the two corner arcs before and after it meet above it.
    SetContour({LineElm(0, 0, 10, 0), LineElm(10, 0, 10, -1), LineElm(10, -1, 11, -1), LineElm(11, -1, 11, 0),
                LineElm(11, 0, 21, 0)});
    ASSERT_EQ(OffsetContour(form, 2), 1);
    EXPECT_EQ(Kinds(), (std::vector<int>{ckLine, ckCwArc, ckCwArc, ckLine}));
    EXPECT_TRUE(Continuous(Contour()));
    const tgPoint meet = ElementEnd(form.Contour[1]);
    EXPECT_NEAR(meet.X, 10.5, 1e-9);
    EXPECT_NEAR(meet.Y, std::sqrt(3.75), 1e-9);
}

TEST_F(ContourOffsetTest, ACounterClockwiseArcSmallerThanTheDistanceIsDropped) {
    // A rounded corner of radius 2 between two lines, offset by 3 towards the arc's centre.
    SetContour({LineElm(0, -2, 10, -2), ArcElm(ckCcwArc, 10, 0, 2, -M_PI / 2, 0), LineElm(12, 0, 12, 10)});
    ASSERT_EQ(OffsetContour(form, 3), 1);
    EXPECT_EQ(Kinds(), (std::vector<int>{ckLine, ckLine}));
    ExpectLine({form.Contour[0].X1, form.Contour[0].Y1, form.Contour[0].X2, form.Contour[0].Y2}, 0, 1, 9, 1);
    ExpectLine({form.Contour[1].X1, form.Contour[1].Y1, form.Contour[1].X2, form.Contour[1].Y2}, 9, 1, 9, 10);
}

TEST_F(ContourOffsetTest, TooSmallADistanceOrTooFewElementsChangeNothing) {
    SetContour(OpenedRectangle(10, 10, false));
    const std::vector<tgContourElm> before = Contour();
    EXPECT_EQ(OffsetContour(form, 0.00004), 0);
    EXPECT_EQ(Contour().size(), before.size());
    EXPECT_EQ(form.Contour[0].X1, before[0].X1);
    EXPECT_TRUE(Errors().empty());

    SetContour({LineElm(0, 0, 1, 0)});
    EXPECT_EQ(OffsetContour(form, 1), 0);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ContourOffsetTest, SplitAndMergeGiveTheClosedContourBack) {
    const std::vector<tgContourElm> square = {LineElm(0, 0, 10, 0), LineElm(10, 0, 10, 10),
                                              LineElm(10, 10, 0, 10), LineElm(0, 10, 0, 0)};
    SetContour(square);
    ASSERT_EQ(SplitFirstElement(form), 1);
    ASSERT_EQ(form.ContourCount, 5);
    ExpectLine({form.Contour[0].X1, form.Contour[0].Y1, form.Contour[0].X2, form.Contour[0].Y2}, 5, 0, 10, 0);
    ExpectLine({form.Contour[4].X1, form.Contour[4].Y1, form.Contour[4].X2, form.Contour[4].Y2}, 0, 0, 5, 0);
    EXPECT_EQ(ContourHasNoCross(form), 1);
    ASSERT_EQ(MergeSplitElement(form), 1);
    ASSERT_EQ(form.ContourCount, 4);
    ExpectLine({form.Contour[0].X1, form.Contour[0].Y1, form.Contour[0].X2, form.Contour[0].Y2}, 0, 0, 10, 0);

    // A self-crossing chain is found.
    SetContour({LineElm(0, 0, 10, 0), LineElm(10, 0, 10, 5), LineElm(10, 5, 5, -5)});
    EXPECT_EQ(ContourHasNoCross(form), 0);
}

// Chains whose parallel, pass by pass, came nearer than its distance, fell apart or left a joint open:
// each parallel keeps the distance from every element, runs on without a gap and is as long as the true
// parallel.
TEST_F(ContourOffsetTest, TheParallelKeepsItsDistanceWhereThePassesCouldNot) {
    const double fillet = 0.85, inward = 1.27;
    const std::vector<tgContourElm> roundedSquare = {
        ArcElm(ckCcwArc, 20 - fillet, 20 - fillet, fillet, 0, M_PI / 2), LineElm(20 - fillet, 20, 0, 20),
        LineElm(0, 20, 0, 0), LineElm(0, 0, 20, 0), LineElm(20, 0, 20, 20 - fillet)};
    struct Case {
        const char* what;
        std::vector<tgContourElm> chain;
        bool split; // a closed chain opened in the middle of its first element
        double distance, length;
    };
    const std::vector<tgContourElm> sliver = {LineElm(0, 0, 0, 0.5), LineElm(0, 0.5, 0, 0)};
    // The chamfer's parallel is 1.28 - 2 x 2.9 x tan(atan(0.4) / 2) long.
    const double chamferLeft = 1.28 - 5.8 * std::tan(std::atan(0.4) / 2);
    const Case cases[] = {
        {"a short chamfer between two corners turning towards the offset",
         {LineElm(-20, 8, 0, 0), LineElm(0, 0, 1.28, 0), LineElm(1.28, 0, 21.28, 8)},
         false,
         2.9,
         2 * (std::hypot(20, 8) - 2.9 * std::tan(std::atan(0.4) / 2)) + chamferLeft},
        {"a closed contour opened on a corner arc smaller than the distance", roundedSquare, true, inward,
         4 * (20 - 2 * inward)},
        // Its parallel is the slot round the line, an arc about each end, the start's as the other.
        {"a closed contour up a line and back down it, as a sliver chains", sliver, true, 0.6,
         1 + 1.2 * M_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetContour(c.chain);
        if (c.split) {
            ASSERT_EQ(SplitFirstElement(form), 1);
        }
        const std::vector<tgContourElm> given = Contour();
        ASSERT_EQ(OffsetContour(form, c.distance), 1);
        EXPECT_TRUE(Errors().empty());
        EXPECT_TRUE(Continuous(Contour()));
        for (const tgContourElm& e : Contour())
            for (const tgContourElm& g : given) EXPECT_GE(ElementDistance(e, g), c.distance - 1e-9);
        EXPECT_NEAR(Length(), c.length, 1e-6);
        if (c.split) {
            EXPECT_NEAR(PointDistance(ElementStart(form.Contour[0]), ElementEnd(Contour().back())), 0, 1e-9);
        }
    }
}

TEST_F(ContourOffsetTest, AnArcThatTurnsInsideOutIsDroppedAndNoArcSweepsMoreThanItsElement) {
    // A chain whose short clockwise arc grows outwards while the small counter-clockwise arc at its end
    // turns inside out: its neighbour runs on only as far as the reach of that arc's end.
    const std::vector<tgContourElm> chain = {
        LineElm(106.2045710590005, 31.426426341655237, 103.8675363207563, 30.856659634091507),
        LineElm(103.8675363207563, 30.856659634091507, 103.65849092879991, 30.805694578777075),
        ArcElm(ckCwArc, 102.31009877580327, 35.845021792256759, 5.2166061920351856,
               (-75.020067149613055 - 16.197323311342547 + 360) * M_PI / 180,
               (-75.020067149613055 + 360) * M_PI / 180),
        LineElm(102.19926742237887, 30.629593087550123, 95.669225147038418, 30.768360859917792),
        ArcElm(ckCcwArc, 95.644574186665977, 29.608352231017093, 1.1602705240465947,
               88.782609539044401 * M_PI / 180, (88.782609539044401 + 64.284974688391515) * M_PI / 180)};
    const tgPoint hookEnd = ElementEnd(chain.back());
    for (const double distance : {1.9652537834566437, 2.7443894499592902}) {
        SCOPED_TRACE(distance);
        SetContour(chain);
        ASSERT_EQ(OffsetContour(form, distance), 1);
        const std::vector<tgContourElm> offset = Contour();
        EXPECT_TRUE(Continuous(offset));
        for (const tgContourElm& e : offset) {
            for (const tgContourElm& g : chain) EXPECT_GE(ElementDistance(e, g), distance - 1e-9);
            if (e.Kind == ckLine) continue;
            EXPECT_NEAR(e.CX, chain[2].CX, 1e-9);
            EXPECT_LE(e.A2 - e.A1, chain[2].A2 - chain[2].A1);
        }
        ASSERT_EQ(offset.back().Kind, ckLine);
        EXPECT_NEAR(PointDistance(ElementEnd(offset.back()), hookEnd), distance, 1e-6);
    }
}

} // namespace
} // namespace cam_test
