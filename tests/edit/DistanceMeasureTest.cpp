/*
 * Checks how a distance or angle between two inputs is measured, on three levels: the numbers
 * Measure gives, the text MeasurementReport makes of them, and the command that gathers the inputs
 * from snaps and picks. The first two work on entities built by hand, without a drawing. The
 * command tests drive a form, where the command waits at step 2 for its second input. A measured
 * pair and a pair at zero distance both lead back to step 1, while the same element picked twice
 * keeps it at step 2.
 */
#include "edit/DistanceMeasure.h"
#include "edit/AnalysisFixture.h"

#include <cmath>

namespace edit_test {
namespace {

using namespace test_support;

// The measured inputs as entities: a snapped point holds only its position.
tgDrawBase PointAt(double x, double y) {
    tgDrawBase e;
    e.SetGeometry(PointGeom{x, y});
    return e;
}
tgDrawBase LineOf(double x1, double y1, double x2, double y2) {
    tgDrawBase e;
    e.Kind = ekLine;
    e.SetGeometry(LineGeom{x1, y1, x2, y2});
    return e;
}
// Angles are in radians and default to a full turn. An arc needs its kind passed along with its
// angles, because circles and arcs share one geometry record.
tgDrawBase CircleOf(double cx, double cy, double r, int kind = ekCircle, double start = 0,
                    double end = 2 * M_PI) {
    tgDrawBase e;
    e.Kind = static_cast<uint8_t>(kind);
    e.SetGeometry(ArcGeom{cx, cy, r, start, end});
    return e;
}
// The picked point decides the result for a circle against a line, for two circles apart and for
// crossing lines; rows where it plays no part leave it out.
MeasureInput In(const tgDrawBase& e, tgPoint picked = {}) {
    return {e, picked};
}
// For kinds that are measured by their position alone: the geometry stays that of a point and only
// the kind changes.
tgDrawBase Other(int kind, double x, double y) {
    tgDrawBase e = PointAt(x, y);
    e.Kind = static_cast<uint8_t>(kind);
    return e;
}

TEST(DistanceMeasure, GivesEachPairOfInputClassesItsDistanceOrAngle) {
    struct Case {
        const char* name;
        MeasureInput a, b;
        int refusal;
        Measurement::Form form;
        double value, centre;
    };
    const tgDrawBase circle10 = CircleOf(0, 0, 10);
    // The pick chooses the side of a circle. With the centre 20 from the line and radius 5, the
    // near side gives 20 - 5 = 15 and the far side 20 + 5 = 25. Circles 10 apart give 10 - 2 - 3 =
    // 5 between near sides, and 10 + 2 - 3 = 9 with the first picked on its far side. Angles run
    // counter-clockwise from the first picked arm to the second, so swapping the inputs turns 90
    // into 270.
    const Case cases[] = {
        {"two points", In(PointAt(1, 1)), In(PointAt(4, 5)), 0, Measurement::Points, 5, 0},
        {"beyond a short segment: to its line", In(PointAt(100, 3)), In(LineOf(0, 0, 1, 0)), 0,
         Measurement::Single, 3, 0},
        {"line then point", In(LineOf(0, 0, 0, 1)), In(PointAt(-7, 50)), 0, Measurement::Single, 7, 0},
        {"outside a circle", In(PointAt(15, 0)), In(circle10), 0, Measurement::ToCentre, 5, 15},
        {"inside a circle", In(PointAt(0, 5)), In(circle10), 0, Measurement::ToCentre, 5, 5},
        {"at the centre", In(circle10), In(PointAt(0, 0)), 0, Measurement::ToCentre, 10, 0},
        {"in an arc's gap: to its circle", In(PointAt(0, -12)), In(CircleOf(0, 0, 10, ekArc, 0, M_PI)), 0,
         Measurement::ToCentre, 2, 12},
        {"a symbol is its insertion point", In(Other(ekSymbol, 3, 0)), In(Other(ekEllipse, 3, 4)), 0,
         Measurement::Points, 4, 0},
        {"line, circle picked on the near side", In(LineOf(-50, 20, 50, 20)), In(CircleOf(0, 0, 5), {1, 4.8}),
         0, Measurement::Single, 15, 0},
        {"circle picked on the far side, line", In(CircleOf(0, 0, 5), {1, -4.8}), In(LineOf(50, 20, -50, 20)),
         0, Measurement::Single, 25, 0},
        {"crossing lines, right then above", In(LineOf(-10, 0, 10, 0), {5, 0.1}),
         In(LineOf(0, -10, 0, 10), {0.1, 5}), 0, Measurement::Angle, 90, 0},
        {"the same lines the other way", In(LineOf(0, -10, 0, 10), {0.1, 5}),
         In(LineOf(-10, 0, 10, 0), {5, 0.1}), 0, Measurement::Angle, 270, 0},
        {"parallel lines", In(LineOf(0, 0, 10, 0)), In(LineOf(3, 7, -5, 7)), 0, Measurement::Single, 7, 0},
        {"concentric circles", In(CircleOf(2, 2, 10)), In(CircleOf(2, 2, 4)), 0, Measurement::ToCentre, 6, 0},
        {"two circles apart, near sides", In(CircleOf(0, 0, 2), {2, 0}), In(CircleOf(10, 0, 3), {7, 0}), 0,
         Measurement::ToCentre, 5, 10},
        {"two circles apart, far side of one", In(CircleOf(0, 0, 2), {-2, 0}), In(CircleOf(10, 0, 3), {7, 0}),
         0, Measurement::ToCentre, 9, 10},
        // Refused: nothing between them, or the same circle twice.
        {"coincident points", In(PointAt(1, 1)), In(PointAt(1, 1)), 0x9014, Measurement::Points, 0, 0},
        {"a point on a line", In(PointAt(4, 0)), In(LineOf(0, 0, 1, 0)), 0x9014, Measurement::Single, 0, 0},
        {"collinear lines", In(LineOf(0, 0, 1, 0)), In(LineOf(5, 0, 9, 0)), 0x9014, Measurement::Single, 0,
         0},
        {"a circle and an arc on it", In(CircleOf(0, 0, 5)), In(CircleOf(0, 0, 5, ekArc, 0, 1)), 0x9014,
         Measurement::ToCentre, 0, 0},
        {"the same circle, centres 0.00002 apart", In(CircleOf(0, 0, 5)), In(CircleOf(0.00002, 0, 5)), 0x9013,
         Measurement::Single, 0, 0},
    };
    for (const Case& c : cases) {
        const Measurement m = Measure(c.a, c.b);
        EXPECT_EQ(m.Refusal, c.refusal) << c.name;
        // For the same circle twice only the refusal counts, so that row's form and numbers are
        // not compared. A refusal for zero distance still has its form and zero value checked.
        if (m.Refusal == 0x9013) continue;
        EXPECT_EQ(m.Shape, c.form) << c.name;
        EXPECT_NEAR(m.Value, c.value, 1e-9) << c.name;
        EXPECT_NEAR(m.Centre, c.centre, 1e-9) << c.name;
    }
}

TEST(DistanceMeasure, ReportsWithFiveDecimalsAPointAndNoGrouping) {
    LangTable().SetLines({"(9930)D=", "(9931) C=", "(9932)A="});
    // The space before C comes from the table's own text, whereas those before X and Y are added
    // by the report. X and Y are sizes without a sign: going from 0 to -3 prints X3.00000.
    EXPECT_EQ(MeasurementReport(Measure(In(PointAt(0, 0)), In(PointAt(-3, 4)))),
              "D=5.00000 X3.00000 Y4.00000\r\n");
    EXPECT_EQ(MeasurementReport(Measure(In(PointAt(15, 0)), In(CircleOf(0, 0, 10)))),
              "D=5.00000 C=15.00000\r\n");
    EXPECT_EQ(MeasurementReport(Measure(In(PointAt(0, 12345.5)), In(LineOf(0, 0, 1, 0)))),
              "D=12345.50000\r\n");
    EXPECT_EQ(MeasurementReport(Measure(In(LineOf(0, 0, 1, 0), {1, 0}), In(LineOf(0, 0, 1, 1), {1, 1}))),
              "A=45.00000\uFF9F\r\n");
    // The report reads this table without being handed it, so the lines set above would stay in
    // force after the test if they were not taken out.
    LangTable().SetLines({});
}

class DistanceCommandTest : public AnalysisFixture {
protected:
    // The command code is a decimal number, while the text ids checked below are hexadecimal ones
    // with similar digits.
    DistanceCommandTest() { Start(9010); }
};

TEST_F(DistanceCommandTest, TwoSnappedPointsAreReportedAndTheCommandStartsAgain) {
    EXPECT_EQ(form.PickMask, 0x3F);
    EXPECT_EQ(form.InputFlags, ifSnap);
    Snap(0, 0);
    EXPECT_EQ(LastPrompt(), 0x9012);
    Snap(3, 4);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text, Text(0x9930) + "5.00000 X3.00000 Y4.00000\r\n");
    EXPECT_EQ(Reports()[0].icon, MsgIcon::Information);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x9011);
    EXPECT_EQ(form.EntityCount, 0); // nothing was added
}

