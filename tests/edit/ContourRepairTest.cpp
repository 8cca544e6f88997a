/*
 * Checks how gaps between neighbouring contour elements are closed, first in RepairJunctions on
 * bare chains and then through command 9050 on a drawing. The function changes the chain in place
 * and returns the repaired joints and the gaps it could not close. The command takes a tolerance,
 * then a pick, and reports both counts; changes to the entities form one undo step.
 * RepairTolerance outlives a single run of the command, so the fixture sets it anew for each test.
 */
#include "edit/ContourRepair.h"
#include "cam/path/ContourChain.h"
#include "core/Program.h"
#include "edit/AnalysisFixture.h"

#include <cmath>

namespace edit_test {
namespace {

using namespace test_support;
using cam_test::ArcElm;
using cam_test::Continuous;
using cam_test::LineElm;

void ExpectPoint(tgPoint p, double x, double y) {
    EXPECT_NEAR(p.X, x, 1e-9);
    EXPECT_NEAR(p.Y, y, 1e-9);
}

TEST(RepairJunctions, MeetsLinesAtTheirCrossingWhetherShortOrOvershooting) {
    // The first line runs 0.02 past x = 10 and the second starts 0.05 above y = 0, so one is
    // shortened and the other lengthened to meet at (10, 0). The other three junctions already
    // match and are not counted.
    std::vector<tgContourElm> chain = {LineElm(0, 0, 10.02, 0), LineElm(10, 0.05, 10, 10),
                                       LineElm(10, 10, 0, 10), LineElm(0, 10, 0, 0)};
    const ContourRepairResult r = RepairJunctions(chain);
    EXPECT_EQ(r.Repaired, 1);
    EXPECT_EQ(r.Unresolved, 0);
    ASSERT_EQ(r.Joints.size(), 1u);
    ExpectPoint(r.Joints[0], 10, 0);
    ExpectPoint(ElementEnd(chain[0]), 10, 0);
    ExpectPoint(ElementStart(chain[1]), 10, 0);
    EXPECT_TRUE(Continuous(chain));
}

TEST(RepairJunctions, TwoCrossingArcsMeetAtTheCrossingNearerTheSecondArcsStart) {
    // The circles have radius 10 and centres 15 apart, so they cross at x = 7.5 and y =
    // +-sqrt(43.75), about 6.614.
    const double y = std::sqrt(100 - 7.5 * 7.5);
    std::vector<tgContourElm> lens = {ArcElm(ckCcwArc, 0, 0, 10, -0.5, 0.7),
                                      ArcElm(ckCcwArc, 15, 0, 10, 2.3, 3.9)};
    const ContourRepairResult r = RepairJunctions(lens);
    EXPECT_EQ(r.Repaired, 2); // the closing junction once
    ExpectPoint(ElementEnd(lens[0]), 7.5, y);
    ExpectPoint(ElementStart(lens[1]), 7.5, y);
    // The closing junction takes the lower crossing, because the first arc starts below the x
    // axis, at angle -0.5.
    ExpectPoint(ElementEnd(lens[1]), 7.5, -y);
    ExpectPoint(ElementStart(lens[0]), 7.5, -y);
    EXPECT_TRUE(Continuous(lens));
}

// Where the curves do not meet the ends move to their nearest approach; where nothing can join them
// they stay. Either way the gap is reported apart from the repairs.
TEST(RepairJunctions, GapsThatCannotCloseAreCountedApart) {
    // The third and fourth lines are parallel, 0.05 apart, so extending them gives no crossing.
    // The other junctions match exactly.
    std::vector<tgContourElm> step = {LineElm(0, 0, 10, 0), LineElm(10, 0, 10, 5), LineElm(10, 5, 5, 5),
                                      LineElm(5, 5.05, 0, 5.05), LineElm(0, 5.05, 0, 0)};
    const std::vector<tgContourElm> before = step;
    ContourRepairResult r = RepairJunctions(step);
    EXPECT_EQ(r.Repaired, 0);
    EXPECT_EQ(r.Unresolved, 1);
    EXPECT_TRUE(r.Joints.empty());
    for (size_t i = 0; i < step.size(); ++i)
        ExpectPoint(ElementEnd(step[i]), ElementEnd(before[i]).X, ElementEnd(before[i]).Y);

    // A line whose extension passes 0.01 above an arc's circle.
    std::vector<tgContourElm> d = {ArcElm(ckCcwArc, 0, 0, 10, 0, 1.5), LineElm(0.5, 10.01, -10, 10.01),
                                   LineElm(-10, 10.01, -10, 0), LineElm(-10, 0, 10, 0)};
    r = RepairJunctions(d);
    EXPECT_EQ(r.Repaired, 0);
    EXPECT_EQ(r.Unresolved, 1);
    // The arc's end moves on from angle 1.5 to the top of the circle, and the line's start moves
    // back from x = 0.5 to 0. The 0.01 between them remains, hence the junction counts as
    // unresolved.
    ExpectPoint(ElementEnd(d[0]), 0, 10);
    ExpectPoint(ElementStart(d[1]), 0, 10.01);
}

class ContourRepairCommandTest : public AnalysisFixture {
protected:
    // An accepted value overwrites RepairTolerance, so without this the caption test would depend
    // on which test ran before it.
    ContourRepairCommandTest() { RepairTolerance = 0.1; }
    // A 10 by 10 square whose sides stop `gap` short of the corners.
    void ShortSquare(double gap) {
        // The sides get the indices 0 bottom, 1 right, 2 top and 3 left. Neighbouring ends are gap
        // times the square root of 2 apart, about 0.071 for a gap of 0.05.
        Line(gap, 0, 10 - gap, 0), Line(10, gap, 10, 10 - gap), Line(10 - gap, 10, gap, 10),
            Line(0, 10 - gap, 0, gap);
    }
    void Repair(double tolerance, int index, double x, double y) {
        Start(9050);
        // The first step takes the tolerance, and the pick is accepted after that.
        Value(tolerance);
        Pick(index, x, y);
    }
};

TEST_F(ContourRepairCommandTest, TheToleranceLiesBetweenAThousandthAndOne) {
    Start(9050);
    EXPECT_TRUE(form.repeatShown);
    EXPECT_EQ(form.repeatCaption, "0.1");
    EXPECT_EQ(form.InputFlags, ifValue);
    for (const double refused : {0.0005, 2.0}) {
        Value(refused);
        EXPECT_EQ(Step(), 1) << refused;
    }
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x9052), Text(0x9052)}));
    // The upper limit itself is accepted.
    Value(1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(LastPrompt(), 0x9053);
    EXPECT_FALSE(form.repeatShown);
    EXPECT_EQ(RepairTolerance, 1);
}

