#include "document/Geometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using std::numbers::pi;
constexpr double Near = 1e-9;

TEST(Geometry, RoundingAndUnits) {
    struct Case {
        double x, rounded;
    };
    for (const Case& c :
         {Case{2.5, 3}, Case{-2.5, -3}, Case{-0.4, 0}, Case{2.4999, 2}, Case{1e12 + 0.5, 1e12 + 1}})
        EXPECT_EQ(RoundOff(c.x), c.rounded) << c.x;
    EXPECT_FALSE(std::signbit(RoundOff(-0.4)));
    EXPECT_DOUBLE_EQ(DegToRad(180), pi);
    EXPECT_DOUBLE_EQ(RadToDeg(pi / 2), 90);
}

TEST(Geometry, DistancesAndDirections) {
    EXPECT_EQ(Distance(0, 0, 0.000001, 0), 0); // the squared distance 1e-12 counts as none
    EXPECT_EQ(Distance(1, 1, 4, 5), 5);
    EXPECT_GT(Distance(0, 0, 0.00002, 0), 0);

    double x, y;
    NearerPoint(0, 0, 10, 0, 2, 0, x, y);
    EXPECT_EQ(x, 0);
    NearerPoint(0, 0, 10, 0, 5, 1, x, y); // a tie gives the second point
    EXPECT_EQ(x, 10);

    double ux, uy;
    EXPECT_EQ(UnitVector(1, 1, 4, 5, ux, uy), 5);
    EXPECT_DOUBLE_EQ(ux, 0.6);
    EXPECT_DOUBLE_EQ(uy, 0.8);
    EXPECT_EQ(UnitVector(2, 2, 2, 2, ux, uy), 1e-5);
    EXPECT_EQ(ux, 0);
    EXPECT_EQ(uy, 0);
    // Differences whose squares underflow or overflow still give a unit direction and their length.
    struct Far {
        double dx, dy, length, ux, uy;
    };
    for (const Far& c : {Far{3e-200, 4e-200, 5e-200, 0.6, 0.8}, Far{3.8e-270, 1.7e-308, 3.8e-270, 1, 0},
                         Far{0, 6.5e-311, 6.5e-311, 0, 1}, Far{-3e200, 4e200, 5e200, -0.6, 0.8}}) {
        EXPECT_DOUBLE_EQ(UnitVector(0, 0, c.dx, c.dy, ux, uy), c.length) << c.dx;
        EXPECT_NEAR(ux, c.ux, Near) << c.dx;
        EXPECT_NEAR(uy, c.uy, Near) << c.dx;
    }

    RotatePoint(2, 1, 1, 1, pi / 2, x, y);
    EXPECT_NEAR(x, 1, Near);
    EXPECT_NEAR(y, 2, Near);
    x = 2, y = 1;
    RotateInPlace(x, y, 1, 1, pi);
    EXPECT_NEAR(x, 0, Near);
    EXPECT_NEAR(y, 1, Near);
    RotateVector(1, 0, x, y, -pi / 2);
    EXPECT_NEAR(x, 0, Near);
    EXPECT_NEAR(y, -1, Near);
}

TEST(Geometry, FootOfAPointOnASegment) {
    // Segment (0, 0) - (10, 0); the foot's parameter t is px / 10.
    struct Case {
        double px;
        bool in, inTol;
        int side;
    };
    for (const Case& c : {
             Case{5, true, true, 0},
             Case{0, false, true, 0}, // on the end point: strict test says no
             Case{10, false, true, 0},
             Case{10.0004, false, true, 1},  // t = 1.00004
             Case{10.001, false, false, 1},  // t = 1.0001
             Case{-0.0004, false, true, -1}, // t = -0.00004
             Case{-1, false, false, -1},
         }) {
        EXPECT_EQ(FootInSegment(0, 0, 10, 0, c.px, 3), c.in) << c.px;
        EXPECT_EQ(FootInSegmentTol(0, 0, 10, 0, c.px, 3), c.inTol) << c.px;
        EXPECT_EQ(FootSide(0, 0, 10, 0, c.px, 3), c.side) << c.px;
    }
    // A degenerate segment.
    EXPECT_TRUE(FootInSegment(1, 1, 1, 1, 5, 5));
    EXPECT_FALSE(FootInSegmentTol(1, 1, 1, 1, 5, 5));
    EXPECT_EQ(FootSide(1, 1, 1, 1, 5, 5), 0);
    EXPECT_EQ(FootSide(0, 0, 0.001, 0, 5, 5), 1); // squared length 1e-6 is still a segment here

    EXPECT_EQ(DistToSegment(0, 0, 10, 0, 5, 3), 3);
    EXPECT_EQ(DistToSegment(0, 0, 10, 0, 13, 4), 5);
    EXPECT_EQ(DistToSegment(0, 0, 10, 0, -3, -4), 5);
    EXPECT_EQ(DistToSegment(1, 1, 1.001, 1, 4, 5), 5); // degenerate: to the first point
}

