// Whether the tool centre's path falls apart, on tabs and corridors about as wide as the tool: a tab
// exactly as wide runs the path in and back out along itself, and corner arcs smaller than the tool
// radius turn inside out, but only a corridor narrower than the tool parts the path, as an independent
// offset (Clipper's) has it. A slot behind a mouth narrower than the tool is a piece of its own, however
// thin, where the tool reaches material: contour milling says so rather than leave it uncut.
#include "cam/CamCase.h"
#include "cam/path/OneGoOffset.h"
#include "support/SanitizerRun.h"

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

// A 40 × 20 plate, counter-clockwise, with a tab 6 high and `width` wide on its top from x = 10, the
// tab's top corners rounded by `r` (none where 0).
Outline TabbedPlate(double width, double r) {
    const double right = 10 + width, top = 26;
    Outline plate = {LineElm(0, 0, 40, 0), LineElm(40, 0, 40, 20), LineElm(40, 20, right, 20),
                     LineElm(right, 20, right, top - r)};
    if (r > 0) plate.push_back(ArcElm(ckCcwArc, right - r, top - r, r, 0, Pi / 2));
    plate.push_back(LineElm(right - r, top, 10 + r, top));
    if (r > 0) plate.push_back(ArcElm(ckCcwArc, 10 + r, top - r, r, Pi / 2, Pi));
    plate.push_back(LineElm(10, top - r, 10, 20));
    plate.push_back(LineElm(10, 20, 0, 20));
    plate.push_back(LineElm(0, 20, 0, 0));
    return plate;
}

// Two 20 × 20 rooms, counter-clockwise, joined by a corridor 10 long and `width` wide.
Outline TwoRooms(double width) {
    const double low = 10 - width / 2, high = 10 + width / 2;
    return {LineElm(0, 0, 20, 0),      LineElm(20, 0, 20, low),   LineElm(20, low, 30, low),
            LineElm(30, low, 30, 0),   LineElm(30, 0, 50, 0),     LineElm(50, 0, 50, 20),
            LineElm(50, 20, 30, 20),   LineElm(30, 20, 30, high), LineElm(30, high, 20, high),
            LineElm(20, high, 20, 20), LineElm(20, 20, 0, 20),    LineElm(0, 20, 0, 0)};
}

// Whether Clipper's offset of the outline's inside, a tenth of a micrometre further in, is more than one
// piece.
bool ClipperPartsInside(const Outline& outline, double d) {
    return Offset({PathOf(outline)}, -(d + 1e-4), ClipperLib::etClosedPolygon).size() > 1;
}

TEST(Necks, TheToolCentrePathFallsApartOnlyWhereAnIndependentOffsetDoes) {
    for (double d : {1.5, 3.0, 5.0})
        for (double change : {-0.2, -0.001, 0.0, 0.001, 0.2}) {
            const double width = 2 * d + change;
            for (double r : {0.0, 1.0, d / 2, d}) {
                if (2 * r >= width) continue;
                SCOPED_TRACE(testing::Message()
                             << "tool radius " << d << ", tab " << width << " wide, corners " << r);
                // A tab takes the tool in or not: the rest of the plate is one piece round it.
                const Outline plate = TabbedPlate(width, r);
                EXPECT_FALSE(OffsetFallsApart(plate, d, true)) << "inside";
                EXPECT_FALSE(OffsetFallsApart(plate, -d, true)) << "outside";
            }
            if (change == 0) continue; // a corridor exactly as wide leaves a path of no width
            SCOPED_TRACE(testing::Message() << "tool radius " << d << ", corridor " << width << " wide");
            const Outline rooms = TwoRooms(width);
            EXPECT_EQ(OffsetFallsApart(rooms, d, true), ClipperPartsInside(rooms, d));
            EXPECT_EQ(OffsetFallsApart(rooms, d, true), change < 0);
        }
}

// A 60 × 40 hole, counter-clockwise, with a mouth `mouth` wide and 1 deep from the middle of its top side
// and behind it a slot `slot` wide and `depth` deep; where the two are as wide, a tab whose walls are each
// drawn as two lines.
Outline HoleWithSlot(double mouth, double slot, double depth = 20) {
    const double m = mouth / 2, s = slot / 2, top = 41 + depth;
    std::vector<tgPoint> corners = {{0, 0}, {60, 0}, {60, 40}, {30 + m, 40}, {30 + m, 41}};
    if (slot != mouth) corners.push_back({30 + s, 41});
    corners.insert(corners.end(), {{30 + s, top}, {30 - s, top}});
    if (slot != mouth) corners.push_back({30 - s, 41});
    corners.insert(corners.end(), {{30 - m, 41}, {30 - m, 40}, {0, 40}});
    return Polygon(corners);
}

