/*
 * Checks plane vector, box and affine transform helpers against answers that can be worked out by
 * hand. Many of the helpers write through an out-parameter, so a test reuses one local point or
 * box and its expectations read what the latest call left there. Tolerances are zero where the
 * arithmetic is exact and about 1e-15 where a root or a sine rounds. The transform tests build a
 * map and then apply it to a point, so building and applying are checked together.
 */
#include "KernelTest.h"

#include "kernel/Xfm.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using PointTest = KernelTest;
using TransformTest = KernelTest;
using std::numbers::pi;

TEST_F(PointTest, UnitVectors) {
    Pnt u{9, 9};
    EXPECT_EQ(UnitVec({3, 4}, &u), 1);
    EXPECT_PNT_NEAR(u, 0.6, 0.8, 1e-15);
    Pnt keep{9, 9};
    // A length of 1e-13 counts as zero: the call returns 0 and leaves the output alone, which the
    // preset 9, 9 makes visible.
    EXPECT_EQ(UnitVec({1e-13, 0}, &keep), 0);
    EXPECT_PNT_NEAR(keep, 9, 9, 0);
    // Squaring 1e200 would give 1e400, beyond the largest double of about 1.8e308.
    EXPECT_EQ(UnitVec({1e200, 1e200}, &u), 1); // no overflow on the way
    EXPECT_PNT_NEAR(u, std::sqrt(0.5), std::sqrt(0.5), 1e-15);
    EXPECT_TRUE(NrmL1Vec({-2, 6}, &u));
    EXPECT_PNT_NEAR(u, -0.25, 0.75, 1e-15);
    EXPECT_FALSE(NrmL1Vec({1e-12, 0}, &u));
}

TEST_F(PointTest, AnglesAndDirections) {
    EXPECT_NEAR(AngVec({1, 0}, {0, -1}), 3 * pi / 2, 1e-15);
    EXPECT_NEAR(AngVec({0, -1}, {1, 0}), pi / 2, 1e-15);
    EXPECT_EQ(DirAng({0, 0}), 0.0);
    EXPECT_NEAR(DirAng({-2, -2}), 5 * pi / 4, 1e-15);
    EXPECT_TRUE(IsParVec({1, 0}, {-2, 0}));
    EXPECT_FALSE(IsParVec({1, 0}, {1, 1e-6}));
    EXPECT_TRUE(InAngVec({1, 0}, {0, 1}, {1, 1}));
    EXPECT_FALSE(InAngVec({1, 0}, {0, 1}, {-1, 1}));
    EXPECT_TRUE(InAngVec({0, 1}, {1, 0}, {1, 1})); // clockwise angle
    // With opposite arms neither side is the smaller angle, so points above and below the line
    // both count as inside.
    for (Pnt c : {Pnt{1, 1}, Pnt{-1, -1}, Pnt{0, -1}}) EXPECT_TRUE(InAngVec({1, 0}, {-1, 0}, c));
    EXPECT_EQ(SidePnt({1, -1}, {0, 0}, {1, 0}), 1);
    EXPECT_EQ(SidePnt({1, 1}, {0, 0}, {1, 0}), -1);
}

TEST_F(PointTest, MirrorProjectRotateAndLocate) {
    Pnt out;
    // The last vector is the normal of the mirror line, not its direction: with (0, 1) the point
    // crosses the x axis.
    MirPnt({1, 1}, {0, 0}, {0, 1}, &out);
    EXPECT_PNT_NEAR(out, 1, -1, 0);
    EXPECT_DOUBLE_EQ(PrjPnt({0, 0}, {2, 0}, {1, 1}, &out), 0.5);
    EXPECT_PNT_NEAR(out, 1, 0, 0);
    RotPnt({2, 1}, {1, 1}, pi / 2, &out);
    EXPECT_PNT_NEAR(out, 1, 2, 1e-15);
    double u, v;
    EXPECT_EQ(LocPnt({0, 0}, {2, 0}, {1, 3}, &u, &v), &v);
    EXPECT_DOUBLE_EQ(u, 0.5);
    EXPECT_DOUBLE_EQ(v, 1.5); // 3 / |a - o| divided by |a - o| once more: 3 / 2
    EXPECT_DOUBLE_EQ(DstL1Pnt({0, 0}, {-1, 2}), 3);
    EXPECT_DOUBLE_EQ(DstSqPnt({0, 0}, {-1, 2}), 5);
    AddMul2Vec({1, 1}, {1, 0}, 2, {0, 1}, 3, &out);
    EXPECT_PNT_NEAR(out, 3, 4, 0);
}

