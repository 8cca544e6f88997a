/*
 * Drives the point commands: 1000 places points, 1010 places one relative to a base, 1020 at an
 * intersection, 1030 at the defining points of an element, 1040 divides an element, 1050
 * highlights points and 1060 deletes them. The tests note the entity count before a command and
 * then read the points added from that index on. They also check how the undo records are grouped,
 * because a command that makes several points has to be undone in one go.
 */
#include "create/CommandFixture.h"

#include "display/PenCodes.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

class PointCommands : public CommandFixture {
protected:
    // The live points of the drawing from index `from` on, in index order.
    std::vector<tgPoint> Points(int from = 0) const {
        // Goes through the whole entity table without regard to page or layer, and leaves deleted
        // points out.
        std::vector<tgPoint> points;
        for (int i = from; i < form.EntityCount; ++i)
            if (!form.Entities[i].Deleted && form.Entities[i].Kind == ekPoint) {
                const auto g = form.Entities[i].Geometry<PointGeom>();
                points.push_back({g.X, g.Y});
            }
        return points;
    }
    // The undo records of the last command, all of the group just closed.
    std::vector<UndoRecord> LastGroup() const {
        std::vector<UndoRecord> records;
        for (const UndoRecord& r : UndoRecords())
            if (r.Group == UndoGroups() - 1) records.push_back(r);
        return records;
    }
};

void ExpectPoints(const std::vector<tgPoint>& points, std::initializer_list<tgPoint> expected) {
    // Has to come before the loop, which indexes points by the expected list and would run past
    // the end of a shorter one. The assertion leaves this helper, not the calling test.
    ASSERT_EQ(points.size(), expected.size());
    int i = 0;
    for (tgPoint e : expected) {
        EXPECT_NEAR(points[i].X, e.X, 1e-9) << "point " << i;
        EXPECT_NEAR(points[i].Y, e.Y, 1e-9) << "point " << i;
        ++i;
    }
}

TEST_F(PointCommands, APointAtEachPointGivenEachItsOwnUndoGroup) {
    const int line = Line(100, 0, 140, 0);
    Start(1000);
    EXPECT_EQ(LastPrompt(), 0x1001);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Click(10, 20);
    Snap(-5, 5);
    Pair(7, 8);
    EXPECT_TRUE(ScreenIsClean());
    Pick(line, 130, 1); // the nearer end
    // None of the three events gives a point, so each one beeps, and the command stays ready for
    // the next point.
    for (int event : {int(evEnd), int(evYes), int(evBack)}) form.CommandEvent(event);

    ExpectPoints(Points(), {{10, 20}, {-5, 5}, {7, 8}, {140, 0}});
    EXPECT_EQ(form.Entities[line + 1].Color, 3);
    // Entity 0 is the setup line, which has no record. The four points follow as entities 1 to 4
    // in groups 0 to 3.
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{{0, uoAdd, 1}, {1, uoAdd, 2}, {2, uoAdd, 3}, {3, uoAdd, 4}}));
    EXPECT_EQ(UndoGroups(), 4);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 1);
}

TEST_F(PointCommands, RelativePointTakesASnappedOrPickedBaseAndATypedOffsetLongerThanTheGeometricZero) {
    Start(1010);
    EXPECT_EQ(LastPrompt(), 0x1011);
    // Neither a typed nor a free point is a base.
    Pair(5, 5);
    Click(5, 5);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 1);

    Snap(5, 5);
    EXPECT_EQ(LastPrompt(), 0x1012);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifPair);
    Pair(0, 0);
    Pair(0.00003, 0.00004); // 0.00005 long
    Click(20, 20);
    // Two refused bases and three refused offsets: the zero one, the one of length 0.00005 that
    // counts as zero, and the free click.
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.EntityCount, 0);

    Pair(10, 0);
    // The base (5, 5) plus the offset (10, 0).
    ExpectPoints(Points(), {{15, 5}});
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    // Every relative point needs its base again.
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x1011);

    const int circle = Circle(-50, 0, 10);
    // The pick is on the rim, but the base is the circle's centre (-50, 0), so the offset leads to
    // (-50, -2.5).
    Pick(circle, -40, 0);
    Pair(0, -2.5);
    ExpectPoints(Points(1), {{-50, -2.5}});
}

