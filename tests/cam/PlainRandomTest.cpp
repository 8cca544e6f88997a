// Machining without compensation of random outlines whose corners are rounded now and then by a fillet
// within a few units of the last digit of the tool's radius, or 0.01 wider, where the tool's centre turns
// on an arc of a few units: contours inside and outside, open chains of two or three of their elements,
// contour lines, pockets, zig-zag pockets and pockets about an island; tools of a shop's millimetre and
// inch sizes, 2 to 4 decimals, arcs by R or by I and J, near the program's zero and some 1200 from it.
// Whatever is staged runs in rs274 and keeps the tool off the part.
#include "cam/CamCase.h"
#include "cam/RandomOutlines.h"
#include "support/SanitizerRun.h"

#include <map>

namespace cam_test::cam_cases {
namespace plain_random {

using namespace test_support;

enum Kind { ContourInside, ContourOutside, OpenChain, ContourLines, Pocket, IslandPocket, Kinds };
const char* const KindNames[] = {"contour inside", "contour outside", "open chain",
                                 "contour lines",  "pocket",          "island pocket"};

TEST_F(CamCaseTest, RandomOutlinesWithFilletsAboutTheToolsRadius) {
    REQUIRE_RS274();
    std::map<int, std::map<int, int>> outcomes; // kind -> outcome -> count
    for (unsigned seed = 1; seed <= CasesDrawn(240); ++seed) {
        OutlineDraws draw(seed);
        const Kind kind = Kind(seed % Kinds);
        const double tool = ShopToolDiameter(draw), r = tool / 2;
        const int decimals = 2 + int(draw.Uniform(0, 3));
        const tgPoint centre = draw.Chance(0.5) ? tgPoint{draw.Uniform(1190, 1210), draw.Uniform(1190, 1210)}
                                                : tgPoint{draw.Uniform(90, 110), draw.Uniform(90, 110)};
        const Outline outline = draw.StarRoundedWith(centre, std::max(1.0, tool / 8),
                                                     FilletsAboutTheTool(r, std::pow(10.0, -decimals)));
        CamCase c;
        c.kind = kind == ContourInside || kind == ContourOutside ? "contour"
                 : kind == ContourLines                          ? "contour-line"
                 : kind == IslandPocket                          ? "island-pocket"
                 : seed % 2                                      ? "pocket"
                                                                 : "zigzag";
        c.values = {{"D", tool}, {"FA", 0},  {"XY", draw.Uniform(0.3, 0.9) * tool},
                    {"BZ", 0},   {"EZ", -4}, {"Q", 2},
                    {"R", 2},    {"IZ", 10}, {"helix", 0}};
        c.decimals = decimals, c.ijArcs = draw.Chance(0.5);
        c.lead = Lead(int(draw.Uniform(0, 3)));
        c.toLeft = draw.Chance(0.7);
        c.element = int(draw.Uniform(0, double(outline.size())));
        c.groups = {outline};
        c.start = centre;
        // Beside the picked element, inside or outside, farther than the tool's radius.
        const bool outside = kind == ContourOutside || (kind == ContourLines && draw.Chance(0.5));
        const double away = (outside ? 1 : -1) * (draw.Uniform(1.2, 3) * r + 0.5);
        if (kind == ContourInside || kind == ContourOutside || kind == ContourLines) {
            c.start = Aside(outline[size_t(c.element)], draw.Uniform(0.2, 0.8), away);
            c.variant = outside ? "out" : "in";
        }
        if (kind == ContourLines) c.profile = {LineElm(r, 0, r, -4)};
        if (kind == IslandPocket) {
            c.groups.push_back({ArcElm(ckCircle, centre.X, centre.Y, draw.Uniform(1, 4), 0, 2 * Pi)});
            c.picks = {0, 1};
            c.start = {centre.X + c.groups.back().front().R + r + 1, centre.Y};
        }
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << KindNames[kind] << ", tool " << tool
                                        << ", " << decimals << " decimals, " << (c.ijArcs ? "I and J" : "R")
                                        << ", lead " << c.lead << ", left " << c.toLeft << ", element "
                                        << c.element << ", start (" << c.start.X << ", " << c.start.Y << ")");
        int outcome;
        if (kind == OpenChain) {
            Apply(c);
            Outline chain;
            for (int i = 0, count = 2 + int(draw.Uniform(0, 2)); i < count; ++i)
                chain.push_back(outline[size_t(c.element + i) % outline.size()]);
            // Clicked on its left, so that the chain runs on from its end; the start and end points off
            // its ends, towards the tool's side.
            const tgPoint click = Aside(chain.front(), 0.5, -0.5);
            const auto [s, e] = PointsOffTheEnds(draw, chain, -1, r);
            outcome = MillOpen(false, chain, click, s, e);
            if (outcome == 0) CheckOpen(chain, [r](double) { return r; });
        } else {
            outcome = Machine(c);
            if (outcome == 0) CheckProgram(c, false);
        }
        ++outcomes[kind][outcome];
        ClearStages(form);
    }
    for (const auto& [kind, counts] : outcomes) {
        int staged = 0;
        for (const auto& [outcome, count] : counts) {
            if (outcome == 0) staged += count;
            RecordProperty(std::string(KindNames[kind]) + " " + std::to_string(outcome), count);
        }
        EXPECT_GE(staged, LeastOfDrawn(10, 240 / Kinds)) << KindNames[kind];
    }
}

} // namespace plain_random
} // namespace cam_test::cam_cases
