/*
 * Covers drawing a curve through points (2130 open, 2140 closed), moving one of its points (2150)
 * and breaking it into lines (2160). While a curve is being drawn, its points gather in the
 * engine's input buffer; the End key turns them into one entity, whose points are kept in a
 * separate block. Editing changes that entity in place, whereas exploding adds lines and then
 * deletes it. The tests therefore compare stored points, undo records and the redrawn view
 * together.
 */
#include "create/CommandFixture.h"

#include "display/BezierCurve.h"
#include "document/Geometry.h"

#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <vector>

// Points compared exactly; found by argument-dependent lookup from the comparisons of gtest and std.
static bool operator==(tgPoint a, tgPoint b) {
    return a.X == b.X && a.Y == b.Y;
}

namespace {

using namespace test_support;

// Four points make three spans when the curve is open and four when it is closed; the line counts
// in the explode tests rest on this.
const std::vector<tgPoint> Square{{0, 0}, {40, 0}, {40, 40}, {0, 40}};

class CurveCommands : public CommandFixture {
protected:
    // The progress text while the curve waits for point `number`.
    static QString AskingFor(int number) { return Text(0x2131) + QString::number(number) + Text(0x2132); }

    int Held() const { return form.CurveInputCount; }
    // A curve in colour 5, dashed, thick: its own attributes, not the current ones.
    int OwnCurve(const std::vector<tgPoint>& points, bool closed) {
        // Adding a curve directly leaves the undo groups uncounted, so the tests expect the
        // command's own first group to be 0.
        return form.AddCurve(5, 1, 3, points, closed, true);
    }
    CurveGeom CurveOf(int index) const { return form.Entities[index].Geometry<CurveGeom>(); }
    std::vector<tgPoint> PointsOf(int index) const {
        const CurveGeom g = CurveOf(index);
        // The entity holds only a block number and a count; the points sit in form.Curves. Just
        // the first Count entries of the block belong to the curve.
        return {form.Curves[g.Block].begin(), form.Curves[g.Block].begin() + g.Count};
    }
    void Explode(int curve, double pieces) {
        Start(2160);
        // The pick at (0, 0) fits the callers' curves, which start there.
        Pick(curve, 0, 0);
        Value(pieces);
    }
};

TEST_F(CurveCommands, OpenAndClosedCurvesThroughClickedPointsCountTheirPointsAndEndWithTheEndKey) {
    for (const int code : {2130, 2140}) {
        SCOPED_TRACE(code);
        // The curve of the first turn stays in the drawing, so the second turn's curve is found by
        // the count taken before it.
        const int before = form.EntityCount;
        Start(code);
        EXPECT_EQ(form.PromptText, AskingFor(1));
        EXPECT_EQ(form.PickMask, 0x003F);
        EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
        Click(0, 0);
        Snap(40, 0);
        EXPECT_EQ(Preview(), pkNone); // two points draw no band
        Pair(40, 40);
        EXPECT_EQ(Preview(), pkCurve);
        EXPECT_EQ(form.PromptText, AskingFor(4));
        // Several moves make the band be drawn and replaced repeatedly; whatever one of them left
        // behind would show in the comparison with a full redraw below.
        Move(10, 30);
        Move(0, 40);
        Click(0, 40);
        EXPECT_EQ(form.PromptText, AskingFor(5));
        // The pointer is away from the last point when End comes. Its position must not become a
        // fifth point, and the comparison with Square shows this.
        Move(-20, 20);
        End();

        ASSERT_EQ(form.EntityCount, before + 1);
        const tgDrawBase& e = form.Entities[before];
        EXPECT_EQ(e.Kind, ekCurve);
        EXPECT_EQ(e.Color, 3);
        EXPECT_EQ(e.LineWidth, 2);
        EXPECT_EQ(CurveOf(before).Closed, code == 2140 ? 1 : 0);
        EXPECT_EQ(PointsOf(before), Square);
        // UndoGroups() counts closed groups and numbering starts at 0, so the newest record
        // carries the count less one.
        EXPECT_EQ(UndoRecords().back(), (UndoRecord{UndoGroups() - 1, uoAdd, before}));
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(form.PromptText, AskingFor(1));
        EXPECT_EQ(Preview(), pkNone);
        EXPECT_TRUE(ScreenIsClean());
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(CurveCommands, EndWithFewerThanThreePointsShowsTheMessageAndTheInputGoesOn) {
    Start(2130);
    Click(0, 0);
    Click(30, 0);
    End();
    // The refusal keeps both held points, so a third click is enough to finish the curve.
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x2133)});
    EXPECT_EQ(Held(), 2);
    Click(30, 30);
    End();
    EXPECT_EQ(form.EntityCount, 1);
    EXPECT_EQ(PointsOf(0), (std::vector<tgPoint>{{0, 0}, {30, 0}, {30, 30}}));
}

