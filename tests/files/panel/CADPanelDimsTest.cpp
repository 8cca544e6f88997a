#include "CADPanelFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Scale 4: a drawing unit is about 14 pixels, and the view runs about 14 units either way of the origin.
class PanelDims : public test_support::PanelTest {
protected:
    PanelDims() { panel.Scale = 4; }

    // Whether a piece joins the two points (either way round), within a pixel.
    bool Drawn(const std::vector<std::string>& calls, QPointF p, QPointF q) const {
        const double near = 0.28 / panel.Scale * 1.5;
        auto same = [&](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) <= near; };
        const auto segments = Segments(calls);
        return std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
            return (same(s.a, p) && same(s.b, q)) || (same(s.a, q) && same(s.b, p));
        });
    }

    // The pixel height and escapement of the first font set.
    std::pair<int, int> Font(const std::vector<std::string>& calls) const {
        const auto font = First(calls, "SetFont");
        if (font.size() < 3) return {-1, -1};
        return {std::stoi(font[font.size() - 2]), std::stoi(font.back())};
    }
};

TEST_F(PanelDims, EachArrowCodeHasItsHead) {
    struct Case {
        uint8_t code;
        int lines, polygons;
    };
    // The shaft is one line; a dot is a circle of 18 pieces at this size.
    const Case cases[] = {{0, 1, 0},  {6, 1, 1},  {9, 3, 0},  {10, 2, 0},
                          {11, 4, 0}, {4, 19, 0}, {7, 19, 0}, {5, 1, 0}};
    for (const Case& c : cases) {
        panel.Clear();
        panel.AddArrow(c.code, 2, -5, 0, 5, 0, "");
        const auto calls = Paint();
        EXPECT_EQ(Count(calls, "LineTo"), c.lines) << int(c.code);
        EXPECT_EQ(Count(calls, "Polygon"), c.polygons) << int(c.code);
        EXPECT_TRUE(Drawn(calls, {-5, 0}, {5, 0})) << int(c.code);
        if (c.code == 9 || c.code == 11) {
            // Heads 2.5 long and 1 wide at the tip.
            EXPECT_TRUE(Drawn(calls, {5, 0}, {2.5, 0.5})) << int(c.code);
            EXPECT_TRUE(Drawn(calls, {5, 0}, {2.5, -0.5})) << int(c.code);
            EXPECT_EQ(Drawn(calls, {2.5, 0.5}, {2.5, -0.5}), c.code == 11);
        }
        if (c.code == 6) {
            const auto brush = std::find(calls.begin(), calls.end(), "SetBrush 0000ff");
            const auto polygon = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
                return call.rfind("Polygon", 0) == 0;
            });
            EXPECT_LT(brush, polygon);
        }
        if (c.code == 10) { // a stroke across the tip, 2.5 long
            const double h = 1.25 * std::sqrt(0.5);
            EXPECT_TRUE(Drawn(calls, {5 - h, -h}, {5 + h, h}));
        }
    }
}

TEST_F(PanelDims, ALinearDimensionTurnsItsArrowsOutWhenTheTextLiesBeyondAFoot) {
    // Measured points (-8, 0) and (8, 0), the dimension line at y = 5.
    panel.AddDim8(9, 9, 0, 5, -8, 0, 8, 0, pi / 2, 1, "", "");
    auto calls = Paint();
    EXPECT_TRUE(Drawn(calls, {-8, 5}, {8, 5}));
    EXPECT_TRUE(Drawn(calls, {-8, 5}, {-5.5, 5.5})); // inside, pointing out onto the foot
    EXPECT_TRUE(Drawn(calls, {8, 5}, {5.5, 5.5}));
    EXPECT_TRUE(Drawn(calls, {-8, 1}, {-8, 7.5})); // extension lines: a gap of 1, 2.5 beyond
    EXPECT_TRUE(Drawn(calls, {8, 1}, {8, 7.5}));

    panel.Clear();
    panel.AddDim8(9, 9, 12, 5, -8, 0, 8, 0, pi / 2, 1, "", "");
    calls = Paint();
    // The line runs on to the text point and 4 past the other foot.
    EXPECT_TRUE(Drawn(calls, {12, 5}, {-12, 5}));
    EXPECT_TRUE(Drawn(calls, {8, 5}, {10.5, 5.5}));
    EXPECT_TRUE(Drawn(calls, {-8, 5}, {-10.5, 5.5}));
}

