/*
 * Exercises PanelStore without a panel or canvas: entities go in through the Add methods and are
 * checked through the accessors, the public members and EntityBox. The store keeps entities, their
 * points, point lists and layer names side by side, so adding, clearing and rolling back must keep
 * them in step. The tests look at these parts together to catch an entity that is gone but has
 * left a point or a layer name behind. Tables of small functions, each run on a fresh store, cover
 * the many entity kinds.
 */
#include "files/panel/CADPanelStore.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using std::numbers::pi;

// An entity too small or malformed to draw is dropped silently by its Add method. The test covers
// what is refused and also the near misses that are kept, such as an empty text.
TEST(PanelStore, DegenerateEntitiesLeaveNoTrace) {
    struct Case {
        const char* what;
        std::function<void(PanelStore&)> add;
        bool kept;
    };
    // The same two lists go to curves and polygons: two points are too few for a curve but enough
    // for a polygon, while a repeated neighbouring point rules out both.
    const TArrayDPoint twoPoints{{0, 0}, {1, 1}}, repeated{{0, 0}, {1, 1}, {1, 1}, {2, 0}};
    // The pair 4e-5 and 6e-5 brackets the shortest length a line may have. The arc from 10 to 0.5
    // is refused because a start beyond the end is moved back by one turn only: 10 - 2 * pi is
    // about 3.72, still past 0.5.
    const Case cases[] = {
        {"line of 4e-5", [](PanelStore& s) { s.AddLine(0, 1, 0, 0, 4e-5, 0, 1, "A"); }, false},
        {"line of 6e-5", [](PanelStore& s) { s.AddLine(0, 1, 0, 0, 6e-5, 0, 1, "A"); }, true},
        {"circle of radius 4e-5", [](PanelStore& s) { s.AddCircle(0, 1, 0, 0, 4e-5, 1, "A"); }, false},
        {"arc of no radius", [](PanelStore& s) { s.AddArc(0, 1, 0, 0, 0, 0, 1, 1, "A"); }, false},
        {"arc starting two turns late", [](PanelStore& s) { s.AddArc(0, 1, 0, 0, 1, 10, 0.5, 1, "A"); },
         false},
        {"ellipse ending before its start",
         [](PanelStore& s) { s.AddEllipse(0, 1, 0, 0, 0, 2, 1, 1, 0, 1, "A"); }, false},
        {"ellipse without height", [](PanelStore& s) { s.AddEllipse(0, 1, 0, 0, 0, 2, 0, 0, 1, 1, "A"); },
         false},
        {"solid with corners 1 and 2 equal",
         [](PanelStore& s) { s.AddSolid(1, "A", 0, 0, 0, 0, 1, 1, 0, 1); }, false},
        {"solid with corners 2 and 3 equal",
         [](PanelStore& s) { s.AddSolid(1, "A", 0, 0, 1, 1, 1, 1, 0, 1); }, false},
        {"curve of two points", [&](PanelStore& s) { s.AddCurve(twoPoints, false, 0, 1, 1, "A"); }, false},
        {"curve repeating a point", [&](PanelStore& s) { s.AddCurve(repeated, false, 0, 1, 1, "A"); }, false},
        {"polygon of two points", [&](PanelStore& s) { s.AddPolygon(twoPoints, 1, "A"); }, true},
        {"polygon repeating a point", [&](PanelStore& s) { s.AddPolygon(repeated, 1, "A"); }, false},
        {"linear dimension of no length",
         [](PanelStore& s) { s.AddDim8(9, 9, 0, 5, 1, 0, 1, 0, 0, 1, "0", "A"); }, false},
        {"empty text", [](PanelStore& s) { s.AddText(1, "", 0, 0, 0, 3, "A"); }, true},
    };
    for (const Case& c : cases) {
        PanelStore store;
        c.add(store);
        EXPECT_EQ(store.EntityCount(), c.kept ? 1 : 0) << c.what;
        // The layer name must not be registered before the entity is accepted, or a refused entity
        // would leave an unused layer in the list.
        EXPECT_EQ(store.Layers().size(), c.kept ? 1u : 0u) << c.what;
        if (!c.kept) {
            EXPECT_EQ(store.PointCount, 0) << c.what;
            EXPECT_TRUE(store.PointLists.empty()) << c.what;
        }
    }
}