TEST(Geometry, LinesAndSides) {
    double a, b, c;
    LineEquation(0, 2, 4, 2, a, b, c);
    EXPECT_NEAR(a, 0, Near);
    EXPECT_NEAR(b, 1, Near);
    EXPECT_NEAR(c, -2, Near);
    EXPECT_NEAR(SignedDistToLine(0, 2, 4, 2, 7, 5), 3, Near);
    EXPECT_NEAR(SignedDistToLine(0, 2, 4, 2, 7, -1), -3, Near);
    EXPECT_TRUE(IsLeftOfLine(0, 2, 4, 2, 1, 3));
    EXPECT_FALSE(IsLeftOfLine(4, 2, 0, 2, 1, 3));
    EXPECT_FALSE(IsLeftOfLine(0, 2, 4, 2, 9, 2));

    double px, py, dx, dy;
    LinePointDirection(1, 1, -2, px, py, dx, dy); // x + y = 2
    EXPECT_NEAR(px, 1, Near);
    EXPECT_NEAR(py, 1, Near);
    EXPECT_NEAR(dx, std::sqrt(0.5), Near);
    EXPECT_NEAR(dy, -std::sqrt(0.5), Near);

    double x = -1, y = -1;
    EXPECT_EQ(FootOnLine(0, 0, 10, 10, 0, 10, x, y), 1);
    EXPECT_NEAR(x, 5, Near);
    EXPECT_NEAR(y, 5, Near);
    EXPECT_EQ(FootOnLine(3, 3, 3, 3, 0, 10, x, y), 0);
}

TEST(Geometry, CrossLineLine) {
    double x, y;
    EXPECT_EQ(CrossLineLine(0, 0, 10, 0, 5, -5, 5, 5, x, y), 1);
    EXPECT_NEAR(x, 5, Near);
    EXPECT_NEAR(y, 0, Near);
    EXPECT_EQ(CrossLineLine(0, 0, 10, 10, 0, 10, 10, 0, x, y), 1);
    EXPECT_NEAR(x, 5, Near);
    EXPECT_NEAR(y, 5, Near);
    EXPECT_EQ(CrossLineLine(0, 0, 10, 0, 0, 1, 10, 1, x, y), 0);
    // Angles of 0.001 degrees (sine 1.7e-5) count as parallel, 0.01 degrees (1.7e-4) do not.
    EXPECT_EQ(
        CrossLineLine(0, 0, 10, 0, 0, 1, std::cos(DegToRad(0.001)), 1 + std::sin(DegToRad(0.001)), x, y), 0);
    EXPECT_EQ(CrossLineLine(0, 0, 10, 0, 0, 1, std::cos(DegToRad(0.01)), 1 + std::sin(DegToRad(0.01)), x, y),
              1);
    EXPECT_EQ(CrossLineLine(0, 0, 0, 0, 5, -5, 5, 5, x, y), 0); // no line
}

TEST(Geometry, CrossLineCircle) {
    struct Case {
        double lineY; // the line from (-10, y) to (10, y) against the circle (0, 0, 5)
        int count;
        double x1, x2;
    };
    for (const Case& c : {
             Case{0, 2, -5, 5},
             Case{3, 2, -4, 4},
             Case{5, 1, 0, 0},        // tangent
             Case{5.000004, 1, 0, 0}, // r^2 - k^2 = -4e-5: still tangent
             Case{4.999996, 1, 0, 0}, // 4e-5: one point, not two
             Case{5.00001, 0, 0, 0},
             Case{4.99, 2, -std::sqrt(25 - 4.99 * 4.99), std::sqrt(25 - 4.99 * 4.99)},
         }) {
        double x1 = 99, y1 = 99, x2 = 99, y2 = 99;
        ASSERT_EQ(CrossLineCircle(-10, c.lineY, 10, c.lineY, 0, 0, 5, x1, y1, x2, y2), c.count) << c.lineY;
        if (c.count == 0) continue;
        EXPECT_NEAR(x1, c.x1, Near) << c.lineY;
        EXPECT_NEAR(y1, c.lineY, Near) << c.lineY;
        if (c.count == 2) {
            EXPECT_NEAR(x2, c.x2, Near) << c.lineY;
        }
    }
    // The first point is the earlier one along the line's direction.
    double x1, y1, x2, y2;
    ASSERT_EQ(CrossLineCircle(10, 10, 10, -10, 10, 0, 2, x1, y1, x2, y2), 2);
    EXPECT_NEAR(y1, 2, Near);
    EXPECT_NEAR(y2, -2, Near);
}

