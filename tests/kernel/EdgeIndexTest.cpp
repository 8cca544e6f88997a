// The box tree and its cells over edge boxes and points, and the contour index: searches through them find
// exactly what a walk over every edge or point finds, ties between equally near edges included.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/BoxTree.h"
#include "kernel/CtrGrf.h"
#include "kernel/CtrIdx.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrRay.h"
#include "kernel/CtrXfm.h"
#include "kernel/KrnTol.h"
#include "kernel/Lnk.h"
#include "kernel/OffOpt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace {

using namespace test_support;

using BoxTreeTest = KernelTest;
using EdgeIndexTest = KernelTest;
using std::numbers::pi;

double BoxGap(const Box& b, const Pnt& p) {
    const double dx = std::max({b.Xmin - p.x, p.x - b.Xmax, 0.0});
    const double dy = std::max({b.Ymin - p.y, p.y - b.Ymax, 0.0});
    return std::hypot(dx, dy);
}

// In running order a visit offers the meeting boxes in ascending order, in spatial order each once; in both
// the nearest search offers the keys in ascending order and finds the least. An empty box meets nothing.
TEST_F(BoxTreeTest, VisitsTheMeetingBoxesAndFindsTheNearest) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(0.0, 100.0), size(0.0, 6.0);
    for (const BoxTree::Order order : {BoxTree::Running, BoxTree::Spatial})
        for (int n : {0, 1, 7, 8, 9, 100, 333}) {
            std::vector<Box> boxes;
            for (int i = 0; i < n; ++i) {
                const double x = at(rng), y = at(rng);
                boxes.push_back({x, y, x + size(rng), y + size(rng)});
            }
            if (n > 0) boxes.insert(boxes.begin() + n / 2, BoxTree::None());
            const BoxTree tree(boxes, order);
            for (int q = 0; q < 50; ++q) {
                const double x = at(rng), y = at(rng);
                const Box query{x, y, x + size(rng), y + size(rng)};
                std::vector<int> want, got;
                for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
                    if (BoxOvl(query, boxes[i])) want.push_back(i);
                tree.Visit([&](const Box& b) { return BoxOvl(query, b); },
                           [&](int i) {
                               got.push_back(i);
                               return true;
                           });
                if (order == BoxTree::Spatial) std::sort(got.begin(), got.end());
                EXPECT_EQ(got, want) << order << ", " << n << " boxes, query " << q;
                const Pnt p{x, y};
                double least = std::numeric_limits<double>::infinity(), found = least;
                for (const Box& b : boxes) least = std::min(least, BoxGap(b, p));
                // Nearest first: the keys come in ascending order and the bound falls to the least.
                double last = -1.0;
                bool ascending = true;
                tree.NearestFirst([&](const Box& b) { return BoxGap(b, p); },
                                  [&](int i) {
                                      const double g = BoxGap(boxes[i], p);
                                      ascending = ascending && g >= last;
                                      last = g;
                                      found = std::min(found, g);
                                  },
                                  found);
                EXPECT_TRUE(ascending) << order << ", " << n << " boxes, query " << q;
                EXPECT_EQ(found, least) << order << ", " << n << " boxes, query " << q;
            }
        }
}

// Random boxes, a few of them long and thin, and an empty one, in either order; points inside and outside
// the cells.
TEST_F(BoxTreeTest, RingsMeetEveryBoxWithinTheBound) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0.0, 100.0), size(0.0, 6.0), off(-40.0, 140.0);
    for (const BoxTree::Order order : {BoxTree::Running, BoxTree::Spatial})
        for (const int n : {1, 9, 100, 333})
            for (const double cell : {0.7, 3.0, 25.0}) {
                std::vector<Box> boxes;
                for (int i = 0; i < n; ++i) {
                    const double x = at(rng), y = at(rng), w = i % 10 ? size(rng) : 40.0;
                    boxes.push_back({x, y, x + w, y + size(rng)});
                }
                boxes.push_back(BoxTree::None());
                const BoxTree tree(boxes, order, cell, 1L << 22);
                for (int q = 0; q < 60; ++q) {
                    const Pnt p{off(rng), off(rng)};
                    const double bound = q % 2 ? 5.0 : 0.5 * q;
                    std::vector<int> met(boxes.size(), 0);
                    const bool all = tree.Rings(
                        p, 0.0, 1 << 20, [&](const Box& b) { return BoxGap(b, p); }, [&](int i) { ++met[i]; },
                        bound);
                    EXPECT_TRUE(all) << order << ", " << n << " boxes, cell " << cell;
                    for (int i = 0; i < n; ++i) {
                        if (BoxGap(boxes[i], p) <= bound) {
                            EXPECT_GT(met[i], 0) << order << ", box " << i << ", query " << q;
                        }
                    }
                    EXPECT_EQ(met[n], 0);
                    // Lowering the bound while the rings go on finds the least gap.
                    double least = std::numeric_limits<double>::infinity(), found = least;
                    for (int i = 0; i < n; ++i) least = std::min(least, BoxGap(boxes[i], p));
                    tree.Rings(
                        p, 0.0, 1 << 20, [&](const Box& b) { return BoxGap(b, p); },
                        [&](int i) { found = std::min(found, BoxGap(boxes[i], p)); }, found);
                    EXPECT_EQ(found, least) << order << ", query " << q;
                }
            }
}

