/*
 * Checks how the view turns the geometry and texts of each dimension kind into a list of draw
 * items. A test fills a geometry struct, calls one Expand method and compares the buffer with
 * BufferIs, which also checks the order of the items and takes values left out as 0. Each
 * expansion replaces the items of the one before, so a test can change a few fields and expand
 * again. In the expected items a line holds its two ends, a triangle a base corner, the tip and
 * the other base corner, and a text its position, angle and height.
 */
#include "AnnotationFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// A horizontal dimension of (0, 0) and (10, 0) with closed heads.
LinearDimGeom Horizontal(double tx, double ty) {
    LinearDimGeom g;
    g.TextX = tx, g.TextY = ty;
    g.X2 = 10;
    // This is the direction of the extension lines, not of the dimension line, which runs at right
    // angles to it here.
    g.Direction = pi / 2;
    g.Arrow1 = g.Arrow2 = acClosed;
    return g;
}

TEST_F(AnnotationTest, HorizontalDimension) {
    // The extension lines start 1 off their points and end 2 past the dimension line, so for a
    // line at y = 8 they run from 1 to 10. The heads lie between them, with their tips at 0 and 10
    // and their bases 2.5 further in.
    view.ExpandLinearDim(Horizontal(5, 8), "10", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {0, 1, 0, 10}},
                          {dbLine, {10, 1, 10, 10}},
                          {dbLine, {0, 8, 10, 8}},
                          {dbTriangle, {2.5, 8.5, 0, 8, 2.5, 7.5}},
                          {dbTriangle, {7.5, 8.5, 10, 8, 7.5, 7.5}},
                          {dbText, {5, 8.5, 0, 3.2}, "10"}}));

    // Below the points the extension lines run downwards.
    view.ExpandLinearDim(Horizontal(4, -8), "10", "", "");
    // The gap and the overshoot change sign with the side, but the text still stands 0.5 above its
    // line, at -7.5.
    EXPECT_TRUE(BufferIs({{dbLine, {0, -1, 0, -10}},
                          {dbLine, {10, -1, 10, -10}},
                          {dbLine, {0, -8, 10, -8}},
                          {dbTriangle, {2.5, -7.5, 0, -8, 2.5, -8.5}},
                          {dbTriangle, {7.5, -7.5, 10, -8, 7.5, -8.5}},
                          {dbText, {4, -7.5, 0, 3.2}, "10"}}));
}

TEST_F(AnnotationTest, HorizontalDimensionWithItsTextOutside) {
    // With the text outside, the heads move outside too: their tips stay at 0 and 10 while their
    // bases go to -2.5 and 12.5. The line starts at the text anchor and runs 5 past the far point,
    // to 15.
    view.ExpandLinearDim(Horizontal(-5, 8), "10", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {0, 1, 0, 10}},
                          {dbLine, {10, 1, 10, 10}},
                          {dbLine, {-5, 8, 15, 8}},
                          {dbTriangle, {-2.5, 8.5, 0, 8, -2.5, 7.5}},
                          {dbTriangle, {12.5, 8.5, 10, 8, 12.5, 7.5}},
                          {dbText, {-5, 8.5, 0, 3.2}, "10"}}));

    // Beyond the second point the line runs on under the text and its tolerances: 2 x 1.6 for the
    // text, half of 4 x 2 for the longer tolerance, and 0.5.
    view.ExpandLinearDim(Horizontal(15, 8), "10", "-0.1", "+0.2");
    ASSERT_GE(view.DrawBufCount, 3);
    // The line starts at the end on the text's side, so its first x is now 22.7 and its second one
    // is 5 before the first point.
    EXPECT_NEAR(view.DrawBuf[2].P[0], 15 + 7.7, 1e-9);
    EXPECT_NEAR(view.DrawBuf[2].P[2], -5, 1e-9);
}