TEST_F(CurveCommands, APointHeldAlreadyBeepsWhetherClickedOrPicked) {
    const int line = Line(30, 0, 30, 30);
    Start(2130);
    Click(30, 30);
    Click(30, 30);
    EXPECT_EQ(Beeps(), 1);
    // Picking a line supplies its end nearer the click: (31, 28) leads to (30, 30), which is held,
    // and (29, 2) further down leads to (30, 0), which is not.
    Pick(line, 31, 28); // the nearer end is held
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Held(), 1);
    Click(0, 0);
    Move(20, -5);
    Pick(line, 29, 2); // the other end is taken, and the band moves to it
    EXPECT_EQ(Beeps(), 2);
    ASSERT_EQ(Held(), 3);
    EXPECT_EQ(form.CurveInput[2], (tgPoint{30, 0}));
    // The input point is set to the end taken, not left at the click (29, 2).
    EXPECT_EQ(form.InputX, 30);
    EXPECT_EQ(form.InputY, 0);
    Escape();
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(CurveCommands, BackspaceTakesPointsBackAndTheBandFollowsDownToTwoPoints) {
    Start(2140);
    Back();
    // With no point held there is nothing to take back, hence the beep. The later Backspaces each
    // remove a point, so the count of beeps is still 1 at the end.
    EXPECT_EQ(Beeps(), 1);
    Click(0, 0);
    Click(40, 0);
    Back(); // right after the second point: there is no band to remove
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(form.PromptText, AskingFor(2));
    EXPECT_TRUE(ScreenIsClean());
    Click(40, 0);
    Click(40, 40);
    Move(0, 40);
    Back();
    EXPECT_EQ(Held(), 2);
    // On the way up the band appears only with the third point, but coming back down it stays
    // while two are held and goes when one is left.
    EXPECT_EQ(Preview(), pkCurve);
    Move(10, 50);
    Back();
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_TRUE(ScreenIsClean());
    Back();
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(form.PromptText, AskingFor(1));
    EXPECT_EQ(Beeps(), 1);
}

