// The searches that prepare a boolean and nest its result: through the edge box index, the index of the
// pending pieces' ends and the nesting's box tree they find exactly what a walk over every edge, piece or
// contour finds, in the walk's order where the order tells; the nesting's keys come in the order of the
// list's own sort.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/BoolIdx.h"
#include "kernel/BoolPrep.h"
#include "kernel/CtrNst.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace test_support;

using BooleanIndexTest = KernelTest;
using std::numbers::pi;

namespace boolidx {

// A star of n spikes of random length about c.
Ctr* Star(const Pnt& c, double r, int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> radius(0.8 * r, r);
    std::vector<Pnt> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n, ri = radius(rng);
        pts.push_back({c.x + ri * std::cos(a), c.y + ri * std::sin(a)});
    }
    return PolyCtr(pts);
}

bool NearBox(const Box& b, const Pnt& p, double tol) {
    return p.x > b.Xmin - tol && p.x < b.Xmax + tol && p.y > b.Ymin - tol && p.y < b.Ymax + tol;
}

// The edges a point meets when, as the snapping does, it moves onto the start of every edge whose box it
// comes near, through the index or by the walk over every edge.
std::vector<int> Hops(const std::vector<Edg*>& edges, const EdgBoxIdx* index, Pnt p, double tol) {
    std::vector<int> met;
    const auto leaf = [&](int i) {
        const Edg* e = edges[i];
        if (!e->Crv || !NearBox(e->Crv->Box, p, tol)) return true;
        met.push_back(i);
        p = EdgStart(e);
        return true;
    };
    if (index)
        index->Visit([&](const Box& b) { return NearBox(b, p, tol); }, leaf);
    else
        for (int i = 0; i < static_cast<int>(edges.size()); ++i) leaf(i);
    return met;
}

} // namespace boolidx

using namespace boolidx;

TEST_F(BooleanIndexTest, EdgeBoxesAreOfferedAsTheWalkMeetsThemWhileThePointMoves) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> at(-1.2, 1.2);
    Lst contours;
    AddLstTail(&contours, Star({0, 0}, 1, 400, rng));
    AddLstTail(&contours, Star({0.3, -0.2}, 0.4, 90, rng));
    std::vector<Edg*> edges;
    ForLst<Ctr>(&contours, [&](Ctr* c) {
        for (Edg* e : EdgesOf(c)) edges.push_back(e);
    });
    const EdgBoxIdx index(&contours);
    for (int q = 0; q < 300; ++q) {
        const Pnt p{at(rng), at(rng)};
        for (const double tol : {1e-3, 0.05, 0.3}) {
            const std::vector<int> walked = Hops(edges, nullptr, p, tol);
            EXPECT_EQ(Hops(edges, &index, p, tol), walked) << p.x << " " << p.y << " tol " << tol;
            for (int i : walked) EXPECT_EQ(index.EdgAt(i), edges[i]);
        }
    }
    // A box that is not a number lies nowhere the tree could tell: every edge is offered.
    edges[7]->Crv->Box.Xmin = std::numeric_limits<double>::quiet_NaN();
    const EdgBoxIdx spoilt(&contours);
    int offered = 0;
    spoilt.Visit([](const Box&) { return false; }, [&](int) { return ++offered > 0; });
    EXPECT_EQ(offered, static_cast<int>(edges.size()));
    ForLst<Ctr>(&contours, DelCtr);
}