TEST(Geometry, CrossCircleCircle) {
    struct Case {
        double cx1, cy1, r1, cx2, cy2, r2;
        int count;
        double x1, y1, x2, y2;
    };
    for (const Case& c : {
             Case{0, 0, 5, 10, 0, 5, 1, 5, 0, 0, 0},       // touch from outside
             Case{0, 0, 5, 10.00001, 0, 5, 1, 5, 0, 0, 0}, // within the tolerance
             Case{0, 0, 5, 3, 0, 2, 1, 5, 0, 0, 0},        // 2 inside 1
             Case{0, 0, 2, 3, 0, 5, 1, -2, 0, 0, 0},       // 1 inside 2
             Case{0, 0, -5, 10, 0, 5, 1, 5, 0, 0, 0},      // radii by magnitude
             Case{0, 0, 5, 6, 0, 5, 2, 3, 4, 3, -4},       // two points
             Case{1, 1, 5, 1, 7, 5, 2, -3, 4, 5, 4}, Case{0, 0, 5, 0, 0, 3, 0, 0, 0, 0, 0}, // concentric
             Case{0, 0, 5, 20, 0, 5, 0, 0, 0, 0, 0},                                        // apart
             Case{0, 0, 5, 1, 0, 2, 0, 0, 0, 0, 0}, // one inside the other
         }) {
        double x1 = 99, y1 = 99, x2 = 99, y2 = 99;
        const int count = CrossCircleCircle(c.cx1, c.cy1, c.r1, c.cx2, c.cy2, c.r2, x1, y1, x2, y2);
        ASSERT_EQ(count, c.count) << c.cx2 << "," << c.cy2 << " r " << c.r2;
        if (count == 0) continue;
        EXPECT_NEAR(x1, c.x1, 1e-4);
        EXPECT_NEAR(y1, c.y1, 1e-4);
        if (count == 2) {
            EXPECT_NEAR(x2, c.x2, Near);
            EXPECT_NEAR(y2, c.y2, Near);
        }
    }
}

