/*
 * Checks the straight-segment routines and the corner record, a point with an incoming and an
 * outgoing tangent, against values worked out by hand. A segment's parameter runs from 0 at its
 * first end to 1 at its second, and values outside that range extrapolate along the line. Both
 * fixtures are KernelTest, so its teardown also fails a test that leaves kernel records or blocks
 * behind.
 */
#include "DebugOutput.h"
#include "KernelTest.h"

#include "kernel/Cnr.h"
#include "kernel/Xfm.h"

#include <cmath>

namespace {

using namespace test_support;

using LineGeoTest = KernelTest;
using CornerTest = KernelTest;

TEST_F(LineGeoTest, ProjectionAndNearTest) {
    const LinGeo l{{0, 0}, {1, 0}};
    Pnt foot;
    EXPECT_EQ(PrjPntLinGeo(l, {2, 5}, &foot), 2); // not clamped to the segment
    EXPECT_PNT_NEAR(foot, 2, 0, 0);
    const LinGeo dot{{3, 3}, {3, 3}};
    EXPECT_EQ(PrjPntLinGeo(dot, {2, 5}, &foot), 0);
    EXPECT_PNT_NEAR(foot, 3, 3, 0);

    const LinGeo ten{{0, 0}, {10, 0}};
    double t = 0, d = 0;
    // The foot may overshoot an end by up to the tolerance: 10.4 lies 0.4 past it, so t stays
    // unclamped at 10.4 / 10 = 1.04 and d is measured square to the line.
    EXPECT_TRUE(NearPntLinGeo(ten, 0, 1, {10.4, 0.2}, 0.5, &t, &d));
    EXPECT_NEAR(t, 1.04, 1e-15);
    EXPECT_NEAR(d, 0.2, 1e-15);
    EXPECT_FALSE(NearPntLinGeo(ten, 0, 1, {10.6, 0}, 0.5, &t, &d));
    EXPECT_FALSE(NearPntLinGeo(ten, 0, 1, {5, 0.6}, 0.5, &t, &d));
    EXPECT_FALSE(NearPntLinGeo(dot, 0, 1, {3, 3}, 0.5, &t, &d)); // no foot on a point
}

TEST_F(LineGeoTest, OffsetLengthAndTransforms) {
    LinGeo l{{0, 0}, {10, 0}};
    LinGeo off;
    // A positive distance moves the line to the right of its direction, here towards negative y.
    OffLinGeo(l, 1, &off);
    EXPECT_PNT_NEAR(off.P0, 0, -1, 0);
    EXPECT_PNT_NEAR(off.P1, 10, -1, 0);
    OffLinGeo(l, -1, &off);
    EXPECT_PNT_NEAR(off.P0, 0, 1, 0);
    const LinGeo eight{{0, 0}, {0, 8}};
    EXPECT_EQ(GetLinGeoLen(eight, 0.25, 0.75), 4);
    EXPECT_EQ(GetLinGeoLen(eight, 0.75, 0.25), -4);
    RevLinGeo(l, &l);
    EXPECT_PNT_NEAR(l.P0, 10, 0, 0);
    const Xfm shear{1, 1, 0, 0, 1, 0};
    XfmLinGeo(eight, shear, &off); // any affine transform
    EXPECT_PNT_NEAR(off.P1, 8, 8, 0);
    Pnt out[3];
    // With order 2 the outputs are the point, 1.5 * 8 = 12, then the first and second derivatives.
    EvlLinGeo(eight, 1.5, 2, out);
    EXPECT_PNT_NEAR(out[0], 0, 12, 0);
    EXPECT_PNT_NEAR(out[1], 0, 8, 0);
    EXPECT_PNT_NEAR(out[2], 0, 0, 0);
    Box box;
    GetLinGeoBox(eight, -0.5, 0.5, &box);
    EXPECT_EQ(box.Ymin, -4);
    EXPECT_EQ(box.Ymax, 4);
}

TEST_F(LineGeoTest, Dump) {
    const LinGeo l{{0, -1}, {2.5, 3}};
    EXPECT_EQ(Capture([&](std::FILE* f) { DmpLinGeo(l, 0, 1, f); }),
              "First endpoint\t\t 0.000000000000\t-1.000000000000\n"
              "Second endpoint\t\t 2.500000000000\t 3.000000000000");
}

TEST_F(CornerTest, EvaluationAtTheEnds) {
    Cnr* c = CreCnr({1, 2}, {1, 0}, {0, 1});
    ASSERT_NE(c, nullptr);
    Pnt out[3] = {{9, 9}, {9, 9}, {9, 9}};
    ASSERT_TRUE(EvlCnr(*c, 0, 2, out));
    EXPECT_PNT_NEAR(out[0], 1, 2, 0);
    EXPECT_PNT_NEAR(out[1], 1, 0, 0);
    EXPECT_PNT_NEAR(out[2], 0, 0, 0);
    ASSERT_TRUE(EvlCnr(*c, 1, 1, out));
    EXPECT_PNT_NEAR(out[1], 0, 1, 0);
    EXPECT_TRUE(EvlCnr(*c, 0.5, 0, out));
    // Between the ends the direction is undefined, so only the position can be asked for.
    EXPECT_FALSE(EvlCnr(*c, 0.5, 1, out));
    Pnt p, t{7, 7};
    EXPECT_EQ(GetCnrPntTan(*c, 0.5, &p, nullptr), 1);
    EXPECT_EQ(GetCnrPntTan(*c, 0.5, &p, &t), 0);
    EXPECT_PNT_NEAR(t, 7, 7, 0);
    Cnr* copy = CpyCnr(*c);
    EXPECT_PNT_NEAR(copy->TanOut, 0, 1, 0);
    DelCnr(copy);
    DelCnr(c);
    DelCnr(nullptr);
}

TEST_F(CornerTest, OffsetGivesTheRoundJoint) {
    const Cnr uturn{{0, 0}, {1, 0}, {-1, 0}};
    for (double d : {2.0, -2.0}) {
        SCOPED_TRACE(d);
        ArcGeo a;
        // Set beforehand to show that OffCnr clears it.
        a.Degen = 1;
        ASSERT_EQ(OffCnr(uturn, d, &a), 1);
        EXPECT_EQ(a.Degen, 0);
        EXPECT_EQ(a.B, 1); // a half circle for either sign
        EXPECT_PNT_NEAR(BlgStart(a), 0, -d, 1e-15);
        EXPECT_PNT_NEAR(BlgEnd(a), 0, d, 1e-15);
    }
    // The offset is 1 although the tangents have length 2, so their length does not scale it; with
    // no turn, both arc ends coincide.
    const Cnr straight{{1, 1}, {0, 2}, {0, 2}};
    ArcGeo a;
    ASSERT_EQ(OffCnr(straight, 1, &a), 1);
    EXPECT_EQ(a.B, 0);
    EXPECT_PNT_NEAR(BlgStart(a), 2, 1, 0);
    EXPECT_PNT_NEAR(BlgEnd(a), 2, 1, 0);
    EXPECT_EQ(OffCnr(straight, 1e-12, &a), 0);
}

} // namespace
