// The ring tree of a contour-parallel pocket: chains of rings one step apart, children where the area
// splits, island nodes where it is used up.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrLen.h"
#include "kernel/RingTree.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using RingTreeTest = KernelTest;

Rgn* RegionOf(std::vector<std::vector<Pnt>> outlines) {
    Lst* contours = CreLst();
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        Ctr* c = PolyCtr(outlines[i]);
        SetCtrOrient(c, i == 0 ? 1 : 0);
        AddLstTail(contours, c);
    }
    return NewRgn(contours);
}

std::vector<Pnt> Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<double> Sides(const RingNode* n) {
    std::vector<double> sides;
    ForLst<Ctr>(n->Rings, [&](Ctr* c) { sides.push_back(std::sqrt(std::fabs(CtrArea(c)))); });
    return sides;
}

// Calls f with each remnant of every node of the tree.
template <class F> void ForRemnants(const RingNode* root, F f) {
    std::vector<const RingNode*> todo{root};
    while (!todo.empty()) {
        const RingNode* n = todo.back();
        todo.pop_back();
        ForLst<Ctr>(n->Remnants, f);
        ForLst<RingNode>(n->Children, [&](RingNode* k) { todo.push_back(k); });
    }
}

// The lengths of the remnants of every node, shortest first.
std::vector<double> RemnantLengths(const RingNode* root) {
    std::vector<double> lengths;
    ForRemnants(root, [&](Ctr* c) { lengths.push_back(CtrLenRng(c, nullptr, nullptr)); });
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

struct Tree {
    RingNode* root;
    ~Tree() { DelRingTree(root); }
};

TEST_F(RingTreeTest, OneChainOfRingsOneStepApart) {
    RgnPtr r(RegionOf({Rect(3, 3, 12, 12)}));
    Tree t{NewRingNode(r.get(), 1.0, 3.0, 0)};
    ASSERT_NE(t.root, nullptr);
    const std::vector<double> sides = Sides(t.root);
    ASSERT_EQ(sides.size(), 5u);
    for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(sides[i], 9.0 - 2.0 * i, 1e-9);
    EXPECT_EQ(t.root->Children, nullptr);
    // Each ring leads outward to the one before it.
    const Ctr* inner = static_cast<const Ctr*>(t.root->Rings->Tail->Data);
    int depth = 0;
    for (const Ctr* c = inner; c; c = c->Origin) ++depth;
    EXPECT_EQ(depth, 5);
    EXPECT_EQ(inner->Owner, t.root);
    EXPECT_EQ(RgnArea(r.get()), 81.0) << "the region stays";
}

TEST_F(RingTreeTest, ADumbbellSplitsIntoTwoChildren) {
    // Two rooms joined by a neck 3 wide.
    const std::vector<Pnt> outline{{0, 0},   {10, 0},  {10, 3.5}, {14, 3.5}, {14, 0},  {24, 0},
                                   {24, 10}, {14, 10}, {14, 6.5}, {10, 6.5}, {10, 10}, {0, 10}};
    RgnPtr r(RegionOf({outline}));
    Tree t{NewRingNode(r.get(), 1.0, 0.5, 0)};
    ASSERT_NE(t.root, nullptr);
    EXPECT_EQ(GetLstCnt(t.root->Rings), 2) << "the neck closes at the second step";
    ASSERT_EQ(GetLstCnt(t.root->Children), 2);
    ForLst<RingNode>(t.root->Children, [&](RingNode* k) {
        EXPECT_EQ(k->Parent, t.root);
        EXPECT_EQ(static_cast<Ctr*>(k->Rings->Head->Data)->Origin, t.root->Rings->Tail->Data);
        EXPECT_GT(GetLstCnt(k->Rings), 1);
    });
}

TEST_F(RingTreeTest, IslandsLeftWhenTheAreaIsUsedUp) {
    for (const int islands : {1, 3}) {
        SCOPED_TRACE(std::to_string(islands) + " islands");
        std::vector<std::vector<Pnt>> outlines{Rect(0, 0, 20, 6)};
        for (int i = 0; i < islands; ++i) outlines.push_back(Rect(4.5 + 5 * i, 2.5, 5.5 + 5 * i, 3.5));
        RgnPtr r(RegionOf(outlines));
        Tree t{NewRingNode(r.get(), 1.0, 0.5, 0)};
        ASSERT_NE(t.root, nullptr);
        if (islands == 1) {
            ASSERT_EQ(t.root->Children, nullptr);
            const Ctr* last = static_cast<const Ctr*>(t.root->Rings->Tail->Data);
            EXPECT_EQ(GetCtrOrient(last), 1) << "the island is the innermost ring";
            continue;
        }
        ASSERT_EQ(GetLstCnt(t.root->Children), 3);
        ForLst<RingNode>(t.root->Children, [](RingNode* k) {
            EXPECT_EQ(k->Parent, nullptr);
            ASSERT_EQ(GetLstCnt(k->Rings), 1);
            EXPECT_EQ(static_cast<Ctr*>(k->Rings->Head->Data)->Origin, nullptr);
            EXPECT_NEAR(CtrArea(static_cast<Ctr*>(k->Rings->Head->Data)), -1.0, 1e-9);
        });
    }
}

TEST_F(RingTreeTest, SharpCornersGetTheirCornerPoints) {
    RgnPtr r(RegionOf({Rect(3, 3, 12, 12)}));
    Tree t{NewRingNode(r.get(), 1.0, 0.4, 1)};
    ASSERT_NE(t.root, nullptr);
    ASSERT_GE(GetLstCnt(t.root->Rings), 2);
    // The second ring, [4, 11]^2: the tool of radius 0.4 one step in must still reach the corners of the
    // first ring's offset, [3.4, 11.6]^2.
    const Ctr* second = static_cast<const Ctr*>(t.root->Rings->Head->Next->Data);
    std::vector<Pnt> corners;
    ForLst<Edg>(second->Edges, [&](Edg* e) {
        EXPECT_EQ(e->Joint, 4);
        corners.push_back(e->JntPnt);
    });
    ASSERT_EQ(corners.size(), 4u);
    for (const Pnt& c : corners) {
        EXPECT_NEAR(std::fabs(c.x - 7.5), 4.1, 1e-9);
        EXPECT_NEAR(std::fabs(c.y - 7.5), 4.1, 1e-9);
    }
}

TEST_F(RingTreeTest, IslandPiecesNoRingPassesAreRemnants) {
    RgnPtr r(RegionOf({Rect(0, 0, 20, 8), Rect(9, 2.2, 11, 5.8)}));
    for (const unsigned opt : {1u, 3u}) {
        SCOPED_TRACE("options " + std::to_string(opt));
        Tree t{NewRingNode(r.get(), 1.5, 0.5, opt)};
        ASSERT_NE(t.root, nullptr);
        int open = 0;
        ForRemnants(t.root, [&](Ctr* c) { open += c->Closed == 0; });
        EXPECT_EQ(open, 2) << "the island's top and bottom between the two parts";
    }
}

TEST_F(RingTreeTest, ASwallowedIslandLeavesRemnantsWhereverNoRingRunsAlongIt) {
    TolGuard tolerances;
    SetTol(5e-5);
    // The reach round the island [8, 12] x [1, top]; one step in, the outer ring's offset runs through
    // it at y = 1.5, so that the island is no hole of the next area. The tool is wider than the step:
    // the rings pass the island's bottom within the radius, yet only a tool running along it cuts the
    // material beyond it.
    const struct {
        const char* name;
        double height, top;
        std::vector<double> lengths;
    } cases[] = {
        // The island's top runs on the next ring; its bottom and the ends of its sides are left.
        {"the island notches the next area", 10, 4, {5.0}},
        // The next area splits beside the island: its top is left as well.
        {"the island splits the next area", 6, 5, {5.0, 5.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RgnPtr r(RegionOf({Rect(0, 0, 20, c.height), Rect(8, 1, 12, c.top)}));
        Tree t{NewRingNode(r.get(), 1.5, 1.6, 0)};
        ASSERT_NE(t.root, nullptr);
        const std::vector<double> lengths = RemnantLengths(t.root);
        ASSERT_EQ(lengths.size(), c.lengths.size());
        for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], c.lengths[i], 0.02);
    }
}

TEST_F(RingTreeTest, CornerTest) {
    const struct {
        Pnt t1, t2;
        double step, radius;
        bool sharp;
    } cases[] = {
        {{1, 0}, {0, 1}, 1.0, 0.5, true},   // a left turn of 90 degrees, step twice the radius
        {{1, 0}, {0, 1}, 1.0, 0.6, false},  // the tool reaches into the corner
        {{1, 0}, {0, -1}, 1.0, 0.1, false}, // a right turn is never sharp
        {{1, 0}, {1, 0}, 1.0, 0.1, false},  // straight on
    };
    for (const auto& c : cases) EXPECT_EQ(IsSharpTan(c.t1, c.t2, c.step, c.radius), c.sharp);
}

} // namespace