TEST(Geometry, QuadrantCodesOfAngles) {
    struct Case {
        double angle, code;
    };
    for (const Case& c : {
             Case{0, 0},
             Case{pi / 4, std::tan(pi / 8)},
             Case{pi / 2, 1},
             Case{pi, 2},
             Case{3 * pi / 2, 3},
             Case{2 * pi, 4},
             Case{-pi / 2, 3},
             Case{1e-13, 0},
             Case{-1e-13, 0}, // not a full turn
             Case{5 * pi / 2, 1},
             Case{-5 * pi / 2, 3},
         })
        EXPECT_NEAR(AngleToQuad(c.angle), c.code, 1e-12) << c.angle;

    EXPECT_EQ(QuadToAngle(4), 0);
    EXPECT_EQ(QuadToAngle(-1), 0);
    for (double angle = 0; angle < 2 * pi; angle += 0.1) {
        const double code = AngleToQuad(angle);
        EXPECT_NEAR(QuadToAngle(code), angle, 1e-12);
        double x, y;
        QuadPointOnCircle(1, 2, 3, code, x, y);
        EXPECT_NEAR(x, 1 + 3 * std::cos(angle), 1e-12) << angle;
        EXPECT_NEAR(y, 2 + 3 * std::sin(angle), 1e-12) << angle;
        EXPECT_NEAR(QuadOfVector(1, 2, x, y), code, 1e-9) << angle;
    }
    double x, y;
    QuadPointOnCircle(0, 0, 2, 4, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
}

TEST(Geometry, QuadrantCodesOfVectorsNearTheAxes) {
    struct Case {
        double dx, dy, code;
    };
    for (const Case& c : {
             Case{0, 0, 1},                                            // the zero vector counts as +y
             Case{1, -0.00001, 4}, Case{1, 0, 0}, Case{0.00004, 1, 1}, // within the tolerance of +y
             Case{-1, 0.00004, 2},                                     // of -x
             Case{-0.00004, -1, 3}, Case{1, 1, std::tan(pi / 8)}, Case{-1, 1, 1 + std::tan(pi / 8)},
             Case{1e-9, 1e-12, 1}, // too short to have a direction
         })
        EXPECT_NEAR(QuadOfVector(5, 5, 5 + c.dx, 5 + c.dy), c.code, 1e-12) << c.dx << "," << c.dy;
}

TEST(Geometry, ArcSpans) {
    // From 3 pi/2 to pi/2 the arc crosses +x.
    EXPECT_TRUE(InArcSpan(0, 0, 3 * pi / 2, pi / 2, 1, 0));
    EXPECT_FALSE(InArcSpan(0, 0, 3 * pi / 2, pi / 2, -1, 0));
    EXPECT_TRUE(InArcSpan(0, 0, 0, pi / 2, 1, 1));
    EXPECT_FALSE(InArcSpan(0, 0, 0, pi / 2, 1, -1));

    // The ends: strictly outside for InArcSpan, inside within 0.00005 of the code for InArcSpanTol.
    EXPECT_FALSE(InArcSpan(0, 0, 0, pi / 2, 0, 1));
    EXPECT_TRUE(InArcSpanTol(0, 0, 0, pi / 2, 0, 1));
    EXPECT_TRUE(InArcSpanTol(0, 0, 0, pi / 2, -0.00009, 1)); // code 1.000045
    EXPECT_FALSE(InArcSpanTol(0, 0, 0, pi / 2, -0.0002, 1));
    EXPECT_TRUE(InArcSpanTol(0, 0, 3 * pi / 2, pi / 2, 0, 1));
    EXPECT_FALSE(InArcSpanTol(0, 0, 3 * pi / 2, pi / 2, -1, 0));

    double x1, y1, x2, y2;
    ArcEndPoints(1, 1, 2, 0, pi, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 3, Near);
    EXPECT_NEAR(y1, 1, Near);
    EXPECT_NEAR(x2, -1, Near);
    EXPECT_NEAR(y2, 1, Near);

    EXPECT_EQ(DistToCircle(0, 0, 5, 6, 8), 5);
    EXPECT_EQ(DistToCircle(0, 0, 5, 0, 1), 4);
    EXPECT_NEAR(DistToArc(0, 0, 5, 0, pi / 2, 6, 8), 5, Near);                // in the span
    EXPECT_NEAR(DistToArc(0, 0, 5, 0, pi / 2, 0, -10), std::sqrt(125), Near); // nearer end (5, 0)
    EXPECT_NEAR(DistToArc(0, 0, 5, 0, pi / 2, -10, 5), 10, Near);             // nearer end (0, 5)
}

TEST(Geometry, LimitToOneTurnKeepsRangesWithinOneTurnAndBoundsTheOthers) {
    const double big = std::ldexp(1.0, 54); // a step of a few degrees no longer changes it
    struct Case {
        double start, end, limitedStart, limitedEnd;
    };
    for (const Case& c : {
             Case{1, 2, 1, 2}, // within one turn: exactly as it was
             Case{0.1, 0.3, 0.1, 0.3}, Case{-2, 4, -2, 4}, Case{0, 2 * pi, 0, 2 * pi},
             Case{3, 1, 3, 1},               // backwards, within a turn
             Case{0, 1e9, 0, 2 * pi},        // more than a turn
             Case{1, -1e308, 1, 1 - 2 * pi}, // more than a turn backwards
             Case{big, big + 4, std::fmod(big, 2 * pi), std::fmod(big, 2 * pi) + 4}, // far from 0
             Case{-4.5e307, 1, std::fmod(-4.5e307, 2 * pi), std::fmod(-4.5e307, 2 * pi) + 2 * pi},
             Case{-1e308, 1e308, std::fmod(-1e308, 2 * pi),
                  std::fmod(-1e308, 2 * pi) + 2 * pi}, // span overflows
         }) {
        double start = c.start, end = c.end;
        LimitToOneTurn(start, end);
        EXPECT_EQ(start, c.limitedStart) << c.start << " .. " << c.end;
        EXPECT_EQ(end, c.limitedEnd) << c.start << " .. " << c.end;
    }
    double start = NAN, end = 1;
    LimitToOneTurn(start, end);
    EXPECT_TRUE(std::isnan(start));
    EXPECT_EQ(end, 1);
}

TEST(Geometry, NormalizeArc) {
    struct Case {
        double start, end, normStart, normEnd;
    };
    for (const Case& c : {
             Case{7, 1, 7 - 2 * pi, 1},
             Case{5, 1, 5 - 2 * pi, 1},
             Case{0, 2 * pi, 0, 2 * pi},
             Case{1, 2, 1, 2},
             Case{1, 8, 1, 8 - 2 * pi}, // more than a turn: the span is cut to less
             Case{-7, -1, -7 + 2 * pi, -1 + 2 * pi},
             Case{-1, -2, -1, -2 + 2 * pi},
             Case{14, 15, 14 - 4 * pi, 15 - 4 * pi},
         }) {
        double start = c.start, end = c.end;
        NormalizeArc(start, end);
        EXPECT_NEAR(start, c.normStart, 1e-12) << c.start << " .. " << c.end;
        EXPECT_NEAR(end, c.normEnd, 1e-12) << c.start << " .. " << c.end;
    }

    // Angles that hold no arc end the call instead of turning its loops for ever.
    double start = NAN, end = 1;
    NormalizeArc(start, end);
    EXPECT_EQ(end, 1);
    start = 0, end = INFINITY;
    NormalizeArc(start, end);
    start = 1e300, end = 1e300;
    NormalizeArc(start, end);
    EXPECT_LE(end, 2 * pi);
    EXPECT_GE(start, -2 * pi);
}

} // namespace
