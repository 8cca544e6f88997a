#include "AnnotationFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

TEST_F(AnnotationTest, LinearDimensionWithTheTextBetweenItsEnds) {
    EXPECT_NEAR(view.LayoutLinearDim({0, 0}, {10, 0}, {5, 1}, 4, acFilled, acFilled), 0, 1e-12);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 10, 0}},
                          {dbFilledTriangle, {2.5, 0.5, 0, 0, 2.5, -0.5}},
                          {dbFilledTriangle, {7.5, 0.5, 10, 0, 7.5, -0.5}}}));

    // Triangle terminators point their apex inwards; open heads stroke through the tip.
    view.DrawBufCount = 0;
    view.LayoutLinearDim({0, 0}, {10, 0}, {5, 1}, 4, acTriangle, 11);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 10, 0}},
                          {dbFilledTriangle, {0, 1.25, 0, -1.25, 1.25, 0}},
                          {dbLine, {7.5, 0.5, 10, 0}},
                          {dbLine, {10, 0, 7.5, -0.5}},
                          {dbLine, {7.5, -0.5, 7.5, 0.5}}}));
}

TEST_F(AnnotationTest, LinearDimensionWithTheTextOutside) {
    // Before the first end: the line runs through the text anchor, heads outside pointing in.
    const double d = std::sqrt(26.0);
    view.LayoutLinearDim({0, 0}, {10, 0}, {-5, 1}, 4, acFilled, acFilled);
    EXPECT_TRUE(BufferIs({{dbLine, {-d, 0, 15, 0}},
                          {dbFilledTriangle, {-2.5, 0.5, 0, 0, -2.5, -0.5}},
                          {dbFilledTriangle, {12.5, 0.5, 10, 0, 12.5, -0.5}}}));

    // Beyond the second end: the ends change places with their codes; the text reads away from the
    // line, so the line runs on under the whole text block.
    view.DrawBufCount = 0;
    EXPECT_NEAR(view.LayoutLinearDim({0, 0}, {10, 0}, {15, 1}, 4, acClosed, acFilled), 0, 1e-12);
    EXPECT_TRUE(BufferIs({{dbLine, {10 + d + 4, 0, -5, 0}},
                          {dbFilledTriangle, {12.5, -0.5, 10, 0, 12.5, 0.5}},
                          {dbTriangle, {-2.5, -0.5, 0, 0, -2.5, 0.5}}}));
}

TEST_F(AnnotationTest, SlashesOfOneDimensionAreParallel) {
    EXPECT_NEAR(view.LayoutLinearDim({0, 0}, {10, 10}, {4, 6}, 0, acSlash, acSlash), pi / 4, 1e-12);
    EXPECT_TRUE(
        BufferIs({{dbLine, {0, 0, 10, 10}}, {dbLine, {0, 1.25, 0, -1.25}}, {dbLine, {10, 11.25, 10, 8.75}}}));

    // Dots sit on the ends whatever the side.
    view.DrawBufCount = 0;
    view.LayoutLinearDim({0, 0}, {10, 0}, {-5, 1}, 0, acCircle, acFilledCircle);
    EXPECT_TRUE(
        BufferIs({{dbLine, {-std::sqrt(26.0), 0, 15, 0}}, {dbDot, {0, 0, 1}}, {dbFilledDot, {10, 0, 1}}}));
}

TEST_F(AnnotationTest, CoincidingEndsCollapseOntoThePoint) {
    EXPECT_NEAR(view.LayoutLinearDim({3, 3}, {3, 3}, {5, 5}, 0, acClosed, acNone), pi / 2, 1e-12);
    EXPECT_TRUE(BufferIs({{dbLine, {3, 3, 3, 3}}, {dbTriangle, {3, 3, 3, 3, 3, 3}}}));
}

// Ends a denormal distance apart still have a direction: the heads keep their size, and nothing of the
// dimension reaches beyond them.
TEST_F(AnnotationTest, EndsATinyDistanceApartKeepTheHeadsTheirSize) {
    view.LayoutLinearDim({0, 6.5e-311}, {3.8e-270, 1.7e-308}, {1e-250, 1e-250}, 0, acFilled, acFilled);
    ASSERT_GT(view.DrawBufCount, 0);
    for (int i = 0; i < view.DrawBufCount; ++i)
        for (double v : view.DrawBuf[i].P) EXPECT_LE(std::fabs(v), 2.5) << Dump();
}

