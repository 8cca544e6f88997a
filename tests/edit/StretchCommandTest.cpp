/*
 * Plays the stretch command, which takes two window corners and a displacement, and checks which
 * parts of each entity follow. Points inside the window move and the others stay, so a line can
 * change length, while round shapes are moved whole or left alone. The cases also cover dimensions
 * whose value text must follow the measured points, entities that must not be caught, and refused
 * input. Undo records show which entities the command counted as changed.
 */
#include "edit/EditFixture.h"

#include <numbers>

namespace {

using namespace test_support;

using edit_test::EditFixture;

constexpr double HalfPi = std::numbers::pi / 2;

class StretchCommandTest : public EditFixture {
protected:
    // The stretch: a window from (x1, y1) to (x2, y2), then the typed displacement.
    void Stretch(double x1, double y1, double x2, double y2, double dx, double dy) {
        Start(8150);
        Click(x1, y1);
        Click(x2, y2);
        Pair(dx, dy);
    }
    LineGeom LineOf(int i) const { return form.Entities[i].Geometry<LineGeom>(); }
    // A horizontal linear dimension measuring from p1 to p2, its text "10".
    int LinearDim(tgPoint p1, tgPoint p2) {
        // The text "10" agrees with the distance measured between (0, 0) and (10, 0), the points
        // used below. A later change of text therefore comes from the stretch.
        return form.AddLinearDim(1, 1, {5, 10}, p1, p2, HalfPi, 0, 0, 0, false, false, false, "10", "", "",
                                 true);
    }
};

TEST_F(StretchCommandTest, TheEndsOfALineInTheWindowMove) {
    // The displacement is (5, 0) in each case, so a caught end moves from 0 to 5 or from 10 to 15.
    // The corners may come in any order.
    const struct {
        const char* name;
        double x1, y1, x2, y2; // the window
        LineGeom after;
    } cases[] = {
        {"around the second end", 8, -2, 12, 2, {0, 0, 15, 0}},
        {"drawn right to left, top to bottom", 12, 2, 8, -2, {0, 0, 15, 0}},
        {"around both ends", -2, -2, 12, 2, {5, 0, 15, 0}},
        {"across the middle only", 4, -2, 6, 2, {0, 0, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.NewDrawing("/drawings/Part.lv1");
        form.Refresh(false);
        const int line = Line(0, 0, 10, 0);
        Stretch(c.x1, c.y1, c.x2, c.y2, 5, 0);
        ExpectLine(LineOf(line), c.after.X1, c.after.Y1, c.after.X2, c.after.Y2);
        // The record is expected even when the window crosses the middle only and neither end
        // moves: the line counts as caught though its geometry stays the same.
        EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupChange, line}}));
        EXPECT_EQ(Step(), 1);
        EXPECT_TRUE(ScreenIsClean());
    }
}

// The window catches the end at (5, 0), and moving it by -5 would put it on the fixed end (0, 0).
// The line is skipped without an undo record, while the point still goes from 4 to -1.
TEST_F(StretchCommandTest, ALineWhoseEndsWouldMeetStaysWhileTheRestMoves) {
    const int line = Line(0, 0, 5, 0);
    const int point = Point(4, 1);
    Stretch(3, -2, 7, 2, -5, 0);
    ExpectLine(LineOf(line), 0, 0, 5, 0);
    EXPECT_EQ(form.Entities[point].Geometry<PointGeom>().X, -1);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupChange, point}}));
}

