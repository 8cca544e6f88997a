#include "PickFixture.h"

#include "engine/CommandCodes.h"
#include "platform/Cursors.h"

#include <numbers>
#include <optional>

namespace {

using namespace test_support;

using std::numbers::pi;

// The snap search as a point step runs it at zoom 1 (tolerance 2.8, one pixel 0.28 world units).
class SnapTest : public PickTest {
protected:
    std::optional<SnapHit> Snap(double x, double y, const tgPoint* base = nullptr) {
        const double tol = view.PixelTolerance(10);
        view.CollectCandidates(x, y, tol, pickMask, true, toggles.OnElement);
        if (view.PickCount == 0) return std::nullopt;
        return view.FindSnapPoint(x, y, tol, toggles, base);
    }
    static testing::AssertionResult At(const std::optional<SnapHit>& hit, double x, double y, int cursor) {
        if (!hit) return testing::AssertionFailure() << "no snap point";
        if (std::fabs(hit->X - x) > 1e-9 || std::fabs(hit->Y - y) > 1e-9 || hit->Cursor != cursor)
            return testing::AssertionFailure()
                   << "(" << hit->X << ", " << hit->Y << ") cursor " << hit->Cursor;
        return testing::AssertionSuccess();
    }

    SnapToggles toggles;
    int pickMask = 0;
};

TEST_F(SnapTest, WithEveryToggleUpPointsAndSymbolsStillSnap) {
    Line(-10, 0, 10, 0);
    EXPECT_FALSE(Snap(0, 1));
    // A point behind the nearer line: the second candidate, with the arrow cursor.
    const int p = Point(0, 1.5);
    EXPECT_TRUE(At(Snap(0, 0.5), 0, 1.5, crArrow));
    view.Entities[p].Deleted = 1;
    Shown(view.AddSymbol(3, 1, 0, 1, "missing.lvs", false));
    // The symbol's drawing (its missing file's path) is what the pointer is near; the snap goes to its
    // insertion point.
    EXPECT_TRUE(At(Snap(4, 2), 3, 1, PickView::KeepCursor));
}

TEST_F(SnapTest, EndPointOfALineIsTheNearerEndAndOfAnArcItsStartFirst) {
    toggles.EndPoint = true;
    // 5 pixels from the start and 3 from the end of a short line.
    Line(0, 0, 8 * 0.28, 0);
    EXPECT_TRUE(At(Snap(5 * 0.28, 0), 8 * 0.28, 0, Cursors::Side));
    view.Entities[0].Deleted = 1;
    // On an arc the start wins although the end is nearer.
    Arc(0, 0, 1, 0, pi / 2);
    EXPECT_TRUE(At(Snap(0.5, 1.0), 1, 0, Cursors::Side));
}

TEST_F(SnapTest, OnlyAnEllipticArcHasEndPoints) {
    toggles.EndPoint = true;
    const int full = Shown(view.AddEllipse(1, 0, 1, 0, 0, 0, 20, 10, 0, 2 * pi, false));
    EXPECT_FALSE(Snap(10.5, 0));
    view.Entities[full].Deleted = 1;
    Shown(view.AddEllipse(1, 0, 1, 0, 0, pi / 2, 20, 10, 0, pi, false));
    // Turned a quarter turn: the arc runs from (0, 10) to (0, -10).
    EXPECT_TRUE(At(Snap(0.5, 9.5), 0, 10, Cursors::Side));
    EXPECT_TRUE(At(Snap(-0.5, -9.5), 0, -10, Cursors::Side));
}

TEST_F(SnapTest, QuadrantPointsAreThoseOfTheWholeCircle) {
    toggles.Quadrant = true;
    // The arc from 10 to 80 degrees holds none of its circle's quadrant points.
    Arc(0, 0, 10, 10 * pi / 180, 80 * pi / 180);
    EXPECT_TRUE(At(Snap(10, 0.3), 10, 0, Cursors::Pole));
    EXPECT_TRUE(At(Snap(0.3, 10), 0, 10, Cursors::Pole));
    EXPECT_FALSE(Snap(7.1, 7.1));
}

TEST_F(SnapTest, CentreOfACircleIsOfferedHoweverFarItIs) {
    toggles.Centre = true;
    Circle(100, 100, 50);
    EXPECT_TRUE(At(Snap(150.5, 100), 100, 100, Cursors::ArcCenter));
    view.Entities[0].Deleted = 1;
    // A line's midpoint only near it.
    Line(0, 0, 20, 0);
    EXPECT_TRUE(At(Snap(9, 0.5), 10, 0, Cursors::Center));
    EXPECT_FALSE(Snap(2, 0.5));
}

TEST_F(SnapTest, IntersectionOfLinesCrossingOutsideBothSegments) {
    toggles.Intersection = true;
    Line(-10, 0, -1, 0);
    Line(0, -10, 0, -1);
    // The lines would cross at the origin, one unit beyond both ends.
    EXPECT_TRUE(At(Snap(-0.8, -0.8), 0, 0, Cursors::Cross));
}

TEST_F(SnapTest, TheFirstCandidateThatCrossesDecidesEvenWhenItsCrossingIsFar) {
    toggles.Intersection = true;
    Line(-10, 0, 10, 0);     // the nearest
    Line(-10, 0.5, 10, 0.3); // the next: crosses it at (40, 0), far away
    Line(1, -10, 1, 10);     // crosses it at (1, 0), near, but comes later
    EXPECT_EQ(Snap(0, 0.1), std::nullopt);
    view.Entities[1].Deleted = 1;
    EXPECT_TRUE(At(Snap(0, 0.1), 1, 0, Cursors::Cross));
}

TEST_F(SnapTest, PerpendicularFootNeedsTheStepsBasePoint) {
    toggles.Perpendicular = true;
    Line(-10, 0, 10, 0);
    EXPECT_FALSE(Snap(3, 1));
    const tgPoint base{3, 20};
    EXPECT_TRUE(At(Snap(3.5, 1, &base), 3, 0, Cursors::Vertical));
    // On a circle, where the line from the base point through the centre meets it, nearer the pointer.
    view.Entities[0].Deleted = 1;
    Circle(0, 0, 5);
    const tgPoint far{20, 0};
    EXPECT_TRUE(At(Snap(-5.5, 0.5, &far), -5, 0, Cursors::Vertical));
}

TEST_F(SnapTest, OnElementFollowsTheCircleAndDropsAFootOnALine) {
    toggles.OnElement = true;
    Circle(0, 0, 10);
    EXPECT_TRUE(At(Snap(0, 11), 0, 10, Cursors::On));
    EXPECT_TRUE(
        At(Snap(-8, -6.5), -8 * 10 / std::hypot(8, 6.5), -6.5 * 10 / std::hypot(8, 6.5), Cursors::On));
    view.Entities[0].Deleted = 1;
    Line(0, 0, 10, 10);
    EXPECT_TRUE(At(Snap(5, 6), 5.5, 5.5, Cursors::On));
}

TEST_F(SnapTest, AnnotationsAreSnapCandidatesOnlyWithTheOnElementToggle) {
    Shown(view.AddBalloon(1, 1, {0, 0}, {20, 20}, 5, "1", acClosed, false, false));
    EXPECT_FALSE(Snap(0, 5.5));
    // A step that picks notes, as its point step snaps.
    pickMask = pmNote;
    EXPECT_FALSE(Snap(0, 5.5));
    toggles.OnElement = true;
    EXPECT_TRUE(At(Snap(0, 5.5), 0, 5, Cursors::On));
}

} // namespace
