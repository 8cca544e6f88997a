// Compensated contour machining of random outlines whose corners are rounded now and then by an arc of
// exactly the tool's radius, a unit of the last digit more or less, or larger, ending at whatever angle
// round its centre the corner leaves it: closed outlines with notches, fillets, short cut corners and
// sides split in two, and open chains of two or three of their elements; tools of 0.5 to 25, 0 to 4
// decimals, arcs by R or by I and J, one to four levels, a quarter of them with the machining origin away
// from the drawing. Whatever is staged runs in rs274 and keeps off the part; every refusal is questioned
// by the shared harness against the plain program of the request.
#include "cam/MachiningChecks.h"
#include "cam/RandomOutlines.h"

#include <map>
#include <numeric>
#include <vector>

namespace cam_test {
namespace {

using namespace test_support;

// A diameter a shop has a tool of, or any other.
double RandomToolDiameter(OutlineDraws& draw) {
    static const double common[] = {0.5, 1, 2, 3, 3.175, 4, 5, 6, 8, 10, 12, 16, 20, 25};
    if (draw.Chance(0.5)) return common[size_t(draw.Uniform(0, double(std::size(common))))];
    return std::round(draw.Uniform(0.5, 25) * 1000) / 1000;
}

class CompensatedRandomTest : public MachiningFixture {
protected:
    CompensatedRandomTest() { withAHairSmallerTool = true; }
};

TEST_F(CompensatedRandomTest, OutlinesWithFilletsOfTheToolsRadiusAtAnyAngle) {
    REQUIRE_RS274();
    std::map<bool, std::map<int, int>> outcomes; // open -> outcome -> count
    // Seeds 1 to 300, and 771: a side of 1 decimal meets, turning 0.053 rad, an I and J arc the tool runs
    // outside whose written start lies 0.013 off the circle of its end, and the control cuts the corner
    // back as though that start lay on it.
    std::vector<unsigned> seeds(300);
    std::iota(seeds.begin(), seeds.end(), 1u);
    seeds.push_back(771);
    for (unsigned seed : seeds) {
        OutlineDraws draw(seed);
        const double tool = RandomToolDiameter(draw), r = tool / 2;
        const int decimals = int(draw.Uniform(0, 5));
        const double unit = std::pow(10.0, -decimals);
        const bool open = draw.Chance(0.25);
        const tgPoint centre{draw.Uniform(-60, 60), draw.Uniform(-60, 60)};
        const Outline outline =
            draw.StarRoundedWith(centre, std::max(1.0, tool / 8), {r, r, r + unit, r - unit, 2 * r, 5 * r});
        CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals, CamPanel.EditFA = 0;
        CamPanel.NcRoutCheck = draw.Chance(0.5);
        CamPanel.ToLeftButton = CamPanel.G41Button = draw.Chance(0.5);
        const int levels = 1 + int(draw.Uniform(0, 4));
        CamPanel.EditEZ = -CamPanel.EditQ * levels;
        SetLead(Lead(int(draw.Uniform(0, 3))));
        MachOrigin = draw.Chance(0.25) ? tgPoint{std::round(draw.Uniform(-300, 300) * 1000) / 1000,
                                                 std::round(draw.Uniform(-300, 300) * 1000) / 1000}
                                       : tgPoint{0, 0};
        const int element = int(draw.Uniform(0, double(outline.size())));
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", tool " << tool << ", " << decimals << " decimals, "
                     << (CamPanel.NcRoutCheck ? "R" : "I and J") << ", "
                     << (CamPanel.G41Button ? "G41" : "G42") << ", " << levels << " levels, origin ("
                     << MachOrigin.X << ", " << MachOrigin.Y << "), element " << element);
        int outcome;
        if (!open) {
            // Inside or outside, farther than the tool radius beside the element.
            const double away = (draw.Chance(0.3) ? -1 : 1) * (draw.Uniform(1.2, 3) * r + 0.5);
            const tgPoint p = Aside(outline[size_t(element)], draw.Uniform(0.2, 0.8), away);
            SCOPED_TRACE(testing::Message() << "start (" << p.X << ", " << p.Y << ")");
            outcome = MillContour(true, outline, p, element);
            if (outcome == 0) CheckClosed(outline, away > 0 ? Inside : Outside, 0);
        } else {
            Outline chain;
            for (int i = 0, count = 2 + int(draw.Uniform(0, 2)); i < count && i < int(outline.size()); ++i)
                chain.push_back(outline[size_t(element + i) % outline.size()]);
            // Drawn in its run direction and clicked on its left, so that it runs on from its first element;
            // the tool on the left with G41, on the right with G42.
            const Outline run = CamPanel.G41Button ? chain : Reversed(chain);
            const tgPoint click = Aside(run.front(), 0.5, -0.5);
            // Off the chain's ends, towards the tool's side.
            const auto [s, e] = PointsOffTheEnds(draw, run, CamPanel.G41Button ? -1 : 1, r);
            SCOPED_TRACE(testing::Message()
                         << "start (" << s.X << ", " << s.Y << "), end (" << e.X << ", " << e.Y << ")");
            outcome = MillOpen(true, run, click, s, e);
            if (outcome == 0) CheckOpen(run, [r](double) { return r; });
        }
        ++outcomes[open][outcome];
        ClearStages(form);
    }
    for (const auto& [open, counts] : outcomes) {
        int staged = 0, refused = 0;
        for (const auto& [outcome, count] : counts) {
            (outcome == 0 ? staged : refused) += count;
            RecordProperty(std::string(open ? "open " : "closed ") + std::to_string(outcome), count);
        }
        EXPECT_GE(staged, 20) << (open ? "open chains" : "closed outlines");
        EXPECT_GE(refused, 20) << (open ? "open chains" : "closed outlines");
    }
}

} // namespace
} // namespace cam_test