TEST_F(AnnotationTest, AngleDimensionWithTheTextInsideTheAngle) {
    const double r = std::sqrt(200.0);
    view.LayoutAngleDim({0, 0}, 0, pi / 2, {10, 10}, 1.6, acClosed, acClosed);
    EXPECT_TRUE(BufferIs({{dbArc, {0, 0, r, 0, pi / 2}},
                          {dbTriangle, {r - 0.5, 2.5, r, 0, r + 0.5, 2.5}},
                          {dbTriangle, {2.5, r + 0.5, 0, r, 2.5, r - 0.5}}}));

    view.DrawBufCount = 0;
    view.LayoutAngleDim({0, 0}, 0, pi / 2, {10, 10}, 1.6, acTriangle, acSlash);
    const double h = 1.25 * std::cos(pi / 4);
    EXPECT_TRUE(BufferIs({{dbArc, {0, 0, r, 0, pi / 2}},
                          {dbFilledTriangle, {r - 1.25, 0, r + 1.25, 0, r, 1.25}},
                          {dbLine, {h, r + h, -h, r - h}}}));
}

TEST_F(AnnotationTest, AngleDimensionWithTheTextOutsideTheAngle) {
    // The text beyond the start: the arc reaches back through the text and on past the end.
    const double r = std::sqrt(104.0), theta = 2 * pi - std::atan(0.2);
    view.LayoutAngleDim({0, 0}, 0, pi / 2, {10, -2}, 3, acFilled, acCircle);
    EXPECT_TRUE(BufferIs({{dbArc, {0, 0, r, 0, pi / 2}},
                          {dbArc, {0, 0, r, theta - std::atan(3 / r) - 2 * pi, 0}},
                          {dbArc, {0, 0, r, pi / 2, pi / 2 + std::atan(5 / r)}},
                          {dbFilledTriangle, {r + 0.5, -2.5, r, 0, r - 0.5, -2.5}},
                          {dbDot, {0, r, 1}}}));

    // Beyond the end: the arc runs on past the start and through the text.
    view.DrawBufCount = 0;
    view.LayoutAngleDim({0, 0}, 0, pi / 2, {-2, 10}, 3, acNone, acFilled);
    const double phi = pi / 2 + std::atan(0.2);
    EXPECT_TRUE(BufferIs({{dbArc, {0, 0, r, 0, pi / 2}},
                          {dbArc, {0, 0, r, -std::atan(5 / r), 0}},
                          {dbArc, {0, 0, r, pi / 2, phi + std::atan(3 / r)}},
                          {dbFilledTriangle, {-2.5, r - 0.5, 0, r, -2.5, r + 0.5}}}));
}

TEST_F(AnnotationTest, AngleDimensionWithItsTextOnTheCentre) {
    view.LayoutAngleDim({1, 1}, 0, pi / 2, {1, 1}, 0, acNone, acNone);
    ASSERT_GE(view.DrawBufCount, 1);
    EXPECT_EQ(view.DrawBuf[0].Kind, dbArc);
    EXPECT_EQ(view.DrawBuf[0].P[2], 0.00005);
}

TEST_F(AnnotationTest, ToleranceTextsFollowTheMainText) {
    view.AddToleranceTexts(5, 8, 0, 2, "", "", 0);
    EXPECT_EQ(view.DrawBufCount, 0);

    view.Pages[view.CurPage].DimScale = 2;
    view.SetDimSizes(2);
    view.AddToleranceTexts(5, 8, pi / 2, 2, "-0.1", "+0.2", 1);
    // 1 (half a millimetre at scale 2) + 2 bytes of 3.2 along the text; up is -x.
    EXPECT_TRUE(BufferIs(
        {{dbText, {5 - 1, 8 + 7.4, pi / 2, 2}, "-0.1"}, {dbText, {5 - 5, 8 + 7.4, pi / 2, 2}, "+0.2"}}));
    EXPECT_EQ(view.DrawBuf[1].Italic, 1);

    view.DrawBufCount = 0;
    view.AddToleranceTexts(5, 8, 0, 2, "", "+0.2", 0);
    EXPECT_TRUE(BufferIs({{dbText, {5 + 7.4, 8 + 5, 0, 2}, "+0.2"}}));
}

} // namespace