TEST_F(AnnotationTest, DimensionTolerancesStandAfterTheText) {
    // The tolerances start at 5 + 3.2 + 0.5 = 8.7, past the two characters. The first one shares
    // the baseline of the text and the second stands one tolerance height of 2 above it.
    view.ExpandLinearDim(Horizontal(5, 8), "10", "-0.1", "+0.2");
    EXPECT_TRUE(BufferIs({{dbLine, {0, 1, 0, 10}},
                          {dbLine, {10, 1, 10, 10}},
                          {dbLine, {0, 8, 10, 8}},
                          {dbTriangle, {2.5, 8.5, 0, 8, 2.5, 7.5}},
                          {dbTriangle, {7.5, 8.5, 10, 8, 7.5, 7.5}},
                          {dbText, {5, 8.5, 0, 3.2}, "10"},
                          {dbText, {8.7, 8.5, 0, 2}, "-0.1"},
                          {dbText, {8.7, 10.5, 0, 2}, "+0.2"}}));
}

TEST_F(AnnotationTest, ExtensionLinesLeftOutOnTheLineOrWhenHidden) {
    LinearDimGeom g = Horizontal(5, 8);
    // The first point then has no distance to bridge, while the second extension line is dropped
    // by its flag alone; the dimension line still spans 0 to 10.
    g.Y1 = 8; // on the dimension line
    g.HideExt2 = 1;
    view.ExpandLinearDim(g, "10", "", "");
    ASSERT_EQ(view.DrawBufCount, 4);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 8, 10, 8}},
                          {dbTriangle, {2.5, 8.5, 0, 8, 2.5, 7.5}},
                          {dbTriangle, {7.5, 8.5, 10, 8, 7.5, 7.5}},
                          {dbText, {5, 8.5, 0, 3.2}, "10"}}));
}

TEST_F(AnnotationTest, ObliqueExtensionLinesMeetTheDimensionLine) {
    LinearDimGeom g = Horizontal(5, 8);
    g.Oblique = 30;
    g.Arrow1 = g.Arrow2 = acNone;
    view.ExpandLinearDim(g, "", "", "");
    // The 30 degrees add to the direction of 90, which gives 120. Along that unit vector the
    // height 8 is reached after s, about 9.24, so both ends of the dimension line shift left by
    // about 4.62.
    const double vx = std::cos(2 * pi / 3), vy = std::sin(2 * pi / 3), s = 8 / vy;
    EXPECT_TRUE(BufferIs({{dbLine, {vx, vy, (s + 2) * vx, (s + 2) * vy}},
                          {dbLine, {10 + vx, vy, 10 + (s + 2) * vx, (s + 2) * vy}},
                          {dbLine, {10 + s * vx, 8, s * vx, 8}}, // from the end nearer the text
                          {dbText, {5, 8.5, 0, 3.2}, ""}}));
}

TEST_F(AnnotationTest, DiameterDimensionCrossesTheCircleTowardsTheText) {
    DiameterDimGeom g;
    g.R = 5;
    g.Arrow1 = acClosed, g.Arrow2 = acFilled;
    view.ExpandDiameterDim(g, "D10", "", ""); // the text on the centre: along the x axis
    EXPECT_TRUE(BufferIs({{dbLine, {5, 0, -5, 0}},
                          {dbTriangle, {2.5, -0.5, 5, 0, 2.5, 0.5}},
                          {dbFilledTriangle, {-2.5, -0.5, -5, 0, -2.5, 0.5}},
                          {dbText, {0, 0.5, 0, 3.2}, "D10"}}));

    // The line starts 3 x 1.6 = 4.8 beyond the anchor, to run along the whole text, and ends 5
    // past the far rim, at -10. The text stands 0.5 to the left of the line, which is above it in
    // reading direction.
    g.TextX = 0, g.TextY = 8; // outside, above: heads outside, the text reading upwards
    view.ExpandDiameterDim(g, "D10", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {0, 8 + 4.8, 0, -10}},
                          {dbTriangle, {0.5, 7.5, 0, 5, -0.5, 7.5}},
                          {dbFilledTriangle, {0.5, -7.5, 0, -5, -0.5, -7.5}},
                          {dbText, {-0.5, 8, pi / 2, 3.2}, "D10"}}));
}

