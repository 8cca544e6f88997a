// A keyhole cut outside with compensation from a start point beside its circle: the start point splits the
// circle's arc, and the words that keep its centre nearest the drawn one are the only ones that keep the
// tool off the part there.
#include "cam/MachiningChecks.h"

namespace cam_test {
namespace keyhole_outside {

using namespace test_support;

class KeyholeOutsideTest : public MachiningFixture {
protected:
    KeyholeOutsideTest() { CamPanel.EditFA = 0; }
};

// A circle of radius 7 and a slot of half width `end` with a round end of that radius about `endCentre`,
// its axis from the circle's centre at 110 degrees, 14 long; the circle is element 3.
Outline KeyholeOf(const tgPoint& endCentre, double end) {
    return KeyholeOutline(endCentre, end, 110 * Pi / 180, 14, 7);
}

// A tool of 3, the round end 1.525, 3 decimals, G41, I and J, straight in from 1.8, 3 and 6 beyond the
// circle at 40 degrees from its centre, the round end about (0.37, 24) and (1192.83, 1189.79). The fitted
// words of the circle's first piece put its centre 0.0007 off the drawn one, and the control's tool comes
// 0.0013 into the circle; the nearest words (J-4.5 for J-4.499 near the zero) keep it off. Without them each
// was refused (0xB047), where the plain program runs clean.
TEST_F(KeyholeOutsideTest, TheCirclesPieceBesideTheStartIsWrittenInTheWordsThatKeepTheToolOff) {
    REQUIRE_RS274();
    CamPanel.EditDiameter = 3, CamPanel.FloatPoint = 3, CamPanel.NcRoutCheck = false;
    CamPanel.ToLeftButton = CamPanel.G41Button = true;
    SetLead(Straight);
    for (const tgPoint& end : {tgPoint{0.37, 24}, tgPoint{1192.83, 1189.79}})
        for (double beyond : {1.8, 3.0, 6.0}) {
            SCOPED_TRACE(testing::Message() << "the round end about (" << end.X << ", " << end.Y << "), from "
                                            << beyond << " beyond the circle");
            const Outline keyhole = KeyholeOf(end, 1.525);
            const tgPoint c{end.X - 14 * std::cos(110 * Pi / 180), end.Y - 14 * std::sin(110 * Pi / 180)},
                start{c.X + (7 + beyond) * std::cos(40 * Pi / 180),
                      c.Y + (7 + beyond) * std::sin(40 * Pi / 180)};
            EXPECT_EQ(MillContour(true, keyhole, start, 3), 0);
            CheckClosed(keyhole, Inside, 0);
            ClearStages(form);
        }
}

// A keyhole cut outside with compensation, straight down onto its circle's top from (0.37, 18.009) with a
// tool of 3 and its round end 1.525, and from (0.37, 30.934) with a 1/4" tool and its round end 3.185, and
// 1200 further in x and y, at 3 decimals, G41, I and J. The circle's top lies a hair less than half a unit
// above the written digits: the start of the circle's first piece is written half a unit inside it. The words
// of that piece, fitted or nearest, put the centre on the far side of the start, and the circle the control
// moves the tool along (of the radius to the arc's end) comes into the part by more than its tolerance; the
// words that shift it off the part keep the tool off. Without them each was refused (0xB04B), where a control
// runs those words clean.
TEST_F(KeyholeOutsideTest, ACircleWhoseTopLiesHalfAUnitOffTheDigitsIsEnteredStraightDown) {
    REQUIRE_RS274();
    CamPanel.FloatPoint = 3, CamPanel.NcRoutCheck = false;
    CamPanel.ToLeftButton = CamPanel.G41Button = true;
    SetLead(Straight);
    const struct {
        double tool, end, circle, axisDegrees, length, clearance;
        double startY;
    } rows[] = {
        {3, 1.525, 7.5, 290, 28.5, 1.50051, 18.009},       {3, 1.525, 7.5, 225, 28.5, 2.00051, 18.009},
        {6.35, 3.185, 6.37, 225, 24.206, 1.00051, 30.934}, {6.35, 3.185, 6.37, 225, 24.206, 4.00053, 30.934},
        {6.35, 3.185, 6.37, 225, 15.925, 1.50051, 30.934},
    };
    for (const auto& row : rows)
        for (double away : {0.0, 1200.0}) {
            SCOPED_TRACE(testing::Message()
                         << "D" << row.tool << ", round end " << row.end << ", circle " << row.circle
                         << ", slot at " << row.axisDegrees << " degrees, " << row.clearance
                         << " between the tool and the circle's top, " << away << " further from the zero");
            CamPanel.EditDiameter = row.tool;
            const double axis = row.axisDegrees * Pi / 180;
            const tgPoint start{0.37 + away, row.startY + away},
                centre{start.X, start.Y - row.tool / 2 - row.clearance - row.circle},
                endCentre{centre.X + row.length * std::cos(axis), centre.Y + row.length * std::sin(axis)};
            const Outline keyhole = KeyholeOutline(endCentre, row.end, axis, row.length, row.circle);
            EXPECT_EQ(MillContour(true, keyhole, start, 3), 0);
            CheckClosed(keyhole, Inside, 0);
            ClearStages(form);
        }
}

} // namespace keyhole_outside
} // namespace cam_test
