/*
 * Checks the passes that simplify traced chains and the step that turns the chains into drawing
 * entities. The first tests run one pass at a time on hand-made chains: dropping flat points,
 * sharpening corners and fitting arcs. A pass rewrites the kinds, and sometimes the coordinates,
 * of items in place, so the expected lists keep one entry for each original vertex. The
 * ChainsToEntitiesTest cases then feed finished lists to a document and check geometry,
 * attributes, undo and the modified flag.
 */
#include "trace/ChainsToEntities.h"
#include "trace/TraceFixture.h"

#include <gmock/gmock.h>
#include <numbers>

namespace trace_test {
namespace {

using namespace test_support;

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(DropFlatPoints, DropsAMiddlePointNearTheChordOnlyBetweenLongLegs) {
    // The legs are 3 and 3.16 long and the middle point lies 3 / 6.08 = 0.49 from the chord. The
    // one-point chain behind it supplies the fourth kind.
    PNTs longLegs = Chains({{{0, 0}, {3, 0}, {6, 1}}, {{40, 40}}});
    longLegs.DropFlatPoints();
    EXPECT_THAT(Kinds(longLegs), ElementsAre(tkLine, tkDropped, tkChainEnd, tkChainEnd));

    // The middle point is as close to its chord as before, 2 / 4.12 = 0.49, but the legs are only
    // 2 and 2.24 long, so it has to stay.
    PNTs shortLeg = Chains({{{0, 0}, {2, 0}, {4, 1}}, {{40, 40}}});
    shortLeg.DropFlatPoints();
    EXPECT_THAT(Kinds(shortLeg), ElementsAre(tkLine, tkLine, tkChainEnd, tkChainEnd));
}

TEST(SharpenCorners, RestoresACornerCutByOneDiagonalPixel) {
    // The row y = 0 and the column x = 11 meet at (11, 0). The vertex (10, 0) moves there, and
    // (11, 1) keeps its place in the list but is marked tkRemoved.
    PNTs corner = Chains({{{0, 0}, {10, 0}, {11, 1}, {11, 11}, {11, 20}}});
    corner.SharpenCorners();
    EXPECT_THAT(Points(corner),
                ElementsAre(Vec2{0, 0}, Vec2{11, 0}, Vec2{11, 1}, Vec2{11, 11}, Vec2{11, 20}));
    EXPECT_THAT(Kinds(corner), ElementsAre(tkLine, tkLine, tkRemoved, tkLine, tkChainEnd));

    // The second segment turns back by 130 degrees: no corner to restore.
    const double c = std::cos(130 * std::numbers::pi / 180), s = std::sin(130 * std::numbers::pi / 180);
    PNTs blunt = Chains({{{0, 0}, {10, 0}, {11, 1}, {11 + 10 * c, 1 + 10 * s}, {11 + 20 * c, 1 + 20 * s}}});
    blunt.SharpenCorners();
    EXPECT_THAT(Kinds(blunt), ElementsAre(tkLine, tkLine, tkLine, tkLine, tkChainEnd));
}

TEST(FitArcs, MarksRunsOnACircleAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<Vec2> chain;
        std::vector<int> kinds; // empty: every vertex stays a line point
    };
    const Vec2 c{50, 50};
    // A closed 12-gon has 13 vertices, the last repeating the first. The start takes the arc kind,
    // the second item gives way to the centre, the ten between are dropped and the chain end
    // stays.
    std::vector<int> fullCircle(13, tkDropped);
    fullCircle[0] = tkArcCw, fullCircle[1] = tkCentre, fullCircle[12] = tkChainEnd;
    const std::vector<Vec2> s = {{0, 0}, {10, 2}, {20, 0}, {30, -2}, {40, 0}, {50, 2}, {60, 0}};
    // These points lie on the circle of radius 20 to within rounding, yet the segments between
    // them run from about 5.2 to 24.3 long. Lying on a common circle is not enough to make an arc.
    const std::vector<Vec2> uneven = {{70, 50}, {69.3, 55.2}, {50, 70}, {32.7, 60}, {30, 50}, {32.7, 40}};
    // How far a chord bows from the circle is r * (1 - cos(half its angle)): 20 * (1 - cos 15°) =
    // 0.68 for the 12-gon, which is accepted, and 20 * (1 - cos 22.5°) = 1.52 for the 8-gon, which
    // is not.
    const Case cases[] = {
        {"a closed 12-gon of radius 20, clockwise as seen: a full circle", Polygon(12, c, 20, true, true),
         fullCircle},
        {"counter-clockwise as seen", Polygon(12, c, 20, false, true),
         [&] {
             // Only the first kind differs between the two directions; the rest of the list is the
             // same.
             std::vector<int> k = fullCircle;
             k[0] = tkArcCcw;
             return k;
         }()},
        {"an 8-gon: its chords bow 1.5 pixels", Polygon(8, c, 20, true, true), {}},
        {"a 6-gon of radius 3: too small", Polygon(6, c, 3, true, true), {}},
        {"an S bends both ways", s, {}},
        {"segments differing in length by three or more", uneven, {}},
    };
    for (const Case& k : cases) {
        PNTs list = Chains({k.chain});
        list.FitArcs();
        std::vector<int> expected = k.kinds;
        // An empty list stands for a chain left untouched: line points up to the chain end.
        if (expected.empty()) {
            expected.assign(k.chain.size(), tkLine);
            expected.back() = tkChainEnd;
        }
        EXPECT_THAT(Kinds(list), ElementsAreArray(expected)) << k.name;
    }
}

TEST(FitArcs, AnOpenRunEndsAtTheChainEndWithItsCentreFittedToTheEnds) {
    // Seven vertices of a 12-gon make six steps of 30 degrees, a half circle. The centre
    // overwrites the second vertex, while the first and last keep the arc's ends.
    PNTs list = Chains({Polygon(12, {50, 50}, 20, true, false, 0, 7)});
    list.FitArcs();
    EXPECT_THAT(Kinds(list),
                ElementsAre(tkArcCw, tkCentre, tkDropped, tkDropped, tkDropped, tkDropped, tkChainEnd));
    EXPECT_NEAR(list.Items[1].x, 50, 1e-6);
    EXPECT_NEAR(list.Items[1].y, 50, 1e-6);
}

TEST(FitArcs, StopsAtAnyItemThatCannotEndAnArc) {
    // Kinds the earlier passes never leave after a window: the arc ends at the last vertex before
    // them instead of searching on for a segment end.
    std::vector<Vec2> corners = Polygon(12, {50, 50}, 20, true, false, 0, 9);
    PNTs centreAhead = Chains({corners});
    // Item 7 cannot end an arc, so the run closes at item 6, which stays a line point; items 7 and
    // 8 keep their kinds.
    centreAhead.Items[7].kind = tkCentre;
    centreAhead.FitArcs();
    EXPECT_THAT(Kinds(centreAhead), ElementsAre(tkArcCw, tkCentre, tkDropped, tkDropped, tkDropped, tkDropped,
                                                tkLine, tkCentre, tkChainEnd));

    // And a list that ends in dropped points without a chain end is not read past its end.
    PNTs open = Chains({corners});
    open.Items[7].kind = open.Items[8].kind = tkDropped;
    open.FitArcs();
    EXPECT_EQ(open.Items[0].kind, tkArcCw);
    EXPECT_EQ(open.Count(), 9);
}

class ChainsToEntitiesTest : public TraceDocumentTest {
protected:
    // The list of a picture 100 pixels high.
    static PNTs List(std::vector<TracePoint> items) {
        // With a height of 100 pixels, row y lands at (100 - y) / 10 units, so row 0 is at 10 and
        // row 100 at 0.
        PNTs list;
        list.Items = std::move(items);
        list.Width = list.Height = 100;
        return list;
    }
};

TEST_F(ChainsToEntitiesTest, MapsPixelsToDrawingUnitsWithYUpward) {
    // Six items make three lines: the dropped point is skipped, and the repeated (10, 10) adds no
    // line of zero length.
    PNTs list = List({{0, 0, tkLine},
                      {10, 0, tkLine},
                      {10, 10, tkDropped},
                      {10, 10, tkLine},
                      {10, 10, tkLine},
                      {100, 100, tkChainEnd}});
    EXPECT_EQ(ChainsToEntities(list, doc), 3);
    const std::vector<tgDrawBase> lines = Live(ekLine);
    ASSERT_EQ(lines.size(), 3u);
    const LineGeom first = lines[0].Geometry<LineGeom>(), last = lines[2].Geometry<LineGeom>();
    EXPECT_DOUBLE_EQ(first.X1, 0);
    EXPECT_DOUBLE_EQ(first.Y1, 10);
    EXPECT_DOUBLE_EQ(first.X2, 1);
    EXPECT_DOUBLE_EQ(last.X2, 10);
    EXPECT_DOUBLE_EQ(last.Y2, 0);
    for (const tgDrawBase& e : lines) {
        EXPECT_EQ(e.Color, doc.LineColor());
        EXPECT_EQ(e.LineType, 0);
        EXPECT_EQ(e.LineWidth, 1);
    }
}

TEST_F(ChainsToEntitiesTest, MakesCirclesAndArcsFromArcStarts) {
    PNTs circle = Chains({Polygon(12, {50, 50}, 20, true, true)});
    // The height is set by hand because the flip of y depends on it: the centre row 50 becomes
    // (100 - 50) / 10 = 5.
    circle.Height = 100;
    circle.FitArcs();
    const double a = 150 * std::numbers::pi / 180;
    // The dropped point (60, 60) is 14.1 pixels from the centre, not 20; the radius of 2 units
    // expected below shows that it has no part in the arc.
    PNTs arc = List({{70, 50, tkArcCw},
                     {50, 50, tkCentre},
                     {60, 60, tkDropped},
                     {50 + 20 * std::cos(a), 50 + 20 * std::sin(a), tkChainEnd}});
    EXPECT_EQ(ChainsToEntities(circle, doc), 1);
    EXPECT_EQ(ChainsToEntities(arc, doc), 1);

    ASSERT_EQ(Live(ekCircle).size(), 1u);
    const ArcGeom c = Live(ekCircle)[0].Geometry<ArcGeom>();
    EXPECT_NEAR(c.CX, 5, 1e-9);
    EXPECT_NEAR(c.CY, 5, 1e-9);
    EXPECT_NEAR(c.R, 2, 1e-9);
    ASSERT_EQ(Live(ekArc).size(), 1u);
    const ArcGeom g = Live(ekArc)[0].Geometry<ArcGeom>();
    EXPECT_NEAR(g.R, 2, 1e-9);
    // From -150 degrees counter-clockwise to 0, however the arc stores its angles.
    EXPECT_NEAR(std::remainder(g.Start + 5 * std::numbers::pi / 6, 2 * std::numbers::pi), 0, 1e-9);
    EXPECT_NEAR(std::remainder(g.End, 2 * std::numbers::pi), 0, 1e-9);
}

TEST_F(ChainsToEntitiesTest, TheTracedEntitiesAreOneUndoStepAndMarkTheDrawingModified) {
    doc.Modified = false;
    PNTs list = List({{0, 0, tkLine}, {10, 0, tkLine}, {20, 5, tkLine}, {30, 0, tkChainEnd}});
    ASSERT_EQ(ChainsToEntities(list, doc), 3);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.UndoGroup, 1);
    // A single Undo has to take back all three lines, and a single Redo has to return them.
    doc.Undo();
    EXPECT_TRUE(Live(ekLine).empty());
    doc.Redo();
    EXPECT_EQ(Live(ekLine).size(), 3u);

    // Nothing traced: no undo step, the drawing unchanged.
    doc.Modified = false;
    PNTs nothing = List({{5, 5, tkChainEnd}});
    EXPECT_EQ(ChainsToEntities(nothing, doc), 0);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.UndoGroup, 1);
}

} // namespace
} // namespace trace_test
