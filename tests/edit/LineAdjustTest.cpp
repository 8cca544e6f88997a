#include "edit/LineAdjust.h"
#include "document/Geometry.h"
#include "edit/EditFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using edit_test::EditFixture;

constexpr double Deg = std::numbers::pi / 180;

// How a boundary is given: a vertical line picked, a click on empty space, a typed number.
enum class By { Line, Click, Typed };

class LineAdjustTest : public EditFixture {
protected:
    // The line adjust: the element picked at (x, y), then its boundary.
    void PickElement(int index, double x, double y) {
        Start(7000);
        Pick(index, x, y);
    }
    ArcGeom ArcOf(int i) const { return form.Entities[i].Geometry<ArcGeom>(); }
    LineGeom LineOf(int i) const { return form.Entities[i].Geometry<LineGeom>(); }
    void ExpectArc(int i, double start, double end) {
        EXPECT_EQ(form.Entities[i].Kind, ekArc);
        EXPECT_NEAR(ArcOf(i).Start, start, 1e-9);
        EXPECT_NEAR(ArcOf(i).End, end, 1e-9);
    }
};

TEST_F(LineAdjustTest, TheLineEndNearerThePickGoesToTheBoundaryOrByTheTypedLength) {
    const struct {
        const char* name;
        double pickX;
        By by;
        double value, clickY; // the boundary line's or the click's x, or the typed length
        double x1, x2;        // the line afterwards along y = 0
        int error = 0;        // instead, this message and nothing changed
    } cases[] = {
        {"to a line beyond the end", 9, By::Line, 15, 0, 0, 15},
        {"to a line before the end", 9, By::Line, 5, 0, 0, 5},
        {"the first end to a line", 1, By::Line, 5, 0, 5, 10},
        {"typed longer", 9, By::Typed, 2, 0, 0, 12},
        {"typed shorter", 9, By::Typed, -2, 0, 0, 8},
        {"typed to nothing", 9, By::Typed, -10, 0, 0, 10, 0x7004},
        {"the first end typed", 1, By::Typed, 3, 0, -3, 10},
        {"to the foot of a click", 9, By::Click, 20, 7, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.NewDrawing("/drawings/Part.lv1");
        form.Refresh(false);
        ui.boxes.clear();
        const int line = Line(0, 0, 10, 0);
        PickElement(line, c.pickX, 0);
        EXPECT_EQ(LastPrompt(), 0x7002);
        if (c.by == By::Line)
            Pick(Line(c.value, -5, c.value, 5), c.value, 3);
        else if (c.by == By::Click)
            Click(c.value, c.clickY);
        else
            Value(c.value);
        ExpectLine(LineOf(line), c.x1, 0, c.x2, 0);
        if (c.error) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(c.error)});
            EXPECT_EQ(Step(), 2); // the element stays picked for another boundary
            EXPECT_EQ(UndoGroups(), 0);
        } else {
            EXPECT_TRUE(Errors().empty());
            EXPECT_EQ(Step(), 1);
            EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, line}}));
            EXPECT_TRUE(ScreenIsClean());
        }
    }
}

TEST_F(LineAdjustTest, AParallelBoundaryIsRefusedAndAnotherOneTried) {
    const int line = Line(0, 0, 10, 0);
    PickElement(line, 9, 0);
    Pick(Line(0, 5, 20, 5), 3, 5);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7003)});
    EXPECT_EQ(Step(), 2);
    Pick(Line(12, -5, 12, 5), 12, 1);
    ExpectLine(LineOf(line), 0, 0, 12, 0);
}

TEST_F(LineAdjustTest, AcrossACircleTheCrossingNearerTheClickOnTheCircleIsTaken) {
    const int line = Line(0, 0, 10, 0);
    const int circle = Circle(20, 0, 5);
    PickElement(line, 9, 0);
    Pick(circle, 24, 1); // near its far crossing (25, 0)
    ExpectLine(LineOf(line), 0, 0, 25, 0);
    PickElement(line, 20, 0);
    Pick(circle, 16, 1);
    ExpectLine(LineOf(line), 0, 0, 15, 0);
    PickElement(line, 14, 0);
    Pick(Circle(0, 50, 5), 0, 45); // missed
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7004)});
}

TEST_F(LineAdjustTest, OnlyTheVisiblePartOfALongLineDecidesWhichEndMoves) {
    // The first end lies far off the view's left edge; the visible part's first end is the nearer one.
    const TrapWindow view = VisibleWindow(form);
    const int line = Line(view.XMin - 1000, 0, view.XMin + 300, 0);
    PickElement(line, view.XMin + 10, 0);
    Click(view.XMin + 100, 5);
    ExpectLine(LineOf(line), view.XMin + 100, 0, view.XMin + 300, 0);
}

