#include "cam/commands/CamCommands.h"
#include "edit/EditFixture.h"
#include "edit/HatchCommand.h"
#include "edit/HatchSweep.h"

#include <cmath>
#include <functional>

namespace {

using namespace test_support;

using edit_test::EditFixture;

class HatchTest : public EditFixture {
protected:
    HatchTest() { RegisterCamCommands(); }

    // The four sides of the square from (x, y) with side a, counter-clockwise from the bottom.
    std::vector<int> Square(double x, double y, double a) {
        return {Line(x, y, x + a, y), Line(x + a, y, x + a, y + a), Line(x + a, y + a, x, y + a),
                Line(x, y + a, x, y)};
    }
    void MarkAll() {
        for (int i = 0; i < form.EntityCount; ++i) form.Entities[i].Mark = !form.Entities[i].Deleted;
    }
    HatchResult Sweep(double angle, double pitch) {
        segments.clear();
        return SweepHatch(form, angle, pitch, segments);
    }
    // The segments' y values, each rounded to 1e-4.
    std::vector<double> SegmentHeights() const {
        std::vector<double> ys;
        for (const tgP2& s : segments) ys.push_back(std::round(s.Y1 * 1e4) / 1e4);
        return ys;
    }
    const tgP2Array& HatchSegments(int index) const {
        return form.Hatches[form.Entities[index].Geometry<HatchGeom>().List];
    }