TEST(PanelStore, AnArcStartingAfterItsEndStartsOneTurnEarlier) {
    PanelStore store;
    // The start 5.5 lies past the end 0.5, so one turn is taken off: 5.5 - 2 * pi is about -0.78.
    // The arc then runs upwards from start to end, and the end stays as given.
    store.AddArc(2, 3, 1, 2, 4, 5.5, 0.5, 7, "A");
    double cx, cy, r, start, end;
    ASSERT_TRUE(store.GetArc(0, cx, cy, r, start, end));
    EXPECT_DOUBLE_EQ(start, 5.5 - 2 * pi);
    EXPECT_DOUBLE_EQ(end, 0.5);
    int32_t kind, lineType, width, color;
    std::string layer;
    ASSERT_TRUE(store.GetEntityHead(0, kind, lineType, width, color, layer));
    // The first two arguments of AddArc are line type and width, and the colour comes after the
    // angles; the four different numbers would reveal a swap.
    EXPECT_EQ(std::vector<int>({kind, lineType, width, color}), std::vector<int>({pkArc, 2, 3, 7}));
}

TEST(PanelStore, LayersAreNamesInOrderOfFirstUse) {
    PanelStore store;
    store.AddPoint(1, "Base", 0, 0);
    // Names are compared with regard to case, so this opens a second layer, while the third point
    // finds the first one again.
    store.AddPoint(1, "base", 0, 0);
    store.AddPoint(1, "Base", 0, 0);
    EXPECT_EQ(store.Layers(), (std::vector<std::string>{"Base", "base"}));
    EXPECT_EQ(store.Entities[1].Layer, 1);
    EXPECT_EQ(store.Entities[2].Layer, 0);
    EXPECT_EQ(store.LayerName(1), "base");
    // Two layers have the indexes 0 and 1, so 2 is the first index past the end. It gives an empty
    // name, as a negative one does.
    EXPECT_EQ(store.LayerName(2), "");
    EXPECT_EQ(store.LayerName(-1), "");
}

TEST(PanelStore, AccessorsRefuseIndexesOutsideTheStoreAndTouchNothing) {
    PanelStore store;
    store.AddLine(0, 1, 1, 2, 3, 4, 1, "A");
    // -7 appears nowhere in the stored line, so a refused call that wrote to its outputs would
    // show.
    double x1 = -7, y1 = -7, x2 = -7, y2 = -7;
    // EntityCount() is the first index past the last entity, the nearest one that must be refused.
    EXPECT_FALSE(store.GetLine(store.EntityCount(), x1, y1, x2, y2));
    EXPECT_FALSE(store.GetLine(-1, x1, y1, x2, y2));
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>(4, -7));
    ASSERT_TRUE(store.GetLine(0, x1, y1, x2, y2));
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({1, 2, 3, 4}));
}

TEST(PanelStore, ClearEmptiesTheStoreButKeepsTheBasePoint) {
    PanelStore store;
    store.BaseX = 5;
    store.BaseY = -3;
    // A curve is used because its points make the check on PointLists below meaningful.
    store.AddCurve({{0, 0}, {1, 1}, {2, 0}}, true, 0, 1, 1, "A");
    store.Clear();
    EXPECT_EQ(store.EntityCount(), 0);
    EXPECT_EQ(store.PointCount, 0);
    EXPECT_TRUE(store.PointLists.empty());
    EXPECT_TRUE(store.Layers().empty());
    EXPECT_EQ(store.BaseX, 5);
    EXPECT_EQ(store.BaseY, -3);
    store.AddPoint(1, "B", 1, 1);
    // Layer numbering starts afresh after Clear: "B" gets index 0, which "A" had before.
    EXPECT_EQ(store.Entities[0].Layer, 0);
}

TEST(PanelStore, ARollbackTakesBackWhatWasAddedSinceTheMark) {
    PanelStore store;
    store.AddLine(0, 1, 0, 0, 1, 1, 1, "Kept");
    // The mark is taken after the first line, so the rollback must restore that state in every
    // list: one entity, the line's two points, no point list and the layer "Kept" alone.
    const PanelStore::Mark mark = store.Marked();
    store.AddText(2, "gone", 0, 0, 0, 1, "Other");
    store.AddPolygon({{0, 0}, {1, 0}, {0, 1}}, 1, "Other");
    store.Rollback(mark);
    EXPECT_EQ(store.EntityCount(), 1);
    EXPECT_EQ(store.PointCount, 2);
    EXPECT_TRUE(store.PointLists.empty());
    EXPECT_EQ(store.Layers(), std::vector<std::string>{"Kept"});
    // The freed slot comes back empty.
    store.AddPoint(3, "Kept", 9, 9);
    // This slot held the text "gone" before the rollback. A point sets no text of its own, so
    // leftovers would show here.
    EXPECT_EQ(store.Entities[1].Text, "");
    EXPECT_EQ(store.Entities[1].Kind, pkPoint);
}