TEST_F(PointCommands, IntersectionPointOfTwoPickedElementsOrTheMessageOfTheirKinds) {
    struct Case {
        const char* what;
        int first, second;
        double clickX, clickY;
        int error; // 0: a point at (x, y)
        double x, y;
    };
    // The two lines do not touch. Extended, y = 0 and x = 50 meet at (50, 0).
    const int horizontal = Line(-100, 0, -90, 0);
    const int vertical = Line(50, 10, 50, 20); // crosses horizontal beyond both ends
    const int parallel = Line(-100, 5, -90, 5);
    const int circle = Circle(0, 0, 10);
    const int farCircle = Circle(0, 100, 10);
    // Two circles of radius 10 with centres 5 apart meet at y = 2.5 and x = ±sqrt(100 - 6.25),
    // about ±9.68. The arc covers only x >= 0 and y >= 5, so neither crossing lies on it.
    const int arc = Arc(0, 5, 10, 0, pi / 2); // its circle crosses circle where the arc is not
    const Case cases[] = {
        {"two lines as infinite lines", horizontal, vertical, 0, 0, 0, 50, 0},
        {"parallel lines", horizontal, parallel, 0, 0, 0x1023, 0, 0},
        {"a line through a circle, the crossing nearer the click", horizontal, circle, 9, 1, 0, 10, 0},
        {"a circle and a line, the other crossing", circle, horizontal, -9, 1, 0, -10, 0},
        {"a line that misses a circle", parallel, farCircle, 0, 0, 0x1024, 0, 0},
        {"two circles apart", circle, farCircle, 0, 0, 0x1025, 0, 0},
        {"an arc as its full circle", circle, arc, -8, 3, 0, -std::sqrt(93.75), 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount;
        // Messages pile up over the rounds, so each case compares against the count taken here.
        const size_t errors = Errors().size();
        Start(1020);
        EXPECT_EQ(LastPrompt(), 0x1021);
        EXPECT_EQ(form.PickMask, pmLine | pmCircle | pmArc);
        // Far from both crossings on purpose: which of two crossings is taken depends on the click
        // of the second pick.
        Pick(c.first, 1000, 1000);
        EXPECT_EQ(LastPrompt(), 0x1022);
        Pick(c.second, c.clickX, c.clickY);
        EXPECT_EQ(Step(), 1);
        if (c.error) {
            EXPECT_EQ(form.EntityCount, before);
            ASSERT_EQ(Errors().size(), errors + 1);
            EXPECT_EQ(Errors().back(), Text(c.error));
        } else {
            ExpectPoints(Points(before), {{c.x, c.y}});
            EXPECT_EQ(Errors().size(), errors);
        }
    }
    // Only picks are taken.
    const int beeps = Beeps();
    Start(1020);
    Click(0, 0);
    Pick(horizontal, 0, 0);
    Snap(0, 0);
    // The free click and the snapped point are refused. The pick between them counts as the first
    // element and leads to step 2.
    EXPECT_EQ(Beeps(), beeps + 2);
    EXPECT_EQ(Step(), 2);
}

TEST_F(PointCommands, DefiningPointsOfAPickedElementAsOneUndoGroup) {
    const int line = Line(0, 0, 10, 0);
    const int circle = Circle(20, 0, 5);
    const int arc = Arc(40, 0, 5, 0, pi / 2);
    const int ellipse = Ellipse(60, 0, 20, 10);
    // Turned by a quarter, parameter 0 lies half the long axis above the centre, at (80, 10).
    // Parameter pi / 2 lies half the short axis to its left, at (75, 0).
    const int ellipticArc =
        form.AddEllipse(1, 0, 1, 80, 0, pi / 2, 20, 10, 0, pi / 2, true); // turned by a quarter
    struct Case {
        const char* what;
        int index;
        std::vector<tgPoint> points;
        // The operations in the order of the points. Those of an elliptic arc start with a plain
        // add where a line or an arc has group adds throughout, yet they still fall into one
        // group.
        std::vector<int> ops;
    } cases[] = {
        {"a line: both ends", line, {{0, 0}, {10, 0}}, {uoGroupAdd, uoGroupAdd}},
        {"a circle: its centre", circle, {{20, 0}}, {uoAdd}},
        {"an arc: centre, start and end",
         arc,
         {{40, 0}, {45, 0}, {40, 5}},
         {uoGroupAdd, uoGroupAdd, uoGroupAdd}},
        {"a whole ellipse: its centre", ellipse, {{60, 0}}, {uoAdd}},
        {"an elliptic arc: centre and the points of its parameters",
         ellipticArc,
         {{80, 0}, {80, 10}, {75, 0}},
         {uoAdd, uoGroupAdd, uoGroupAdd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.EntityCount, groups = UndoGroups();
        Start(1030);
        EXPECT_EQ(LastPrompt(), 0x1031);
        EXPECT_EQ(form.PickMask, pmLine | pmCircle | pmArc | pmEllipse);
        // The click is at the origin for each element, since the defining points do not depend on
        // where it was picked.
        Pick(c.index, 0, 0);
        const std::vector<tgPoint> points = Points(before);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].X, c.points[i].X, 1e-9);
            EXPECT_NEAR(points[i].Y, c.points[i].Y, 1e-9);
        }
        EXPECT_EQ(UndoGroups(), groups + 1);
        std::vector<int> ops;
        for (const UndoRecord& r : LastGroup()) ops.push_back(r.Op);
        EXPECT_EQ(ops, c.ops);
        EXPECT_EQ(Step(), 1);
    }
    // Undo takes all points of one pick back at once.
    form.Undo();
    // The five picks made 2 + 1 + 3 + 1 + 3 = 10 points, and the undo takes back the three of the
    // elliptic arc.
    EXPECT_EQ(Points().size(), 7u);
}