// The input buffer holds 100 points and nothing after them: the count that follows it in memory is
// intact only when no 101st slot is written.
TEST_F(CurveCommands, TheHundredthPointIsTheLastAndTheCurveTakesThemAll) {
    const int line = Line(-100, -100, -90, -100);
    std::vector<tgPoint> points;
    // The x values rise by 3 at each step, so no two points are equal; a repeated point would be
    // refused and the buffer would not fill.
    for (int i = 0; i < CurveBlockPoints; ++i) points.push_back({i * 3.0, 50 + 20 * std::sin(i * 0.3)});
    Start(2130);
    for (tgPoint p : points) {
        Move(p.X, p.Y);
        Click(p.X, p.Y);
    }
    ASSERT_EQ(Held(), CurveBlockPoints);
    EXPECT_FALSE(form.CurveInputClosed);
    Move(10, -10);
    Click(10, -10);
    Pick(line, -99, -100);
    // Both ways of adding a point, a click and a pick, are refused once the buffer is full, each
    // with its own beep.
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Held(), CurveBlockPoints);
    // Backspace frees the last slot, and the removed point no longer counts as held, so the same
    // coordinates are accepted again.
    Back();
    Click(points.back().X, points.back().Y);
    EXPECT_EQ(Held(), CurveBlockPoints);
    End();
    ASSERT_EQ(form.EntityCount, 2);
    EXPECT_EQ(PointsOf(1), points);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(CurveCommands, EditMovesOnePointOfAClosedCurveAsAJournalledChange) {
    const int circle = Circle(100, 100, 5);
    const int curve = OwnCurve(Square, true);
    Start(2150);
    EXPECT_EQ(LastPrompt(), 0x2151);
    EXPECT_EQ(form.PickMask, pmCurve);
    EXPECT_EQ(form.InputFlags, 0);
    Pick(circle, 105, 100);
    EXPECT_EQ(Beeps(), 1);
    // The curve's point nearest the click is the one that moves: (38, 3) lies closest to (40, 0),
    // which is index 1.
    Pick(curve, 38, 3);
    EXPECT_EQ(form.SelIndex, curve);
    EXPECT_EQ(form.CurveEditIndex, 1);
    EXPECT_EQ(Preview(), pkCurveEdit);
    EXPECT_EQ(LastPrompt(), 0x2152);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Move(60, -10);
    // The curve's own point: folding it onto another one is refused, and so is a pick.
    Move(0, 40);
    Click(0, 40);
    Pick(circle, 105, 100);
    // One beep came from picking the circle instead of a curve, one from the click onto (0, 40),
    // which is already point 3, and one from the pick during the move.
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 2);
    Move(60, -10);
    Click(60, -10);

    EXPECT_EQ(PointsOf(curve), (std::vector<tgPoint>{{0, 0}, {60, -10}, {40, 40}, {0, 40}}));
    EXPECT_EQ(CurveOf(curve).Closed, 1);
    // The curve keeps its index and gets a single change record; nothing is deleted or added.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, curve}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(form.SelIndex, -1);
    EXPECT_TRUE(ScreenIsClean());

    form.Undo();
    EXPECT_EQ(PointsOf(curve), Square);
}

TEST_F(CurveCommands, EscapeDuringTheEditShowsTheCurveUnchanged) {
    const int curve = OwnCurve(Square, false);
    Start(2150);
    Pick(curve, 1, 39);
    EXPECT_EQ(form.CurveEditIndex, 3);
    Move(-30, 70);
    Escape();
    EXPECT_EQ(PointsOf(curve), Square);
    // Abandoning the move leaves no undo group, so a later undo has no empty step to go through.
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_TRUE(ScreenIsClean());
}