TEST_F(BooleanIndexTest, PiecesWithAnEndNearAPointAreFoundInListOrder) {
    std::mt19937 rng(22);
    std::uniform_real_distribution<double> at(0.0, 1.0), hair(-3e-3, 3e-3);
    constexpr double tol = 2e-3;
    // Pieces in chains, so that ends coincide, some near each other, and one whose end is not a number.
    std::vector<Pnt> corners;
    for (int i = 0; i < 60; ++i) corners.push_back({at(rng), at(rng)});
    Lst pending;
    for (int i = 0; i < 300; ++i) {
        const Pnt a = corners[i % 60], b = corners[(i * 7 + 1) % 60];
        const Pnt s = i % 3 ? a : Pnt{a.x + hair(rng), a.y + hair(rng)};
        AddLstTail(&pending, CrePce(nullptr, CreLinCrv(s, b)));
    }
    AddLstTail(&pending,
               CrePce(nullptr, CreLinCrv({std::numeric_limits<double>::infinity(), 0}, corners[0])));
    AddLstTail(&pending, CrePce(nullptr, nullptr));
    PceEndIdx index(&pending, tol);
    const auto hasEndNear = [&](const LstNod* n, const Pnt& p) {
        const Pce* q = static_cast<const Pce*>(n->Data);
        Pnt s, e;
        return q->Crv && GetCrvStart(q->Crv, &s) && GetCrvEnd(q->Crv, &e) &&
               (DstPnt(s, p) < tol || DstPnt(e, p) < tol);
    };
    for (int round = 0; round < 4; ++round) {
        for (int q = 0; q < 200; ++q) {
            const Pnt c = corners[q % 60];
            const Pnt p = q < 60 ? c : Pnt{c.x + hair(rng), c.y + hair(rng)};
            // Take the k-th piece that has an end near p: the walk and the index agree on which it is.
            const int k = q % 3;
            int seen = 0;
            LstNod* walked = nullptr;
            for (LstNod* n = pending.Head; n && !walked; n = n->Next)
                if (hasEndNear(n, p) && seen++ == k) walked = n;
            seen = 0;
            const LstNod* found =
                index.Find(p, [&](const LstNod* n) { return hasEndNear(n, p) && seen++ == k; });
            EXPECT_EQ(found, walked) << "round " << round << ", point " << q;
        }
        // Some pieces leave the list.
        for (LstNod* n = pending.Head; n;) {
            LstNod* next = n->Next;
            if (at(rng) < 0.3) {
                index.Taken(static_cast<const Pce*>(n->Data));
                DelCrv(static_cast<Pce*>(n->Data)->Crv);
                DelPce(static_cast<Pce*>(n->Data));
                RmvLstNod(&pending, n);
            }
            n = next;
        }
    }
    ForLst<Pce>(&pending, [](Pce* p) {
        DelCrv(p->Crv);
        DelPce(p);
    });
}

