// Outlines whose tool-centre path the neck check finds falling apart where the control, compensating, runs
// the drawn outline cleanly: a corridor exactly as wide as the tool, which the tool passes touching both
// walls; and a start point whose foot lies a hair from a corner, which splits a side into a piece far
// shorter than any the offset keeps. With compensation the whole program decides; the program's own
// offset (milling without compensation) falls apart in the corridor, and holds together round the corner.
#include "cam/MachiningChecks.h"
#include "cam/path/OneGoOffset.h"

namespace cam_test::comp_necks {
namespace {

// Two 20 x 20 chambers (x 0-20 and 30-50, y 0-20), counter-clockwise, joined by a corridor `width` wide
// about y = 10; with `joint`, each wall of the corridor drawn as two lines whose ends meet that far
// apart, the second bent into the corridor, as files give them. Its first element is the bottom side
// of the left chamber; opened, the left side (the last element) is left out.
Outline Dumbbell(double width, double joint, bool open = false) {
    const double low = 10 - width / 2, high = 10 + width / 2;
    Outline hole = {LineElm(0, 0, 20, 0), LineElm(20, 0, 20, low)};
    if (joint > 0)
        hole.insert(hole.end(), {LineElm(20, low, 25, low), LineElm(25, low + joint, 30, low)});
    else
        hole.push_back(LineElm(20, low, 30, low));
    hole.insert(hole.end(), {LineElm(30, low, 30, 0), LineElm(30, 0, 50, 0), LineElm(50, 0, 50, 20),
                             LineElm(50, 20, 30, 20), LineElm(30, 20, 30, high)});
    if (joint > 0)
        hole.insert(hole.end(), {LineElm(30, high, 25, high), LineElm(25, high - joint, 20, high)});
    else
        hole.push_back(LineElm(30, high, 20, high));
    hole.insert(hole.end(), {LineElm(20, high, 20, 20), LineElm(20, 20, 0, 20)});
    if (!open) hole.push_back(LineElm(0, 20, 0, 0));
    return hole;
}

// A 60 x 40 plate, counter-clockwise, with a slot `width` wide and 15 deep cut square into its top edge
// about x = 30; with `joint`, the slot's walls drawn as two lines each, as the corridor's are.
Outline SlotPlate(double width, double joint) {
    const double left = 30 - width / 2, right = 30 + width / 2, bottom = 25;
    Outline plate = {LineElm(0, 0, 60, 0), LineElm(60, 0, 60, 40), LineElm(60, 40, right, 40)};
    if (joint > 0)
        plate.insert(plate.end(),
                     {LineElm(right, 40, right, 32.5), LineElm(right - joint, 32.5, right, bottom)});
    else
        plate.push_back(LineElm(right, 40, right, bottom));
    plate.push_back(LineElm(right, bottom, left, bottom));
    if (joint > 0)
        plate.insert(plate.end(), {LineElm(left, bottom, left, 32.5), LineElm(left + joint, 32.5, left, 40)});
    else
        plate.push_back(LineElm(left, bottom, left, 40));
    plate.insert(plate.end(), {LineElm(left, 40, 0, 40), LineElm(0, 40, 0, 0)});
    return plate;
}

using CompensatedNeckTest = MachiningFixture;

// A dumbbell hole whose corridor is exactly as wide as the tool, 0.0003 narrower, or (with the tool of 6)
// 5.999 wide, its walls one line each or two joined 0.00003 apart, cut inside with compensation from the
// middle of the left chamber (arc entry, 4 decimals, tools of 5, 5.5 and 6, G41 and G42): the control
// passes the tool through the corridor touching both walls within the part's tolerance, so each is staged,
// runs in rs274 and keeps off the part; so is the dumbbell opened at its left side, cut as an open chain.
// The program's own offset of the same outline, milled without compensation, falls apart into the two
// chambers' loops, and is refused (0xB04E, open 0xB05E). A corridor 0.01 narrower is refused with
// compensation too (0xB04E, the open chain 0xB058), where the harness confirms that the plain program cuts
// into the part. A plate with a square slot exactly as wide as the tool, cut outside with compensation
// from below, is staged; 0.0003 narrower, its end leaves the control no room (0xB04B).
TEST_F(CompensatedNeckTest, ACorridorAsWideAsTheToolIsCutWithCompensationAndRefusedWithout) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0, CamPanel.FloatPoint = 4;
    SetLead(ArcIn);
    struct Row {
        double tool, narrower, joint;
    };
    std::vector<Row> rows;
    for (double tool : {5.0, 5.5, 6.0})
        for (double narrower : {0.0, 0.0003, 0.01})
            for (double joint : {0.0, 0.00003}) rows.push_back({tool, narrower, joint});
    rows.push_back({6, 0.001, 0});
    for (const Row& row : rows) {
        const double width = row.tool - row.narrower;
        const bool passes = row.narrower <= 0.001;
        CamPanel.EditDiameter = row.tool;
        const Outline hole = Dumbbell(width, row.joint), chain = Dumbbell(width, row.joint, true);
        for (bool left : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "tool " << row.tool << ", corridor " << width << " wide, walls of "
                         << (row.joint > 0 ? "two lines" : "one line") << ", " << (left ? "G41" : "G42"));
            CamPanel.ToLeftButton = CamPanel.G41Button = left;
            const int outcome = MillContour(true, hole, {10, 10});
            EXPECT_EQ(outcome, passes ? 0 : 0xB04E)
                << "the dumbbell with compensation, " << std::hex << outcome;
            if (outcome == 0) CheckClosed(hole, Outside, 0);
            ClearStages(form);
            // Picked just inside its bottom side, the chain runs with the inside on the left.
            const tgPoint click{10, 0.1}, s{-10, left ? 3.0 : 17.0}, e{-10, left ? 17.0 : 3.0};
            const int open =
                MillOpen(true, left ? chain : Reversed(chain), left ? click : tgPoint{10, 20.1}, s, e);
            EXPECT_EQ(open, passes ? 0 : 0xB058)
                << "the open dumbbell with compensation, " << std::hex << open;
            if (open == 0) CheckOpen(chain, [&](double) { return row.tool / 2 - ReachAsWritten(); });
            ClearStages(form);
        }
        SCOPED_TRACE(testing::Message() << "tool " << row.tool << ", " << width << " wide, walls of "
                                        << (row.joint > 0 ? "two lines" : "one line"));
        CamPanel.ToLeftButton = CamPanel.G41Button = true;
        EXPECT_EQ(MillContour(false, hole, {10, 10}), 0xB04E) << "the dumbbell without compensation";
        EXPECT_EQ(MillOpen(false, chain, {10, 0.1}, {-10, 3}, {-10, 17}), 0xB05E)
            << "the open dumbbell without compensation";
        const Outline plate = SlotPlate(width, row.joint);
        const int slot = MillContour(true, plate, {20, -10});
        EXPECT_EQ(slot, row.narrower == 0 ? 0 : 0xB04B) << "the slot plate, " << std::hex << slot;
        if (slot == 0) CheckClosed(plate, Inside, 0);
        ClearStages(form);
    }
}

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
