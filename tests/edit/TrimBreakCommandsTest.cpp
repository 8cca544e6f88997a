/*
 * Drives the trim command (7040) and the break command (7020) through scripted picks and clicks,
 * and checks the geometry, attributes, undo records, prompts and errors they leave behind. Trim
 * removes the piece under the pick, bounded by the elements that meet the picked one; break cuts
 * at a point and keeps both sides. Both shorten the picked entity in place and append a second
 * remaining piece to form.Entities, so that piece is found at EntityCount - 1 once the command has
 * run. Elements are drawn before Start; then the element is picked at step 1 and, for break, the
 * cutter is given at step 2.
 */
#include "edit/EditFixture.h"

#include "document/Geometry.h"

#include <numbers>

namespace {

using namespace test_support;
using edit_test::EditFixture;
using std::numbers::pi;

class TrimBreakTest : public EditFixture {
protected:
    // The live arc or circle at index.
    ArcGeom ArcAt(int index) const { return form.Entities[index].Geometry<ArcGeom>(); }
    // Kind is checked as well as the angles, because a circle answers ArcGeom too, with an End of
    // 2 pi; a circle left uncut must not pass for an arc.
    void ExpectArc(int index, double start, double end) const {
        EXPECT_EQ(form.Entities[index].Kind, ekArc);
        EXPECT_NEAR(ArcAt(index).Start, start, 1e-9);
        EXPECT_NEAR(ArcAt(index).End, end, 1e-9);
    }
    // The line to cut, in a colour and width of its own that a split-off piece must take.
    int Element(double x1, double y1, double x2, double y2) {
        // Colour and width are set on the entity itself, not in the current attributes, so a piece
        // has to copy them from its source to pass ExpectAttributesOf.
        const int e = Line(x1, y1, x2, y2);
        form.Entities[e].Color = 5;
        form.Entities[e].LineWidth = 3;
        return e;
    }
    void ExpectAttributesOf(int piece, int source) const {
        EXPECT_EQ(form.Entities[piece].Color, form.Entities[source].Color);
        EXPECT_EQ(form.Entities[piece].LineType, form.Entities[source].LineType);
        EXPECT_EQ(form.Entities[piece].LineWidth, form.Entities[source].LineWidth);
    }
};

TEST_F(TrimBreakTest, TrimBetweenTwoCrossingsKeepsTheStartAndAddsTheEndPieceInTwoUndoSteps) {
    const int e = Element(0, 0, 100, 0);
    Line(30, -10, 30, 10);
    Line(60, -10, 60, 10);
    Start(7040);
    EXPECT_EQ(form.PickMask, 0x800E);
    Pick(e, 45, 0);
    // The index must be read after the pick, since the piece is appended by it. Cutting 0..100 at
    // 30 and 60 with the pick at 45 leaves 0..30 in e and puts 60..100 here.
    const int piece = form.EntityCount - 1;
    ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, 30, 0);
    ExpectLine(form.Entities[piece].Geometry<LineGeom>(), 60, 0, 100, 0);
    ExpectAttributesOf(piece, e);
    // A record reads as undo group, operation, entity index. Two groups mean two Undo calls: the
    // first takes the added piece away and leaves e at 0..30, the second gives e its full length
    // back.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, e}, {1, uoAdd, piece}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x7041);
    form.Undo();
    EXPECT_TRUE(form.Entities[piece].Deleted);
    ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, 30, 0);
    form.Undo();
    ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, 100, 0);
}

