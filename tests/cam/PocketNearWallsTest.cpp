// Pockets drawn as people draw them, in whole and half millimetres: islands near the walls and near one
// another, where the rings round a wall and round an island run along one another at a step-over, and
// plates with a grid of holes a tool's width apart, whose grown outlines touch along their sides. Every
// pocket is cut, runs in rs274, keeps the tool off the walls and islands, plunges and links included,
// comes to every piece of the area the tool centre may reach, and leaves less than a square millimetre
// of what the tool reaches uncut, without saying that part was left.
#include "cam/CamCase.h"

#include <sstream>

namespace cam_test::pocket_walls {
namespace {

using cam_cases::CamCase;

Outline Rect(double x0, double y0, double x1, double y1) {
    return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Outline Round(double cx, double cy, double r) {
    return {ArcElm(ckCircle, cx, cy, r, 0, 2 * Pi)};
}

// An island pocket of the outline and its islands, picked in order at the middle of their first
// elements, with the CAM tab's tool and step-over, four decimals and arcs by their centres.
CamCase IslandPocket(Outline outline, const std::vector<Outline>& islands, double tool, double step,
                     const tgPoint& start) {
    CamCase c;
    c.kind = islands.empty() ? "pocket" : "island-pocket";
    c.values = {{"D", tool}, {"FA", 0}, {"XY", step}};
    c.decimals = 4;
    c.ijArcs = true;
    c.pickFirst = true;
    c.start = start;
    c.groups.push_back(std::move(outline));
    c.groups.insert(c.groups.end(), islands.begin(), islands.end());
    for (size_t i = 0; i < c.groups.size(); ++i) c.picks.push_back(int(i));
    return c;
}

std::string Describe(const CamCase& c) {
    std::ostringstream text;
    text << c.kind << ", tool " << c.values.at("D") << ", step " << c.values.at("XY") << ", start ("
         << c.start.X << ", " << c.start.Y << ")";
    for (const Outline& group : c.groups) {
        text << " {";
        for (const tgContourElm& e : group) {
            if (e.Kind == ckCircle)
                text << " circle (" << e.CX << ", " << e.CY << ") r" << e.R;
            else
                text << " (" << e.X1 << ", " << e.Y1 << ")";
        }
        text << " }";
    }
    return text.str();
}

class PocketNearWallsTest : public cam_cases::CamCaseTest {
protected:
    // The pocket is cut and keeps off the part; it clears all the tool reaches but less than a square
    // millimetre, and says nothing of a part left.
    void ExpectCleared(const CamCase& c) {
        SCOPED_TRACE(Describe(c));
        ASSERT_EQ(Machine(c), 0);
        EXPECT_FALSE(form.PromptText.contains(Text(0xB08D))) << "said that part of the pocket was left";
        double uncut = 0;
        CheckPocket(c, false, &uncut);
        EXPECT_LT(uncut, 1) << "mm2 of what the tool reaches left uncut";
    }
};

// A 60 x 40 box with an island near its left wall, tool 4, step-over 1.5: the ring of the box at 5 from
// the wall and the ring of the island at 5 from it run along one another (y = 5 and y = 35), and the
// rings inside them were lost with 988 mm2 left uncut; with the island a little off it, the pocket said
// part of it was left where all of it can be cut.
TEST_F(PocketNearWallsTest, AnIslandNearTheWallLeavesNothingUncut) {
    REQUIRE_RS274();
    const struct {
        const char* what;
        CamCase pocket;
    } cases[] = {
        {"island 2..15 x 10..30", IslandPocket(Rect(0, 0, 60, 40), {Rect(2, 10, 15, 30)}, 4, 1.5, {50, 20})},
        {"island 3.9..15", IslandPocket(Rect(0, 0, 60, 40), {Rect(3.9, 10, 15, 30)}, 4, 1.5, {50, 20})},
        {"100 x 60, island 3..40 x 13..47",
         IslandPocket(Rect(0, 0, 100, 60), {Rect(3, 13, 40, 47)}, 4, 1.5, {80, 30})},
        {"island 10.3..29.7 high",
         IslandPocket(Rect(0, 0, 60, 40), {Rect(2, 10.3, 15, 29.7)}, 4, 1.5, {50, 20})},
        {"step-over 1.4", IslandPocket(Rect(0, 0, 60, 40), {Rect(2, 10, 15, 30)}, 4, 1.4, {50, 20})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCleared(c.pocket);
    }
}

// Islands, rectangles and circles, at gaps from half the tool to twice the tool from the bottom wall and
// from one another, with step-overs that make the rings of the wall and of the islands meet exactly and
// ones that do not; and the same wall as a tongue of the outline in a plain pocket.
TEST_F(PocketNearWallsTest, IslandsAtWholeAndHalfMillimetresFromTheWallsAndOneAnother) {
    REQUIRE_RS274();
    constexpr double tool = 4;
    for (const double gap : {2.0, 4.0, 5.0, 6.0, 8.0}) {
        for (const double step : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << "gap " << gap << ", step-over " << step);
            // A rectangle and a circle above the bottom wall, the circle a gap from the rectangle.
            ExpectCleared(
                IslandPocket(Rect(0, 0, 70, 40), {Rect(10, gap, 25, gap + 15)}, tool, step, {60, 35}));
            ExpectCleared(IslandPocket(Rect(0, 0, 70, 40), {Round(20, gap + 6, 6)}, tool, step, {60, 35}));
            ExpectCleared(IslandPocket(Rect(0, 0, 70, 40),
                                       {Rect(10, gap, 25, gap + 15), Round(25 + gap + 6, gap + 6, 6)}, tool,
                                       step, {60, 35}));
            // The same rectangle as a tongue of the outline, off its left wall.
            ExpectCleared(IslandPocket(
                Polygon(
                    {{0, 0}, {70, 0}, {70, 40}, {0, 40}, {0, gap + 15}, {25, gap + 15}, {25, gap}, {0, gap}}),
                {}, tool, step, {60, 35}));
        }
    }
}

// Plates with a grid of holes a tool's width apart, so that the grown holes touch along their sides and
// the tool centre may go only round the grid and into the small areas between four corners: before, the
// merge of the grown holes lost them all and the pocket was refused (0xB089).
TEST_F(PocketNearWallsTest, PlatesWithAGridOfHolesAToolsWidthApart) {
    REQUIRE_RS274();
    const auto plate = [](double margin, double pitch, bool round) {
        std::vector<Outline> holes;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                const double x = margin + i * pitch, y = margin + j * pitch;
                holes.push_back(round ? Round(x + 7, y + 7, 7) : Rect(x, y, x + 14, y + 14));
            }
        const double w = 2 * margin + 3 * pitch + 14 + 12, h = 2 * margin + 2 * pitch + 14;
        return IslandPocket(Rect(0, 0, w, h), holes, 8, 4, {w - 4.5, h / 2});
    };
    for (const double margin : {4.0, 6.0}) {
        SCOPED_TRACE(testing::Message() << "margin " << margin);
        ExpectCleared(plate(margin, 22, false));
        ExpectCleared(plate(margin, 22, true));
    }
}

// Three round islands about a nook the tool fits by micrometres to a few hundredths, the gaps between them
// narrower than the tool (as between the islands of f550-leg-long): the tool centre's area there is a piece
// a few micrometres across, whose area of 0.00002 mm2 the kernel zero, taken as an area, exceeded. The
// offsets passed it over, and the 7 mm2 the tool would clear round it were left without a word.
TEST_F(PocketNearWallsTest, ANookTheToolFitsByMicrometresIsCut) {
    REQUIRE_RS274();
    constexpr double tool = 3, island = 5;
    for (const double spare : {0.002, 0.005, 0.02}) {
        SCOPED_TRACE(testing::Message() << "the tool fits the nook with " << spare << " to spare");
        std::vector<Outline> islands;
        const double d = island + tool / 2 + spare;
        for (const double a : {90.0, 210.0, 330.0})
            islands.push_back(
                Round(20 + d * std::cos(a * Pi / 180), 20 + d * std::sin(a * Pi / 180), island));
        ExpectCleared(IslandPocket(Rect(0, 0, 40, 40), islands, tool, 1.2, {2, 2}));
    }
}

// A zig-zag pocket whose wall bends away from the pocket by a hair, 0.0018 degrees between a side 45 long
// and one 26 long (as on the outline of kiwi-drive-chassis): the passes ended on a line the kernel merged
// the two offset sides into, which passes the bend's offset 0.0005 beyond, and with the rounding of their
// written ends the tool came 0.00103 into the wall.
TEST_F(PocketNearWallsTest, AZigzagPocketsPassesEndOnAWallBentByAHair) {
    REQUIRE_RS274();
    CamCase c = IslandPocket(Polygon({{20.3908, 80.4788},
                                      {42.8985, 41.4969},
                                      {55.9703, 18.8557},
                                      {100, 18.8557},
                                      {100, 80.4788}}),
                             {}, 3, 1.2, {60, 50.7644});
    c.kind = "zigzag";
    c.decimals = 3, c.ijArcs = false;
    ASSERT_EQ(Machine(c), 0);
    CheckPocket(c, false);
}

} // namespace
} // namespace cam_test::pocket_walls