TEST_F(AnnotationTest, LeaderDimensionShoulderLeavesTheCircle) {
    DiameterDimGeom g;
    g.TextX = 0, g.TextY = 8;
    g.R = 5;
    g.Arrow1 = acFilled;
    // With the text straight above the centre the shoulder runs to the right, and it is as long as
    // the two characters, 3.2.
    view.ExpandLeaderDim(g, "R5", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {0, 8, 0, 5}},
                          {dbFilledTriangle, {0.5, 7.5, 0, 5, -0.5, 7.5}},
                          {dbLine, {0, 8, 3.2, 8}},
                          {dbText, {0, 8.5, 0, 3.2}, "R5"}}));

    g.TextX = -8, g.TextY = 0;
    g.Arrow1 = acNone;
    // The anchor is left of the circle, so the shoulder runs left and the text starts at its far
    // end, -8 - 5.7 = -13.7, to end near the anchor.
    view.ExpandLeaderDim(g, "R5", "+1", "");
    // 2 x 1.6 + half of 2 x 2 + 0.5 long.
    EXPECT_TRUE(BufferIs({{dbLine, {-8, 0, -5, 0}},
                          {dbLine, {-8, 0, -13.7, 0}},
                          {dbText, {-13.7, 0.5, 0, 3.2}, "R5"},
                          {dbText, {-13.7 + 3.7, 0.5, 0, 2}, "+1"}}));
}

TEST_F(AnnotationTest, RadiusDimensionsOfBothForms) {
    RadiusDimGeom g;
    g.TextX = 10;
    g.R = 5;
    g.Arrow = acClosed;
    // Two lines meet at the rim: one from the centre, and one from the far end of the text at 10 +
    // 3.2. The head sits outside and points inwards.
    view.ExpandRadiusDim(g, "R5", "", ""); // from the centre, the text outside
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 5, 0}},
                          {dbLine, {13.2, 0, 5, 0}},
                          {dbTriangle, {7.5, -0.5, 5, 0, 7.5, 0.5}},
                          {dbText, {10, 0.5, 0, 3.2}, "R5"}}));

    g.Form = 1; // from the text through the centre to the far rim
    // One line now does for both, and the head lies inside the circle at the far rim, -5.
    view.ExpandRadiusDim(g, "R5", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {13.2, 0, -5, 0}},
                          {dbTriangle, {-2.5, -0.5, -5, 0, -2.5, 0.5}},
                          {dbText, {10, 0.5, 0, 3.2}, "R5"}}));

    // The text inside the circle; a start offset shortens the leader.
    g.Form = 0;
    g.TextX = 3;
    g.StartOffset = 1;
    g.Arrow = acNone;
    view.ExpandRadiusDim(g, "R5", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {1, 0, 5, 0}}, {dbText, {3, 0.5, 0, 3.2}, "R5"}}));

    // An anchor on the centre moves one unit right; the tolerances keep the stored anchor.
    g.TextX = 0;
    g.StartOffset = 0;
    // A text on the centre gives the leader no direction, hence the move. The main text stands at
    // x = 1, but the tolerance is placed from the stored 0, at 3.2 + 0.5 = 3.7.
    view.ExpandRadiusDim(g, "R5", "+1", "");
    EXPECT_TRUE(BufferIs(
        {{dbLine, {0, 0, 5, 0}}, {dbText, {1, 0.5, 0, 3.2}, "R5"}, {dbText, {3.7, 0.5, 0, 2}, "+1"}}));
}

TEST_F(AnnotationTest, ChamferDimensionLeaderStandsOnTheEdge) {
    ChamferDimGeom g;
    g.TextX = 5, g.TextY = 5;
    g.X2 = 10;
    g.Arrow = acClosed;
    // The leader is the perpendicular from the anchor to the edge and meets it at (5, 0). It
    // starts 3.2 beyond the anchor, at 8.2, so that it runs along the text.
    view.ExpandChamferDim(g, "C1", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {5, 8.2, 5, 0}},
                          {dbTriangle, {5.5, 2.5, 5, 0, 4.5, 2.5}},
                          {dbText, {4.5, 5, pi / 2, 3.2}, "C1"}}));

    // Beyond the edge's end the edge runs on to the leader.
    g.TextX = 15;
    g.Arrow = acNone;
    // The foot at 15 lies past the edge's end at 10, so an extra line runs from 11 to 17, with the
    // usual gap of 1 and overshoot of 2.
    view.ExpandChamferDim(g, "C1", "", "");
    EXPECT_TRUE(BufferIs(
        {{dbLine, {15, 8.2, 15, 0}}, {dbLine, {11, 0, 17, 0}}, {dbText, {14.5, 5, pi / 2, 3.2}, "C1"}}));

    // An anchor on the edge moves 0.1 to the edge's right; the text then reads downwards, turned.
    g.TextX = 5, g.TextY = 0;
    // An anchor on the edge would leave a leader of no length. This leader keeps its 0.1 and is
    // not made longer for the text.
    view.ExpandChamferDim(g, "C1", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {5, -0.1, 5, 0}}, {dbText, {4.5, -0.1, pi / 2, 3.2}, "C1"}}));
}

