/*
 * Checks how a PNTs list thins points as they arrive, joins and drops chains, and is read in
 * windows of four. Lists made through Add pass the thinning under test, while Chains writes Items
 * directly, so the tests of JoinChains, DropShortChains and AdvanceWindow4 start from exactly the
 * points written in the case. Chains lie one after another in a single list and are told apart
 * only by the kind of their last item, which is why many checks compare Kinds as well as Points.
 */
#include "trace/TracePoints.h"
#include "trace/TraceFixture.h"

#include <gmock/gmock.h>

namespace trace_test {
namespace {

using namespace test_support;

using testing::ElementsAre;
using testing::ElementsAreArray;

struct ThinningCase {
    const char* name;
    std::vector<Vec2> added;
    std::vector<Vec2> kept;
};

TEST(TracePointsAdd, ThinsStraightRunsAsTheyArrive) {
    // Rows and columns keep one point more than slanted runs: five points of a row leave x = 0, 3
    // and 4, while four points of a diagonal leave just the two ends. EndChain is not called, so
    // the lists show the state right after the last Add.
    const ThinningCase cases[] = {
        {"a row keeps its first and its last two points",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         {{0, 0}, {3, 0}, {4, 0}}},
        {"a column likewise", {{5, 0}, {5, 1}, {5, 2}, {5, 3}}, {{5, 0}, {5, 2}, {5, 3}}},
        {"a diagonal keeps its ends", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 0}, {3, 3}}},
        {"a row of three stays whole", {{0, 0}, {1, 0}, {2, 0}, {3, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {"a slanted run of one slope", {{0, 0}, {2, 1}, {4, 2}, {5, 4}}, {{0, 0}, {4, 2}, {5, 4}}},
    };
    for (const ThinningCase& c : cases) {
        PNTs list;
        for (Vec2 p : c.added) list.Add(p);
        EXPECT_THAT(Points(list), ElementsAreArray(c.kept)) << c.name;
    }
}

// All six points lie on one row, so as a single chain they would thin to x = 0, 4 and 5. Ending
// the chain at x = 2 must keep the two runs of three whole.
TEST(TracePointsAdd, NeverMergesAPointWithThePreviousChain) {
    PNTs list = Added({{{0, 0}, {1, 0}, {2, 0}}, {{3, 0}, {4, 0}, {5, 0}}});
    EXPECT_THAT(Points(list),
                ElementsAre(Vec2{0, 0}, Vec2{1, 0}, Vec2{2, 0}, Vec2{3, 0}, Vec2{4, 0}, Vec2{5, 0}));
    EXPECT_THAT(Kinds(list), ElementsAre(tkLine, tkLine, tkChainEnd, tkLine, tkLine, tkChainEnd));
}

TEST(TracePointsAdd, IgnoresPointsOnceTheListIsFull) {
    PNTs list;
    // The bound is inclusive, so the loop adds CountLimit + 1 points, the most the list takes. The
    // last of them has y = CountLimit.
    for (int i = 0; i <= PNTs::CountLimit; ++i)
        list.Add({double(i % 2), double(i)}); // a zigzag, never thinned
    ASSERT_EQ(list.Count(), PNTs::CountLimit + 1);
    list.Add({7, 7});
    EXPECT_EQ(list.Count(), PNTs::CountLimit + 1);
    // A full list must still let its chain be ended. The y below shows that the mark went on the
    // last accepted point and that (7, 7) did not replace it.
    list.EndChain();
    EXPECT_EQ(list.Items.back().kind, tkChainEnd);
    EXPECT_EQ(list.Items.back().y, PNTs::CountLimit);
}

TEST(TracePointsJoinChains, PutsTouchingOpenChainsBeforeTheEarlierOne) {
    struct Case {
        const char* name;
        PNTs list;
        std::vector<Vec2> joined;
        std::vector<int> kinds;
    };
    // Diagonal neighbours count as touching, as (10, 10) and (11, 11) do. In the case with four
    // chains, the first takes the second and now starts at (40, 40). Both remaining chains touch
    // that point; the third comes first in the list and goes in reversed, which moves the start to
    // (50, 50), out of reach of the fourth.
    Case cases[] = {
        {"starts one pixel apart: the later one reversed, then the earlier",
         Chains({{{10, 10}, {20, 10}, {30, 10}}, {{10, 11}, {10, 20}, {10, 30}}}),
         {{10, 30}, {10, 20}, {10, 11}, {10, 10}, {20, 10}, {30, 10}},
         {tkLine, tkLine, tkLine, tkLine, tkLine, tkChainEnd}},
        {"the later chain's end touches the start: not reversed",
         Chains({{{10, 10}, {20, 10}, {30, 10}}, {{0, 0}, {5, 5}, {11, 11}}}),
         {{0, 0}, {5, 5}, {11, 11}, {10, 10}, {20, 10}, {30, 10}},
         {tkLine, tkLine, tkLine, tkLine, tkLine, tkChainEnd}},
        {"a closed later chain is not taken",
         Chains({{{10, 10}, {20, 10}, {30, 10}}, {{11, 11}, {20, 20}, {11, 20}, {11, 11}}}),
         {{10, 10}, {20, 10}, {30, 10}, {11, 11}, {20, 20}, {11, 20}, {11, 11}},
         {tkLine, tkLine, tkChainEnd, tkLine, tkLine, tkLine, tkChainEnd}},
        {"the new start looks again, and the first partner in list order wins",
         Chains({{{10, 10}, {20, 10}},
                 {{40, 40}, {30, 30}, {11, 11}},
                 {{41, 41}, {50, 50}},
                 {{40, 41}, {60, 60}}}),
         {{50, 50}, {41, 41}, {40, 40}, {30, 30}, {11, 11}, {10, 10}, {20, 10}, {40, 41}, {60, 60}},
         {tkLine, tkLine, tkLine, tkLine, tkLine, tkLine, tkChainEnd, tkLine, tkChainEnd}},
        {"a one-point chain next to a start joins it",
         Chains({{{10, 10}, {20, 10}, {30, 10}}, {{9, 10}}}),
         {{9, 10}, {10, 10}, {20, 10}, {30, 10}},
         {tkLine, tkLine, tkLine, tkChainEnd}},
        {"only later chains are partners: an earlier chain's end stays apart",
         Chains({{{0, 0}, {5, 0}, {9, 10}}, {{10, 10}, {20, 10}}}),
         {{0, 0}, {5, 0}, {9, 10}, {10, 10}, {20, 10}},
         {tkLine, tkLine, tkChainEnd, tkLine, tkChainEnd}},
    };
    // JoinChains changes the list in place, hence the non-const reference. Points alone would not
    // do: in the last case they read the same whether or not the chains were joined, and only the
    // tkChainEnd at the third item tells.
    for (Case& c : cases) {
        c.list.JoinChains();
        EXPECT_THAT(Points(c.list), ElementsAreArray(c.joined)) << c.name;
        EXPECT_THAT(Kinds(c.list), ElementsAreArray(c.kinds)) << c.name;
    }
}

TEST(TracePointsDropShortChains, DropsNoiseButKeepsShortStraightStrokes) {
    // The number of items cannot decide what is noise, since thinning shortens long strokes: (5,
    // 5), (6, 6) and (30, 0), (34, 4) both have two items, but the second spans five pixels and
    // must stay.
    PNTs list = Chains({
        {{1, 1}},                             // one item: stays
        {{5, 5}, {6, 6}},                     // two pixels: noise
        {{9, 9}, {10, 9}, {11, 10}},          // three pixels: noise
        {{20, 5}, {23, 5}, {24, 5}},          // a row of five pixels thinned to three items: a stroke
        {{30, 0}, {34, 4}},                   // a diagonal of five pixels thinned to two items: a stroke
        {{0, 20}, {1, 20}, {1, 21}, {0, 21}}, // four items: stays
    });
    list.DropShortChains();
    EXPECT_THAT(Points(list), ElementsAre(Vec2{1, 1}, Vec2{20, 5}, Vec2{23, 5}, Vec2{24, 5}, Vec2{30, 0},
                                          Vec2{34, 4}, Vec2{0, 20}, Vec2{1, 20}, Vec2{1, 21}, Vec2{0, 21}));
}

TEST(TracePointsWindow, BuildsWindowsOfLinePointsClosedByASegmentEnd) {
    PNTs list = Chains({{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}});
    list.Items[2].kind = tkDropped;
    list.Items[4].kind = tkCentre;
    int a = 0, b = 0, c = 0, d = 0;
    std::vector<std::vector<int>> windows;
    // AdvanceWindow4 moves the indices through its references, and the loop ends once one of them
    // reaches Count. After a window only a is moved on, so windows may overlap.
    while (a < list.Count() && b < list.Count() && c < list.Count() && d < list.Count())
        if (AdvanceWindow4(list, a, b, c, d)) windows.push_back({a, b, c, d}), ++a;
    // The centre at 4 is not a segment end: the window starting at 0 ends there, and none reaches over it.
    EXPECT_TRUE(windows.empty());

    // With item 4 a line point again, the windows step over the dropped item 2 alone. The second
    // one ends on item 5, so a chain end can close a window too.
    list.Items[4].kind = tkLine;
    a = b = c = d = 0;
    while (a < list.Count() && b < list.Count() && c < list.Count() && d < list.Count())
        if (AdvanceWindow4(list, a, b, c, d)) windows.push_back({a, b, c, d}), ++a;
    EXPECT_THAT(windows, ElementsAre(ElementsAre(0, 1, 3, 4), ElementsAre(1, 3, 4, 5)));
}

} // namespace
} // namespace trace_test