TEST_F(TrimBreakTest, TrimmedLineEndsWhereVisibleElementsMeetIt) {
    struct Case {
        const char* name;
        std::vector<LineGeom> others;
        double pickX;
        bool deleted;
        LineGeom kept;
    };
    const std::vector<Case> cases = {
        {"crossed once, end side picked", {{50, -10, 50, 10}}, 80, false, {0, 0, 50, 0}},
        {"crossed once, start side picked", {{50, -10, 50, 10}}, 20, false, {50, 0, 100, 0}},
        {"a T-junction bounds the cut", {{50, 0, 50, 20}}, 80, false, {0, 0, 50, 0}},
        {"a touch at the element's own end does not", {{100, 0, 100, 20}}, 80, true, {}},
        {"an end on the crossing line counts", {{40, -10, 60, 10}}, 80, false, {0, 0, 50, 0}},
        {"a line stopping short does not", {{50, 1, 50, 20}}, 80, true, {}},
        {"of two pieces as near, the earlier goes",
         {{40, -10, 40, 10}, {60, -10, 60, 10}},
         40,
         false,
         {40, 0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the elements of earlier cases would go on bounding the cut.
        ClearDrawing();
        const int e = Element(0, 0, 100, 0);
        for (const LineGeom& o : c.others) Line(o.X1, o.Y1, o.X2, o.Y2);
        const int count = form.EntityCount;
        Start(7040);
        Pick(e, c.pickX, 0);
        EXPECT_EQ(form.Entities[e].Deleted != 0, c.deleted);
        if (!c.deleted)
            ExpectLine(form.Entities[e].Geometry<LineGeom>(), c.kept.X1, c.kept.Y1, c.kept.X2, c.kept.Y2);
        // Holds for the deleted cases too: deletion sets a flag on the entity and does not lower
        // the count. The other cases remove an end piece, so what remains fits into e and nothing
        // is appended.
        EXPECT_EQ(form.EntityCount, count);
    }
}

// If any of these elements counted, the line would be cut near it instead of deleted whole: the
// lines stand at x = 20 and 40, the point at 80, and the ellipse around (60, 0) overlaps the line.
TEST_F(TrimBreakTest, HiddenOffScreenAndOtherKindsNeverBoundACut) {
    const int e = Element(0, 0, 100, 0);
    const int offScreen = Line(20, -10, 20, 10);
    const int layer = form.AddLayer("");
    form.CurLayer = layer;
    Line(40, -10, 40, 10);
    form.SetLayerVisible(layer, false);
    form.CurLayer = 0;
    Ellipse(60, 0, 20, 10);
    Point(80, 0);
    form.Refresh(false);
    // Cleared after the redraw, so that nothing the redraw does to the flag can undo it.
    form.Entities[offScreen].InView = 0;
    Start(7040);
    Pick(e, 50, 0);
    EXPECT_TRUE(form.Entities[e].Deleted);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoDelete, e}}));
    // Without a restart the next pick can follow at once.
    EXPECT_EQ(Step(), 1);
    form.Undo();
    EXPECT_FALSE(form.Entities[e].Deleted);
}

// An arc left across angle 0 keeps Start below End by taking a negative start. With the upper
// piece gone, the rest runs from 5 pi/6 - 2 pi = -210 degrees up to 30 degrees, a sweep of 240.
// The pick at angle 0 lies inside the lower piece, so the circle's own seam there must not act as
// a cut.
TEST_F(TrimBreakTest, CircleCutTwiceBecomesTheArcAwayFromThePick) {
    struct Case {
        const char* name;
        double pickX, pickY, start, end;
    };
    // The line y = 5 meets the circle at pi/6 and 5 pi/6.
    const Case cases[] = {
        {"the upper piece", 0, 10, 5 * pi / 6 - 2 * pi, pi / 6},
        {"beside angle 0", 10, 0, pi / 6, 5 * pi / 6},
        {"the lower piece", 0, -10, pi / 6, 5 * pi / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        const int circle = Circle(0, 0, 10);
        Line(-20, 5, 20, 5);
        Start(7040);
        Pick(circle, c.pickX, c.pickY);
        ExpectArc(circle, c.start, c.end);
    }
}

// The line y = 10 is tangent at (0, 10). One meeting point leaves the circle in a single piece
// from that point round to itself, so removing the picked piece removes everything.
TEST_F(TrimBreakTest, CircleTouchedAtOnePointHasOnlyOnePieceAndIsDeleted) {
    const int circle = Circle(0, 0, 10);
    Line(-20, 10, 20, 10);
    Start(7040);
    Pick(circle, 0, -10);
    EXPECT_TRUE(form.Entities[circle].Deleted);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoDelete, circle}}));
}