TEST_F(BooleanIndexTest, NestingMarksTheContoursInsideNoOtherAsEachTestFindsThem) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> at(-10.0, 10.0), size(0.2, 4.0);
    // Stars and squares that lie apart, overlap, nest, touch or share a start, some clockwise.
    Lst contours;
    for (int i = 0; i < 150; ++i) {
        const Pnt c{at(rng), at(rng)};
        const double r = size(rng);
        Ctr* ctr =
            i % 4 ? Star(c, r, 5 + i % 40, rng)
                  : PolyCtr({{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}});
        if (i % 5 == 0) RevCtr(ctr);
        AddLstTail(&contours, ctr);
    }
    AddLstTail(&contours, PolyCtr({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}));
    AddLstTail(&contours, PolyCtr({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    AddLstTail(&contours, PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    Lst* keys = MakNstKeys(&contours);
    ASSERT_NE(keys, nullptr);
    // A key that says the other way round than its contour now runs.
    RevCtr(static_cast<Ctr*>(contours.Tail->Data));
    std::vector<unsigned char> want;
    ForLst<NstKey>(keys, [&](NstKey* k) { want.push_back(IsCtrTop(keys, k->Loc.Edg->Owner) ? 1 : 0); });
    MrkNstTops(keys);
    std::vector<unsigned char> got;
    ForLst<NstKey>(keys, [&](NstKey* k) { got.push_back(k->Child); });
    EXPECT_EQ(got, want);
    EXPECT_GT(std::count(want.begin(), want.end(), 0), 10);
    DelLstFn(keys, KrnFree);
    ForLst<Ctr>(&contours, DelCtr);
}

// The contours of the keys in the order of the list.
std::vector<const Ctr*> KeyCtrs(const Lst* keys) {
    std::vector<const Ctr*> order;
    ForLst<NstKey>(keys, [&](NstKey* k) { order.push_back(k->Loc.Edg->Owner); });
    return order;
}

TEST_F(BooleanIndexTest, NestingKeysComeInTheOrderOfTheListsExchangeSort) {
    std::mt19937 rng(24);
    std::uniform_real_distribution<double> at(-10.0, 10.0), size(0.2, 4.0);
    for (const bool ties : {false, true}) {
        Lst contours;
        for (int i = 0; i < 200; ++i) AddLstTail(&contours, Star({at(rng), at(rng)}, size(rng), 12, rng));
        // Squares reaching equally far right, or within the kernel zero: the areas and ways tell.
        for (int i = 0; ties && i < 6; ++i) {
            const double r = 1 + i % 3, right = 20 + (i % 2) * 0.1 * KrnZero;
            Ctr* square = PolyCtr({{right - 2 * r, -r}, {right, -r}, {right, r}, {right - 2 * r, r}});
            if (i > 2) RevCtr(square);
            AddLstTail(&contours, square);
        }
        Lst* keys = MakNstKeys(&contours);
        ASSERT_NE(keys, nullptr);
        // The keys in the contours' order, sorted by the list's own sort.
        Lst walked;
        ForLst<Ctr>(&contours, [&](Ctr* c) {
            ForLst<NstKey>(keys, [&](NstKey* k) {
                if (k->Loc.Edg->Owner == c) AddLstTail(&walked, k);
            });
        });
        SrtLst<NstKey>(&walked, CmpNstKey);
        EXPECT_EQ(KeyCtrs(keys), KeyCtrs(&walked)) << (ties ? "with ties" : "apart");
        DelLstFn(keys, KrnFree);
        ForLst<Ctr>(&contours, DelCtr);
    }
}

// Groups of nested squares and stars, some clockwise, with their places in the list.
std::vector<Ctr*> NestScene(int seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(-50.0, 50.0);
    std::vector<Ctr*> scene;
    for (int g = 0; g < 40; ++g) {
        const Pnt c{at(rng), at(rng)};
        for (int depth = 0; depth < 1 + g % 4; ++depth) {
            const double r = 4.0 - depth;
            Ctr* ctr =
                depth % 2
                    ? Star(c, r, 7 + g, rng)
                    : PolyCtr(
                          {{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}});
            if ((g + depth) % 3 == 0) RevCtr(ctr);
            scene.push_back(ctr);
        }
    }
    return scene;
}

// The regions as the places of their contours in the scene.
std::vector<std::vector<int>> Places(const Lst* regions, const std::vector<Ctr*>& scene) {
    std::vector<std::vector<int>> places;
    ForLst<Rgn>(regions, [&](Rgn* r) {
        places.emplace_back();
        ForLst<Ctr>(r->Contours, [&](Ctr* c) {
            places.back().push_back(
                static_cast<int>(std::find(scene.begin(), scene.end(), c) - scene.begin()));
        });
    });
    return places;
}

TEST_F(BooleanIndexTest, NestingKeepsWhatItLearntOfTheContoursBetweenItsRounds) {
    const std::vector<Ctr*> once = NestScene(25), each = NestScene(25);
    Lst listOnce, listEach;
    for (Ctr* c : once) AddLstTail(&listOnce, c);
    for (Ctr* c : each) AddLstTail(&listEach, c);
    Lst* nested = NstCtrs(&listOnce, nullptr);
    // Round by round, every contour judged anew each time.
    Lst* rounds = CreLst();
    Lst* keys = MakNstKeys(&listEach);
    ASSERT_NE(keys, nullptr);
    while (keys->Count > 0) NstOne(&listEach, keys, rounds, NstAny);
    DelLstFn(keys, KrnFree);
    const std::vector<std::vector<int>> want = Places(rounds, each);
    EXPECT_EQ(Places(nested, once), want);
    EXPECT_GT(want.size(), 40u);
    EXPECT_EQ(GetLstCnt(&listOnce), 0);
    DelLstFn(nested, DelRgn);
    DelLstFn(rounds, DelRgn);
}

} // namespace