TEST_F(PointCommands, DivisionCountsFrom2To100TakenAsWholeAbsoluteNumbers) {
    const int line = Line(0, 0, 12, 0);
    struct Case {
        double typed;
        // On a line, n parts need n - 1 points: -3 counts as 3 and gives 2, and 4.9 is cut to 4
        // and gives 3. The range is checked before cutting, so 100.5 is refused although 100 is
        // allowed.
        int points; // -1: the message, the step stays
    } cases[] = {{1, -1}, {101, -1}, {100.5, -1}, {1.99, -1}, {100, 99}, {-3, 2}, {4.9, 3}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = form.EntityCount;
        const size_t errors = Errors().size();
        // A refused count leaves the command at step 2, so each round starts it again before
        // picking the line.
        Start(1040);
        Pick(line, 1, 0);
        EXPECT_EQ(LastPrompt(), 0x1042);
        EXPECT_EQ(form.InputFlags, ifValue);
        EXPECT_EQ(form.PickMask, 0);
        EXPECT_TRUE(form.repeatShown);
        Value(c.typed);
        EXPECT_FALSE(form.repeatShown);
        if (c.points < 0) {
            EXPECT_EQ(Errors().size(), errors + 1);
            EXPECT_EQ(Errors().back(), Text(0x1043));
            EXPECT_EQ(Step(), 2);
            EXPECT_EQ(form.EntityCount, before);
        } else {
            EXPECT_EQ(Points(before).size(), size_t(c.points));
            EXPECT_EQ(Step(), 1);
        }
    }
    // The count is offered again at the next use.
    Start(1040);
    Pick(line, 1, 0);
    // The last case typed 2.
    EXPECT_EQ(form.repeatCaption, "2");
}

TEST_F(PointCommands, DivisionPointsOfALineACircleAndAnArc) {
    const int line = Line(0, 0, 0, 12);
    const int circle = Circle(50, 0, 10);
    const int arc = Arc(100, 0, 10, 0, pi);
    Start(1040);
    Pick(line, 0, 1);
    Value(4);
    ExpectPoints(Points(), {{0, 3}, {0, 6}, {0, 9}});

    // The number of groups so far is also the number of the next group, which the expected records
    // below use.
    const int groups = UndoGroups();
    Pick(circle, 60, 0);
    Value(4);
    // Entities 0 to 2 are the elements and 3 to 5 the points of the line, so the circle's points
    // start at 6. A closed circle cut into 4 needs 4 points, and they come anticlockwise from the
    // quarter turn, with (60, 0) last.
    ExpectPoints(Points(6), {{50, 10}, {40, 0}, {50, -10}, {60, 0}});
    EXPECT_EQ(UndoGroups(), groups + 1);
    EXPECT_EQ(LastGroup(), (std::vector<UndoRecord>{{groups, uoGroupAdd, 6},
                                                    {groups, uoGroupAdd, 7},
                                                    {groups, uoGroupAdd, 8},
                                                    {groups, uoGroupAdd, 9}}));

    // The end point is among an arc's points, the start point is not.
    Pick(arc, 110, 0);
    Value(4);
    const double h = 10 / std::sqrt(2.0);
    // The half circle in 4 parts steps by 45 degrees, so h is 10 * cos 45, about 7.07. The last
    // point is the arc's end (90, 0), and its start (110, 0) is missing.
    ExpectPoints(Points(10), {{100 + h, h}, {100, 10}, {100 - h, h}, {90, 0}});
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(PointCommands, DivisionStepsTakeOnlyTheirEvents) {
    const int line = Line(0, 0, 10, 0);
    Start(1040);
    Click(0, 0);
    Value(3);
    EXPECT_EQ(Step(), 1);
    Pick(line, 0, 0);
    Click(5, 5);
    // Two refusals while waiting for the element, where a typed value does not count either, and
    // one while waiting for the count.
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Step(), 2);
    EXPECT_FALSE(form.repeatShown); // taken back at any event
    EXPECT_EQ(form.EntityCount, 1);
}

