/*
 * Checks the commands that measure a contour picked from one of its elements: 9020 reports the
 * length, 9030 the area and 9040 the centroid. Each test draws lines and arcs, lets Measure start
 * a command and pick an element, and compares the text of the last report or error. Length and
 * area leave the drawing as it is, while the centroid adds a point that can be undone.
 */
#include "core/Program.h"
#include "edit/AnalysisFixture.h"
#include "edit/AnalysisText.h"

#include <cmath>

namespace edit_test {
namespace {

using namespace test_support;

class ContourMeasureCommandsTest : public AnalysisFixture {
protected:
    // A w by h rectangle from (x, y) of four lines; the bottom side first.
    void Rectangle(double x, double y, double w, double h) {
        // In an empty drawing the sides get the indices 0 bottom, 1 right, 2 top and 3 left, which
        // the tests pass to Measure.
        Line(x, y, x + w, y), Line(x + w, y, x + w, y + h), Line(x + w, y + h, x, y + h),
            Line(x, y + h, x, y);
    }
    // The command picks entity `index` at (x, y); the chain closes or ends at once.
    void Measure(int code, int index, double x, double y) {
        Start(code);
        EXPECT_EQ(form.PickMask, pmLine | pmArc);
        Pick(index, x, y);
    }
    QString AreaText(const char* mm2, const char* cm2, const char* m2) const {
        return Text(0x9950) + mm2 + " mm2\r\n\u3000\u3000\u3000" + cm2 + " cm2\r\n\u3000\u3000\u3000" + m2 +
               " m2\r\n";
    }
};

TEST_F(ContourMeasureCommandsTest, TheSquareOfSideTenReportsItsPerimeterAndArea) {
    Rectangle(0, 0, 10, 10);
    Measure(9020, 0, 5, 1);
    EXPECT_EQ(LastReport(), Text(0x9940) + "40.00000mm\r\n");
    EXPECT_EQ(Step(), 1); // ready for the next contour
    // Picks the top side from outside, where the command above picked the bottom side from inside.
    Measure(9030, 2, 5, 11);
    // 100 mm2 are 1 cm2 and 0.0001 m2, which two decimals show as 0.00.
    EXPECT_EQ(LastReport(), AreaText("100.00", "1.00", "0.00"));
    EXPECT_EQ(Reports().back().caption, Program::MsgCaption);
    EXPECT_EQ(Reports().back().icon, MsgIcon::None);
    EXPECT_EQ(form.EntityCount, 4);
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(ContourMeasureCommandsTest, LargeNumbersAreGroupedInThousands) {
    Rectangle(0, 0, 2000, 1000);
    Measure(9030, 0, 5, 1);
    // 2000 by 1000 gives 2,000,000 mm2; dividing by 100 gives cm2 and by 1,000,000 gives m2.
    EXPECT_EQ(LastReport(), AreaText("2,000,000.00", "20,000.00", "2.00"));
    Measure(9020, 0, 5, 1);
    EXPECT_EQ(LastReport(), Text(0x9940) + "6,000.00000mm\r\n");
}

TEST_F(ContourMeasureCommandsTest, AHalfDiscHasTheSameAreaPickedAnywhere) {
    const int arc = Arc(0, 0, 10, 0, M_PI);
    const int diameter = Line(-10, 0, 10, 0);
    // The arc and the diameter are each picked from inside and from outside; every pick has to
    // give 50 pi = 157.08.
    const struct {
        int index;
        double x, y;
    } picks[] = {{arc, 0, 9}, {arc, 0, 11}, {diameter, 2, 1}, {diameter, 2, -1}};
    for (const auto& p : picks) {
        Measure(9030, p.index, p.x, p.y);
        EXPECT_EQ(LastReport(), AreaText("157.08", "1.57", "0.00")) << p.x << ", " << p.y;
    }
    EXPECT_EQ(Reports().size(), 4u);
}

// One vertex for every element, however many the chain has.
TEST_F(ContourMeasureCommandsTest, TheAreaOfAChainOfManyElements) {
    const int sides = 1000;
    const double r = 100;
    for (int i = 0; i < sides; ++i) {
        // The end of side i and the start of side i + 1 come from the same expression, so those
        // joints match exactly. The last end, at 2 pi, misses (100, 0) by rounding alone.
        const double a = 2 * M_PI * i / sides, b = 2 * M_PI * (i + 1) / sides;
        Line(r * std::cos(a), r * std::sin(a), r * std::cos(b), r * std::sin(b));
    }
    Measure(9030, 0, 50, 1);
    ASSERT_EQ(form.ContourCount, sides);
    // The polygon consists of 1000 triangles with two sides r and the angle 2 pi / 1000 between
    // them.
    const double area = sides * r * r * std::sin(2 * M_PI / sides) / 2; // 31,415.72
    EXPECT_EQ(LastReport(), AreaText(GroupedText(area, 2).c_str(), "314.16", "0.03"));
}

TEST_F(ContourMeasureCommandsTest, AnOpenChainHasALengthButNoAreaOrCentroid) {
    Line(0, 0, 3, 4);
    Measure(9020, 0, 1, 0);
    EXPECT_EQ(LastReport(), Text(0x9940) + "5.00000mm\r\n");
    Measure(9030, 0, 1, 0);
    Measure(9040, 0, 1, 0);
    // One error for the area and one for the centroid, in the order of the calls; the length
    // before them raised none.
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x9032), Text(0x9042)}));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(form.EntityCount, 1);
}