// An angle from 0 to 90 degrees around the origin, its measured points 5 from the centre. The
// radius of the arc is not stored here: it is the distance of the text anchor from the centre.
AngleDimGeom QuarterAngle(double tx, double ty) {
    AngleDimGeom g;
    g.TextX = tx, g.TextY = ty;
    g.End = pi / 2;
    g.Ext1 = g.Ext2 = 5;
    g.Arrow1 = g.Arrow2 = acClosed;
    return g;
}

TEST_F(AnnotationTest, AngleDimension) {
    const double r = std::sqrt(200.0), c = std::cos(pi / 4);
    // The text item comes first. It is pushed 0.5 outwards and then back by half its width, 1.6,
    // along the tangent, so that it is centred on the anchor. Each head lies along the tangent at
    // its end of the arc.
    view.ExpandAngleDim(QuarterAngle(10, 10), "45", "", "");
    EXPECT_TRUE(BufferIs({{dbText, {10 + 0.5 * c - 1.6 * c, 10 + 0.5 * c + 1.6 * c, -pi / 4, 3.2}, "45"},
                          {dbLine, {6, 0, r + 2, 0}},
                          {dbLine, {0, 6, 0, r + 2}},
                          {dbArc, {0, 0, r, 0, pi / 2}},
                          {dbTriangle, {r - 0.5, 2.5, r, 0, r + 0.5, 2.5}},
                          {dbTriangle, {2.5, r + 0.5, 0, r, 2.5, r - 0.5}}}));

    // In the lower half the text reads from left to right below the arc.
    AngleDimGeom g = QuarterAngle(0, -10);
    g.Start = pi, g.End = 2 * pi;
    g.Ext1 = g.Ext2 = 10.1; // within 0.2 of the arc: no extension lines
    g.Arrow1 = g.Arrow2 = acNone;
    // The shift of 0.5 goes upwards, from -10 to -9.5, which is towards the centre here.
    view.ExpandAngleDim(g, "45", "", "");
    EXPECT_TRUE(BufferIs({{dbText, {-1.6, -9.5, 0, 3.2}, "45"}, {dbArc, {0, 0, 10, pi, 2 * pi}}}));
}

TEST_F(AnnotationTest, AngleDimensionExtensionLinesAndAnchorOnTheCentre) {
    AngleDimGeom g = QuarterAngle(3, 4); // the arc inside the measured points
    g.Ext1 = g.Ext2 = 20;
    g.HideExt2 = 1;
    g.Arrow1 = g.Arrow2 = acNone;
    // The arc has radius 5 and the points lie at 20, so the extension line runs inwards, from 20 -
    // 1 to 5 - 2. An empty text has no width, so it is only shifted outwards by 0.5.
    view.ExpandAngleDim(g, "", "", "");
    ASSERT_EQ(view.DrawBufCount, 3);
    EXPECT_TRUE(BufferIs({{dbText, {3 + 0.5 * 0.6, 4 + 0.5 * 0.8, std::atan2(4.0, 3.0) - pi / 2, 3.2}, ""},
                          {dbLine, {19, 0, 3, 0}},
                          {dbArc, {0, 0, 5, 0, pi / 2}}}));

    g = QuarterAngle(0, 0);
    g.Arrow1 = g.Arrow2 = acNone;
    view.ExpandAngleDim(g, "", "", "");
    // An anchor on the centre would give an arc of radius 0, so it moves 0.1 along the bisector of
    // the angle, at 45 degrees. With no heads the arc is the last item.
    const double c = 0.1 * std::cos(pi / 4);
    ASSERT_GE(view.DrawBufCount, 1);
    EXPECT_NEAR(view.DrawBuf[0].P[0], c + 0.5 * c / 0.1, 1e-9);
    EXPECT_NEAR(view.DrawBuf[view.DrawBufCount - 1].P[2], 0.1, 1e-9); // the arc through the moved anchor
}