// The area where the tool centre keeps `clearance` from the walls of the hole, and its pieces.
ClipperLib::Paths CentreArea(const Outline& hole, double clearance) {
    return Offset({PathOf(hole)}, -clearance, ClipperLib::etClosedPolygon, Fine);
}
std::vector<ClipperLib::Paths> CentrePieces(const Outline& hole, double clearance) {
    return PiecesOf(CentreArea(hole, clearance));
}

// Behind a mouth narrower than the tool, a slot as wide as the tool or wider is a piece of the tool
// centre's area of its own, however thin, and however short: the path falls apart there. A slot a hair
// narrower than the tool has no room for it, and a tab as wide as the tool, its walls drawn each as two
// lines, runs the path in and back out along itself.
TEST(Necks, AnAreaBehindANarrowerMouthPartsThePathHoweverThinOrSmall) {
    for (double d : {1.5, 3.0, 5.0}) {
        const double tool = 2 * d;
        for (double over : {0.0, 0.0005, 0.001, 0.2})
            for (double depth : {20.0, tool - 0.2}) {
                SCOPED_TRACE(testing::Message()
                             << "tool " << tool << ", slot " << over << " wider and " << depth << " deep");
                const Outline hole = HoleWithSlot(tool - 1, tool + (depth < 20 ? 1 : over), depth);
                EXPECT_TRUE(OffsetFallsApart(hole, d, true));
                EXPECT_GE(CentrePieces(hole, d - 1e-4).size(), 2u);
            }
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        EXPECT_FALSE(OffsetFallsApart(HoleWithSlot(tool - 1, tool - 0.0005), d, true)) << "narrower slot";
        EXPECT_FALSE(OffsetFallsApart(HoleWithSlot(tool, tool), d, true)) << "tab";
    }
}

// The gimbal bracket's outline, whose corner arcs of radius 20 meet their lines at bends of 1.7e-6
// degrees, holds together outside at the tool radius of 3 and at the offsets of its contour lines, as
// Clipper's offset does.
TEST(Necks, TheGimbalBracketsPathHoldsTogetherOutside) {
    REQUIRE_SHARED_FIXTURES();
    const Outline outline = ReadCase("real/refused-gimbal-bracket-contour-out-1.txt").groups.front();
    const ClipperLib::Path path = Thinned(PathOf(outline), Reach / 10);
    ASSERT_TRUE(ClipperLib::Orientation(path)); // counter-clockwise: outside lies on the right
    for (double d : {3.0, 1.25, 1.875, 2.5}) {
        SCOPED_TRACE(testing::Message() << "offset " << d);
        EXPECT_FALSE(OffsetFallsApart(outline, -d, true));
        EXPECT_EQ(Offset({path}, d + 1e-4, ClipperLib::etClosedPolygon).size(), 1u);
    }
}

// Contour milling inside a hole, tool 6, 4 decimals, arc entry, from (10, 10) beside its first side.
class HolePieces : public CamCaseTest {
protected:
    HolePieces() {
        CamCase c;
        c.values = {{"D", 6}, {"FA", 0}, {"XY", 2}, {"BZ", 0}, {"EZ", -2}, {"Q", 1}, {"R", 2}, {"IZ", 10}};
        c.lead = ArcIn, c.decimals = 4;
        Apply(c);
    }

    // Mills the hole and checks what came of it against the tool centre's area as Clipper has it, read
    // with the centre a tenth of a micrometre nearer the walls than the tool radius and as much further:
    // a refusal that the path falls apart has two pieces or more either way (a slot exactly as wide as the
    // tool is a piece of no width, and a mouth exactly as wide a path of no width, which may go either
    // way); a program keeps off the walls and comes to every piece where the centre has room to spare.
    // The outcome.
    int MillAndCheck(const Outline& hole) {
        const double r = CamPanel.EditDiameter / 2;
        const int outcome = MillContour(false, hole, {10, 10});
        if (outcome == 0xB04E) {
            EXPECT_GE(std::max(CentrePieces(hole, r - 1e-4).size(), CentrePieces(hole, r + 1e-4).size()), 2u)
                << "refused, where the tool centre's area is one piece";
            return outcome;
        }
        EXPECT_EQ(outcome, 0);
        if (outcome != 0) return outcome;
        const std::vector<ToolMove> moves = DrawnMoves(Run(CamPanel.EditDiameter));
        const ClipperLib::Paths walls = Material(hole, Outside, 0);
        for (double z : Levels(moves)) ExpectKeepsOut(moves, z, r, walls, "part");
        const ClipperLib::Paths lines = CentreLinesBelow(moves, CamPanel.EditBZ - 1e-6);
        ExpectComesToEveryPiece(lines, CentreArea(hole, r + 1e-4), "tool centre's area");
        ClearStages(form);
        return outcome;
    }
};