TEST_F(TrimBreakTest, ArcTrimmedInTheMiddleSplitsAndOneMetOnlyAtItsEndsIsDeleted) {
    const int arc = Arc(0, 0, 10, 0, pi);
    Line(-3, -20, -3, 20);
    Line(3, -20, 3, 20);
    Start(7040);
    Pick(arc, 0, 10);
    const int piece = form.EntityCount - 1;
    // x = 3 meets the radius 10 at acos(3 / 10), about 1.27 rad, and x = -3 at pi minus that. The
    // lines also cross the full circle below y = 0, but those points are not on the arc and must
    // not bound the cut.
    const double a = std::acos(0.3);
    ExpectArc(arc, 0, a);
    ExpectArc(piece, pi - a, pi);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, arc}, {1, uoAdd, piece}}));

    ClearDrawing();
    const int ends = Arc(0, 0, 10, 0, pi);
    // Meets the arc exactly at (10, 0) and (-10, 0), its two ends. As with a line, a meeting at an
    // own end bounds nothing, so the whole arc goes.
    Line(-20, 0, 20, 0);
    Start(7040);
    Pick(ends, 0, 10);
    EXPECT_TRUE(form.Entities[ends].Deleted);
}

TEST_F(TrimBreakTest, CircleMetAtAHundredPointsBeepsAndStays) {
    const int circle = Circle(0, 0, 100);
    // The lines run at y = -25 to 24, all inside the radius of 100, and each crosses the circle
    // twice: 50 * 2 = 100 points. The command then refuses with a beep and must leave no undo
    // group behind.
    for (int i = 0; i < 50; ++i) Line(-150, i - 25, 150, i - 25);
    Start(7040);
    Pick(circle, 0, 100);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(TrimBreakTest, BreakAtAClickCutsAtTheFootAndMarksTheCut) {
    const int e = Element(0, 0, 100, 0);
    Start(7020);
    EXPECT_EQ(form.PickMask, 0x800E);
    // The command waits for an element at step 1, so a click on empty space is refused with a beep
    // and the pick that follows is still taken as the first one.
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(e, 10, 0);
    EXPECT_EQ(LastPrompt(), 0x7022);
    EXPECT_EQ(form.PickMask, 0x100F);
    // The click need not lie on the line: (40, 7) is dropped perpendicularly to its foot (40, 0).
    Click(40, 7);
    const int piece = form.EntityCount - 1;
    ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, 40, 0);
    ExpectLine(form.Entities[piece].Geometry<LineGeom>(), 40, 0, 100, 0);
    ExpectAttributesOf(piece, e);
    // The pixel lies 40 to the right of (401, 301), in step with the cut at x = 40, and must show
    // the red mark.
    EXPECT_EQ(form.ScreenImage().pixel(401 + 40, 301), qRgb(255, 0, 0));
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, e}, {1, uoAdd, piece}}));
    EXPECT_EQ(Step(), 1);
    form.Undo();
    form.Undo();
    ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, 100, 0);
}

