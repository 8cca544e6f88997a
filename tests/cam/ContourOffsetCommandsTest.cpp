/*
 * Drives the contour offset commands 8130 and 8140 the way a user does: start, pick a side of a
 * contour, type a distance. The fixture draws a square first, and the tests then inspect the
 * entities appended after it, together with the step, the errors and the undo groups. Outside the
 * square the two commands differ at the corners, 8130 adding arcs and 8140 extending the lines;
 * inside they give the same result.
 */
#include "cam/commands/ContourOffsetCommands.h"
#include "cam/CamFixture.h"

#include <algorithm>
#include <cmath>

namespace cam_test {
namespace {

using namespace test_support;

class ContourOffsetCommandsTest : public CamFixture {
protected:
    ContourOffsetCommandsTest() {
        // The square runs counter-clockwise and takes entities 0 to 3, so the helpers below count
        // results from index 4.
        Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0);
    }
    // Picks the square's bottom side at (5, y) with the command and types the distance.
    void OffsetSquare(int code, double y, double distance) {
        // The sign of y chooses the side: -1 lies outside the square, 1 inside. Step 3 is where
        // the command waits for the distance.
        Start(code);
        Pick(0, 5, y);
        EXPECT_EQ(Step(), 3);
        Value(distance);
    }
    // Lengths of the lines added from entity `from` on, sorted; the arcs added.
    std::vector<double> AddedLines(int from = 4) const {
        std::vector<double> lengths;
        // Rounding to six decimals lets the tests compare whole vectors exactly.
        for (const LineGeom& l : Lines(from))
            lengths.push_back(std::round(std::hypot(l.X2 - l.X1, l.Y2 - l.Y1) * 1e6) / 1e6);
        std::sort(lengths.begin(), lengths.end());
        return lengths;
    }
    std::vector<ArcGeom> AddedArcs() const {
        std::vector<ArcGeom> arcs;
        for (int i = 4; i < form.EntityCount; ++i)
            if (form.Entities[i].Kind == ekArc) arcs.push_back(form.Entities[i].Geometry<ArcGeom>());
        return arcs;
    }
};

TEST_F(ContourOffsetCommandsTest, FromOutsideTheSquareGrowsWithRoundOrSharpCorners) {
    OffsetSquare(8130, -1, 2);
    EXPECT_EQ(AddedLines(), std::vector<double>(4, 10.0));
    const std::vector<ArcGeom> arcs = AddedArcs();
    ASSERT_EQ(arcs.size(), 4u);
    for (const ArcGeom& a : arcs) {
        EXPECT_NEAR(a.R, 2, 1e-9);
        EXPECT_NEAR(a.End - a.Start, M_PI / 2, 1e-9);
    }
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1); // restarted for the next pick
    EXPECT_EQ(ContourOffsetDistance, 2);

    const int before = form.EntityCount;
    OffsetSquare(8140, -1, 2);
    // Sharp corners lengthen each side by the distance at both ends: 10 + 2 x 2 = 14.
    EXPECT_EQ(AddedLines(before), std::vector<double>(4, 14.0));
    EXPECT_EQ(form.EntityCount, before + 4);
    EXPECT_EQ(UndoGroups(), 2);
}

TEST_F(ContourOffsetCommandsTest, FromInsideBothGiveTheInnerSquare) {
    for (const int code : {8130, 8140}) {
        const int before = form.EntityCount;
        OffsetSquare(code, 1, -2); // the sign of the distance does not matter
        const std::vector<LineGeom> lines = Lines(before);
        ASSERT_EQ(lines.size(), 4u) << code;
        for (const LineGeom& l : lines) {
            // Each side loses 2 at both ends, 10 - 2 x 2 = 6, which puts the corners at 2 and 8.
            EXPECT_NEAR(std::hypot(l.X2 - l.X1, l.Y2 - l.Y1), 6, 1e-9) << code;
            for (const double v : {l.X1, l.Y1, l.X2, l.Y2})
                EXPECT_TRUE(std::abs(v - 2) < 1e-9 || std::abs(v - 8) < 1e-9) << code;
        }
        EXPECT_EQ(form.EntityCount, before + 4) << code;
    }
}

TEST_F(ContourOffsetCommandsTest, UndoRemovesTheWholeOffsetContour) {
    OffsetSquare(8130, -1, 2);
    // Four sides of the square, four offset lines and four corner arcs.
    ASSERT_EQ(form.EntityCount, 12);
    form.Undo();
    for (int i = 4; i < form.EntityCount; ++i) EXPECT_TRUE(form.Entities[i].Deleted) << i;
}

TEST_F(ContourOffsetCommandsTest, DistancesOverOneHundredAreRefused) {
    Start(8130);
    Pick(0, 5, -1);
    Value(100.5);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8134)}));
    // A refused distance keeps the pick, so 100, the largest value taken, can be typed straight
    // away.
    EXPECT_EQ(Step(), 3);
    Value(100);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(form.EntityCount, 12);
}

TEST_F(ContourOffsetCommandsTest, TheSharpOffsetRefusesASingleLineAndAVanishingArc) {
    const int single = Line(20, 0, 30, 0);
    Start(8140);
    Pick(single, 25, 1);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8143)}));
    EXPECT_EQ(Step(), 1);

    // A chain with an arc of radius 1 run counter-clockwise, offset by 1 towards its centre.
    const int line = Line(40, -1, 50, -1);
    // The arc runs from the line's end (50, -1) to (51, 0). The pick at (45, 0) lies on its
    // centre's side, so an offset of 1 leaves radius 1 - 1 = 0.
    Arc(50, 0, 1, -M_PI / 2, 0);
    const int count = form.EntityCount;
    Pick(line, 45, 0);
    Value(1);
    // The single line's refusal is still in the list, hence only the last error is compared.
    EXPECT_EQ(Errors().back(), Text(0x8145));
    EXPECT_EQ(form.EntityCount, count);
    EXPECT_EQ(Step(), 1);
}

TEST_F(ContourOffsetCommandsTest, ASelfCrossingChainIsRefused) {
    form.NewDrawing("/drawings/Cross.lv1");
    const int first = Line(0, 0, 10, 0);
    // The last line cuts the first at (7.5, 0), halfway along its own length.
    Line(10, 0, 10, 5), Line(10, 5, 5, -5);
    Start(8130);
    Pick(first, 5, 1);
    Value(1);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x8135)}));
    EXPECT_EQ(form.EntityCount, 3);
}

} // namespace
} // namespace cam_test