TEST_F(StretchCommandTest, AStretchedLinearDimensionIsMeasuredAgainAndOneUndoTakesItBack) {
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        double p2x;       // the second measured point afterwards
        const char* text; // the value text afterwards
    } cases[] = {
        {"its second measured point caught", 8, -2, 12, 2, 15, "15"},
        {"caught by its dimension line alone", 3, 8, 7, 12, 10, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.NewDrawing("/drawings/Part.lv1");
        form.Refresh(false);
        const int dim = LinearDim({0, 0}, {10, 0});
        const int oldText = form.Entities[dim].Text1;
        Stretch(c.x1, c.y1, c.x2, c.y2, 5, 0);
        const auto g = form.Entities[dim].Geometry<LinearDimGeom>();
        EXPECT_EQ(g.X1, 0);
        EXPECT_EQ(g.X2, c.p2x);
        EXPECT_EQ(g.TextX, 10); // the dimension line moves along
        // A new text entry is made even when the value still reads "10". The old entry stays, so
        // one undo can bring back the old reference along with the geometry.
        EXPECT_NE(form.Entities[dim].Text1, oldText);
        EXPECT_EQ(form.GetText(form.Entities[dim].Text1), c.text);
        form.Undo();
        EXPECT_EQ(form.Entities[dim].Geometry<LinearDimGeom>().X2, 10);
        EXPECT_EQ(form.Entities[dim].Text1, oldText);
    }
}

TEST_F(StretchCommandTest, RoundShapesMoveWholeUnlessDrawnAsConstructionArcs) {
    const int circle = Circle(0, 0, 10);
    const int arc = Arc(30, 0, 10, 0, HalfPi);
    const int constructionArc = form.AddArc(1, ltConstruction, 1, 60, 0, 10, 0, HalfPi, true);
    const int constructionCircle = form.AddCircle(1, ltConstruction, 1, 90, 0, 10, true);
    const int ellipse = Ellipse(120, 0, 20, 10);
    // A thin window over the right-hand side of each: circle and arc samples at angle 0 lie in it.
    Stretch(9, -1, 131, 1, 0, 5);
    // A whole move shifts the centre from y = 0 to 5 and keeps the radius. The construction arc
    // stays although its start (70, 0) is in the window, whereas the construction circle moves.
    // The ellipse stays too, though the window covers x = 100 to 131 of it.
    EXPECT_EQ(form.Entities[circle].Geometry<ArcGeom>().CY, 5);
    EXPECT_EQ(form.Entities[arc].Geometry<ArcGeom>().CY, 5);
    EXPECT_EQ(form.Entities[arc].Geometry<ArcGeom>().R, 10);
    EXPECT_EQ(form.Entities[constructionArc].Geometry<ArcGeom>().CY, 0);
    EXPECT_EQ(form.Entities[constructionCircle].Geometry<ArcGeom>().CY, 5);
    EXPECT_EQ(form.Entities[ellipse].Geometry<EllipseGeom>().CY, 0);
    EXPECT_EQ(UndoGroups(), 1);
}

TEST_F(StretchCommandTest, OnlyTheShownLayersOfTheCurrentPageAreCaught) {
    // Drawn while its layer was shown, the line keeps its on-screen flag after the layer is hidden.
    form.CurLayer = form.AddLayer("B");
    const int hidden = Line(0, 0, 10, 0);
    form.CurLayer = 0;
    form.SetLayerVisible(1, false);
    // The test depends on this flag: were it off, the line could be missed for that reason and the
    // layer check would go untested. Its end (10, 0) lies inside the window clicked below.
    ASSERT_TRUE(form.Entities[hidden].InView);
    Start(8150);
    Click(8, -2);
    Click(12, 2);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8153)});
    EXPECT_EQ(Step(), 1);
    ExpectLine(LineOf(hidden), 0, 0, 10, 0);
}

TEST_F(StretchCommandTest, ATinyWindowOnlyBeepsAndTheWrongEventsToo) {
    Line(0, 0, 10, 0);
    Start(8150);
    Click(10, 0);
    Click(10.00005, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    // The first corner (10, 0) survived the refused click, so this click completes the window and
    // the command moves on to the displacement.
    Click(12, 2);
    EXPECT_EQ(LastPrompt(), 0x8154);
    Click(5, 5); // the displacement is typed or snapped
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 3);
}

} // namespace