// The circle around (50, 0) with radius 10 crosses at 40 and 60; picked at x = 62, it cuts at 60.
// Error 0x7023 answers a cutter that gives no crossing, 0x7024 a cut at or beyond an end. The last
// click would leave a piece of 100 - 99.9995 = 0.0005, which is refused like a cut at the end
// itself.
TEST_F(TrimBreakTest, BreakCuttersAndTheirRefusals) {
    struct Case {
        const char* name;
        int cutterKind; // -1 a click at (x, y), -2 a parallel line, -3 the line itself
        double x, y;
        int error; // 0: the line is cut at cutX
        double cutX;
    };
    // The line to break runs from (0, 0) to (100, 0).
    const Case cases[] = {
        {"a point entity cuts at its foot", ekPoint, 30, 8, 0, 30},
        {"a crossing circle at the crossing nearer the pick", ekCircle, 62, 0, 0, 60},
        {"a crossing line", ekLine, 70, 0, 0, 70},
        {"a parallel line", -2, 0, 0, 0x7023, 0},
        {"the line itself", -3, 50, 0, 0x7023, 0},
        {"a click beyond the end", -1, 120, 5, 0x7024, 0},
        {"a click at the end", -1, 100, 5, 0x7024, 0},
        {"a click that leaves a piece too short to keep", -1, 99.9995, 5, 0x7024, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        // Boxes pile up across cases; emptied here, so that the errors compared below belong to
        // this case alone.
        ui.boxes.clear();
        const int e = Element(0, 0, 100, 0);
        int cutter = -1;
        if (c.cutterKind == ekPoint) cutter = Point(c.x, c.y);
        if (c.cutterKind == ekCircle) cutter = Circle(50, 0, 10);
        if (c.cutterKind == ekLine) cutter = Line(70, -10, 70, 10);
        if (c.cutterKind == -2) cutter = Line(0, 10, 100, 10);
        if (c.cutterKind == -3) cutter = e;
        // Taken after the cutter is drawn, so it is both the count a refusal must leave unchanged
        // and the index at which the split-off piece appears.
        const int count = form.EntityCount;
        Start(7020);
        Pick(e, 10, 0);
        if (cutter >= 0)
            Pick(cutter, c.x, c.y);
        else
            Click(c.x, c.y);
        if (c.error != 0) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(c.error)});
            // A refusal stays at step 2 with the element still taken, so the user can give another
            // cutter without picking again.
            EXPECT_EQ(Step(), 2);
            EXPECT_EQ(form.EntityCount, count);
            ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, 100, 0);
        } else {
            EXPECT_TRUE(Errors().empty());
            ExpectLine(form.Entities[e].Geometry<LineGeom>(), 0, 0, c.cutX, 0);
            ExpectLine(form.Entities[count].Geometry<LineGeom>(), c.cutX, 0, 100, 0);
        }
    }
}

TEST_F(TrimBreakTest, BreakOfACircleGivesTwoArcsExceptAtItsCentre) {
    const int circle = Circle(0, 0, 10);
    Start(7020);
    Pick(circle, 10, 0);
    // The centre is equally far from every point of the circle, so there is no single foot to cut
    // at. The later click at (0, 30) has its foot at (0, 10), angle pi/2; the second cut is the
    // circle's seam at angle 0, which gives 0..pi/2 and pi/2..2 pi.
    Click(0, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7024)});
    EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
    EXPECT_EQ(Step(), 2);
    Click(0, 30);
    const int piece = form.EntityCount - 1;
    ExpectArc(circle, 0, pi / 2);
    ExpectArc(piece, pi / 2, 2 * pi);
    // The first undo step takes the new arc, the second gives the circle back.
    form.Undo();
    form.Undo();
    EXPECT_EQ(form.Entities[circle].Kind, ekCircle);
    EXPECT_NEAR(ArcAt(circle).End, 2 * pi, 1e-12);
}

TEST_F(TrimBreakTest, BreakOfAnArcByAnotherCircleAndByItself) {
    const int arc = Arc(0, 0, 10, -pi / 2, pi / 2);
    const int cutter = Circle(10, 0, 10);
    Start(7020);
    Pick(arc, 10, 0);
    // The second pick names the arc as its own cutter. That is refused with 0x7024, where a line
    // picked twice gives 0x7023, and the command goes on waiting for a cutter.
    Pick(arc, 10, 0);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x7024)});
    // The circles cross at +-60 degrees; the input point chooses the upper one.
    Pick(cutter, 5, 9);
    ExpectArc(arc, -pi / 2, pi / 3);
    ExpectArc(form.EntityCount - 1, pi / 3, pi / 2);
}

} // namespace
