#include "cam/program/ToolPath.h"
#include "cam/CamFixture.h"
#include "cam/commands/CamOverlay.h"
#include "display/PenCodes.h"
#include "engine/CommandCodes.h"

#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;

// Ten pixels a world unit, the world origin in the middle of the view.
class ToolPathTest : public CamFixture {
protected:
    ToolPathTest() {
        form.ViewScale = 2.8;
        form.Refresh(false);
    }
    // Whether some of the dashed line from (x1, y) to (x2, y) shows in pen.
    bool DashedAlong(double x1, double x2, double y, int pen) {
        for (double x = x1; x <= x2; x += 0.1)
            if (ShownInPen(x, y, pen)) return true;
        return false;
    }
    // Whether a tool circle of radius r about (cx, cy) shows at its top.
    bool CircleAt(double cx, double cy, double r) { return ShownInPen(cx, cy + r, 12); }
};

TEST_F(ToolPathTest, TheDetailedDisplayPutsToolCirclesAlongTheTravel) {
    struct Case {
        bool fine;
        double r;
        std::vector<double> circles, none;
    };
    const Case cases[] = {
        {true, 3, {0, 10.0 / 3, 20.0 / 3, 10}, {}},
        {true, 6, {0, 5, 10}, {}},
        {false, 3, {10}, {0, 10.0 / 3, 20.0 / 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fine ? "detailed" : "plain") + ", radius " + std::to_string(c.r));
        CamPanel.FinePathButton = c.fine;
        form.Refresh(false);
        AddStage();
        AddPathSeg(form, clFeedWithTool, 12, 0, 0, 10, 0, 0, c.r);
        for (double x : c.circles) EXPECT_TRUE(CircleAt(x, 0, c.r)) << x;
        for (double x : c.none) EXPECT_FALSE(CircleAt(x, 0, c.r)) << x;
        EXPECT_TRUE(ShownInPen(5, 0, 12)); // the feed line itself
    }
}

TEST_F(ToolPathTest, ArcsCarryTheirToolCircleAtTheEndOfTravel) {
    AddStage();
    // A quarter about the origin, radius 10: clockwise it ends at A1 (on the x axis), counter-clockwise
    // at A2 (on the y axis).
    AddPathSeg(form, clCwArcWithTool, 12, 0, 0, 10, 0, std::numbers::pi / 2, 2);
    EXPECT_TRUE(CircleAt(10, 0, 2));
    EXPECT_FALSE(CircleAt(0, 10, 2));
    AddPathSeg(form, clCcwArcWithTool, 12, 30, 0, 10, 0, std::numbers::pi / 2, 2);
    EXPECT_TRUE(CircleAt(30, 10, 2));
    EXPECT_FALSE(CircleAt(40, 0, 2));
}

TEST_F(ToolPathTest, AHighlightedStageDrawsEverySegmentInTheHitPen) {
    AddStage();
    AddPathSeg(form, clRapid, 12, -20, 5, 20, 5, 0, 0);
    AddPathSeg(form, clToolCircle, 12, 0, -10, 4, 0, 0, 0);
    AddPathSeg(form, 77, 12, -20, -20, 20, -20, 0, 0); // stored, never drawn
    SetStage("A", 0, 0, 0, 0);
    EXPECT_EQ(CamStges[0].Path.size(), 3u);
    DrawAllStages(form, 0);
    EXPECT_TRUE(ShownInPen(0, -6, pcHit));
    EXPECT_FALSE(ShownInPen(0, -20, pcHit));
    // The rapid move stays dashed: some pixels along it are left in the background.
    int lit = 0;
    for (int x = -150; x < 150; ++x) lit += ShownInPen(x / 10.0, 5, pcHit);
    EXPECT_GT(lit, 50);
    EXPECT_LT(lit, 280);
}

TEST_F(ToolPathTest, ABandBetweenCoincidentPointsDrawsNothing) {
    const QImage before = form.ScreenImage();
    form.SetPen(12, ltSolid, lwThin);
    DrawToolBand(form, 1, 1, 1.00001, 1, 3);
    EXPECT_EQ(form.ScreenImage(), before);
    DrawToolBand(form, -10, 0, 10, 0, 3);
    EXPECT_TRUE(ShownInPen(0, 3, 12));   // a side line
    EXPECT_TRUE(ShownInPen(0, -3, 12));  // the other
    EXPECT_TRUE(ShownInPen(-10, 3, 12)); // the tool at the start
}

TEST_F(ToolPathTest, TheOverlayLinksTheStagesFromTheMachiningOrigin) {
    MachOrigin = {-30, 0};
    AddStage();
    AddPathSeg(form, clFeed, 5, 0, 0, 10, 0, 0, 0);
    SetStage("A", 0, 0, 10, 0);
    AddStage();
    SetStage("B", 10, 20, 10, 20);
    HoleArea = {-25, 25, -15, 15};
    form.Refresh(false);
    DrawCamOverlay(form);
    EXPECT_TRUE(DashedAlong(-29, -2, 0, 12)); // the link from the origin
    EXPECT_TRUE(ShownInPen(5, 0, 5));         // the stage's own path in its pen
    EXPECT_TRUE(ShownInPen(10, 12, 12));      // the link to the second stage
    EXPECT_TRUE(DashedAlong(-20, 20, 15, 2)); // the hole area
    DeleteStageRow(1);
    form.Refresh(false);
    DrawCamOverlay(form);
    EXPECT_FALSE(ShownInPen(10, 12, 12));
}

TEST_F(ToolPathTest, TheOverlayNumbersTheHolesOfTheManualHoleCommand) {
    Holes = {{0, 5, 5, 0}, {1, 15, 5, 0}};
    command.CommandCode = ccManualHole;
    DrawCamOverlay(form);
    EXPECT_TRUE(ShownInPen(5, 5, 12));
    EXPECT_TRUE(ShownInPen(15, 5, 12));
    form.Refresh(false);
    command.CommandCode = ccMouseMill;
    ToolDiameter = 4;
    DrawCamOverlay(form);
    EXPECT_TRUE(ShownInPen(10, 7, 12)); // a side of the band between the two points
}

TEST_F(ToolPathTest, TheMouseMillBandFollowsThePointerAndLeavesNoTrace) {
    ToolDiameter = 4;
    const QImage before = form.ScreenImage();
    MouseMillPreview(form, 0, 0, pfStart | pfDraw);
    EXPECT_EQ(form.PreviewKind, pkMouseMill);
    Move(10, 0);
    EXPECT_NE(form.ScreenImage(), before);
    form.EndPreview();
    EXPECT_EQ(form.ScreenImage(), before);
}

TEST_F(ToolPathTest, TheMachiningOriginMarkStandsAtTheOrigin) {
    Start(ccMachOrigin);
    Pair(10, 5);
    double sx, sy;
    form.WorldToScreen(10, 5, sx, sy);
    const QRgb green = ImageCanvas::ToQColor(form.PenColorOf(2)).rgb();
    EXPECT_EQ(form.ScreenImage().pixel(int(sx) + 4, int(sy) - 10), green); // the Y arrow's side
    form.WorldToScreen(0, 0, sx, sy);
    EXPECT_NE(form.ScreenImage().pixel(int(sx) + 4, int(sy) - 10), green);
}

} // namespace
} // namespace cam_test
