// Holes whose rounded corners are drawn as many short lines, as a rounded rectangle comes from a file with
// every fillet a polyline. Where a corner is about as round as the tool, the sides moved by the tool
// radius cross one another in a knot about its centre, each cut into hundreds of pieces, of which those a
// rounding off the tool-centre path are kept too; the offset and the neck check sort them out.
#include "cam/MachiningChecks.h"

namespace cam_test::line_corners {
namespace {

// A 240 x 125 hole, counter-clockwise from its bottom side, each corner rounded by `r` and drawn as
// `lines` lines.
Outline RoundedHole(double r, int lines) {
    const tgPoint centres[] = {{240 - r, r}, {240 - r, 125 - r}, {r, 125 - r}, {r, r}};
    Outline hole;
    for (int c = 0; c < 4; ++c) {
        const tgPoint &before = centres[(c + 3) % 4], &centre = centres[c];
        const double a = Pi / 2 * ((c + 3) % 4); // where the corner begins round its centre
        const auto at = [&](const tgPoint& o, double angle) {
            return tgPoint{o.X + r * std::cos(angle), o.Y + r * std::sin(angle)};
        };
        const tgPoint from = at(before, a), to = at(centre, a);
        hole.push_back(LineElm(from.X, from.Y, to.X, to.Y));
        for (int i = 0; i < lines; ++i) {
            const tgPoint p = at(centre, a + Pi / 2 * i / lines),
                          q = at(centre, a + Pi / 2 * (i + 1) / lines);
            hole.push_back(LineElm(p.X, p.Y, q.X, q.Y));
        }
    }
    return hole;
}

using LineCornerHoleTest = MachiningFixture;

// The hole with corners rounded by the radius of a tool of 6 or 20 and a unit of the last of 4 decimals,
// half a millimetre or 3 mm, drawn as 90 or 315 lines, cut inside from its middle, entered square. Milled
// without compensation, each is staged and the tool keeps off the part. With compensation (the corners of
// 90 lines), every program staged runs in rs274 and keeps off the part, and every refusal is one the plain
// program confirms: the control, rounding the short sides' ends, cuts into the part; into corners a unit
// rounder than the tool up to 0.09 mm, which are refused so (0xB04B).
TEST_F(LineCornerHoleTest, IsCutOrRefusedAsTheControlReadsIt) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0, CamPanel.FloatPoint = 4;
    CamPanel.ToLeftButton = CamPanel.G41Button = true;
    SetLead(Straight);
    for (double tool : {6.0, 20.0})
        for (double over : {1e-4, 0.5, 3.0})
            for (int lines : {90, 315}) {
                CamPanel.EditDiameter = tool;
                const Outline hole = RoundedHole(tool / 2 + over, lines);
                for (bool compensated : {true, false}) {
                    if (compensated && lines != 90) continue;
                    SCOPED_TRACE(testing::Message()
                                 << "tool " << tool << ", corners " << over << " rounder, drawn as " << lines
                                 << " lines" << (compensated ? "" : ", without compensation"));
                    const int outcome = MillContour(compensated, hole, {120, 62.5});
                    if (!compensated || over < 0.001) {
                        EXPECT_EQ(outcome, compensated ? 0xB04B : 0) << std::hex << outcome;
                    }
                    if (outcome == 0) CheckClosed(hole, Outside, 0);
                    ClearStages(form);
                }
            }
}

} // namespace
} // namespace cam_test::line_corners