// Behind a mouth 4 wide, a slot as wide as the tool and a few micrometres over, or 7 wide, 20 deep or
// so short that the tool centre has 0.4 mm2 there, is a piece the tool cannot reach from the hole: the
// request is refused (0xB04E), not staged round the hole alone. Behind a mouth of 8, and through a
// corridor 6.01 wide between two rooms, the tool comes to all of it.
TEST_F(HolePieces, AnAreaBehindAMouthNarrowerThanTheToolIsRefused) {
    REQUIRE_RS274();
    struct Row {
        const char* what;
        Outline hole;
        int outcome;
    };
    const Row rows[] = {
        {"slot 6.0005 behind a mouth of 4", HoleWithSlot(4, 6.0005), 0xB04E},
        {"slot 6.0008 behind a mouth of 4", HoleWithSlot(4, 6.0008), 0xB04E},
        {"slot 6 behind a mouth of 4", HoleWithSlot(4, 6), 0xB04E},
        {"slot 7 behind a mouth of 4", HoleWithSlot(4, 7), 0xB04E},
        {"slot 7 and 5.8 deep behind a mouth of 4", HoleWithSlot(4, 7, 5.8), 0xB04E},
        {"slot 6.0005 behind a mouth of 8", HoleWithSlot(8, 6.0005), 0},
        {"slot 7 behind a mouth of 8", HoleWithSlot(8, 7), 0},
        {"two rooms and a corridor of 6.01", TwoRooms(6.01), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(MillAndCheck(row.hole), row.outcome);
    }
}

// Slots and tabs behind mouths of every width from 2 under the tool's to 2 over, in steps down to 0.0005
// about the tool's: each is milled or refused as the tool centre's area has it. Where a slot is within a
// few micrometres as wide as its mouth but not as wide, the shoulders between them would be shorter than
// the shortest line the program draws, and the outline would not close. The sanitizer run mills a
// quarter of them.
TEST_F(HolePieces, SlotsAndTabsBehindMouthsOfEveryWidthAboutTheToolsAreMilledAsTheCentresAreaHasIt) {
    REQUIRE_RS274();
    const double tool = CamPanel.EditDiameter;
    std::vector<double> widths{tool};
    for (double change : {2.0, 1.0, 0.5, 0.1, 0.01, 0.001, 0.0005}) {
        widths.push_back(tool - change);
        widths.push_back(tool + change);
    }
    std::sort(widths.begin(), widths.end());
    int row = 0;
    for (double mouth : widths)
        for (double slot : widths) {
            if (slot < mouth || (slot > mouth && slot - mouth < 0.0025)) continue;
            if (test_support::SanitizerRun && row++ % 4 != 0) continue;
            SCOPED_TRACE(testing::Message() << "mouth " << mouth << ", slot " << slot);
            MillAndCheck(HoleWithSlot(mouth, slot));
        }
}

// A sliver triangle of three arcs bending into it (contour #42 of whiteout5-bottom-plate, 0.14 long and
// 0.002 across), milled outside: at its cusps the arcs run back along each other, and where the chaining
// closes a joint it moves an arc's centre by micrometres, tilting its end the other way. The path took the
// cusp for a turn to the left, left out the arc round it and fell apart (0xB04E), where it goes round the
// whole sliver. Tools 3 and 10 from beside two of its arcs: each is staged and keeps off it.
TEST_F(CamCaseTest, AContourWithCuspsBetweenArcsIsGoneRoundOutside) {
    REQUIRE_RS274();
    const Outline sliver = {
        ArcElm(ckCwArc, 76.000000238418593, -30.000000447034839, 47.509999708154126, 1.64601478151988,
               1.6461203585019306),
        ArcElm(ckCwArc, 75.000000521540642, 15.000000223517418, 3.5000000085094718, 2.3561945001264575,
               2.3955195964500473),
        ArcElm(ckCwArc, 60, 30.000000447034839, 17.713203953922598, 5.4898039915336341, 5.4977871537162439)};
    struct Row {
        double tool;
        tgPoint start;
        int element;
    };
    for (const Row& row : {Row{3, {72.7656, 12.8882}, 0}, Row{10, {67.1929, 22.7494}, 2}}) {
        SCOPED_TRACE(testing::Message() << "tool " << row.tool);
        CamCase c;
        c.kind = "contour", c.variant = "out";
        c.values = {{"D", row.tool}, {"FA", 0},         {"XY", 0.4 * row.tool},
                    {"BZ", 0},       {"EZ", -row.tool}, {"Q", row.tool / 2},
                    {"R", 2},        {"IZ", 10}};
        c.groups = {sliver};
        c.start = row.start, c.element = row.element;
        ASSERT_EQ(Machine(c), 0);
        CheckProgram(c, false);
        ClearStages(form);
    }
}

} // namespace
} // namespace cam_test::cam_cases