TEST_F(PanelDims, DimensionTextNeverReadsUpsideDown) {
    // Measured from right to left: the line's direction is pi, the text's 0.
    panel.AddDim8(9, 9, 0, 5, 8, 0, -8, 0, pi / 2, 1, "10", "");
    auto calls = Paint();
    EXPECT_EQ(Font(calls), std::pair(46, 0)); // 3.2 units high
    const QPointF start = Pixel(0, 5.5);      // lifted by half a unit off the line
    EXPECT_EQ(First(calls, "TextOut"), (std::vector<std::string>{"TextOut", std::to_string(int(start.x())),
                                                                 std::to_string(int(start.y())), "10"}));

    panel.Clear();
    panel.AddDim8(9, 9, -5, 0, 0, 8, 0, -8, 0, 1, "10", ""); // a vertical dimension reads upwards
    calls = Paint();
    EXPECT_EQ(Font(calls).second, 900);
}

TEST_F(PanelDims, EverySizeFollowsTheDimensionScale) {
    panel.WriteDimScale(2);
    panel.AddLeaderNote(9, 1, 0, 0, -8, 0, "A", "");
    const auto calls = Paint();
    EXPECT_TRUE(Drawn(calls, {-8, 0}, {-3, 1})); // the head 5 long, 2 wide
    EXPECT_TRUE(Drawn(calls, {0, 0}, {3.2, 0})); // the underline of one character, away from the arrow
    EXPECT_EQ(Font(calls).first, 91);            // 6.4 high
}

TEST_F(PanelDims, ABalloonsTextFillsItsCircle) {
    panel.Scale = 1;
    panel.AddBalloon(9, 1, 0, 0, 20, 0, 5, "12", "");
    auto calls = Paint();
    EXPECT_EQ(Font(calls).first, 25); // 7 high
    const QPointF start = Pixel(-3.5, -3.5);
    EXPECT_EQ(First(calls, "TextOut").at(1), std::to_string(int(start.x())));
    EXPECT_EQ(First(calls, "TextOut").at(2), std::to_string(int(start.y())));

    panel.Clear();
    panel.AddBalloon(9, 1, 0, 0, 20, 0, 5, "", "");
    calls = Paint();
    EXPECT_EQ(Count(calls, "TextOut"), 0);
    EXPECT_TRUE(Drawn(calls, {5, 0}, {20, 0}));
}

TEST_F(PanelDims, AnAngleDimensionChoosesEachHeadByItsOwnCode) {
    // Legs at 0 and pi/2 from the origin, the arc at radius 5, heads inside it.
    panel.AddDim12(11, 9, 5 * std::cos(pi / 4), 5 * std::sin(pi / 4), 0, 0, 0, pi / 2, 0, 0, 1, "", "");
    const auto calls = Paint();
    EXPECT_TRUE(Drawn(calls, {5, 0}, {4.5, 2.5}));
    EXPECT_TRUE(Drawn(calls, {4.5, 2.5}, {5.5, 2.5})); // the first head closed
    EXPECT_TRUE(Drawn(calls, {0, 5}, {2.5, 4.5}));
    EXPECT_FALSE(Drawn(calls, {2.5, 4.5}, {2.5, 5.5})); // the second open
    EXPECT_TRUE(Drawn(calls, {1, 0}, {7.5, 0}));        // extension lines from a gap of 1 to 2.5 past the arc
    EXPECT_TRUE(Drawn(calls, {0, 1}, {0, 7.5}));
}

} // namespace