TEST_F(DistanceCommandTest, TheSameElementTwiceWaitsForAnotherPick) {
    const int line = Line(0, 0, 10, 0);
    const int other = Line(0, 7, 10, 7);
    // The first line stays stored as the first input when its second pick is refused, which is why
    // the later pick of the other line measures 7, from y = 0 to y = 7.
    Pick(line, 5, 0);
    Pick(line, 6, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x9013)});
    EXPECT_EQ(Step(), 2);
    Move(1, 1);
    Click(1, 1);           // neither a snap nor a pick
    EXPECT_EQ(Beeps(), 2); // the error box's and this one
    EXPECT_EQ(Step(), 2);
    Pick(other, 5, 7);
    EXPECT_EQ(LastReport(), Text(0x9930) + "7.00000\r\n");
    EXPECT_EQ(Step(), 1);
}

TEST_F(DistanceCommandTest, ASnappedFirstPointIsNeverTakenForTheSameElement) {
    const int line = Line(0, 0, 10, 0);
    Snap(0, 5);
    // Sets the first pick's index to a value that names no entity, to show that a snapped start is
    // not compared with the picked element by index.
    form.Pick1Index = -1;
    Pick(line, 5, 0);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(LastReport(), Text(0x9930) + "5.00000\r\n");
}

TEST_F(DistanceCommandTest, AZeroDistanceIsRefusedAndTheCommandStartsAgain) {
    const int line = Line(0, 0, 10, 0);
    // The point (4, 0) lies on the line, so the distance is 0. Unlike the same element twice, this
    // drops both inputs.
    Snap(4, 0);
    Pick(line, 8, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x9014)});
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Step(), 1);
}

} // namespace
} // namespace edit_test