TEST_F(LineAdjustTest, AnArcTurnsByTypedDegreesAtThePickedEnd) {
    const struct {
        double typed;
        double start, end; // degrees afterwards
        int error = 0;
    } cases[] = {{30, 0, 120}, {-30, 0, 60}, {180, 0, 270}, {200, 0, 90, 0x7005}, {-90, 0, 90, 0x7004}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form.NewDrawing("/drawings/Part.lv1");
        ui.boxes.clear();
        const int arc = Arc(0, 0, 10, 0, 90 * Deg);
        PickElement(arc, 1, 10); // near the end at 90 degrees
        Value(c.typed);
        ExpectArc(arc, c.start * Deg, c.end * Deg);
        EXPECT_EQ(Errors(), c.error ? std::vector<QString>{Text(c.error)} : std::vector<QString>{});
    }
    // Picked near its start, the start turns back.
    const int arc = Arc(0, 0, 10, 0, 90 * Deg);
    PickElement(arc, 10, 1);
    Value(30);
    ExpectArc(arc, -30 * Deg, 90 * Deg);
}

TEST_F(LineAdjustTest, AnArcEndGoesWhereItsCircleMeetsTheBoundary) {
    // A point entity: the radius towards it. A circle: of its two crossings the one nearer the click.
    const int arc = Arc(0, 0, 10, 0, 90 * Deg);
    PickElement(arc, 1, 10);
    Pick(Point(-10, 10), -10, 10);
    ExpectArc(arc, 0, 135 * Deg);
    PickElement(arc, -7, 7);
    Pick(Circle(0, 20, 15), 7, 6);
    ExpectArc(arc, 0, std::atan2(6.875, std::sqrt(100 - 6.875 * 6.875)));
}

TEST_F(LineAdjustTest, ACircleOpensIntoAnArcUpToItsBoundary) {
    form.AddCircle(7, 2, 3, 0, 0, 10, true);
    const int circle = form.EntityCount - 1;
    PickElement(circle, 10, 1); // above the centre: the gap opens at the start, which moves
    Pick(Line(0, -20, 0, 20), 0, 15);
    ExpectArc(circle, 90 * Deg, 2 * std::numbers::pi);
    const tgDrawBase& e = form.Entities[circle];
    EXPECT_EQ(e.Color, 7);
    EXPECT_EQ(e.LineType, 2);
    EXPECT_EQ(e.LineWidth, 3);
    form.Undo();
    EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
}

TEST_F(LineAdjustTest, AnArcThroughAngleZeroCutByTheViewEdgeMovesTheEndOfItsVisiblePiece) {
    // The arc runs from -60 to 60 degrees; the view's bottom edge cuts it at -40 degrees. Picked at 5
    // degrees, the visible piece from -40 to 60 has its start nearer, so the arc's start moves.
    const TrapWindow view = VisibleWindow(form);
    const tgPoint c{0, view.YMin + 10 * std::sin(40 * Deg)};
    const int arc = Arc(c.X, c.Y, 10, -60 * Deg, 60 * Deg);
    PickElement(arc, c.X + 10 * std::cos(5 * Deg), c.Y + 10 * std::sin(5 * Deg));
    Value(10);
    ExpectArc(arc, -70 * Deg, 60 * Deg);
}

TEST_F(LineAdjustTest, TypedZeroAndWrongEventsOnlyBeep) {
    const int line = Line(0, 0, 10, 0);
    Start(7000);
    Click(3, 3);
    EXPECT_EQ(Beeps(), 1);
    Pick(line, 9, 0);
    EXPECT_EQ(form.SelIndex2, line); // not offered as its own boundary
    Value(0);
    Snap(5, 5);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 2);
    // The last typed number, refused or not, is offered at the next pick.
    Start(7000);
    Pick(line, 9, 0);
    EXPECT_TRUE(form.repeatShown);
    EXPECT_EQ(form.repeatCaption, "0");
}

TEST_F(LineAdjustTest, TheContinuousAdjustTakesEveryPickedElementToOneBoundary) {
    const int boundary = Line(20, -50, 20, 50);
    const int a = Line(0, 0, 10, 0), b = Line(0, 10, 30, 10);
    Start(7010);
    EXPECT_EQ(form.PickMask, pmLine | pmCircle | pmArc);
    Pick(boundary, 20, 0);
    EXPECT_EQ(form.PickMask, pmCurLayer | pmLine | pmCircle | pmArc);
    Pick(a, 9, 0);
    Pick(b, 28, 10);
    Pick(Line(0, 30, 10, 30), 1, 30); // the first end moves
    EXPECT_EQ(Step(), 2);
    ExpectLine(LineOf(a), 0, 0, 20, 0);
    ExpectLine(LineOf(b), 0, 10, 20, 10);
    ExpectLine(LineOf(form.EntityCount - 1), 20, 30, 10, 30);
    Pick(Line(20, 40, 20, 60), 20, 59); // parallel to the boundary
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7013)});
    Value(3); // no typed lengths here
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(UndoGroups(), 3);
}

} // namespace
