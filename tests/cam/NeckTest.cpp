// Whether the tool centre's path falls apart, on tabs and corridors about as wide as the tool: a tab
// exactly as wide runs the path in and back out along itself, and corner arcs smaller than the tool
// radius turn inside out, but only a corridor narrower than the tool parts the path, as an independent
// offset (Clipper's) has it.
#include "cam/CamCase.h"
#include "cam/OneGoOffset.h"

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

} // namespace
} // namespace cam_test::cam_cases
