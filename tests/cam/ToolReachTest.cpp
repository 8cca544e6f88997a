// The machining checks' measure of how far a tool swept along its centre's lines comes into the material:
// it must catch a tool a few micrometres too near, wherever it comes near, and say how far it comes in.
#include "cam/ToolReach.h"

#include <gtest/gtest.h>

namespace cam_test::tool_reach {

ClipperLib::Path Line(std::initializer_list<std::pair<double, double>> points) {
    ClipperLib::Path line;
    for (const auto& [x, y] : points) line.push_back(Int(x, y));
    return line;
}

// A 10 mm square part, and the material round a 10 mm square hole at the same place.
const ClipperLib::Paths Part{RectPath(0, 0, 10, 10, false)};
const ClipperLib::Paths AroundHole{RectPath(-1000, -1000, 1000, 1000, false), RectPath(0, 0, 10, 10, true)};

TEST(ToolReachTest, ATool2MicrometresTooNearIsCaughtWhereverItComesNear) {
    constexpr double rho = 3, hair = 0.002;
    const double corner = (rho - hair) / std::sqrt(2.0);
    const std::optional<std::pair<double, double>> anywhere;
    const struct {
        const char* what;
        ClipperLib::Paths material;
        ClipperLib::Paths lines;
        double depth;                                     // into the material; 0 where the tool keeps out
        std::optional<std::pair<double, double>> deepest; // the point of the tool farthest in, where one is
    } cases[] = {
        {"beside a side, a hair off", Part, {Line({{-rho - hair, -5}, {-rho - hair, 15}})}, 0, anywhere},
        {"beside a side, a hair in", Part, {Line({{-rho + hair, -5}, {-rho + hair, 15}})}, hair, anywhere},
        {"turning beside a side, a hair in",
         Part,
         {Line({{-8, -5}, {-rho + hair, 5}, {-8, 15}})},
         hair,
         std::pair{hair, 5.0}},
        {"past a corner, a hair in",
         Part,
         {Line({{-corner - 5, 5 - corner}, {5 - corner, -corner - 5}})},
         hair,
         std::pair{hair / std::sqrt(2.0), hair / std::sqrt(2.0)}},
        {"plunging beside a side, a hair in",
         Part,
         {Line({{10 + rho - hair, 5}})},
         hair,
         std::pair{10 - hair, 5.0}},
        {"plunging beside a side, a hair off", Part, {Line({{10 + rho + hair, 5}})}, 0, anywhere},
        {"plunging into the part", Part, {Line({{4, 5}})}, rho + 4, std::pair{4 + rho, 5.0}},
        {"a line wholly within the part", Part, {Line({{5, 1}, {5, 9}})}, rho + 5, anywhere},
        {"a line touching the part's corner", Part, {Line({{-1, 1}, {1, -1}})}, rho, anywhere},
        {"a line crossing the part", Part, {Line({{-1, 5}, {4, 5}})}, rho + 4, std::pair{4 + rho, 5.0}},
        {"round the hole, a hair off its walls",
         AroundHole,
         {Line({{3.002, 3.002}, {6.998, 3.002}, {6.998, 6.998}, {3.002, 6.998}, {3.002, 3.002}})},
         0,
         anywhere},
        {"round the hole, a hair into a wall",
         AroundHole,
         {Line({{3.002, 3.002}, {7.002, 3.002}, {7.002, 6.998}, {3.002, 6.998}, {3.002, 3.002}})},
         hair,
         anywhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FarthestPoint> into = ToolInto(c.lines, rho, c.material);
        ASSERT_EQ(into.has_value(), c.depth > 0);
        if (!into) continue;
        EXPECT_NEAR(into->distance, c.depth, 2e-5);
        if (c.deepest) {
            EXPECT_LT(std::hypot(into->x - c.deepest->first, into->y - c.deepest->second), 2e-5);
        }
    }
}

TEST(ToolReachTest, AToolNoFurtherInThanItsCirclesToleranceKeepsOut) {
    // A tool of no size: a cut of no offset runs its centre on the outline.
    EXPECT_FALSE(ToolInto({Line({{0, 0}, {10, 0}})}, -0.001, Part).has_value());
    EXPECT_FALSE(ToolReaches({Line({{0, 0}, {10, 0}})}, -0.001, Line({{0, 0}, {10, 0}})));
    constexpr double rho = 3;
    for (const double in : {0.0, 0.5 * ToolCircleTolerance, 2 * ToolCircleTolerance}) {
        SCOPED_TRACE(in);
        const ClipperLib::Paths beside{Line({{-rho + in, -5}, {-rho + in, 15}})};
        EXPECT_EQ(ToolInto(beside, rho, Part).has_value(), in > ToolCircleTolerance);
        EXPECT_EQ(ToolReaches(beside, rho, Line({{0, 0}, {0, 10}})), in > ToolCircleTolerance);
    }
}

TEST(ToolReachTest, AToolComesOntoAnOpenChainAlongsideOrAcrossIt) {
    constexpr double rho = 2, hair = 0.002;
    const ClipperLib::Path chain = Line({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_FALSE(ToolReaches({Line({{-1, rho + hair}, {8 - hair, rho + hair}, {8 - hair, 12}})}, rho, chain));
    EXPECT_TRUE(ToolReaches({Line({{-1, rho + hair}, {8 + hair, rho + hair}, {8 + hair, 12}})}, rho, chain));
    EXPECT_TRUE(ToolReaches({Line({{5, -5}, {5, 5}})}, rho, chain));
    EXPECT_TRUE(ToolReaches({Line({{10 + rho - hair, 5}})}, rho, chain));
}

} // namespace cam_test::tool_reach