TEST_F(ContourRepairCommandTest, ASquareWithShortSidesGetsExactCornersInOneUndoStep) {
    ShortSquare(0.05);
    Repair(0.1, 0, 5, 1);
    const std::vector<LineGeom> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectLine(lines[0], 0, 0, 10, 0);
    ExpectLine(lines[1], 10, 0, 10, 10);
    ExpectLine(lines[2], 10, 10, 0, 10);
    ExpectLine(lines[3], 0, 10, 0, 0);
    // Each corner is marked with a square 10 pixels wide about it.
    for (const tgPoint corner : {tgPoint{0, 0}, tgPoint{10, 0}, tgPoint{10, 10}, tgPoint{0, 10}})
        EXPECT_TRUE(ShownInPen(corner.X - 5, corner.Y + 3, pcHit)) << corner.X << ", " << corner.Y;
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(LastReport(), Text(0x9056) + "4" + Text(0x9057));
    EXPECT_EQ(Reports()[0].caption, Program::MsgCaption);
    EXPECT_EQ(Reports()[0].icon, MsgIcon::Information);
    // Four lines changed, yet a single Undo has to bring all of them back.
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);

    form.Undo();
    ExpectLine(Lines()[0], 0.05, 0, 9.95, 0);
    ExpectLine(Lines()[3], 0, 9.95, 0, 0.05);
}

TEST_F(ContourRepairCommandTest, GapsWiderThanTheToleranceLeaveTheChainOpen) {
    ShortSquare(0.05);
    // The ends are about 0.071 apart, well over this tolerance, so the chain does not close and
    // nothing is repaired.
    Repair(0.01, 0, 5, 1);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x9054)});
    ExpectLine(Lines()[0], 0.05, 0, 9.95, 0);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(Step(), 1);
}

TEST_F(ContourRepairCommandTest, AContourClosedWithinATenThousandthStaysAsItIsWithoutAMessage) {
    // The ends are about 0.00004 apart, which already counts as closed, so even a tolerance of 0.1
    // moves nothing.
    ShortSquare(0.00003);
    Repair(0.1, 0, 5, 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(form.UndoCount, 0);
    ExpectLine(Lines()[0], 0.00003, 0, 9.99997, 0);
}

TEST_F(ContourRepairCommandTest, AGapThatCannotCloseIsReportedWithoutChangingAnything) {
    Line(0, 0, 10, 0), Line(10, 0, 10, 5), Line(10, 5, 5, 5), Line(5, 5.05, 0, 5.05), Line(0, 5.05, 0, 0);
    Repair(0.1, 0, 5, 1);
    EXPECT_EQ(LastReport(), Text(0x9058) + "1" + Text(0x9059));
    EXPECT_EQ(Reports()[0].icon, MsgIcon::Warning);
    // With no repair made, not even an empty undo step may be left behind.
    EXPECT_EQ(form.UndoCount, 0);
    ExpectLine(Lines()[3], 5, 5.05, 0, 5.05);
}

TEST_F(ContourRepairCommandTest, RepairsAndTheGapsLeftAreReportedTogether) {
    const int arc = Arc(0, 0, 10, 0, 1.5);
    Line(0.5, 10.01, -10, 10.01), Line(-10, 10.01, -10, 0.05), Line(-10, 0, 10, 0);
    // The arc ends near (0.71, 9.97), about 0.21 from the start of the line at (0.5, 10.01), so
    // the tolerance of 0.1 used elsewhere would leave the chain open.
    Repair(0.3, arc, 0, 9);
    EXPECT_EQ(LastReport(), Text(0x9056) + "1" + Text(0x9057) + "\r\n" + Text(0x9058) + "1" + Text(0x9059));
    EXPECT_NEAR(form.Entities[arc].Geometry<ArcGeom>().End, M_PI / 2, 1e-9);
    // Lines() leaves out the arc, so index 0 is the upper line. Its start has moved to the nearest
    // approach, though that gap is reported as left.
    ExpectLine(Lines()[0], 0, 10.01, -10, 10.01);
    // The one true repair: the left side is lengthened from y = 0.05 to meet the bottom line at
    // (-10, 0).
    ExpectLine(Lines()[1], -10, 10.01, -10, 0);
    EXPECT_EQ(UndoGroups(), 1);
}

} // namespace
} // namespace edit_test
