/*
 * Drives command 8100, which mirrors the selected set in a picked line, and also checks MirrorAxis
 * directly. The helper draws the axis, starts the command and picks the axis, so the set must be
 * selected beforehand. Mirroring reverses the sense of rotation, which is why the expected start
 * of an arc comes from its old end and the other way round. Later tests cover entities that stay
 * where they are, the copy switch, and what is refused.
 */
#include "edit/EditFixture.h"
#include "edit/EllipseSamples.h"

#include "edit/EntityTransforms.h"

#include <numbers>

namespace {

using namespace test_support;

using edit_test::EditFixture;
using std::numbers::pi;

class MirrorCommandTest : public EditFixture {
protected:
    // The set mirrored in the line from a to b, which is added for the pick and is not in the set.
    void MirrorIn(tgPoint a, tgPoint b) {
        // Each call leaves its axis behind as one more entity, so indices worked out before the
        // call must allow for it.
        const int axis = Line(a.X, a.Y, b.X, b.Y);
        Start(8100);
        Pick(axis, a.X, a.Y);
    }
};

// In the axis x = 5 a point at x 2 goes to 2 * 5 - 2 = 8, and in the line y = x the coordinates
// trade places, so (2, 0) becomes (0, 2).
TEST_F(MirrorCommandTest, PointsGoToTheirImageInTheWholeAxisLine) {
    const struct {
        tgPoint a, b, from, to;
    } cases[] = {
        {{5, 0}, {5, 10}, {2, 3}, {8, 3}},
        {{0, 0}, {1, 1}, {2, 0}, {0, 2}},
        {{0, 0}, {0.00004, 10}, {2, 3}, {-2, 3}}, // taken as x = 0
        {{0, 0}, {1, 0}, {50, 3}, {50, -3}},      // the point lies beyond the picked segment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.X << ", " << c.b.Y);
        form.NewDrawing("/drawings/Part.lv1");
        const int point = Point(c.from.X, c.from.Y);
        Select({point});
        MirrorIn(c.a, c.b);
        const auto p = form.Entities[point].Geometry<PointGeom>();
        EXPECT_NEAR(p.X, c.to.X, 1e-12);
        EXPECT_NEAR(p.Y, c.to.Y, 1e-12);
        EXPECT_EQ(Step(), 1);
    }
    // 0.00005 apart in x is a steep line, no longer vertical.
    const MirrorAxis steep = MirrorAxis::Through({0, 0}, {0.00005, 10});
    EXPECT_FALSE(steep.Vertical);
    // The slope is 10 / 0.00005 = 200000; the tolerance absorbs the rounding of 0.00005, which has
    // no exact binary form.
    EXPECT_NEAR(steep.M, 200000, 1e-6);
}

TEST_F(MirrorCommandTest, ArcsSymbolsAndAngleDimensionsStayCounterClockwiseAndUpright) {
    const int arc = Arc(0, 0, 20, 0, pi / 2);
    const int symbol = form.AddSymbol(40, 0, 0, 1, "none.lvs", true);
    Select({arc, symbol});
    // In a vertical axis an angle t becomes pi - t. The old end pi / 2 gives the new start pi / 2,
    // and the old start 0 gives the new end pi.
    MirrorIn({0, -50}, {0, 50});
    const auto a = form.Entities[arc].Geometry<ArcGeom>();
    EXPECT_NEAR(a.Start, pi / 2, 1e-12);
    EXPECT_NEAR(a.End, pi, 1e-12);
    EXPECT_EQ(a.R, 20);
    EXPECT_EQ(form.Entities[symbol].Geometry<SymbolGeom>().Angle, 0);
    EXPECT_EQ(form.Entities[symbol].Geometry<SymbolGeom>().X, -40);
    EXPECT_TRUE(ScreenIsClean());

    // Select adds to the set, so the arc is taken out by hand. The symbol stays in and is mirrored
    // a second time, which the last check relies on.
    form.Entities[arc].Trap = 0;
    const int angle = form.AddAngleDim(1, 1, {30, 10}, {0, 0}, 0, pi / 4, 0, 0, 1, 1, false, false, false,
                                       "45", "", "", true);
    const int linear = form.AddLinearDim(1, 1, {15, 10}, {10, 0}, {20, 0}, pi / 2, 0, 1, 1, false, false,
                                         false, "10", "", "", true);
    Select({angle, linear});
    // In a horizontal axis t becomes 2 * pi - t: the old end pi / 4 gives the start 7 * pi / 4,
    // and the old start 0 gives the end 2 * pi.
    MirrorIn({-50, 0}, {50, 0}); // horizontal, through the vertex
    const auto d = form.Entities[angle].Geometry<AngleDimGeom>();
    EXPECT_NEAR(d.Start, 7 * pi / 4, 1e-12);
    EXPECT_NEAR(d.End, 2 * pi, 1e-12);
    EXPECT_NEAR(d.TextY, -10, 1e-12);
    EXPECT_NEAR(form.Entities[linear].Geometry<LinearDimGeom>().Direction, 3 * pi / 2, 1e-12);
    EXPECT_NEAR(form.Entities[symbol].Geometry<SymbolGeom>().Angle, pi, 1e-12); // upside down
}

TEST_F(MirrorCommandTest, AnEllipseArcIsMirroredOntoTheImageOfItsPoints) {
    const int ellipse = form.AddEllipse(1, 0, 1, 30, 10, 0.4, 40, 16, 0.3, 2.0, true);
    const int whole = Ellipse(-30, 0, 20, 10);
    const auto before = form.Entities[ellipse].Geometry<EllipseGeom>();
    Select({ellipse, whole});
    const tgPoint a{0, 5}, b{10, 10};
    MirrorIn(a, b);
    const auto after = form.Entities[ellipse].Geometry<EllipseGeom>();
    // The limits follow pi - t although the axis is sloped, because they are measured on the
    // ellipse itself and not against the drawing's x direction.
    EXPECT_NEAR(after.Start, pi - 2.0, 1e-12);
    EXPECT_NEAR(after.End, pi - 0.3, 1e-12);
    // The mirrored samples run the other way round.
    const MirrorAxis axis = MirrorAxis::Through(a, b);
    std::vector<tgPoint> mirrored;
    // Inserting at the front reverses the list, so that both lists run from start to end and can
    // be compared in order.
    for (const tgPoint& p : edit_test::EllipseSamples(before)) mirrored.insert(mirrored.begin(), axis(p));
    edit_test::ExpectSamePoints(edit_test::EllipseSamples(after), mirrored);
    const auto w = form.Entities[whole].Geometry<EllipseGeom>();
    // A whole ellipse keeps its limits exactly; pi - t would have turned 0 and 2 * pi into -pi and
    // pi.
    EXPECT_EQ(w.Start, 0);
    EXPECT_EQ(w.End, 2 * pi);
}

TEST_F(MirrorCommandTest, NotesStayInTheSetAndALeaderTextDimensionGetsNoCopy) {
    const int line = Line(10, 0, 20, 0);
    const int note = form.AddNote(1, 10, 10, 0, 5, "n", "", false, true);
    const int arrow = form.AddArrow(1, 1, {10, 20}, {20, 20}, 1, true);
    const int leader = form.NewEntity();
    tgDrawBase& e = form.Entities[leader];
    e.Kind = ekLeaderTextDim;
    e.Color = 1;
    e.LineWidth = 1;
    e.Text1 = e.Text2 = e.Text3 = -1;
    e.SetGeometry(LeaderTextDimGeom{20, 30, 10, 30, 15, 35});
    Select({line, note, arrow, leader});
    // Held by value, so they still show the old bytes after the command has run.
    const tgDrawBase noteBefore = form.Entities[note], leaderBefore = form.Entities[leader];

    MirrorIn({0, -50}, {0, 50});
    ExpectLine(form.Entities[line].Geometry<LineGeom>(), -10, 0, -20, 0);
    EXPECT_EQ(std::memcmp(form.Entities[note].Geom, noteBefore.Geom, sizeof noteBefore.Geom), 0);
    EXPECT_EQ(std::memcmp(form.Entities[leader].Geom, leaderBefore.Geom, sizeof leaderBefore.Geom), 0);
    // The arrow stays in the set as well, and like the note it has no undo record.
    EXPECT_EQ(Trapped(), (std::vector<int>{line, note, arrow, leader}));
    // The leader text dimension was journalled with the line; the note was not.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupChange, line}, {0, uoGroupChange, leader}}));
    EXPECT_TRUE(ScreenIsClean());

    CopySwitch(true);
    const int before = form.EntityCount;
    MirrorIn({0, -50}, {0, 50});
    // The axis takes the index before, so the line's copy is next. The count check below shows
    // that nothing else was copied.
    const int copy = before + 1; // after the axis line
    ASSERT_EQ(form.EntityCount, copy + 1);
    ExpectLine(form.Entities[copy].Geometry<LineGeom>(), 10, 0, 20, 0);
    // The line and the leader text dimension leave the set, although the latter got no copy. Note
    // and arrow were not handled and stay.
    EXPECT_EQ(Trapped(), (std::vector<int>{note, arrow, copy}));
    form.Undo();
    // Undo removes the copy but does not put the sources back into the set.
    EXPECT_EQ(Trapped(), (std::vector<int>{note, arrow}));
}

TEST_F(MirrorCommandTest, OnlyAPickedLineIsTakenAndAnEmptySetIsReported) {
    const int circle = Circle(0, 0, 5);
    const int note = form.AddNote(1, 10, 10, 0, 5, "n", "", false, true);
    Select({note});
    Start(8100);
    EXPECT_EQ(form.PickMask, pmLine);
    Pick(circle, 5, 0);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 2);
    // The set holds a note, yet the command reports it like an empty one, because a note is not
    // mirrored.
    MirrorIn({0, -50}, {0, 50});
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x8102)});
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(UndoGroups(), 0);
}

} // namespace
