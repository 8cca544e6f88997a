// Outlines whose tool-centre path the neck check found falling apart where it holds together: a start
// point whose foot lies a hair from a corner splits a side into a piece far shorter than any the offset
// keeps.
#include "cam/MachiningChecks.h"
#include "cam/path/OneGoOffset.h"

namespace cam_test::comp_necks {
namespace {

using CompensatedNeckTest = MachiningFixture;

// The 12-gon of radius 20 begun at a point a hair from a corner: its side k split there, the piece after
// the point first and the piece before it last; the point lies `hair` short of the side's end, or past its
// start.
Outline SplitAHairFromACorner(size_t k, double hair, bool atEnd) {
    const Outline polygon = RegularPolygonOf(12, 20);
    const tgContourElm& side = polygon[k];
    const double t = atEnd ? 1 - hair / LengthOf(side) : hair / LengthOf(side);
    const tgPoint p{side.X1 + t * (side.X2 - side.X1), side.Y1 + t * (side.Y2 - side.Y1)};
    Outline split = {LineElm(p.X, p.Y, side.X2, side.Y2)};
    for (size_t i = 1; i < 12; ++i) split.push_back(polygon[(k + i) % 12]);
    split.push_back(LineElm(side.X1, side.Y1, p.X, p.Y));
    return split;
}

// Split a hair (1e-10 to 2e-7) from any of its corners, run either way, the 12-gon's tool-centre path
// holds together inside and outside at every distance: a piece shorter than the offset keeps has no
// direction of its own (the last bits of its ends turn it at random), and the corner is the turn from the
// side before it to the side after.
TEST(NecksAtAHair, APolygonSplitAHairFromACornerHoldsTogether) {
    for (size_t k = 0; k < 12; ++k)
        for (double hair : {1e-10, 1e-9, 1e-8, 1e-7, 2e-7})
            for (bool atEnd : {true, false})
                for (bool reversed : {false, true}) {
                    const Outline split = SplitAHairFromACorner(k, hair, atEnd);
                    const Outline chain = reversed ? Reversed(split) : split;
                    for (double d : {1.5, 3.0, 5.9, 12.0, -1.5, -3.0, -5.9, -12.0}) {
                        SCOPED_TRACE(testing::Message()
                                     << "side " << k << " split " << hair
                                     << (atEnd ? " short of its end" : " past its start")
                                     << (reversed ? ", clockwise" : "") << ", distance " << d);
                        EXPECT_FALSE(OffsetFallsApart(chain, d, true));
                    }
                }
}

// A regular polygon of radius 20 cut outside, entered straight from 20 out beside a side a quarter of the
// way round, the start point's foot a hair (1e-10 to 1e-5) short of the side's end, or 1e-10 or 1e-7 past
// its start: the contour split there ends or begins on a piece of that length. The 12-gon with tools of 3,
// 6 and 11.8, G41 and G42, 3 and 4 decimals; the 6- and 720-gons with the tool of 6 at 4 decimals. With
// compensation, and with the tool of 6 without, each is staged, runs in rs274 and keeps off the part.
TEST_F(CompensatedNeckTest, AStartPointAHairFromACornerIsTaken) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    SetLead(Straight);
    struct Row {
        int sides;
        std::vector<double> tools;
        std::vector<int> decimals;
    };
    const Row rows[] = {{12, {3, 6, 11.8}, {3, 4}}, {6, {6}, {4}}, {720, {6}, {4}}};
    struct Foot {
        double hair;
        bool atEnd;
    };
    const Foot feet[] = {{1e-10, true}, {1e-9, true}, {1e-8, true},   {1e-7, true},
                         {1e-6, true},  {1e-5, true}, {1e-10, false}, {1e-7, false}};
    for (const Row& row : rows) {
        const Outline polygon = RegularPolygonOf(row.sides, 20);
        const int side = row.sides / 4;
        const double length = LengthOf(polygon[size_t(side)]);
        for (const Foot& foot : feet) {
            const double t = foot.atEnd ? 1 - foot.hair / length : foot.hair / length;
            const tgPoint start = Aside(polygon[size_t(side)], t, 20);
            for (double tool : row.tools)
                for (int decimals : row.decimals)
                    for (bool left : {true, false})
                        for (bool compensated : {true, false}) {
                            if (!compensated && tool != 6) continue;
                            SCOPED_TRACE(testing::Message()
                                         << row.sides << "-gon, the foot " << foot.hair
                                         << (foot.atEnd ? " short of the side's end" : " past its start")
                                         << ", tool " << tool << ", " << decimals << " decimals, "
                                         << (left ? "G41" : "G42")
                                         << (compensated ? "" : " without compensation"));
                            CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                            CamPanel.ToLeftButton = CamPanel.G41Button = left;
                            EXPECT_EQ(MillContour(compensated, polygon, start, side), 0);
                            if (!CamStges.empty()) CheckClosed(polygon, Inside, 0);
                            ClearStages(form);
                        }
        }
    }
}

} // namespace
} // namespace cam_test::comp_necks
