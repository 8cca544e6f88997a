/*
 * Checks two side effects of machining commands on shared state: which command changes empty the
 * hole list, and whether a full redraw keeps a half-picked contour's pens.
 */
#include "cam/CamFixture.h"
#include "display/PenCodes.h"
#include "engine/CommandCodes.h"

namespace cam_test {
namespace {

using namespace test_support;

class MachiningHooksTest : public CamFixture {};

// The count between the two steps pins the emptying on Start, not on Escape.
TEST_F(MachiningHooksTest, ARestartOfADrawingCommandEmptiesTheHoleList) {
    Holes = {{0, 1, 2, 0}};
    command.CommandCode = ccBoxZoom; // a transient command keeps the list
    Escape();
    EXPECT_EQ(Holes.size(), 1u);
    Start(8130);
    EXPECT_TRUE(Holes.empty());
}

// Three lines meet the bottom side at (10, 0); (5, 0) samples the picked side, (15, 0) a branch.
TEST_F(MachiningHooksTest, AChainedContourStaysHighlightedThroughAFullRedraw) {
    const int bottom = Line(0, 0, 10, 0);
    Line(10, 0, 10, 5), Line(10, 5, 0, 5), Line(0, 5, 0, 0);
    Line(10, 0, 20, 0), Line(10, 0, 20, -5); // branches at the first corner
    Start(8130);
    Pick(bottom, 5, 1);
    ASSERT_EQ(form.ContourState, 2);
    form.Refresh(false);
    EXPECT_TRUE(ShownInPen(5, 0, pcSeek));
    EXPECT_TRUE(ShownInPen(15, 0, pcHit));
}

} // namespace
} // namespace cam_test