TEST_F(AnnotationTest, CoordinateDimensionStacksItsTwoLines) {
    CoordDimGeom g;
    g.TextX = 10, g.TextY = 10;
    // The first text stands just above the shoulder and the second one 3.2 higher, although the
    // second comes first in the buffer. The leader ends on the point itself, without a gap.
    view.ExpandCoordDim(g, "Y0", "X0"); // the point left of the knee: the shoulder runs right
    EXPECT_TRUE(BufferIs({{dbLine, {10, 10, 0, 0}},
                          {dbLine, {10, 10, 13.2, 10}},
                          {dbText, {10, 13.7, 0, 3.2}, "X0"},
                          {dbText, {10, 10.5, 0, 3.2}, "Y0"}}));

    g.X = 20, g.Arrow = acFilledCircle;
    // The point is now right of the knee, so the shoulder runs left to 10 - 3.2 = 6.8, and both
    // texts start at that far end.
    view.ExpandCoordDim(g, "Y0", "X20");
    EXPECT_TRUE(BufferIs({{dbLine, {10, 10, 20, 0}},
                          {dbFilledDot, {20, 0, 1}},
                          {dbLine, {10, 10, 6.8, 10}},
                          {dbText, {6.8, 13.7, 0, 3.2}, "X20"},
                          {dbText, {6.8, 10.5, 0, 3.2}, "Y0"}}));
}

TEST_F(AnnotationTest, LeaderTextDimensionRunsAlongItsFirstSegment) {
    LeaderTextDimGeom g;
    g.TextX = 20, g.TextY = 10;
    g.KneeX = 10, g.KneeY = 10;
    const double c = std::cos(pi / 4);
    // The text takes the direction of the first segment, 45 degrees, not that of the level second
    // one. A line of the text's length, 3.2, runs on from the anchor under it.
    view.ExpandLeaderTextDim(g, "AB", "", "");
    EXPECT_TRUE(BufferIs({{dbLine, {c, c, 10, 10}},
                          {dbLine, {10, 10, 20, 10}},
                          {dbText, {20 - 0.5 * c, 10 + 0.5 * c, pi / 4, 3.2}, "AB"},
                          {dbLine, {20, 10, 20 + 3.2 * c, 10 + 3.2 * c}}}));

    // Leftwards the text is turned and ends at the anchor; a bend on the anchor adds no segment.
    g.TextX = -10, g.TextY = 0.05;
    g.KneeX = -10, g.KneeY = 0;
    // The knee and the anchor are only 0.05 apart, so no line joins them. The text line runs left
    // for 3.2 + 2 + 0.5 = 5.7, and the tolerance stands 0.5 higher than the text.
    view.ExpandLeaderTextDim(g, "AB", "+1", "");
    EXPECT_TRUE(BufferIs({{dbLine, {-1, 0, -10, 0}},
                          {dbLine, {-10, 0.05, -15.7, 0.05}},
                          {dbText, {-15.7, 0.55, 0, 3.2}, "AB"},
                          {dbText, {-15.7 + 3.7, 1.05, 0, 2}, "+1"}}));
}

TEST_F(AnnotationTest, AnEmptyMainTextStillGivesItsItem) {
    view.ExpandLinearDim(Horizontal(5, 8), "", "", "");
    // Two extension lines, the dimension line, two heads and the text make six items. The empty
    // tolerances add none, unlike the empty main text, which therefore keeps its place at index 5.
    ASSERT_EQ(view.DrawBufCount, 6);
    EXPECT_EQ(view.DrawBuf[5].Kind, dbText);
    EXPECT_EQ(view.DrawBuf[5].Text, "");
}

} // namespace
