// The start points of the machining commands against the part. Every program a command writes must
// run in rs274, and no move at depth may bring the tool into the drawn material by more than a
// thousandth; a start point from which it would is refused with a message and asked again.
#include "cam/MachiningChecks.h"
#include "cam/RandomOutlines.h"
#include "support/SanitizerRun.h"

#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace cam_test {
namespace {

using namespace test_support;

class MachiningSafetyTest : public MachiningFixture {
protected:
    // Contour-line machining with the profile line, of the plan outline, from A (or entered at A and left
    // at `exit` for an open plan chain picked at `click`).
    int MillContourLine(const tgPoint& top, const tgPoint& foot, const Outline& plan, const tgPoint& a,
                        const tgPoint* click = nullptr, const tgPoint& exit = {}) {
        return MachiningFixture::MillContourLine({LineElm(top.X, top.Y, foot.X, foot.Y)}, plan, 0, a, click,
                                                 exit);
    }
};

const Outline Rectangle = Polygon({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
// The plan contour of contour-line machining, clear of the profiles from the origin.
const Outline Plan = Polygon({{20, 20}, {60, 20}, {60, 40}, {20, 40}});
// A rectangle with a notch in its top side: corners that turn both ways.
// Its first side is the notch's bottom.
const Outline Notched = Polygon({{25, 12}, {15, 12}, {15, 20}, {0, 20}, {0, 0}, {40, 0}, {40, 20}, {25, 20}});
const Outline Round = {ArcElm(ckCircle, 0, 0, 10, 0, 2 * Pi)};
// A slot: two half circles joined by lines.
const Outline Slot = {LineElm(0, 0, 30, 0), ArcElm(ckCcwArc, 30, 10, 10, -Pi / 2, Pi / 2),
                      LineElm(30, 20, 0, 20), ArcElm(ckCcwArc, 0, 10, 10, Pi / 2, 3 * Pi / 2)};

TEST_F(MachiningSafetyTest, ClosedContoursTakeOnlyStartPointsThatKeepTheToolOffThePart) {
    struct Case {
        const char* what;
        bool compensated;
        const Outline* outline;
        Side material;
        double diameter, allowance;
        Lead lead;
        bool g41;
        tgPoint start;
        int refusal; // 0: a stage
    };
    const Case cases[] = {
        {"between the outline and the path",
         false,
         &Rectangle,
         Inside,
         6,
         0,
         Straight,
         true,
         {20, -1.5},
         0xB047},
        {"a fifth of the tool beyond the path",
         false,
         &Rectangle,
         Inside,
         6,
         0,
         Straight,
         true,
         {20, -4.2},
         0},
        {"short of the allowance", false, &Rectangle, Inside, 6, 2, Straight, true, {20, -3.5}, 0xB047},
        {"beyond the allowance", false, &Rectangle, Inside, 6, 0.5, ArcInOut, true, {20, -3.5}, 0xB046},
        {"arcs well clear", false, &Rectangle, Inside, 6, 0.5, ArcInOut, true, {20, -8}, 0},
        {"in the notch, its arcs reach the walls",
         false,
         &Notched,
         Inside,
         8,
         0,
         ArcInOut,
         true,
         {20, 19},
         0xB047},
        {"in the notch, straight", false, &Notched, Inside, 8, 0, Straight, true, {20, 19}, 0},
        {"a hole cut from within", false, &Rectangle, Outside, 4, 0, ArcInOut, false, {20, 10}, 0},
        {"a hole, too near its side", false, &Slot, Outside, 8, 0, Straight, true, {15, 2}, 0xB047},
        {"a slot from within", false, &Slot, Outside, 8, 0, ArcIn, true, {15, 10}, 0},
        {"round, from outside", false, &Round, Inside, 6, 0, ArcInOut, true, {0, -15}, 0},
        {"round, from within too near its edge",
         false,
         &Round,
         Outside,
         6,
         0,
         ArcInOut,
         true,
         {0, 9.5},
         0xB047},
        {"round, from its centre", false, &Round, Outside, 6, 0, ArcInOut, true, {0, 0}, 0},
        {"compensated round, from its centre", true, &Round, Outside, 6, 0, Straight, true, {0, 0}, 0},
        {"compensated round, from within too near its edge",
         true,
         &Round,
         Outside,
         6,
         0,
         Straight,
         true,
         {0, 8},
         0xB047},
        {"compensated at a fifth of the tool",
         true,
         &Rectangle,
         Inside,
         6,
         0,
         Straight,
         true,
         {20, -1.2},
         0xB047},
        {"compensated a hair within the tool radius",
         true,
         &Rectangle,
         Inside,
         6,
         0,
         Straight,
         true,
         {20, -2.998},
         0xB047},
        {"compensated at the tool radius", true, &Rectangle, Inside, 6, 0, Straight, true, {20, -3}, 0},
        {"compensated just beyond the radius",
         true,
         &Rectangle,
         Inside,
         6,
         0,
         Straight,
         true,
         {20, -3.01},
         0},
        {"compensated arc entry at the radius",
         true,
         &Rectangle,
         Inside,
         6,
         0,
         ArcIn,
         true,
         {20, -3.5},
         0xB04A},
        {"compensated arc entry too tight to reach",
         true,
         &Rectangle,
         Inside,
         6,
         0,
         ArcIn,
         true,
         {20, -7},
         0xB04A},
        {"compensated arc entry with room", true, &Rectangle, Inside, 6, 0, ArcIn, true, {20, -7.2}, 0},
        {"compensated arcs in and out", true, &Rectangle, Inside, 6, 0, ArcInOut, true, {20, -9}, 0},
        {"compensated onto the wrong side",
         true,
         &Rectangle,
         Inside,
         6,
         0,
         Straight,
         false,
         {20, -10},
         0xB04F},
        {"compensated in a hole", true, &Slot, Outside, 6, 0, ArcInOut, true, {15, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamPanel.EditDiameter = c.diameter, CamPanel.EditFA = c.allowance;
        CamPanel.G41Button = c.g41;
        SetLead(c.lead);
        const int outcome = MillContour(c.compensated, *c.outline, c.start);
        EXPECT_EQ(outcome, c.refusal);
        if (outcome != c.refusal) continue;
        if (c.refusal != 0) {
            EXPECT_EQ(Step(), 4); // a new start point is asked
            continue;
        }
        CheckClosed(*c.outline, c.material, c.compensated ? 0 : c.allowance);
    }
}

TEST_F(MachiningSafetyTest, OpenChainsTakeOnlyStartAndEndPointsThatKeepTheToolOffTheChain) {
    // An L of two lines, clicked inside its corner: the tool runs on that side.
    const Outline chain = {LineElm(0, 0, 40, 0), LineElm(40, 0, 40, 20)};
    struct Case {
        const char* what;
        bool compensated;
        double allowance;
        tgPoint start, end;
        int refusal;
    };
    const Case cases[] = {
        {"clear of the chain", false, 0, {-10, 10}, {30, 30}, 0},
        {"the start beside the chain", false, 0, {10, 2}, {30, 30}, 0xB054},
        {"the end beside the chain", false, 0.5, {-10, 10}, {38, 10}, 0xB054},
        {"the start on the far side", false, 0, {10, -10}, {30, 30}, 0xB054},
        {"compensated, clear", true, 0, {-10, 10}, {30, 30}, 0},
        {"compensated, the start a tool radius above the chain's start", true, 0, {0, 3}, {30, 30}, 0},
        {"compensated, the start a hair nearer the chain's start", true, 0, {0, 2.998}, {30, 30}, 0xB054},
        {"compensated, the entry a thousandth shorter than the tool radius",
         true,
         0,
         {0, 2.9992},
         {30, 30},
         0xB057},
        {"compensated, the start beside the chain", true, 0, {10, 1}, {30, 30}, 0xB054},
    };
    CamPanel.EditDiameter = 6;
    CamPanel.G41Button = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamPanel.EditFA = c.allowance;
        const int outcome = MillOpen(c.compensated, chain, {20, 5}, c.start, c.end);
        EXPECT_EQ(outcome, c.refusal);
        if (outcome != c.refusal) continue;
        if (c.refusal != 0) {
            EXPECT_EQ(Step(), 5); // the start point is asked again, the chain kept
            EXPECT_EQ(LastPrompt(), 0xB055);
            continue;
        }
        const double clearance = 3 + (c.compensated ? 0 : c.allowance);
        CheckOpen(chain, [&](double) { return clearance; });
    }
}

TEST_F(MachiningSafetyTest, ContourLinesTakeOnlyStartPointsClearOfEveryLevelsWall) {
    REQUIRE_RS274();
    CamPanel.EditDiameter = 6, CamPanel.EditQ = 3;
    struct Case {
        const char* what;
        tgPoint foot; // of the profile from (0, 0)
        Lead lead;
        tgPoint start;
        int refusal;
    };
    const Case cases[] = {
        {"the deepest level runs beyond the start point", {12, -12}, Straight, {40, 10}, 0xB11C},
        {"beyond the deepest level", {12, -12}, Straight, {40, 5}, 0},
        {"near the deepest level's path", {12, -12}, ArcInOut, {40, 7.5}, 0xB11A},
        {"arcs clear of the walls", {6, -9}, ArcInOut, {40, 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLead(c.lead);
        const int outcome = MillContourLine({0, 0}, c.foot, Plan, c.start);
        EXPECT_EQ(outcome, c.refusal);
        if (outcome != c.refusal) continue;
        if (c.refusal != 0) {
            EXPECT_EQ(Step(), 4);
            continue;
        }
        CheckLevelWalls(Plan, Inside);
    }

    // An open plan contour cut outside: entered and left at points every level's offset keeps clear of.
    const Outline chain = {LineElm(60, 40, 60, 20), LineElm(60, 20, 20, 20)};
    const tgPoint click{65, 30};
    SetLead(Straight);
    EXPECT_EQ(MillContourLine({0, 0}, {6, -6}, chain, {12, 19}, &click, {75, 45}), 0xB12D);
    EXPECT_EQ(Step(), 4);
    ASSERT_EQ(MillContourLine({0, 0}, {6, -6}, chain, {5, 10}, &click, {75, 45}), 0);
    CheckOpen(chain, LevelOffsets());

    // A plan with a short side between two shallow corners, cut from inside: 2.9 in, that side's
    // offset is 0.16 long, and the level keeps it rather than cut the corner off nearer the wall.
    const Outline chamfered =
        Polygon({{121.28, 130}, {80, 130}, {80, 108}, {100, 100}, {101.28, 100}, {121.28, 108}});
    ASSERT_EQ(MillContourLine({0, 0}, {2.9, -6}, chamfered, {100, 125}), 0);
    CheckLevelWalls(chamfered, Outside);
}

// A profile on the zero line runs its levels on the plan contour itself, one left of it beyond the plan
// contour: the way in and out may cross the plan contour only as far as the level's path lies beyond it.
TEST_F(MachiningSafetyTest, ContourLinesOnOrLeftOfTheZeroLineKeepTheWayInOnTheFreeSide) {
    CamPanel.EditDiameter = 6, CamPanel.EditQ = 3;
    // Plates clear of the profile: one with a notch 10 wide in its top side, one with a notch 2 wide,
    // narrower than the tool. Their first side is the notch's bottom.
    const Outline notched =
        Polygon({{45, 32}, {35, 32}, {35, 40}, {20, 40}, {20, 20}, {60, 20}, {60, 40}, {45, 40}});
    const Outline narrowNotch =
        Polygon({{41, 32}, {39, 32}, {39, 40}, {20, 40}, {20, 20}, {60, 20}, {60, 40}, {41, 40}});
    struct Case {
        const char* what;
        double topX; // of the profile down to (0, -6)
        const Outline* plan;
        Lead lead;
        tgPoint start;
        int refusal;
    };
    // Left of the zero line the plates' notches have corners the offset would cut beyond: those levels
    // have no path, wherever the start point.
    const Case cases[] = {
        {"beside the notch's bottom but below the plate", 0, &notched, Straight, {40, 15}, 0xB11C},
        {"below the plate, arcs", 0, &notched, ArcInOut, {40, 15}, 0xB11C},
        {"in a narrow notch, arcs wider than the notch", 0, &narrowNotch, ArcInOut, {40, 37}, 0xB11C},
        {"in a narrow notch, the lead-in arc wider than the notch", 0, &narrowNotch, ArcIn, {40, 37}, 0xB11C},
        {"left of the zero line, below the plate", -2, &notched, Straight, {40, 15}, 0xB11D},
        {"left of the zero line, in a narrow notch", -0.5, &narrowNotch, Straight, {40, 37}, 0xB11D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLead(c.lead);
        const int outcome = MillContourLine({c.topX, 0}, {0, -6}, *c.plan, c.start);
        EXPECT_EQ(outcome, c.refusal);
        if (outcome == 0) CheckLevelWalls(*c.plan, Inside);
        EXPECT_EQ(Step(), 4);
    }

    // An open plan contour, the entry point in the material on the chain's other side.
    const Outline chain = {LineElm(60, 40, 60, 20), LineElm(60, 20, 20, 20)};
    const tgPoint click{65, 30};
    SetLead(Straight);
    const int outcome = MillContourLine({0, 0}, {0, -6}, chain, {40, 25}, &click, {10, 15});
    EXPECT_EQ(outcome, 0xB12D);
    if (outcome == 0) CheckLevelWalls(Plan, Inside);

    // A chamfer left of the zero line, entered from outside across the plan contour.
    for (Lead lead : {Straight, ArcInOut}) {
        SetLead(lead);
        ASSERT_EQ(MillContourLine({-3, 0}, {0, -6}, Plan, {40, 10}), 0);
        CheckLevelWalls(Plan, Inside);
    }
}

// Numbers drawn from a fixed seed.
class Draws {
public:
    explicit Draws(unsigned seed) : random_(seed) {}
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    // A star-shaped polygon about the centre, run counter-clockwise.
    Outline Star(const tgPoint& centre) {
        const int corners = 3 + int(Uniform(0, 5));
        std::vector<tgPoint> points;
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * Pi * (i + Uniform(0.1, 0.9)) / corners, radius = Uniform(15, 40);
            points.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
        }
        return Polygon(points);
    }

private:
    std::mt19937 random_;
};

// The point at `t` along the line, moved `away` to its right.
tgPoint Beside(const tgContourElm& e, double t, double away) {
    const double length = LengthOf(e);
    return {e.X1 + t * (e.X2 - e.X1) + away * (e.Y2 - e.Y1) / length,
            e.Y1 + t * (e.Y2 - e.Y1) - away * (e.X2 - e.X1) / length};
}

// A circle of radius 50 about the origin drawn as a regular polygon, counter-clockwise.
Outline RegularPolygon(int sides) {
    std::vector<tgPoint> corners;
    for (int i = 0; i < sides; ++i)
        corners.push_back({50 * std::cos(2 * Pi * i / sides), 50 * std::sin(2 * Pi * i / sides)});
    return Polygon(corners);
}

// Circles and curves from other programs and traced pictures are polygons of many short sides: with
// compensation a control cuts them outside and inside, whichever way round, from a start point 20 mm
// off the middle of a side. Entering on an arc it meets the side along it. Entered square, it cuts
// the concave corner between the entry and the side back a tool radius along the side: beyond the end
// of a half side shorter than that it runs the piece backwards, which it refuses at the next corner
// it notices (100 sides) and lets pass where it runs straight on there (400 and more). The tool then
// stands a radius along the side, where a curve bending towards it is nearer than the radius: inside,
// that too is the short side's doing (0xB04D), the start point being well clear of the part.
TEST_F(MachiningSafetyTest, PolygonsOfManyShortSidesAreCutWithCompensation) {
    struct Shape {
        const char* what;
        Outline outline;
        // Entered square, cut outside and inside: 0 taken, or the refusal.
        int squareOutside, squareInside;
    };
    const Shape shapes[] = {{"a 36-gon", RegularPolygon(36), 0, 0},
                            {"a 100-gon", RegularPolygon(100), 0xB04D, 0xB04D},
                            {"a 400-gon", RegularPolygon(400), 0, 0xB04D},
                            {"a 1,000-gon", RegularPolygon(1000), 0, 0xB04D},
                            {"a wavy outline of 1,000 lines", WavyOutline(1000), 0, 0xB04D}};
    CamPanel.EditDiameter = 6, CamPanel.EditFA = 0;
    for (Lead lead : {ArcIn, Straight}) {
        SetLead(lead);
        for (const Shape& shape : shapes) {
            for (Side material : {Inside, Outside}) {
                for (bool left : {true, false}) {
                    // The contour runs with the start point on its left when it turns left, on its right
                    // when it turns right: the tool goes on the start point's side.
                    const bool outside = material == Inside;
                    CamPanel.ToLeftButton = left;
                    CamPanel.G41Button = left;
                    SCOPED_TRACE(std::string(shape.what) + (outside ? ", outside" : ", inside") +
                                 (left ? ", turning left" : ", turning right") +
                                 (lead == Straight ? ", entered square" : ", entered on an arc"));
                    const int expected =
                        lead == Straight ? (outside ? shape.squareOutside : shape.squareInside) : 0;
                    const tgPoint start = Beside(shape.outline[0], 0.5, outside ? 20 : -20);
                    const int outcome = MillContour(true, shape.outline, start);
                    EXPECT_EQ(outcome, expected);
                    if (outcome == 0) {
                        CheckClosed(shape.outline, material, 0);
                    } else {
                        EXPECT_EQ(Step(), 4); // a new start point is asked
                    }
                    ClearStages(form);
                }
            }
        }
    }
}

// An open chain of many short sides entered square into the concave corner at its start: the control
// cuts the corner back beyond the first side, runs that side backwards and on straight.
TEST_F(MachiningSafetyTest, OpenChainsOfManyShortSidesAreEnteredSquare) {
    // A quarter of the 1,000-gon run clockwise from its top, the tool outside on its left.
    const Outline polygon = RegularPolygon(1000);
    Outline chain;
    for (int side = 249; side >= 0; --side) {
        const tgContourElm& e = polygon[size_t(side)];
        chain.push_back(LineElm(e.X2, e.Y2, e.X1, e.Y1));
    }
    CamPanel.EditDiameter = 6, CamPanel.EditFA = 0;
    CamPanel.G41Button = true;
    // The entry turns 45 degrees into the tool's side at the chain's start, (0, 50).
    const tgPoint start{-20 / std::numbers::sqrt2, 50 + 20 / std::numbers::sqrt2};
    ASSERT_EQ(MillOpen(true, chain, Beside(chain.front(), 0.5, -0.1), start, {60, -10}), 0);
    CheckOpen(chain, [](double) { return 3.0; });
}

// Runs `attempt` with the seeds 1 .. n; it says whether the command took the case (and checks what it
// wrote). Both answers must come up often enough to mean something.
void ForSeeds(unsigned n, int least, const std::function<bool(unsigned seed, Draws& draw)>& attempt) {
    int taken = 0, refused = 0;
    for (unsigned seed = 1; seed <= test_support::CasesDrawn(n); ++seed) {
        SCOPED_TRACE(seed);
        Draws draw(seed);
        ++(attempt(seed, draw) ? taken : refused);
    }
    EXPECT_GE(taken, test_support::LeastOfDrawn(least, n));
    EXPECT_GE(refused, test_support::LeastOfDrawn(least, n));
}

// The random cases with arcs by R and by I and J, at three and at four decimals.
class RandomMachiningTest : public MachiningSafetyTest,
                            public testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    RandomMachiningTest() {
        CamPanel.NcRoutCheck = std::get<0>(GetParam());
        CamPanel.FloatPoint = std::get<1>(GetParam());
    }

    // Which seeds are cut with compensation, and the tool diameters drawn.
    std::function<bool(unsigned seed)> compensatedSeeds = [](unsigned seed) { return seed % 2 == 0; };
    double leastTool = 1, mostTool = 10;

    // The shape of a seed's case, drawn from the seed's numbers or apart from them.
    using Shape = std::function<Outline(unsigned seed, Draws& draw)>;
    void ContoursAndStartPoints(unsigned seeds, int least, const Shape& shape);
    // Where the start and end points lie off the chain's ends: turned from straight on towards the tool's
    // side by an angle between the first two (radians), at between the last two times the tool's offset.
    struct Ends {
        double leastTurn, mostTurn, nearest, farthest;
    };
    void OpenChainsAndStartAndEndPoints(unsigned seeds, int least, const Shape& shape, const Ends& ends);
    void ContourLinesAndStartPoints(unsigned seeds, int least,
                                    const std::function<Outline(OutlineDraws&)>& shape);
};

INSTANTIATE_TEST_SUITE_P(ArcWordsAndDecimals, RandomMachiningTest,
                         testing::Combine(testing::Bool(), testing::Values(3, 4)));

// Contours of the seed's shape, with tools, allowances, leads and start points drawn from the seed:
// whatever the command takes runs in rs274 and keeps the tool off the part.
void RandomMachiningTest::ContoursAndStartPoints(unsigned seeds, int least, const Shape& shape) {
    ForSeeds(seeds, least, [&](unsigned seed, Draws& draw) {
        const Outline outline = shape(seed, draw);
        const bool compensated = compensatedSeeds(seed);
        CamPanel.EditDiameter = draw.Uniform(leastTool, mostTool);
        CamPanel.EditFA = compensated || seed % 3 ? 0 : draw.Uniform(0, 1);
        CamPanel.ToLeftButton = seed % 5 != 0;
        // Compensation to the side of the start point, and now and then the other.
        CamPanel.G41Button = (seed % 7 == 0) != CamPanel.ToLeftButton;
        SetLead(Lead(seed % 3));
        // A point beside a side, inside or outside, at up to three times the tool's offset.
        const int element = int(draw.Uniform(0, double(outline.size())));
        const double offset = CamPanel.EditFA + CamPanel.EditDiameter / 2;
        const double away = (seed % 4 == 1 ? -1 : 1) * draw.Uniform(0.05, 3) * offset; // negative: inside
        const tgPoint p = Beside(outline[element], draw.Uniform(0.2, 0.8), away);
        SCOPED_TRACE(testing::Message()
                     << "compensated " << compensated << ", tool " << CamPanel.EditDiameter << ", allowance "
                     << CamPanel.EditFA << ", lead " << seed % 3 << ", left " << CamPanel.ToLeftButton
                     << ", G41 " << CamPanel.G41Button << ", start (" << p.X << ", " << p.Y
                     << ") beside side " << element);
        if (MillContour(compensated, outline, p, element) != 0) return false;
        CheckClosed(outline, away > 0 ? Inside : Outside, CamPanel.EditFA);
        return true;
    });
}

TEST_P(RandomMachiningTest, RandomContoursAndStartPoints) {
    ContoursAndStartPoints(60, 16, [](unsigned, Draws& draw) { return draw.Star({0, 0}); });
}

// Curves as a tracer leaves them: hundreds of short lines.
TEST_P(RandomMachiningTest, RandomTracedContoursAndStartPoints) {
    ContoursAndStartPoints(24, 3, [](unsigned seed, Draws&) { return OutlineDraws(seed).Traced({0, 0}); });
}

// Open chains of the seed's shape, with tools, allowances and start and end points drawn from the seed:
// whatever the command takes runs in rs274 and keeps the tool off the chain.
void RandomMachiningTest::OpenChainsAndStartAndEndPoints(unsigned seeds, int least, const Shape& shape,
                                                         const Ends& ends) {
    ForSeeds(seeds, least, [&](unsigned seed, Draws& draw) {
        const Outline chain = shape(seed, draw);
        const tgPoint at = ElementEnd(chain.back());
        const bool compensated = compensatedSeeds(seed);
        CamPanel.EditDiameter = draw.Uniform(leastTool, mostTool);
        CamPanel.EditFA = compensated ? 0 : draw.Uniform(0, 1);
        CamPanel.G41Button = seed % 5 != 0;
        const double offset = CamPanel.EditFA + CamPanel.EditDiameter / 2;
        // Clicked on the left of the first line, so that the chain runs on from its end.
        const tgPoint click = Beside(chain.front(), 0.5, -std::min(2.0, LengthOf(chain.front()) / 2));
        // Start and end points off the chain's ends, towards the tool's side (its left).
        const auto near = [&](const tgPoint& end, const tgPoint& outwards, double towardsTool) {
            const double a = std::atan2(outwards.Y, outwards.X) +
                             towardsTool * draw.Uniform(ends.leastTurn, ends.mostTurn),
                         d = draw.Uniform(ends.nearest, ends.farthest) * offset;
            return tgPoint{end.X + d * std::cos(a), end.Y + d * std::sin(a)};
        };
        const tgContourElm &first = chain.front(), &last = chain.back();
        const tgPoint s = near(ElementStart(first), {first.X1 - first.X2, first.Y1 - first.Y2}, -1),
                      e = near(at, {last.X2 - last.X1, last.Y2 - last.Y1}, 1);
        SCOPED_TRACE(testing::Message()
                     << "compensated " << compensated << ", tool " << CamPanel.EditDiameter << ", allowance "
                     << CamPanel.EditFA << ", G41 " << CamPanel.G41Button << ", start (" << s.X << ", " << s.Y
                     << "), end (" << e.X << ", " << e.Y << ")");
        if (MillOpen(compensated, chain, click, s, e) != 0) return false;
        CheckOpen(chain, [&](double) { return offset; });
        return true;
    });
}

// Two to four lines, each turning 10 to 60 degrees from the one before: at a smaller turn outwards
// rs274 leaves out the corner's arc and cuts a little into the corner.
Outline AngledChain(Draws& draw) {
    Outline chain;
    tgPoint at{0, 0};
    double heading = draw.Uniform(0, 2 * Pi);
    for (int i = 2 + int(draw.Uniform(0, 3)); i > 0; --i) {
        const double length = draw.Uniform(15, 30);
        const tgPoint next{at.X + length * std::cos(heading), at.Y + length * std::sin(heading)};
        chain.push_back(LineElm(at.X, at.Y, next.X, next.Y));
        at = next;
        heading += (draw.Uniform(0, 1) < 0.5 ? -1 : 1) * draw.Uniform(Pi / 18, Pi / 3);
    }
    return chain;
}

TEST_P(RandomMachiningTest, RandomOpenChainsAndStartAndEndPoints) {
    OpenChainsAndStartAndEndPoints(40, 9, [](unsigned, Draws& draw) { return AngledChain(draw); },
                                   {-0.5, 2, 0.3, 5});
}

// A run of a traced curve, its points beside the ends: from a point ahead of an end the way to the
// path, a tool's offset aside, would graze the end, and from one farther off it would cross the bend.
TEST_P(RandomMachiningTest, RandomTracedOpenChainsAndStartAndEndPoints) {
    OpenChainsAndStartAndEndPoints(36, 3,
                                   [](unsigned seed, Draws&) {
                                       return OutlineDraws(seed).TracedChain({0, 0});
                                   },
                                   {1.2, 2, 1.1, 3});
}

// Contour lines of the seed's plan, well away from the profile, which runs down from the origin, with
// tools, steps, leads, profiles and start points drawn from the seed: whatever the command takes runs in
// rs274 and keeps the tool off every level's wall.
void RandomMachiningTest::ContourLinesAndStartPoints(unsigned seeds, int least,
                                                     const std::function<Outline(OutlineDraws&)>& shape) {
    REQUIRE_RS274();
    ForSeeds(seeds, least, [&](unsigned seed, Draws& draw) {
        OutlineDraws outlines(seed);
        Outline plan = shape(outlines);
        CamPanel.EditDiameter = draw.Uniform(2, 8);
        CamPanel.EditQ = draw.Uniform(1.5, 4);
        CamPanel.ToLeftButton = seed % 3 != 0;
        SetLead(Lead(seed % 3));
        const tgPoint foot{draw.Uniform(0, 8), -draw.Uniform(3, 12)};
        const int element = int(draw.Uniform(0, double(plan.size())));
        const double away = (seed % 4 == 1 ? -1 : 1) * draw.Uniform(0.1, 3) * (foot.X + 2);
        const tgPoint a = Aside(plan[element], draw.Uniform(0.2, 0.8), away);
        // Now and then a profile whose top lies left of the zero line: its levels run beyond the plan.
        const tgPoint top{seed % 4 == 2 ? -draw.Uniform(0, 3) : 0, 0};
        SCOPED_TRACE(testing::Message() << "tool " << CamPanel.EditDiameter << ", step " << CamPanel.EditQ
                                        << ", lead " << seed % 3 << ", left " << CamPanel.ToLeftButton
                                        << ", profile (" << top.X << ", 0) to (" << foot.X << ", " << foot.Y
                                        << "), start (" << a.X << ", " << a.Y << ") beside side " << element);
        // The plan's side picked first, the start point beside it.
        std::rotate(plan.begin(), plan.begin() + element, plan.end());
        if (MillContourLine(top, foot, plan, a) != 0) return false;
        CheckLevelWalls(plan, away > 0 ? Inside : Outside);
        return true;
    });
}

// Plans of lines and arcs, with fillets, notches and short sides, which the deeper levels' offsets pass
// over.
TEST_P(RandomMachiningTest, RandomContourLinesAndStartPoints) {
    ContourLinesAndStartPoints(60, 12, [](OutlineDraws& outlines) { return outlines.Star({100, 100}); });
}

TEST_P(RandomMachiningTest, RandomTracedContourLinesAndStartPoints) {
    ContourLinesAndStartPoints(10, 2, [](OutlineDraws& outlines) { return outlines.Traced({100, 100}); });
}

// Small holes and bosses as a tracer leaves them, their hundreds of sides shorter than the rounding of
// three decimals can carry, cut with compensation at every number of decimals, closed and as open runs:
// whatever the command takes runs in rs274 and keeps the tool off the part as written.
class ShortSidedTracedTest : public RandomMachiningTest {
protected:
    ShortSidedTracedTest() {
        compensatedSeeds = [](unsigned) { return true; };
        leastTool = 0.5, mostTool = 2;
    }
};

INSTANTIATE_TEST_SUITE_P(ArcWordsAndDecimals, ShortSidedTracedTest,
                         testing::Combine(testing::Bool(), testing::Range(0, 5)));

// At fewer than two decimals the rounding leaves so little of these outlines that nothing need be taken.
int LeastOfEach(int decimals) {
    return decimals >= 2 ? 2 : 0;
}

TEST_P(ShortSidedTracedTest, CompensatedContoursAndStartPoints) {
    ContoursAndStartPoints(16, LeastOfEach(CamPanel.FloatPoint), [](unsigned seed, Draws&) {
        return OutlineDraws(seed).Traced({0, 0}, OutlineDraws::TracedHole);
    });
}

// The run clockwise, so that the tool, mostly on its left, goes round a boss: inside a hole few of these
// tools fit.
TEST_P(ShortSidedTracedTest, CompensatedOpenChainsAndStartAndEndPoints) {
    OpenChainsAndStartAndEndPoints(
        16, LeastOfEach(CamPanel.FloatPoint),
        [](unsigned seed, Draws&) {
            const Outline run = OutlineDraws(seed).TracedChain({0, 0}, OutlineDraws::TracedHole);
            Outline clockwise;
            for (auto e = run.rbegin(); e != run.rend(); ++e)
                clockwise.push_back(LineElm(e->X2, e->Y2, e->X1, e->Y1));
            return clockwise;
        },
        {1.2, 2, 1.1, 3});
}

} // namespace
} // namespace cam_test