// The rule of the cells: an empty box is listed in none; an infinite box or one not a number, a side that
// is not positive, or more cells or listings than allowed leave the tree without cells, and the rings
// answer false so that the caller searches the hierarchy, which finds the nearest box all the same.
TEST_F(BoxTreeTest, CellsOnlyOverFiniteBoxesWithinTheLimit) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // 11 by 11 cells of side 1, each box listed in 4 of them.
    const std::vector<Box> some{{0, 0, 1, 1}, {9, 9, 10, 10}, {4, 6, 5, 7}};
    const struct {
        const char* Name;
        Box Extra;
        double Cell;
        long Most;
        bool Cells;
    } cases[] = {
        {"empty", BoxTree::None(), 1.0, 121, true},
        {"infinite", {3, 3, inf, 3.5}, 1.0, 1000, false},
        {"not a number", {3, nan, 4, 4}, 1.0, 1000, false},
        {"side zero", {3, 3, 4, 4}, 0.0, 1000, false},
        {"side not a number", {3, 3, 4, 4}, nan, 1000, false},
        {"more cells than allowed", {3, 3, 4, 4}, 1.0, 120, false},
        {"more listings than allowed", {0, 0, 10, 10}, 1.0, 130, false},
    };
    const Pnt p{3.0, 2.5};
    const auto gap = [&](const Box& b) { return BoxGap(b, p); };
    for (const BoxTree::Order order : {BoxTree::Running, BoxTree::Spatial})
        for (const auto& c : cases) {
            std::vector<Box> boxes = some;
            boxes.insert(boxes.begin() + 1, c.Extra);
            const BoxTree tree(boxes, order, c.Cell, c.Most);
            std::vector<int> met(boxes.size(), 0);
            const bool all = tree.Rings(
                p, 0.0, 1 << 20, gap, [&](int i) { ++met[i]; }, 100.0);
            EXPECT_EQ(all, c.Cells) << order << ", " << c.Name;
            // Within the bound, every box but the extra one, which is empty where there are cells.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(met[i] > 0, c.Cells && i != 1) << order << ", " << c.Name << ", box " << i;
            double least = inf, found = inf;
            for (const Box& b : boxes) least = std::min(least, gap(b));
            tree.NearestFirst(
                gap, [&](int i) { found = std::min(found, gap(boxes[i])); }, found);
            EXPECT_EQ(found, least) << order << ", " << c.Name;
        }
    EXPECT_FALSE(BoxTree({}, BoxTree::Running, 1.0, 100)
                     .Rings(
                         p, 0.0, 1 << 20, gap, [](int) {}, 100.0));
}

// Points in spatial order, some of them nearly one, and one at infinity: the search about a place finds
// every point within the tolerance along both axes once, and no other.
TEST_F(BoxTreeTest, FindsEveryPointWithinTheToleranceOnce) {
    std::mt19937 rng(6);
    for (const double tol : {1e-3, 0.5, 7.0}) {
        std::uniform_real_distribution<double> at(-20.0, 20.0), near(-tol, tol);
        std::vector<Pnt> points;
        for (int i = 0; i < 400; ++i) points.push_back({at(rng), at(rng)});
        for (int i = 0; i < 100; ++i) points.push_back({points[i].x + near(rng), points[i].y + near(rng)});
        points.push_back({std::numeric_limits<double>::infinity(), 0.0});
        std::vector<Box> boxes;
        for (const Pnt& p : points) boxes.push_back({p.x, p.y, p.x, p.y});
        const BoxTree tree(boxes, BoxTree::Spatial);
        for (int q = 0; q < 300; ++q) {
            const Pnt p = q < 100 ? points[q] : Pnt{at(rng), at(rng)};
            std::vector<int> seen(points.size(), 0);
            tree.Around(p, tol, [&](int i) { ++seen[i]; });
            for (std::size_t i = 0; i < points.size(); ++i) {
                const bool within =
                    std::fabs(points[i].x - p.x) <= tol && std::fabs(points[i].y - p.y) <= tol;
                EXPECT_EQ(seen[i], within ? 1 : 0) << "tolerance " << tol << ", point " << i;
            }
        }
    }
    int met = 0;
    BoxTree({}, BoxTree::Spatial).Around({0, 0}, 1.0, [&](int) { ++met; });
    EXPECT_EQ(met, 0);
}