TEST(PanelStore, TheBoxCountsWhatIsDrawnInPlaceAndLeavesOutDimensions) {
    struct Case {
        const char* what;
        std::function<void(PanelStore&)> add;
        PanelBox box;
    };
    // An arc's box starts from its two ends and reaches the full radius only where the arc crosses
    // an axis direction: from 0.5 to pi - 0.5 it passes the top, so MaxY is 2. From -6 to 0.5 both
    // ends lie in the first quadrant, yet all four directions are crossed and the box is the whole
    // circle's. The ellipse and the text ignore their angle of 1.0, and the ellipse also its
    // sweep. The text "ABC" of height 4 is 3 * 4 / 2 = 6 wide, from x = 1 to 7.
    const Case cases[] = {
        {"point, widened by 1", [](PanelStore& s) { s.AddPoint(1, "", 5, 5); }, {4, 4, 6, 6}},
        {"quarter arc in the first quadrant",
         [](PanelStore& s) { s.AddArc(0, 1, 0, 0, 2, 0.1, 1.4, 1, ""); },
         {2 * std::cos(1.4), 2 * std::sin(0.1), 2 * std::cos(0.1), 2 * std::sin(1.4)}},
        {"arc over the top",
         [](PanelStore& s) { s.AddArc(0, 1, 0, 0, 2, 0.5, pi - 0.5, 1, ""); },
         {-2 * std::cos(0.5), 2 * std::sin(0.5), 2 * std::cos(0.5), 2}},
        {"arc through the start direction",
         [](PanelStore& s) { s.AddArc(0, 1, 0, 0, 2, -0.5, 0.5, 1, ""); },
         {2 * std::cos(0.5), -2 * std::sin(0.5), 2, 2 * std::sin(0.5)}},
        {"most of a turn, both ends in one quadrant",
         [](PanelStore& s) { s.AddArc(0, 1, 0, 0, 2, -6, 0.5, 1, ""); },
         {-2, -2, 2, 2}},
        {"ellipse, unturned",
         [](PanelStore& s) { s.AddEllipse(0, 1, 1, 1, 1.0, 3, 2, 0, 1, 1, ""); },
         {-2, -1, 4, 3}},
        {"text, half its height per byte",
         [](PanelStore& s) { s.AddText(1, "ABC", 1, 2, 1.0, 4, ""); },
         {1, 2, 7, 6}},
        {"balloon without its circle",
         [](PanelStore& s) { s.AddBalloon(9, 1, 0, 0, 10, 5, 3, "1", ""); },
         {0, 0, 10, 5}},
        {"leader note between its points",
         [](PanelStore& s) {
             s.AddLeaderNote(9, 1, 0, 0, -4, 2, "N", "");
             // The dimension and the arrow reach far beyond the note, so the box would grow
             // visibly if either were counted.
             s.AddDim8(9, 9, 100, 100, 200, 0, 300, 0, 0, 1, "D", "");
             s.AddArrow(9, 1, -50, -50, 50, 50, "");
         },
         {-4, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        PanelStore store;
        c.add(store);
        const std::optional<PanelBox> box = store.EntityBox();
        // The box is optional, so it is tested before it is read; the assertion leaves the test if
        // there is none.
        ASSERT_TRUE(box) << c.what;
        // The expected values come from sines and cosines, so they are compared with a small
        // tolerance.
        EXPECT_NEAR(box->MinX, c.box.MinX, 1e-12) << c.what;
        EXPECT_NEAR(box->MinY, c.box.MinY, 1e-12) << c.what;
        EXPECT_NEAR(box->MaxX, c.box.MaxX, 1e-12) << c.what;
        EXPECT_NEAR(box->MaxY, c.box.MaxY, 1e-12) << c.what;
    }
    // With nothing but an arrow in the store there is no box at all, rather than one of zero size,
    // and a caller has to handle that.
    PanelStore dimensionsOnly;
    dimensionsOnly.AddArrow(9, 1, 0, 0, 5, 5, "");
    EXPECT_FALSE(dimensionsOnly.EntityBox());
}

} // namespace