// The number of lines is the pieces per span times the spans: 7 × 3 = 21 for an open curve, 20 × 4
// = 80 for a closed one. The sign is dropped and the fraction cut off, so -7.9 counts as 7. The
// range from 3 to 20 applies before the cut: 20.5 is refused although it would become 20.
TEST_F(CurveCommands, ExplodeGivesPiecesPerSpanEndingExactlyOnTheCurvesPoints) {
    struct Case {
        bool closed;
        double typed;
        int perSpan; // 0: the message, and the step stays
        size_t lines;
    } cases[] = {
        {false, 5, 5, 15}, {true, 5, 5, 20},   {false, -7.9, 7, 21}, {true, 20, 20, 80},
        {false, 3, 3, 9},  {false, 2.9, 0, 0}, {false, 20.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.closed ? "closed, " : "open, ") << c.typed);
        ui.boxes.clear();
        ClearDrawing();
        const int curve = OwnCurve(Square, c.closed);
        Explode(curve, c.typed);
        if (c.perSpan == 0) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(0x2163)});
            EXPECT_EQ(Step(), 2);
            EXPECT_FALSE(form.Entities[curve].Deleted);
            Escape();
            continue;
        }
        const std::vector<LineGeom> lines = Lines(curve + 1);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_TRUE(form.Entities[curve].Deleted);
        for (size_t i = 0; i < lines.size(); ++i) {
            const tgDrawBase& e = form.Entities[curve + 1 + i];
            EXPECT_EQ(std::tie(e.Color, e.LineType, e.LineWidth), std::make_tuple(5, 1, 3));
            if (i > 0) {
                // Neighbouring lines must share their joint exactly, not merely within a
                // tolerance.
                EXPECT_EQ((tgPoint{lines[i].X1, lines[i].Y1}), (tgPoint{lines[i - 1].X2, lines[i - 1].Y2}));
            }
        }
        // Every span's last line ends on the next point; a closed curve's last one on the first point.
        EXPECT_EQ((tgPoint{lines[0].X1, lines[0].Y1}), Square[0]);
        for (size_t k = 1; k <= lines.size() / c.perSpan; ++k) {
            const LineGeom& l = lines[k * c.perSpan - 1];
            EXPECT_EQ((tgPoint{l.X2, l.Y2}), Square[k % Square.size()]) << "span " << k;
        }
        // The lines follow the spans the display draws.
        const BezierSpan first = CurveSpan(Square, c.closed, 0);
        // The first line ends on the first span at parameter 1 / perSpan, for example 0.2 with
        // five pieces.
        const tgPoint q = BezierPoint(first, 1.0 / c.perSpan);
        ExpectLine(lines[0], 0, 0, q.X, q.Y);
        EXPECT_TRUE(ScreenIsClean());
        EXPECT_EQ(form.repeatCaption, "");
    }
    Start(2160);
    Pick(OwnCurve(Square, false), 0, 0);
    // The count offered is that of the last accepted case, 3; the values 2.9 and 20.5 came after
    // it and were refused.
    EXPECT_EQ(form.repeatCaption, "3");
}

TEST_F(CurveCommands, UndoAfterAnExplodeBringsBackExactlyTheCurveThenTakesTheLinesAway) {
    const int curve = OwnCurve(Square, true);
    // This has to be a copy: the explode marks the entity itself as deleted, and the comparison
    // after the undo needs its earlier bytes.
    const tgDrawBase before = form.Entities[curve];
    Explode(curve, 4);
    std::vector<UndoRecord> expected;
    for (int i = 0; i < 16; ++i) expected.push_back({0, uoGroupAdd, curve + 1 + i});
    // The deletion stands in a group of its own after the 16 lines (4 spans × 4 pieces). One
    // explode thus takes two undo steps: the first brings the curve back beside the lines, the
    // second removes the lines.
    expected.push_back({1, uoDelete, curve});
    EXPECT_EQ(UndoRecords(), expected);

    form.Undo();
    const tgDrawBase& after = form.Entities[curve];
    EXPECT_FALSE(after.Deleted);
    EXPECT_EQ(std::memcmp(after.Geom, before.Geom, sizeof before.Geom), 0);
    EXPECT_EQ(PointsOf(curve), Square);
    EXPECT_EQ(Lines().size(), 16u);
    form.Undo();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(form.Entities[curve].Deleted);
}

// Pieces shorter than 0.001 are refused by the document: with none left the curve is not deleted.
TEST_F(CurveCommands, AnExplodeThatCreatesNoLineKeepsTheCurve) {
    // The points are 0.0004 apart, so each of the 3 pieces in both spans falls under the limit.
    // The command returns to its first step without opening an undo group or marking the drawing
    // as modified.
    const int curve = OwnCurve({{0, 0}, {0.0004, 0}, {0.0004, 0.0004}}, false);
    Explode(curve, 3);
    EXPECT_FALSE(form.Entities[curve].Deleted);
    EXPECT_EQ(form.EntityCount, 1);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_FALSE(form.Modified);
    EXPECT_EQ(Step(), 1);
}

} // namespace
