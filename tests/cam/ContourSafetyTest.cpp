// Contour machining with and without cutter compensation, on outlines of lines and arcs: a start point
// from which the control's path keeps the tool off the part is taken, one from which it would cut in is
// refused for that, and a compensated contour whose compensated path a control cannot run, or runs
// through the part, is refused as a whole. Whatever is taken runs in rs274 and keeps the swept tool off
// the part.
#include "cam/MachiningChecks.h"
#include "cam/RandomOutlines.h"
#include "cam/path/ToolClearance.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>

namespace cam_test::contour_safety {

using namespace test_support;

class ContourSafetyTest : public MachiningFixture {
protected:
    ContourSafetyTest() { CamPanel.FloatPoint = 4; }
};

const Outline Boss = {ArcElm(ckCircle, 0, 0, 10, 0, 2 * Pi)};
const Outline Box = Shape({{40, 0}, {40, 20}, {0, 20}, {0, 0}});
// Two lines and two half circles; its end arc is element 1.
const Outline Slot = {LineElm(0, 0, 30, 0), ArcElm(ckCcwArc, 30, 10, 10, -Pi / 2, Pi / 2),
                      LineElm(30, 20, 0, 20), ArcElm(ckCcwArc, 0, 10, 10, Pi / 2, 3 * Pi / 2)};
// A box with one corner rounded: element 1 is that arc between two lines.
const Outline RoundedBox = Shape({{40, 0, 8}, {40, 20}, {0, 20}, {0, 0}});
// An L, its inner corner at (20, 10) rounded by 1, or cut by a side of 0.2.
const Outline FilletedL = Shape({{40, 0}, {40, 10}, {20, 10, 1}, {20, 30}, {0, 30}, {0, 0}});
const Outline CutL = Shape({{40, 0}, {40, 10}, {20, 10, 0, 0.2}, {20, 30}, {0, 30}, {0, 0}});
// A box with a notch 0.26 wide in its top side: the notch's bottom lies between two concave corners.
const Outline Notched =
    Shape({{40, 0}, {40, 20}, {20.26, 20}, {20.26, 15}, {20, 15}, {20, 20}, {0, 20}, {0, 0}});
// A box with a V of 32 degrees in its top side, its legs 9.9 long.
const Outline VNotched = Shape({{40, 0},
                                {40, 20},
                                {20 + 9.9 * std::sin(16 * Pi / 180), 20},
                                {20, 20 - 9.9 * std::cos(16 * Pi / 180)},
                                {20 - 9.9 * std::sin(16 * Pi / 180), 20},
                                {0, 20},
                                {0, 0}});
// A box with a slit 0.65 wide down from its top side into a round hole of radius 3 about (20, 8).
Outline Keyhole() {
    const double x = 0.325, y = 8 + std::sqrt(9 - x * x), a = std::atan2(y - 8, x);
    return {LineElm(0, 0, 40, 0),
            LineElm(40, 0, 40, 20),
            LineElm(40, 20, 20 + x, 20),
            LineElm(20 + x, 20, 20 + x, y),
            ArcElm(ckCwArc, 20, 8, 3, Pi - a, 2 * Pi + a),
            LineElm(20 - x, y, 20 - x, 20),
            LineElm(20 - x, 20, 0, 20),
            LineElm(0, 20, 0, 0)};
}

TEST_F(ContourSafetyTest, StartPointsAreTakenWhereTheControlsPathKeepsTheToolOff) {
    REQUIRE_RS274();
    struct Case {
        const char* what;
        bool compensated;
        const Outline* outline;
        int element;
        Side material;
        double diameter;
        Lead lead;
        bool g41; // with the tool turning left into the contour, else right
        tgPoint start;
        int refusal; // 0: a stage
    };
    const Outline keyhole = Keyhole();
    const Case cases[] = {
        {"boss from outside", true, &Boss, 0, Inside, 6, Straight, true, {30, 0}, 0},
        {"boss from outside, G42", true, &Boss, 0, Inside, 6, Straight, false, {30, 0}, 0},
        {"boss from the diagonal", true, &Boss, 0, Inside, 6, Straight, true, {21, 21}, 0},
        {"boss from the diagonal, G42", true, &Boss, 0, Inside, 6, Straight, false, {21, 21}, 0},
        {"boss, arc entry", true, &Boss, 0, Inside, 6, ArcIn, true, {30, 0}, 0},
        {"boss, arcs in and out, G42", true, &Boss, 0, Inside, 6, ArcInOut, false, {21, 21}, 0},
        {"hole from inside", true, &Boss, 0, Outside, 6, Straight, true, {4, 0}, 0},
        {"hole from inside, G42", true, &Boss, 0, Outside, 6, Straight, false, {0, -4}, 0},
        {"slot end", true, &Slot, 1, Inside, 6, Straight, true, {60, 10}, 0},
        {"slot end, G42", true, &Slot, 1, Inside, 6, Straight, false, {60, 10}, 0},
        {"slot end, arc entry", true, &Slot, 1, Inside, 6, ArcIn, true, {60, 10}, 0},
        {"an arc between lines", true, &RoundedBox, 1, Inside, 6, Straight, true, {50, -10}, 0},
        {"an arc between lines, G42", true, &RoundedBox, 1, Inside, 6, ArcInOut, false, {50, -10}, 0},
        {"boss, the tool would stand in it", true, &Boss, 0, Inside, 6, Straight, true, {12, 0}, 0xB047},
        {"2 from a side", false, &Box, 0, Inside, 6, Straight, true, {20, -2}, 0xB047},
        {"2 from a side, compensated", true, &Box, 0, Inside, 6, Straight, true, {20, -2}, 0xB047},
        {"a concave arc below the tool radius",
         true,
         &FilletedL,
         0,
         Inside,
         6,
         Straight,
         true,
         {20, -10},
         0xB04B},
        {"a short side in a concave corner", true, &CutL, 0, Inside, 6, Straight, true, {20, -10}, 0xB04B},
        {"a short side between concave corners",
         true,
         &Notched,
         0,
         Inside,
         3.5,
         Straight,
         true,
         {20, -10},
         0xB04B},
        {"a V too narrow for the tool", true, &VNotched, 0, Inside, 11.6, Straight, true, {20, -10}, 0xB04B},
        {"a hole the tool cannot reach", true, &keyhole, 0, Inside, 1.1, Straight, true, {20, -10}, 0xB04E},
        {"a narrow V without compensation", false, &VNotched, 0, Inside, 11.6, Straight, true, {20, -10}, 0},
        {"the fillet without compensation", false, &FilletedL, 0, Inside, 6, Straight, true, {20, -10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamPanel.EditDiameter = c.diameter;
        CamPanel.G41Button = CamPanel.ToLeftButton = c.g41;
        SetLead(c.lead);
        const int outcome = MillContour(c.compensated, *c.outline, c.start, c.element);
        EXPECT_EQ(outcome, c.refusal);
        if (outcome != c.refusal) continue;
        if (c.refusal != 0) {
            // The start point, or for the contour itself the next element, is asked again.
            EXPECT_EQ(Step(), c.refusal == 0xB04B || c.refusal == 0xB04E ? 3 : 4);
            continue;
        }
        CheckClosed(*c.outline, c.material, 0);
    }
}

// Compensated requests refused for a cause the refusal names, each staged and clean once that cause is
// gone: a lead arc whose I and J words, rounded to whole millimetres, put its end 0.2 off its circle
// (written with R it runs), and a compensation side that puts the tool on the other side of a slot than
// the start point in its middle (G41 runs).
TEST_F(ContourSafetyTest, RefusalsNameTheCauseThatHolds) {
    REQUIRE_RS274();
    struct Case {
        const char* what;
        const Outline* outline;
        Side material;
        tgPoint start;
        double diameter;
        int decimals;
        Lead lead;
        bool toLeft, g41;
        int refusal;
    };
    const Case cases[] = {
        {"a lead arc rounded off its circle", &Box, Inside, {20, -10}, 6, 0, ArcIn, true, true, 0xB141},
        {"lead arcs rounded off their circle, G42",
         &Box,
         Inside,
         {20, -10},
         6,
         0,
         ArcInOut,
         false,
         false,
         0xB141},
        {"G42 cutting the slot's left side", &Slot, Outside, {15, 10}, 3, 4, Straight, true, false, 0xB04F},
        {"G41 cutting the slot's right side", &Slot, Outside, {15, 10}, 3, 4, ArcIn, false, true, 0xB04F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamPanel.EditDiameter = c.diameter, CamPanel.FloatPoint = c.decimals, CamPanel.NcRoutCheck = false;
        CamPanel.ToLeftButton = c.toLeft, CamPanel.G41Button = c.g41;
        SetLead(c.lead);
        EXPECT_EQ(MillContour(true, *c.outline, c.start), c.refusal);
        EXPECT_EQ(Step(), 4); // a new start point is asked
        if (c.refusal == 0xB141)
            CamPanel.NcRoutCheck = true;
        else
            CamPanel.G41Button = c.toLeft;
        ASSERT_EQ(MillContour(true, *c.outline, c.start), 0);
        CheckClosed(*c.outline, c.material, 0);
        ClearStages(form);
    }
    // rs274 refuses the first lead arc as its words put it: from (24, -1) about (20, -7) to (20, 0).
    QString failure;
    RunRs274({"G90G00X20.Y-10.", "G41X24.Y-1.D01F100", "G03X20.Y0.I-4.J-6.", "G40G01X20.Y-10.", "M30"}, false,
             failure, 6);
    EXPECT_FALSE(failure.isEmpty());
}

TEST_F(ContourSafetyTest, CompensatedOpenChainsStartingOnArcs) {
    REQUIRE_RS274();
    // A half circle over (20, 0) and a line on from its end, clicked outside: run clockwise, the tool
    // outside it on G41.
    const Outline bump = {ArcElm(ckCcwArc, 20, 0, 10, 0, Pi), LineElm(30, 0, 45, 0)};
    // An L whose inner corner is a fillet smaller than the tool.
    const Outline tight = {LineElm(0, 20, 0, 1), ArcElm(ckCcwArc, 1, 1, 1, Pi, 3 * Pi / 2),
                           LineElm(1, 0, 30, 0)};
    struct Case {
        const char* what;
        const Outline* chain;
        tgPoint click, start, end;
        int refusal;
    };
    const Case cases[] = {
        {"onto the arc from beside its start", &bump, {20, 15}, {0, 8}, {50, 8}, 0},
        {"onto the arc from above it", &bump, {20, 15}, {5, 20}, {50, 8}, 0},
        {"from inside the arc's reach", &bump, {20, 15}, {8, 2}, {50, 8}, 0xB054},
        {"a concave arc below the tool radius", &tight, {5, 5}, {5, 30}, {40, 5}, 0xB058},
    };
    CamPanel.EditDiameter = 6;
    CamPanel.G41Button = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int outcome = MillOpen(true, *c.chain, c.click, c.start, c.end);
        EXPECT_EQ(outcome, c.refusal);
        if (outcome == 0 && c.refusal == 0) CheckOpen(*c.chain, [](double) { return 3.0; });
    }
}

// Two 20 x 20 boxes joined by a neck 4 wide; run anticlockwise, element 0 the first box's bottom side.
const Outline Dumbbell = Shape({{20, 0},
                                {20, 8},
                                {30, 8},
                                {30, 0},
                                {50, 0},
                                {50, 20},
                                {30, 20},
                                {30, 12},
                                {20, 12},
                                {20, 20},
                                {0, 20},
                                {0, 0}});
// A line whose end turns back into a hook 4 wide, the inside of the hook on the chain's left.
const Outline Hook = {LineElm(0, 0, 40, 0), LineElm(40, 0, 40, 4), LineElm(40, 4, 30, 4)};

TEST_F(ContourSafetyTest, PathsThatFallApartOrStopShortOfTheChainsEndAreRefusedForThat) {
    REQUIRE_RS274();
    // The dumbbell from inside its first box; the hook from inside it.
    const Outline profile = {LineElm(0, 0, 3, -6)};
    const tgPoint inBox{10, 10}, click{20, 1}, before{-10, 10}, inHook{35, 2};
    enum Kind { Contour, CompContour, Open, ContourLine, PartContourLine };
    struct Case {
        const char* what;
        Kind kind;
        double diameter;
        int outcome;
    };
    const Case cases[] = {
        {"a contour through a neck the tool fits", Contour, 3.8, 0},
        {"a contour through a neck narrower than the tool", Contour, 6, 0xB04E},
        {"compensated, through a neck narrower than the tool", CompContour, 6, 0xB04E},
        {"contour lines through a neck narrower than a deep level", ContourLine, 2, 0xB11E},
        {"an open chain into a hook the tool fits", Open, 3.8, 0},
        {"an open chain into a hook narrower than the tool", Open, 6, 0xB05E},
        {"contour lines into a hook narrower than a deep level", PartContourLine, 2, 0xB12E},
    };
    CamPanel.ToLeftButton = true;
    CamPanel.EditQ = 3;
    SetLead(Straight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamPanel.EditDiameter = c.diameter;
        int outcome = 0;
        if (c.kind == Contour || c.kind == CompContour)
            outcome = MillContour(c.kind == CompContour, Dumbbell, inBox);
        else if (c.kind == Open)
            outcome = MillOpen(false, Hook, click, before, inHook);
        else if (c.kind == ContourLine)
            outcome = MillContourLine(profile, Dumbbell, 0, inBox);
        else
            outcome = MillContourLine(profile, Hook, 0, before, &click, inHook);
        EXPECT_EQ(outcome, c.outcome);
        if (outcome != 0 || c.outcome != 0) continue;
        if (c.kind == Contour)
            CheckClosed(Dumbbell, Outside, 0);
        else
            CheckOpen(Hook, [&](double) { return c.diameter / 2; });
    }
}

// A circle of radius 50 drawn as n lines, or one that waves `wave` either way twelve times round;
// anticlockwise, element 0 from the point on the X axis.
Outline ManySides(int n, double wave) {
    const auto corner = [&](int i) {
        const double a = 2 * Pi * i / n, r = 50 + wave * std::sin(12 * a);
        return tgPoint{r * std::cos(a), r * std::sin(a)};
    };
    Outline outline;
    for (int i = 0; i < n; ++i) {
        const tgPoint a = corner(i), b = corner((i + 1) % n);
        outline.push_back(LineElm(a.X, a.Y, b.X, b.Y));
    }
    return outline;
}

// Smooth outlines of many short lines have no neck: their parallels, nearly collinear short pieces
// joined end to end, are machined from outside and inside.
TEST_F(ContourSafetyTest, SmoothOutlinesOfManyShortLinesAreMachined) {
    REQUIRE_RS274();
    struct Case {
        const char* what;
        int sides;
        double wave;
    };
    const Case cases[] = {
        {"a circle of 36 sides", 36, 0},
        {"a circle of 100 sides", 100, 0},
        {"a wavy outline of 1,000 lines", 1000, 2},
    };
    CamPanel.EditDiameter = 6;
    CamPanel.EditQ = 4;
    CamPanel.ToLeftButton = true;
    SetLead(Straight);
    for (const Case& c : cases) {
        const Outline outline = ManySides(c.sides, c.wave);
        for (const Side material : {Inside, Outside}) {
            SCOPED_TRACE(testing::Message() << c.what << (material == Inside ? ", outside" : ", inside"));
            // 20 out beside the first side, or 20 in.
            const tgPoint start = Aside(outline.front(), 0.5, material == Inside ? 20 : -20);
            EXPECT_EQ(MillContour(false, outline, start), 0);
            CheckClosed(outline, material, 0);
        }
    }
}

// Every kind of contour machining, with and without compensation and allowance, on outlines of lines
// and arcs with fillets, notches and short sides: whatever a command takes runs in rs274 and keeps the
// tool off the part; both answers come up often enough to mean something.
TEST_F(ContourSafetyTest, RandomOutlinesOfLinesAndArcs) {
    REQUIRE_RS274();
    enum Kind { Closed, CompensatedClosed, Open, CompensatedOpen };
    const char* names[] = {"closed", "compensated closed", "open", "compensated open"};
    std::map<int, std::map<int, int>> outcomes; // kind -> outcome -> count
    for (unsigned seed = 1; seed <= 320; ++seed) {
        SCOPED_TRACE(seed);
        OutlineDraws draw(seed);
        const Kind kind = Kind(seed % 4);
        const bool compensated = kind == CompensatedClosed || kind == CompensatedOpen;
        const Outline outline = seed % 12 == 1
                                    ? Outline{ArcElm(ckCircle, 0, 0, draw.Uniform(2, 20), 0, 2 * Pi)}
                                    : draw.Star({0, 0});
        CamPanel.EditDiameter = draw.Uniform(1, 10);
        CamPanel.EditFA = compensated || draw.Chance(0.6) ? 0 : draw.Uniform(0, 1);
        CamPanel.ToLeftButton = draw.Chance(0.8);
        // Compensation to the side of the start point, and now and then the other.
        CamPanel.G41Button = draw.Chance(0.1) != CamPanel.ToLeftButton;
        SetLead(Lead(int(draw.Uniform(0, 3))));
        const double offset = CamPanel.EditFA + CamPanel.EditDiameter / 2;
        const int element = int(draw.Uniform(0, double(outline.size())));
        SCOPED_TRACE(testing::Message()
                     << names[kind] << ", tool " << CamPanel.EditDiameter << ", allowance " << CamPanel.EditFA
                     << ", left " << CamPanel.ToLeftButton << ", G41 " << CamPanel.G41Button << ", lead "
                     << CamPanel.MillLineInButton << CamPanel.MillArcInButton << ", element " << element);
        int outcome;
        if (kind == Closed || kind == CompensatedClosed || outline.front().Kind == ckCircle) {
            // Beside an element, inside or outside, at up to three times the tool's offset.
            const double away = (draw.Chance(0.3) ? -1 : 1) * draw.Uniform(0.05, 3) * offset;
            const tgPoint p = outline.front().Kind == ckCircle
                                  ? tgPoint{outline.front().R + away, draw.Uniform(-1, 1)}
                                  : Aside(outline[element], draw.Uniform(0.2, 0.8), away);
            SCOPED_TRACE(testing::Message() << "start (" << p.X << ", " << p.Y << ")");
            outcome = MillContour(compensated, outline, p, element);
            if (outcome == 0)
                CheckClosed(outline, away > 0 ? Inside : Outside, compensated ? 0 : CamPanel.EditFA);
        } else {
            // Two or three elements of the outline; start and end points off the chain's ends at up to three
            // times the tool's offset.
            const int count = 2 + int(draw.Uniform(0, 2));
            Outline chain;
            for (int i = 0; i < count && i < int(outline.size()); ++i)
                chain.push_back(outline[(element + i) % outline.size()]);
            // Clicked on its left, so that the chain runs on from its end.
            const tgPoint click = Aside(chain.front(), 0.5, -0.5);
            // Off the chain's ends, towards the tool's side (its left).
            const auto [s, e] = PointsOffTheEnds(draw, chain, -1, offset);
            SCOPED_TRACE(testing::Message()
                         << "start (" << s.X << ", " << s.Y << "), end (" << e.X << ", " << e.Y << ")");
            outcome = MillOpen(compensated, chain, click, s, e);
            if (outcome == 0) CheckOpen(chain, [&](double) { return offset; });
        }
        ++outcomes[kind][outcome];
    }
    for (const auto& [kind, counts] : outcomes) {
        int taken = 0, refused = 0;
        for (const auto& [outcome, count] : counts) {
            // A start point not beside its element is asked again before any check.
            if (outcome != 0xB044) (outcome == 0 ? taken : refused) += count;
            RecordProperty(std::string(names[kind]) + " " + std::to_string(outcome), count);
        }
        EXPECT_GE(taken, 10) << names[kind];
        EXPECT_GE(refused, 10) << names[kind];
    }
}

} // namespace cam_test::contour_safety