// The contours whose edges the index serves: a star with spikes of random length, a regular polygon
// whose centre is equally near to every side, and a ring of alternating lines and arcs.
std::vector<Ctr*> Shapes() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> radius(8.0, 10.0);
    std::vector<Pnt> star, polygon;
    for (int i = 0; i < 300; ++i) {
        const double a = 2 * pi * i / 300, r = radius(rng);
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i < 96; ++i)
        polygon.push_back({5 * std::cos(2 * pi * i / 96), 5 * std::sin(2 * pi * i / 96)});
    Ctr* mixed = CreCtr(nullptr, CreLst());
    for (int i = 0; i < 120; ++i) {
        const Pnt p{7 * std::cos(2 * pi * i / 120), 7 * std::sin(2 * pi * i / 120)};
        const Pnt q{7 * std::cos(2 * pi * (i + 1) / 120), 7 * std::sin(2 * pi * (i + 1) / 120)};
        AddCrvEdg(mixed, i % 2 ? CreArcCrvBlg(p, q, i % 4 == 1 ? 0.3 : -0.3) : CreLinCrv(p, q), 1, 0, true);
    }
    return {PolyCtr(star), PolyCtr(polygon), mixed};
}

// Points to ask about: random ones, every vertex, every edge's middle, the centre, and points a hair off
// each vertex.
std::vector<Pnt> Probes(const Ctr* c, std::mt19937& rng) {
    std::uniform_real_distribution<double> at(-12.0, 12.0), hair(-1e-9, 1e-9);
    std::vector<Pnt> probes{{0, 0}};
    for (int i = 0; i < 200; ++i) probes.push_back({at(rng), at(rng)});
    for (const Edg* e : EdgesOf(c)) {
        Pnt m;
        GetEdgMid(e, &m);
        const Pnt s = EdgStart(e);
        probes.insert(probes.end(), {s, m, {s.x + hair(rng), s.y + hair(rng)}});
    }
    return probes;
}

struct Answer {
    bool Found = false;
    EdgLoc Loc;
    Pnt Foot;
    int Rays = 0;
    unsigned char Inside = 0;
};

Answer Ask(const Ctr* c, const Pnt& p, unsigned mask, bool withEnds, const CtrIdx* idx) {
    Answer a;
    a.Found = PrjCtrPntFlg(c, p, mask, withEnds, &a.Loc, &a.Foot, idx);
    a.Rays = CntRayCtr(c, p, true, idx);
    a.Inside = PntInCtrCcw(c, p, GetCtrOrient(c) == 0, idx);
    return a;
}

TEST_F(EdgeIndexTest, IndexedQueriesAnswerAsTheWalkOverEveryEdge) {
    std::mt19937 rng(12);
    for (Ctr* c : Shapes()) {
        int i = 0;
        ForLst<Edg>(c->Edges, [&i](Edg* e) { e->Flags = i++ % 3 == 0 ? EdgIsl : EdgBnd; });
        for (const Pnt& p : Probes(c, rng))
            for (const unsigned mask : {~0u, EdgIsl})
                for (const bool withEnds : {true, false}) {
                    const Answer walked = Ask(c, p, mask, withEnds, nullptr);
                    const CtrIdx indexed(c);
                    ASSERT_NE(indexed.Of(c), nullptr);
                    const Answer searched = Ask(c, p, mask, withEnds, &indexed);
                    EXPECT_EQ(searched.Found, walked.Found);
                    EXPECT_EQ(searched.Loc.Edg, walked.Loc.Edg) << p.x << " " << p.y;
                    EXPECT_EQ(searched.Loc.Prm.T, walked.Loc.Prm.T);
                    EXPECT_EQ(searched.Foot.x, walked.Foot.x);
                    EXPECT_EQ(searched.Foot.y, walked.Foot.y);
                    EXPECT_EQ(searched.Rays, walked.Rays);
                    EXPECT_EQ(searched.Inside, walked.Inside);
                }
        DelCtr(c);
    }
}