TEST_F(PointTest, Boxes) {
    Box a{0, 0, 1, 1};
    Box b{1, 0, 2, 1};
    EXPECT_TRUE(BoxOvl(a, b)); // sharing an edge
    Box c{1 + 1e-10, 0, 2, 1};
    EXPECT_FALSE(BoxOvl(a, c));
    EXPECT_TRUE(BoxOvlTol(a, c, 1e-9));
    Box g = a;
    BoxAddPnt(&g, {-1, 2});
    EXPECT_EQ(g.Xmin, -1);
    EXPECT_EQ(g.Ymax, 2);
    EXPECT_EQ(g.Xmax, 1);
    EXPECT_EQ(g.Ymin, 0);
    Box u;
    BoxUni(a, c, &u);
    EXPECT_EQ(u.Xmax, 2);
    const Pnt centre{1, 2};
    // The sign of a size is ignored: width -2 about x = 1 starts at 0, and height 4 about y = 2
    // ends at 4. BoxSize is width plus height, 2 + 4 = 6.
    BoxAtCen(&u, &centre, -2, 4);
    EXPECT_EQ(u.Xmin, 0);
    EXPECT_EQ(u.Ymax, 4);
    EXPECT_EQ(BoxSize(&u), 6);
    EXPECT_EQ(BoxSize(nullptr), 0);
    const Pnt pts[3] = {{2, 3}, {-1, 5}, {0, -4}};
    BoxOfPnts(pts, 3, &u);
    EXPECT_EQ(u.Xmin, -1);
    EXPECT_EQ(u.Ymin, -4);
    EXPECT_EQ(PntInBox(u, {2.5, 0}, 0.5), 1);
    EXPECT_EQ(PntInBox(u, {2.5, 0}, 0.4), 0);
}

TEST_F(TransformTest, BuildAndApply) {
    Xfm m;
    SetXfmRotCS({1, 1}, 0, 1, &m);
    Pnt p;
    XfmPnt({1, 2}, m, &p);
    EXPECT_PNT_NEAR(p, 0, 1, 1e-15);
    EXPECT_TRUE(IsXfmConf(m));
    EXPECT_TRUE(IsXfmOrient(m));
    const Xfm mirror{-1, 0, 0, 0, 1, 0};
    EXPECT_TRUE(IsXfmConf(mirror));
    EXPECT_FALSE(IsXfmOrient(mirror));
    Xfm scale;
    SetXfmScl({1, 1}, 3, 3, &scale);
    EXPECT_TRUE(IsXfmConf(scale));
    SetXfmScl({0, 0}, 2, 1, &scale);
    EXPECT_FALSE(IsXfmConf(scale));

    const double id[6] = {1, 0, 0, 0, 1, 0};
    const Xfm any{1, 2, 3, 4, 5, 6};
    double rows[6];
    MulXfmRows(any, id, rows);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[2], 3);
    EXPECT_EQ(rows[5], 6);

    // The shift after the quarter turn, whichever way they are combined.
    Xfm turn, shift, both;
    SetXfmRot({0, 0}, pi / 2, &turn);
    SetXfmMov({5, 0}, &shift);
    // CpyXfm returns its target, so the shift is appended to the copy and turn stays usable below.
    // The point goes (1, 0) to (0, 1) to (5, 1).
    CatXfm(CpyXfm(turn, &both), shift);
    XfmPnt({1, 0}, both, &p);
    EXPECT_PNT_NEAR(p, 5, 1, 1e-15);
    // Here the result lands in the second argument, so shift now holds the turn followed by the
    // shift.
    PreCatXfm(&turn, &shift);
    XfmPnt({1, 0}, shift, &p);
    EXPECT_PNT_NEAR(p, 5, 1, 1e-15);
    Xfm* heap = CreXfm();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->A, 1);
    EXPECT_EQ(heap->B, 0);
    DelXfm(heap);
}

TEST_F(TransformTest, LeastSquaresFit) {
    const Pnt square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Pnt shifted[4] = {{5, 3}, {6, 3}, {6, 4}, {5, 4}};
    Xfm m;
    ASSERT_TRUE(FitXfm(square, shifted, 4, 0, &m));
    EXPECT_NEAR(m.A, 1, 1e-12);
    EXPECT_NEAR(m.B, 0, 1e-12);
    EXPECT_NEAR(m.C, 5, 1e-12);
    EXPECT_NEAR(m.D, 0, 1e-12);
    EXPECT_NEAR(m.E, 1, 1e-12);
    EXPECT_NEAR(m.F, 3, 1e-12);
    // With offset 1 each corner goes to the shifted next corner: a quarter turn about the centre.
    ASSERT_TRUE(FitXfm(square, shifted, 4, 1, &m));
    for (int i = 0; i < 4; ++i) {
        Pnt p;
        XfmPnt(square[i], m, &p);
        EXPECT_PNT_NEAR(p, shifted[(i + 1) % 4].x, shifted[(i + 1) % 4].y, 1e-12);
    }
    EXPECT_NEAR(m.A, 0, 1e-12);
    EXPECT_NEAR(m.B, -1, 1e-12);
    // Points on one line say nothing about the map across that line, so the fit has no unique
    // answer and is refused.
    const Pnt line[3] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_FALSE(FitXfm(line, line, 3, 0, &m));
}

} // namespace
