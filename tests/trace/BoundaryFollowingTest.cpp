/*
 * Checks the chains that boundary following makes of binarized pictures, and the lines that those
 * chains become in a drawing. Constructing a PNTs does the tracing, so the first tests compare its
 * points and kinds directly, or watch the progress it reports. The TracedSquare tests go one step
 * further through ChainsToEntities and compare lines in drawing units, where a pixel is 0.1 units
 * and y points upward.
 */
#include "trace/Binarize.h"
#include "trace/ChainsToEntities.h"
#include "trace/TraceFixture.h"

#include <gmock/gmock.h>

namespace trace_test {
namespace {

using namespace test_support;

using testing::ElementsAre;

// The picture binarized as the dialog does it, with a threshold that takes black pixels only.
PNTs Traced(const GreyPicture& picture, TraceMode mode) {
    return PNTs(BinarizedPicture(picture, 128, mode));
}

TEST(BoundaryFollowing, FollowsChainsOfBlackPixels) {
    struct Case {
        const char* name;
        GreyPicture picture;
        std::vector<Vec2> points;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"a single pixel: one chain end", Picture(10, 10, {{4, 4, 1, 1}}), {{4, 4}}, {tkChainEnd}},
        {"a stroke of four pixels along a row, left to right",
         Picture(10, 10, {{3, 4, 4, 1}}),
         {{3, 4}, {5, 4}, {6, 4}},
         {tkLine, tkLine, tkChainEnd}},
        {"an L of three pixels is closed on its start",
         Picture(10, 10, {{4, 4, 2, 1}, {5, 5, 1, 1}}),
         {{4, 4}, {5, 4}, {5, 5}, {4, 4}},
         {tkLine, tkLine, tkLine, tkChainEnd}},
        {"pixels on the border are never traced", Picture(10, 10, {{0, 0, 10, 1}, {9, 0, 1, 10}}), {}, {}},
        {"an inverted V: the left arm is joined before the apex and the right arm",
         Picture(20, 20,
                 {{9, 5, 1, 1},
                  {10, 6, 1, 1},
                  {11, 7, 1, 1},
                  {12, 8, 1, 1},
                  {8, 6, 1, 1},
                  {7, 7, 1, 1},
                  {6, 8, 1, 1}}),
         {{6, 8}, {8, 6}, {9, 5}, {12, 8}},
         {tkLine, tkDropped, tkLine, tkChainEnd}},
    };
    // Points and kinds are compared index by index, and dropped points stay in the list: in the
    // inverted V, (8, 6) is still there, marked tkDropped.
    for (const Case& c : cases) {
        const PNTs list = Traced(c.picture, TraceMode::Lines);
        EXPECT_THAT(Points(list), testing::ElementsAreArray(c.points)) << c.name;
        EXPECT_THAT(Kinds(list), testing::ElementsAreArray(c.kinds)) << c.name;
        EXPECT_EQ(list.Width, c.picture.Width);
        EXPECT_EQ(list.Height, c.picture.Height);
    }
}

TEST(BoundaryFollowing, ReportsItsProgressUpToTheLastPass) {
    std::vector<int> reported;
    // The traced list is thrown away at once; the percentages collected during its construction
    // are what is tested.
    PNTs(BinarizedPicture(Picture(200, 300, {{20, 20, 100, 200}}), 128, TraceMode::Contours),
         [&](int percent) { reported.push_back(percent); });
    // A picture 300 rows high has 298 rows between its first and last, and each is expected to
    // report.
    ASSERT_GE(reported.size(), 298u); // at least once a scanned row
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GE(reported.front(), 0);
    EXPECT_GE(reported.back(), 80); // the passes report after the scan
    EXPECT_LT(reported.back(), 100);
}

class TracedSquare : public TraceDocumentTest {
protected:
    // The lines that the traced picture adds, in drawing units.
    std::vector<LineGeom> Lines(const GreyPicture& picture, TraceMode mode) {
        PNTs list = Traced(picture, mode);
        // The document keeps what earlier calls in the same test added, so the lines of this
        // picture are those from this index on. Entities of other kinds are passed over.
        const int before = doc.EntityCount;
        ChainsToEntities(list, doc);
        std::vector<LineGeom> lines;
        for (int i = before; i < doc.EntityCount; ++i)
            if (doc.Entities[i].Kind == ekLine) lines.push_back(doc.Entities[i].Geometry<LineGeom>());
        return lines;
    }
};

// Compares the ends in order, so a line running the opposite way does not match. The direction of
// travel around an outline is therefore tested too.
MATCHER_P4(LineFrom, x1, y1, x2, y2, "") {
    return std::abs(arg.X1 - x1) < 1e-9 && std::abs(arg.Y1 - y1) < 1e-9 && std::abs(arg.X2 - x2) < 1e-9 &&
           std::abs(arg.Y2 - y2) < 1e-9;
}

// The square covers pixels 10 to 29. Column 29 maps to 2.9, and row 29 of the 50 rows to (50 - 29)
// / 10 = 2.1.
TEST_F(TracedSquare, LineModeRunsThroughTheBorderPixelCentres) {
    EXPECT_THAT(Lines(Picture(50, 50, {{10, 10, 20, 20}}), TraceMode::Lines),
                ElementsAre(LineFrom(1.0, 4.0, 2.9, 4.0), LineFrom(2.9, 4.0, 2.9, 2.1),
                            LineFrom(2.9, 2.1, 1.0, 2.1), LineFrom(1.0, 2.1, 1.0, 4.0)));
}

// Contour mode widens the square by one pixel to the right and down, so it ends at 30 instead of
// 29: x = 3.0 and y = (50 - 30) / 10 = 2.0.
TEST_F(TracedSquare, ContourModeRunsAlongThePixelEdges) {
    EXPECT_THAT(Lines(Picture(50, 50, {{10, 10, 20, 20}}), TraceMode::Contours),
                ElementsAre(LineFrom(1.0, 4.0, 3.0, 4.0), LineFrom(3.0, 4.0, 3.0, 2.0),
                            LineFrom(3.0, 2.0, 1.0, 2.0), LineFrom(1.0, 2.0, 1.0, 4.0)));
}

TEST_F(TracedSquare, AStraightOnePixelStrokeSurvivesInLineMode) {
    // Thinned to three items (two when diagonal) as it is traced, it used to be taken for noise.
    const std::vector<LineGeom> row = Lines(Picture(50, 50, {{10, 20, 30, 1}}), TraceMode::Lines);
    // The stroke may arrive as more than one line, so only its outer ends, columns 10 and 39, and
    // its height (50 - 20) / 10 = 3.0 are fixed.
    ASSERT_FALSE(row.empty());
    EXPECT_DOUBLE_EQ(row.front().X1, 1.0);
    EXPECT_DOUBLE_EQ(row.back().X2, 3.9);
    for (const LineGeom& line : row) EXPECT_DOUBLE_EQ(line.Y1, 3.0);

    GreyPicture diagonal = Picture(50, 50);
    for (int i = 0; i < 20; ++i) diagonal.SetPixelGrey(10 + i, 10 + i, 0);
    EXPECT_THAT(Lines(diagonal, TraceMode::Lines), ElementsAre(LineFrom(1.0, 4.0, 2.9, 2.1)));
}

TEST_F(TracedSquare, ASlopedBarEndsAsOneLineAlongEachLongEdge) {
    // Five pixels thick, one row down every three columns over 60 columns.
    GreyPicture bar = Picture(100, 60);
    // Integer division makes the steps: at x = 79 the bar has moved down 59 / 3 = 19 rows.
    for (int x = 20; x < 80; ++x)
        for (int y = 0; y < 5; ++y) bar.SetPixelGrey(x, 20 + (x - 20) / 3 + y, 0);
    const std::vector<LineGeom> lines = Lines(bar, TraceMode::Lines);
    int longEdges = 0;
    // A long edge spans about 59 by 19 pixels, or 6.2 units, and the short ends about 0.4. An edge
    // broken near its middle would leave no piece above 5.0 and lower the count.
    for (const LineGeom& l : lines) longEdges += std::hypot(l.X2 - l.X1, l.Y2 - l.Y1) > 5.0;
    EXPECT_EQ(longEdges, 2);
    EXPECT_LE(lines.size(), 8u);
}

} // namespace
} // namespace trace_test