    tgP2Array segments;
};

TEST_F(HatchTest, TheSquareIsHatchedFromOnePitchAboveItsBottomUpToItsTopEdge) {
    Square(0, 0, 100);
    MarkAll();
    ASSERT_EQ(Sweep(0, 10), HatchResult::Done);
    ASSERT_EQ(segments.size(), 10u);
    for (size_t i = 0; i < segments.size(); ++i) {
        const double y = 10.0 * (i + 1);
        EXPECT_NEAR(segments[i].X1, 100, 1e-9);
        EXPECT_NEAR(segments[i].X2, 0, 1e-9);
        EXPECT_NEAR(segments[i].Y1, y, 1e-9);
        EXPECT_NEAR(segments[i].Y2, y, 1e-9);
    }
}

TEST_F(HatchTest, VerticalHatchesSweepAcrossFromTheSideTheAngleSays) {
    Square(0, 0, 100);
    MarkAll();
    struct Case {
        double angle, firstX, fromY, toY;
    } cases[] = {{90, 90, 100, 0}, {-90, 10, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ASSERT_EQ(Sweep(c.angle, 10), HatchResult::Done);
        ASSERT_EQ(segments.size(), 10u);
        EXPECT_NEAR(segments[0].X1, c.firstX, 1e-6);
        EXPECT_NEAR(segments[0].Y1, c.fromY, 1e-6);
        EXPECT_NEAR(segments[0].Y2, c.toY, 1e-6);
        EXPECT_NEAR(segments[9].X1, c.angle > 0 ? 0 : 100, 1e-6);
    }
}

TEST_F(HatchTest, ALineThroughACornerIsMovedOnByOnePercentOfThePitch) {
    // A diamond with its side corners at y = 0: the fifth line would pass through both.
    Line(0, -50, 50, 0), Line(50, 0, 0, 50), Line(0, 50, -50, 0), Line(-50, 0, 0, -50);
    MarkAll();
    ASSERT_EQ(Sweep(0, 10), HatchResult::Done);
    EXPECT_EQ(SegmentHeights(), (std::vector<double>{-40, -30, -20, -10, 0.1, 10.1, 20.1, 30.1, 40.1}));
    // A line touching a circle crosses it once: moved on too. The first line lies one pitch inside
    // the circle's lowest sampled point, and every segment ends on the circle.
    ClearDrawing();
    const int circle = Circle(0, 0, 10);
    form.Entities[circle].Mark = 1;
    ASSERT_EQ(Sweep(45, 2), HatchResult::Done);
    ASSERT_FALSE(segments.empty());
    for (const tgP2& s : segments) {
        EXPECT_NEAR(std::hypot(s.X1, s.Y1), 10, 1e-5);
        EXPECT_NEAR(std::hypot(s.X2, s.Y2), 10, 1e-5);
    }
    // The sampled point nearest the far point at -45 degrees is the one at angle 63 * 0.087.
    const double a = 63 * 0.087;
    const double firstOffset = 10 * std::cos(a - DegToRad(-45)) - 2; // distance before the centre
    const tgP2& first = segments[0];
    const double mid = ((first.X1 + first.X2) / 2 - (first.Y1 + first.Y2) / 2) / std::sqrt(2.0);
    EXPECT_NEAR(mid, firstOffset, 1e-5);
}

TEST_F(HatchTest, IslandsStayEmptyAndAGapEndsTheSweep) {
    Square(0, 0, 100);
    Circle(50, 50, 10);
    MarkAll();
    ASSERT_EQ(Sweep(0, 50), HatchResult::Done);
    ASSERT_EQ(segments.size(), 3u); // y = 50 is cut by the island, y = 100 is the top edge
    EXPECT_NEAR(segments[0].X1, 100, 1e-9);
    EXPECT_NEAR(segments[0].X2, 60, 1e-5);
    EXPECT_NEAR(segments[1].X1, 40, 1e-5);
    EXPECT_NEAR(segments[1].X2, 0, 1e-9);

    // A second square 50 above the first: the line at y = 110 lies in the gap and ends the sweep.
    ClearDrawing();
    Square(0, 0, 100);
    Square(0, 150, 100);
    MarkAll();
    ASSERT_EQ(Sweep(0, 10), HatchResult::Done);
    EXPECT_EQ(segments.size(), 10u);

    // A pitch wider than the boundary: a hatching without segments.
    ClearDrawing();
    Square(0, 0, 5);
    MarkAll();
    EXPECT_EQ(Sweep(0, 10), HatchResult::Done);
    EXPECT_TRUE(segments.empty());
}

TEST_F(HatchTest, SweepsThatCannotEndWellGiveNoSegments) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        double pitch;
        HatchResult result;
    } cases[] = {
        {"16 circles in a row: 32 crossings",
         [&] {
             for (int i = 0; i < 16; ++i) Circle(30 * i, 0, 10);
         },
         1, HatchResult::TooManyCrossings},
        {"a thousand lines", [&] { Square(0, 0, 200); }, 0.1, HatchResult::TooManySegments},
        // Two squares drawn one over the other: every line meets each side twice at one place.
        {"coinciding boundaries",
         [&] {
             Square(0, 0, 100);
             Square(0, 0, 100);
         },
         10, HatchResult::NoClearLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing();
        c.draw();
        MarkAll();
        segments = {{1, 2, 3, 4}};
        EXPECT_EQ(SweepHatch(form, 0, c.pitch, segments), c.result);
        EXPECT_EQ(segments.size(), 1u) << "left as it was";
    }
    // An arc whose angles no command would make (a file can hold them) is sampled one turn at most.
    ClearDrawing();
    const int arc = Arc(0, 0, 10, 0, 1);
    ArcGeom g = form.Entities[arc].Geometry<ArcGeom>();
    g.Start = 1e17, g.End = 2e17;
    form.Entities[arc].SetGeometry(g);
    MarkAll();
    EXPECT_EQ(Sweep(0, 1), HatchResult::Done);

    // 999 segments are still one hatching.
    ClearDrawing();
    Square(0, 0, 99.95);
    MarkAll();
    EXPECT_EQ(Sweep(0, 0.1), HatchResult::Done);
    EXPECT_EQ(segments.size(), 999u);
}

TEST_F(HatchTest, TheCommandHatchesPickedContoursAsOneUndoStep) {
    const std::vector<int> square = Square(0, 0, 100);
    const int island = Circle(50, 50, 10);
    Start(7090);
    EXPECT_EQ(LastPrompt(), 0x7091);
    EXPECT_EQ(form.PickMask, pmLine | pmCircle | pmArc);
    Value(3);
    EXPECT_EQ(Beeps(), 1);
    Pick(square[0], 50, 1); // the chain closes at once
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(LastPrompt(), 0x7093);
    for (int i : square) EXPECT_EQ(form.Entities[i].Mark, 1);
    form.CommandEvent(evYes);
    EXPECT_EQ(LastPrompt(), 0x7094);
    Pick(island, 60, 50);
    form.CommandEvent(evNo);
    EXPECT_EQ(LastPrompt(), 0x7095);
    EXPECT_EQ(form.repeatCaption, "45");
    Value(-90.5);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7096)});
    Value(0);
    EXPECT_EQ(LastPrompt(), 0x7097);
    EXPECT_EQ(form.repeatCaption, "10");
    Value(0.09);
    EXPECT_EQ(Errors().back(), Text(0x7098));
    EXPECT_EQ(Step(), 5);
    Value(-25); // the pitch's sign does not matter

    const int hatch = form.EntityCount - 1;
    ASSERT_EQ(form.Entities[hatch].Kind, ekHatch);
    EXPECT_EQ(form.Entities[hatch].Color, 3);
    EXPECT_EQ(form.Entities[hatch].LineWidth, 2);
    EXPECT_EQ(HatchSegments(hatch).size(), 5u); // y = 25, 50 (split by the island), 75, 100
    EXPECT_EQ(form.Entities[hatch].Geometry<HatchGeom>().Count, 5);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, hatch}}));
    EXPECT_EQ(HatchAngle, 0);
    EXPECT_EQ(HatchPitch, 25);
    EXPECT_EQ(Step(), 1);
    for (int i = 0; i < hatch; ++i) EXPECT_EQ(form.Entities[i].Mark, 0);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    EXPECT_TRUE(form.Entities[hatch].Deleted);
    HatchAngle = 45;
    HatchPitch = 10;
}

TEST_F(HatchTest, AnOpenContourIsRefusedAndEscapeForgetsTheBoundaries) {
    const int open = Line(0, 0, 100, 0);
    Line(100, 0, 100, 100);
    const int circle = Circle(-50, -50, 10);
    Start(7090);
    Pick(open, 50, 1);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7092)});
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x7091);
    Pick(circle, -40, -50);
    EXPECT_EQ(form.Entities[circle].Mark, 1);
    Escape();
    EXPECT_EQ(form.Entities[circle].Mark, 0);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