TEST_F(PointCommands, HighlightDrawsThePointsOfTheCurrentLayerAndChangesNothing) {
    const int shown = Point(10, 10);
    form.AddLayer("");
    form.CurLayer = 1;
    const int current = Point(-10, -10);
    // Reset after the setup, so that the check further down sees what the command itself does.
    form.Modified = false;
    form.Refresh(false);
    Start(1050);
    EXPECT_EQ(form.PromptText, QStringLiteral(u"点強調表示しますか ｙ/ｎ"));
    EXPECT_EQ(form.InputFlags, ifYesNo);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);
    form.CommandEvent(evNo);
    EXPECT_TRUE(ScreenIsClean());
    EXPECT_EQ(Step(), 1);

    Start(1050);
    form.CommandEvent(evYes);
    EXPECT_FALSE(ScreenIsClean()); // until the next redraw
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(form.UndoCount, 0);
    EXPECT_FALSE(form.Modified);

    // The point of the current layer is the one highlighted.
    form.Refresh(false);
    // Builds the expected picture by drawing the one point of the current layer in the highlight
    // pen. Comparing whole images also shows that the point on the other layer is left alone. The
    // copy keeps the picture, since the next refresh redraws the screen.
    form.DrawEntity(current, pcHit);
    const QImage highlighted = form.ScreenImage().copy();
    form.Refresh(false);
    Start(1050);
    form.CommandEvent(evYes);
    EXPECT_EQ(form.ScreenImage(), highlighted);
    EXPECT_EQ(form.Entities[shown].Deleted, 0);
}

TEST_F(PointCommands, DeleteTakesThePointsOfTheCurrentLayerAsOneUndoGroup) {
    Start(1060);
    EXPECT_EQ(LastPrompt(), 0x1061);
    EXPECT_EQ(form.InputFlags, ifYesNo);
    form.CommandEvent(evYes); // no point yet: nothing to take back
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_FALSE(form.Modified);
    EXPECT_EQ(Step(), 1);

    const int other = Point(-50, -50);
    const int line = Line(0, 50, 100, 50);
    form.AddLayer("");
    form.CurLayer = 1;
    const int a = Point(30, 30), b = Point(60, 30);
    form.AddPage("");
    form.CurPage = 1;
    // The second page needs its own layer 1. Its point then matches point a in coordinates and
    // layer number and differs in the page, so a delete that checked the layer alone would take it
    // too.
    form.AddLayer("");
    form.CurLayer = 1;
    const int otherPage = Point(30, 30);
    form.CurPage = 0;
    form.Refresh(false);

    Start(1060);
    form.CommandEvent(evPoint);
    form.CommandEvent(evNo);
    EXPECT_EQ(Beeps(), 1);
    // The refused event and the no delete nothing: the two points of the current layer, the one on
    // layer 0 and the one on the other page are still there.
    EXPECT_EQ(Points().size(), 4u);
    // No left the command at step 1, so the yes is taken without a new start.
    form.CommandEvent(evYes);
    EXPECT_EQ(form.Entities[a].Deleted, 1);
    EXPECT_EQ(form.Entities[b].Deleted, 1);
    EXPECT_EQ(form.Entities[other].Deleted, 0);
    EXPECT_EQ(form.Entities[otherPage].Deleted, 0);
    EXPECT_EQ(form.Entities[line].Deleted, 0);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupDelete, a}, {0, uoGroupDelete, b}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(form.Modified);
    EXPECT_TRUE(ScreenIsClean());

    // One undo brings both points back, as their deletes share a group.
    form.Undo();
    EXPECT_EQ(form.Entities[a].Deleted, 0);
    EXPECT_EQ(form.Entities[b].Deleted, 0);
    EXPECT_EQ(UndoGroups(), 0);
}

} // namespace