TEST_F(ContourMeasureCommandsTest, TheCentroidIsReportedAndMarkedWithARedPointThatUndoRemoves) {
    Rectangle(0, 0, 10, 10);
    for (const double y : {1.0, -1.0}) { // from inside and from outside
        Measure(9040, 0, 5, y);
        EXPECT_EQ(LastReport(), Text(0x9960) + "5.00000,5.00000\r\n") << y;
        ASSERT_EQ(form.Entities[form.EntityCount - 1].Kind, ekPoint);
        const auto p = form.Entities[form.EntityCount - 1].Geometry<PointGeom>();
        EXPECT_NEAR(p.X, 5, 1e-12);
        EXPECT_NEAR(p.Y, 5, 1e-12);
        EXPECT_EQ(form.Entities[form.EntityCount - 1].Color, 1);
    }
    // Each measurement forms its own undo group, so one Undo deletes the second point and keeps
    // the first.
    EXPECT_EQ(UndoGroups(), 2);
    form.Undo();
    EXPECT_TRUE(form.Entities[form.EntityCount - 1].Deleted);
    EXPECT_FALSE(form.Entities[form.EntityCount - 2].Deleted);
}

// The centroid of a half disc is exact, not that of a polygon through its arc.
TEST_F(ContourMeasureCommandsTest, TheCentroidOfArcsIsExact) {
    const int arc = Arc(100, 0, 10, 0, M_PI);
    Line(90, 0, 110, 0);
    Measure(9040, arc, 100, 9);
    // The centroid lies 4 r / (3 pi) above the diameter: 40 / 9.42478 = 4.24413 for r = 10.
    EXPECT_EQ(LastReport(), Text(0x9960) + "100.00000,4.24413\r\n");
}

// A contour picked from inside is known to be so however far it reaches above the pick.
TEST_F(ContourMeasureCommandsTest, ATallContourPickedFromInsideHasItsCentroid) {
    Rectangle(0, 0, 10, 3000);
    Measure(9040, 0, 5, 1);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(LastReport(), Text(0x9960) + "5.00000,1500.00000\r\n");
}

TEST_F(ContourMeasureCommandsTest, EventsOtherThanAPickBeepAndTheChainsOutcomeAloneIsHeard) {
    Rectangle(0, 0, 10, 10);
    Start(9030);
    Click(50, 50);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 1);
    // An element limit restarts without a report.
    command.CommandStep = 2;
    // A point that arrives while the chain is being followed changes nothing and makes no sound;
    // the beep counted at the end is still the one from the click.
    form.CommandEvent(evPoint);
    EXPECT_EQ(Step(), 2);
    form.CommandEvent(evContourLimit);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Beeps(), 1);
}

} // namespace
} // namespace edit_test
