// Compensated programs judged as a control reads them: from the written, rounded numbers. A side shorter
// than the rounding can carry, a start point split off a side, a corner moved towards the tool: each is
// staged only where rs274 runs the program and the tool keeps off the part, and refused only where it
// would not.
#include "cam/MachiningChecks.h"

#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;

// A circle of the radius about the origin drawn as a regular polygon, counter-clockwise.
Outline RegularPolygonOf(int sides, double radius) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * Pi * i / sides, b = 2 * Pi * (i + 1) / sides;
        outline.push_back(
            LineElm(radius * std::cos(a), radius * std::sin(a), radius * std::cos(b), radius * std::sin(b)));
    }
    return outline;
}

const Outline WideRectangle = {LineElm(0, 0, 40, 0), LineElm(40, 0, 40, 20), LineElm(40, 20, 0, 20),
                               LineElm(0, 20, 0, 0)};

using CompensationRoundingTest = MachiningFixture;

// Polygons of many sides shorter than the rounding of the written numbers can carry, cut outside with
// compensation from 10 mm beside the middle of a side: a side whose direction the rounding turns by
// more than a control lets pass reads as a concave corner the tool cannot reach.
TEST_F(CompensationRoundingTest, PolygonsOfSidesShorterThanTheRoundingAreCutAsWritten) {
    struct Case {
        const char* what;
        int sides;
        double radius, diameter;
        int decimals;
    };
    const Case cases[] = {
        {"a 600-gon of radius 3, sides 0.031, at 3 decimals", 600, 3, 2, 3},
        {"a 1000-gon of radius 5 at 3 decimals", 1000, 5, 2, 3},
        {"a 1000-gon of radius 50 at 1 decimal", 1000, 50, 6, 1},
        {"a 1000-gon of radius 50 at 3 decimals", 1000, 50, 6, 3},
    };
    for (const Case& c : cases) {
        const Outline outline = RegularPolygonOf(c.sides, c.radius);
        CamPanel.EditDiameter = c.diameter, CamPanel.EditFA = 0, CamPanel.FloatPoint = c.decimals;
        const tgPoint start = Aside(outline[c.sides / 4], 0.5, 10);
        for (Lead lead : {ArcIn, Straight}) {
            for (bool left : {true, false}) {
                SCOPED_TRACE(std::string(c.what) +
                             (lead == Straight ? ", entered square" : ", entered on an arc") +
                             (left ? ", G41" : ", G42"));
                SetLead(lead);
                CamPanel.ToLeftButton = CamPanel.G41Button = left;
                ASSERT_EQ(MillContour(true, outline, start, c.sides / 4), 0);
                CheckClosed(outline, Inside, 0);
                ClearStages(form);
            }
        }
    }
}

// A rectangle cut outside with compensation at 0 and 1 decimal: the start point's foot splits the bottom
// side into pieces the rounding reads well enough, and the start stays there. At 0 decimals the lead arcs
// round to arcs a control cannot take (rs274 refuses them): they are refused for that.
TEST_F(CompensationRoundingTest, AStartPointIsMovedToACornerOnlyWhereItsPieceWouldBeMisread) {
    struct Case {
        tgPoint start;
        int decimals;
    };
    const Case cases[] = {{{20, -10}, 0}, {{3, -10}, 1}, {{20, -10}, 1}, {{3, -10}, 2}};
    CamPanel.EditDiameter = 6, CamPanel.EditFA = 0;
    for (const Case& c : cases) {
        for (Lead lead : {Straight, ArcIn, ArcInOut}) {
            for (bool left : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "start (" << c.start.X << ", " << c.start.Y << ") at " << c.decimals
                             << " decimals, lead " << lead << (left ? ", G41" : ", G42"));
                CamPanel.FloatPoint = c.decimals;
                SetLead(lead);
                CamPanel.ToLeftButton = CamPanel.G41Button = left;
                const int refusal = lead != Straight && c.decimals == 0 ? 0xB04A : 0;
                ASSERT_EQ(MillContour(true, WideRectangle, c.start), refusal);
                if (refusal == 0) CheckClosed(WideRectangle, Inside, 0);
                ClearStages(form);
            }
        }
    }
}

// An open chain whose corner turns less than a control notices: compensation runs straight on through
// it, a hair nearer the second side than the radius, and the corner moved towards the tool makes up for
// it. The chain is taken as a closed rectangle with the same side is.
TEST_F(CompensationRoundingTest, AnOpenChainWithACornerRunStraightIsTaken) {
    const Outline chain = {LineElm(0, 0, 20, -0.4), LineElm(20, -0.4, 40, 0)};
    CamPanel.EditDiameter = 10, CamPanel.EditFA = 0, CamPanel.FloatPoint = 3;
    CamPanel.G41Button = false;
    ASSERT_EQ(MillOpen(true, chain, {10, 1}, {-10, -10}, {50, -10}), 0);
    CheckOpen(chain, [](double) { return 5.0; });
}

} // namespace
} // namespace cam_test