// An index serves only the contours it was built over and only the queries it is handed to: a query
// without it walks the contour as it is now, also after the contour moved while the index is held.
TEST_F(EdgeIndexTest, QueriesWithoutTheIndexWalkTheContourAsItIs) {
    std::vector<Ctr*> shapes = Shapes();
    Ctr* star = shapes[0];
    Ctr* few = PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const CtrIdx indexed(star);
    EXPECT_NE(indexed.Of(star), nullptr);
    EXPECT_EQ(indexed.Of(shapes[1]), nullptr);
    EXPECT_EQ(CtrIdx(few).Of(few), nullptr); // the walk over few edges is as quick
    EXPECT_EQ(indexed.Of(nullptr), nullptr);
    MovCtr(star, {100, 0});
    const Pnt p{100, 0.3};
    Pnt foot;
    ASSERT_TRUE(PrjCtrPnt(star, p, true, nullptr, &foot));
    const CtrIdx rebuilt(star);
    Pnt searched;
    ASSERT_TRUE(PrjCtrPnt(star, p, true, nullptr, &searched, &rebuilt));
    EXPECT_EQ(foot.x, searched.x);
    EXPECT_EQ(foot.y, searched.y);
    EXPECT_GT(DstPnt(foot, p), 7.0);
    EXPECT_EQ(CntRayCtr(star, p, true), 1);
    EXPECT_EQ(PntInCtr(star, p), PntIn);
    EXPECT_FALSE(IsOffPnt(p, star, 0.5, nullptr));
    for (Ctr* c : shapes) DelCtr(c);
    DelCtr(few);
}

// A box that is not a number lies where no comparison can tell: the index offers its edge as the walk
// does, also where it is the nearest or where the ray crosses it.
TEST_F(EdgeIndexTest, AnEdgeWithABoxNotANumberIsFoundAsByTheWalk) {
    std::vector<Ctr*> shapes = Shapes();
    Ctr* polygon = shapes[1];
    Edg* spoilt = EdgesOf(polygon)[10];
    spoilt->Crv->Box.Xmin = std::numeric_limits<double>::quiet_NaN();
    Pnt mid;
    ASSERT_TRUE(GetEdgMid(spoilt, &mid));
    const CtrIdx indexed(polygon);
    for (const double scale : {0.0, 0.9, 1.1, 3.0}) {
        const Pnt p{mid.x * scale, mid.y * scale + 1e-3};
        const Answer walked = Ask(polygon, p, ~0u, true, nullptr);
        const Answer searched = Ask(polygon, p, ~0u, true, &indexed);
        EXPECT_EQ(searched.Loc.Edg, walked.Loc.Edg) << scale;
        EXPECT_EQ(searched.Foot.x, walked.Foot.x) << scale;
        EXPECT_EQ(searched.Foot.y, walked.Foot.y) << scale;
        EXPECT_EQ(searched.Rays, walked.Rays) << scale;
        if (scale > 0.0) {
            EXPECT_EQ(walked.Loc.Edg, spoilt) << scale;
        }
    }
    for (Ctr* c : shapes) DelCtr(c);
}

// Beside an edge whose box is not a number, the offset test and the nearness test through the index
// answer as the walk: on the offsets of that edge and its neighbours, and a little in and out of them;
// about a polygon, and about a ring of lines and arcs where the edge is an arc.
TEST_F(EdgeIndexTest, OffsetPointTestsBesideABoxNotANumberAnswerAsTheWalk) {
    std::vector<Ctr*> shapes = Shapes();
    for (Ctr* c : {shapes[1], shapes[2]}) {
        const std::vector<Edg*> edges = EdgesOf(c);
        edges[11]->Crv->Box.Xmin = std::numeric_limits<double>::quiet_NaN();
        const CtrIdx indexed(c);
        int on = 0, near = 0;
        for (const double d : {0.05, 0.4, -0.4, 3.0}) {
            for (int i = 9; i <= 13; ++i) {
                CrvPrm mid;
                Pnt o;
                ASSERT_TRUE(GetEdgMidPrm(edges[i], &mid) && GetEdgOffPnt(edges[i], mid, d, &o));
                for (const double scale : {1.0, 0.999, 1.001, 0.9}) {
                    const Pnt p{o.x * scale, o.y * scale};
                    const bool walked = IsOffPnt(p, c, d, nullptr);
                    EXPECT_EQ(IsOffPnt(p, c, d, nullptr, &indexed), walked) << d << " " << p.x << " " << p.y;
                    const bool tooNear = OffSrcTooNear(p, c, d, nullptr);
                    EXPECT_EQ(OffSrcTooNear(p, c, d, &indexed), tooNear) << d << " " << p.x << " " << p.y;
                    on += walked;
                    near += tooNear;
                }
            }
        }
        EXPECT_GT(on, 0);
        EXPECT_GT(near, 0);
    }
    for (Ctr* c : shapes) DelCtr(c);
}

// An index over a region's contours serves each contour of many edges, and none of few.
TEST_F(EdgeIndexTest, RegionIndexServesEachContourOfManyEdges) {
    std::vector<Ctr*> shapes = Shapes();
    Lst* contours = CreLst();
    Ctr* few = PolyCtr({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (Ctr* c : {shapes[0], few}) AddLstTail(contours, c);
    Rgn* rgn = NewRgn(contours);
    ASSERT_NE(rgn, nullptr);
    const CtrIdx indexed(rgn);
    EXPECT_NE(indexed.Of(shapes[0]), nullptr);
    EXPECT_EQ(indexed.Of(few), nullptr);
    EXPECT_EQ(indexed.Of(shapes[1]), nullptr);
    for (const Pnt& p : {Pnt{0, 0}, Pnt{0.5, 0.5}, Pnt{20, 0}, Pnt{9, 0}})
        EXPECT_EQ(PntInRgn(rgn, p, &indexed), PntInRgn(rgn, p)) << p.x << " " << p.y;
    DelRgn(rgn);
    DelCtr(shapes[1]);
    DelCtr(shapes[2]);
}

// Whether a point lies on the offset asks for the nearest edge and for edges nearer than a distance;
// about a spiky star many lie near, and some points lie far off any.
TEST_F(EdgeIndexTest, OffsetPointTestsAnswerAsTheWalk) {
    std::mt19937 rng(14);
    for (Ctr* c : Shapes()) {
        for (const double d : {0.05, 0.4, -0.4, 3.0}) {
            std::vector<Pnt> probes = Probes(c, rng);
            // Points on the offset of every edge, at its middle, where the test is decided by the distance.
            for (const Edg* e : EdgesOf(c)) {
                CrvPrm mid;
                Pnt o;
                if (GetEdgMidPrm(e, &mid) && GetEdgOffPnt(e, mid, d, &o)) probes.push_back(o);
            }
            std::vector<bool> walked;
            for (const Pnt& p : probes) walked.push_back(IsOffPnt(p, c, d, nullptr));
            const CtrIdx indexed(c);
            for (std::size_t i = 0; i < probes.size(); ++i)
                EXPECT_EQ(IsOffPnt(probes[i], c, d, nullptr, &indexed), walked[i])
                    << probes[i].x << " " << probes[i].y;
            EXPECT_NE(std::count(walked.begin(), walked.end(), true), 0);
        }
        DelCtr(c);
    }
}

// The quick no off the offset stands for the full test's answer wherever it is given: at points pulled
// in from the offset by less and more than the kernel zero, and about the centre of the polygon, whose
// edges lie all but equally near, at distances about its inner radius; walked and through the index.
TEST_F(EdgeIndexTest, QuickNoOffTheOffsetAgreesWithTheFullTest) {
    std::mt19937 rng(15);
    const double inner = 5 * std::cos(pi / 96);
    for (Ctr* c : Shapes()) {
        ASSERT_TRUE(OffQuickOk(c, nullptr));
        for (const double d : {0.05, 0.4, -0.4, 3.0, inner, inner + 1e-10, inner - 1e-10}) {
            std::vector<Pnt> probes = Probes(c, rng);
            for (const Edg* e : EdgesOf(c)) {
                CrvPrm mid;
                Pnt o, m;
                if (!GetEdgMidPrm(e, &mid) || !GetEdgOffPnt(e, mid, d, &o) || !GetEdgPnt(e, mid, &m))
                    continue;
                for (const double in : {0.0, 5e-12, 1e-10, 1e-7, 1e-4, 0.3})
                    probes.push_back(
                        {o.x + (m.x - o.x) * in / std::fabs(d), o.y + (m.y - o.y) * in / std::fabs(d)});
            }
            for (const double hair : {0.0, 1e-12, 1e-9}) probes.push_back({hair, -hair});
            for (const bool index : {false, true}) {
                std::optional<CtrIdx> indexed;
                if (index) indexed.emplace(c);
                const CtrIdx* idx = indexed ? &*indexed : nullptr;
                int quick = 0;
                for (const Pnt& p : probes) {
                    if (!OffSrcTooNear(p, c, d, idx)) continue;
                    ++quick;
                    EXPECT_FALSE(IsOffPnt(p, c, d, nullptr, idx)) << d << " " << p.x << " " << p.y;
                }
                EXPECT_GT(quick, 0);
            }
        }
        DelCtr(c);
    }
}

// The quick no is not offered where the full test has more to say: with distances of their own, or with
// an edge too short to have a direction.
TEST_F(EdgeIndexTest, QuickNoOffTheOffsetNeedsOneDistanceAndTangents) {
    Ctr* square = PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_TRUE(OffQuickOk(square, nullptr));
    OffOpt* opt = CreOffOpt();
    ASSERT_NE(opt, nullptr);
    EXPECT_TRUE(OffQuickOk(square, opt));
    ASSERT_NE(AddOffOvrNew(GetCtrFirst(square), nullptr, 2.0, &opt->Overrides), nullptr);
    EXPECT_FALSE(OffQuickOk(square, opt));
    DelOffOpt(opt);
    Ctr* dot = CreCtr(nullptr, CreLst());
    AddCrvEdg(dot, CreLinCrv({1, 1}, {1, 1}), 1, 0, true);
    EXPECT_FALSE(OffQuickOk(dot, nullptr));
    DelCtr(dot);
    DelCtr(square);
}

// A finely drawn curve and the centre of curvature of one of its bends, with the radius there: a polygon
// circle of radius 5 about its centre, and a wavy outline (radius 50 +- 2, twelve waves) about the centre
// of a crest, which lies at radius 52 and bends by 52^3 / (52^2 + 52 x 288); 2,000 lines each.
struct RunAbout {
    std::vector<Pnt> Corners;
    Pnt Centre;
    double Radius;
};

std::vector<RunAbout> RunsAboutCentres() {
    std::vector<Pnt> circle, wavy;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2 * pi * i / 2000, r = 50 + 2 * std::sin(12 * a);
        circle.push_back({5 * std::cos(a), 5 * std::sin(a)});
        wavy.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const double crest = pi / 24, bend = 52.0 * 52.0 * 52.0 / (52.0 * 52.0 + 52.0 * 288.0);
    return {{circle, {0, 0}, 5},
            {wavy, {(52 - bend) * std::cos(crest), (52 - bend) * std::sin(crest)}, bend}};
}

// Near the centre of curvature of a finely drawn curve, at the pocket's resolution, the distances to its
// vertices grow by less than the kernel zero from one to the next over many edges: the candidates
// equally near run on far beyond the nearest ones. A polygon circle about its centre and a crest of a
// wavy outline about its own, with points at and around those centres and on the offsets there.
TEST_F(EdgeIndexTest, LongRunsOfEquallyNearEdgesAnswerAsTheWalk) {
    TolGuard tolerances;
    SetTol(5e-5); // the pocket's resolution
    std::mt19937 rng(16);
    const std::vector<RunAbout> runs = RunsAboutCentres();
    const struct {
        const RunAbout& Run;
        double Offset;
    } cases[] = {{runs[0], 4.9}, {runs[1], runs[1].Radius - 0.1}};
    for (const auto& [k, offset] : cases) {
        Ctr* c = PolyCtr(k.Corners);
        std::uniform_real_distribution<double> angle(0, 2 * pi), off(0, 0.05 * k.Radius);
        std::vector<Pnt> probes{k.Centre};
        for (int i = 0; i < 60; ++i) {
            const double a = angle(rng), r = i % 3 == 0 ? k.Radius - offset : off(rng);
            probes.push_back({k.Centre.x + r * std::cos(a), k.Centre.y + r * std::sin(a)});
        }
        std::vector<Answer> walked;
        std::vector<bool> onOffset;
        for (const Pnt& p : probes)
            for (const bool withEnds : {true, false}) walked.push_back(Ask(c, p, ~0u, withEnds, nullptr));
        for (const Pnt& p : probes) onOffset.push_back(IsOffPnt(p, c, -offset, nullptr));
        const CtrIdx indexed(c);
        ASSERT_NE(indexed.Of(c), nullptr);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Pnt& p = probes[i];
            for (const bool withEnds : {true, false}) {
                const Answer& want = walked[2 * i + (withEnds ? 0 : 1)];
                const Answer got = Ask(c, p, ~0u, withEnds, &indexed);
                EXPECT_EQ(got.Found, want.Found);
                EXPECT_EQ(got.Loc.Edg, want.Loc.Edg) << p.x << " " << p.y;
                EXPECT_EQ(got.Loc.Prm.T, want.Loc.Prm.T);
                EXPECT_EQ(got.Foot.x, want.Foot.x);
                EXPECT_EQ(got.Foot.y, want.Foot.y);
            }
            EXPECT_EQ(IsOffPnt(p, c, -offset, nullptr, &indexed), onOffset[i]) << p.x << " " << p.y;
        }
        DelCtr(c);
    }
}

// Whether a point lies on the offset is decided, through the index, from every point the nearest-point
// search may report, or from a band of distances with none in it that the search cannot step over; only
// where those points answer both ways is the search asked. Near the centre of curvature of a finely drawn
// curve, at the pocket's resolution, they run on over many edges. The centres of a polygon circle and of
// a crest of a wavy outline, and points beside them, at offset distances about the radius of curvature,
// a few kernel zeros short of it, at it and beyond it; and the rings of a pocket in the wavy outline, each
// asked about the points of the next one and about those points moved along its normals.
TEST_F(EdgeIndexTest, OffsetPointTestsBesideLongRunsOfEquallyNearEdgesAnswerAsTheWalk) {
    TolGuard tolerances;
    SetTol(5e-5); // the pocket's resolution: the kernel zero is 5e-4
    const std::vector<RunAbout> runs = RunsAboutCentres();
    const double zero = KrnZero;
    const auto askBoth = [](const Ctr* c, double d, const std::vector<Pnt>& probes) {
        std::vector<bool> walked;
        for (const Pnt& p : probes) walked.push_back(IsOffPnt(p, c, d, nullptr));
        const CtrIdx indexed(c);
        EXPECT_NE(indexed.Of(c), nullptr);
        int on = 0;
        for (std::size_t i = 0; i < probes.size(); ++i) {
            EXPECT_EQ(IsOffPnt(probes[i], c, d, nullptr, &indexed), walked[i])
                << d << " " << probes[i].x << " " << probes[i].y;
            on += walked[i];
        }
        return on;
    };
    for (const RunAbout& k : runs) {
        Ctr* c = PolyCtr(k.Corners);
        std::vector<Pnt> probes{k.Centre};
        for (const double away : {zero / 4, zero, 3 * zero, 0.01})
            for (int i = 0; i < 8; ++i)
                probes.push_back(
                    {k.Centre.x + away * std::cos(i * pi / 4), k.Centre.y + away * std::sin(i * pi / 4)});
        for (const double beyond : {-0.01, -2 * zero, -zero, -zero / 2, 0.0, zero / 2, zero, 2 * zero,
                                    3 * zero, 5 * zero, 0.01, 0.04})
            askBoth(c, -(k.Radius + beyond), probes);
        DelCtr(c);
    }
    // The rings of a pocket: each the offset of the one before by the step.
    Ctr* ring = PolyCtr(runs[1].Corners);
    const double step = 3.0;
    for (int level = 0; level < 4; ++level) {
        Lst* next = OffCtr(ring, -step, nullptr, nullptr);
        ASSERT_NE(next, nullptr);
        ASSERT_GT(GetLstCnt(next), 0);
        std::vector<Pnt> probes;
        ForLst<Ctr>(next, [&](Ctr* loop) {
            const std::vector<Edg*> edges = EdgesOf(loop);
            for (std::size_t i = 0; i < edges.size(); i += 4) {
                const Edg* e = edges[i];
                CrvPrm mid;
                Pnt m, t;
                if (!GetEdgMidPrm(e, &mid) || !GetEdgPntTan(e, mid, &m, &t) || !UnitVec(t, &t)) continue;
                probes.push_back(EdgStart(e));
                for (const double along : {-2 * zero, -zero, -zero / 2, 0.0, zero / 2, zero, 2 * zero})
                    probes.push_back({m.x + along * t.y, m.y - along * t.x});
            }
        });
        EXPECT_GT(askBoth(ring, -step, probes), 0) << level;
        DelCtr(ring);
        ring = static_cast<Ctr*>(GetLstHeadData(next));
        RmvLstHead(next);
        DelLstFn(next, DelCtr);
    }
    DelCtr(ring);
}

// A link as a record to compare: its edge's place in its contour, position, point, status and partner's
// edge place.
struct LinkRow {
    int Edge, PartnerEdge;
    double T;
    Pnt P;
    unsigned Status;
    bool operator==(const LinkRow& o) const {
        return Edge == o.Edge && PartnerEdge == o.PartnerEdge && T == o.T && P.x == o.P.x && P.y == o.P.y &&
               Status == o.Status;
    }
};

int PlaceOf(const Edg* e) {
    if (!e) return -1;
    const std::vector<Edg*> edges = EdgesOf(e->Owner);
    return static_cast<int>(std::find(edges.begin(), edges.end(), e) - edges.begin());
}

std::vector<LinkRow> TakeLinks(Ctr* c) {
    std::vector<LinkRow> rows;
    ForLst<Lnk>(c->Links, [&](Lnk* k) {
        rows.push_back(
            {PlaceOf(k->Edge), k->Partner ? PlaceOf(k->Partner->Edge) : -1, k->Pos.T, k->Pnt, k->Status});
    });
    FreeCtrLinks(c);
    return rows;
}

// A closed polygon through random points: its sides cross each other many times.
Ctr* Tangle(int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> at(0.0, 10.0);
    std::vector<Pnt> pts;
    for (int i = 0; i < n; ++i) pts.push_back({at(rng), at(rng)});
    return PolyCtr(pts);
}

// The pairing of two contours, or of one with itself, edge box by edge box, and for a large pair through a
// tree, gives the links that every edge pair gives. Within one contour it tells the joints of neighbours
// from crossings by where the edges lie in the list: open and closed, and with two edges, which meet at
// both their ends.
TEST_F(EdgeIndexTest, ContourPairsGetTheLinksOfEveryEdgePair) {
    std::mt19937 rng(13);
    std::vector<Ctr*> shapes = Shapes();
    Ctr* tangle = Tangle(60, rng);
    Ctr* other = Tangle(80, rng);
    Ctr* small = Tangle(12, rng);
    std::vector<Pnt> pts;
    std::uniform_real_distribution<double> at(0.0, 10.0);
    for (int i = 0; i < 50; ++i) pts.push_back({at(rng), at(rng)});
    Ctr* open = PolyCtr(pts, false);
    Ctr* openSmall = PolyCtr({pts.begin(), pts.begin() + 12}, false);
    Ctr* lens = CrvCtr({CreArcCrvBlg({0, 0}, {4, 0}, 0.5), CreArcCrvBlg({4, 0}, {0, 0}, 0.5)});
    const struct {
        Ctr* a;
        Ctr* b;
        bool crosses;
    } pairs[] = {{shapes[2], tangle, true}, {shapes[1], other, true},     {tangle, tangle, true},
                 {tangle, other, true},     {shapes[0], other, true},     {small, small, true},
                 {open, open, true},        {openSmall, openSmall, true}, {lens, lens, false},
                 {small, open, true}};
    for (const auto& [a, b, crosses] : pairs) {
        Lst scratch;
        const std::vector<Edg*> ea = EdgesOf(a), eb = EdgesOf(b);
        int pairwise = 0;
        for (std::size_t i = 0; i < ea.size(); ++i)
            for (std::size_t j = a == b ? i : 0; j < eb.size(); ++j)
                pairwise += IscEdgPair(ea[i], eb[j], 0, false, &scratch);
        const std::vector<LinkRow> wantA = TakeLinks(a), wantB = a == b ? wantA : TakeLinks(b);
        EXPECT_EQ(pairwise > 0, crosses);
        EXPECT_EQ(IscCtrPair(a, b, 0, false, &scratch), pairwise);
        const std::vector<LinkRow> gotA = TakeLinks(a), gotB = a == b ? gotA : TakeLinks(b);
        EXPECT_TRUE(gotA == wantA);
        EXPECT_TRUE(gotB == wantB);
    }
    for (Ctr* c : shapes) DelCtr(c);
    for (Ctr* c : {tangle, other, small, open, openSmall, lens}) DelCtr(c);
}

} // namespace
