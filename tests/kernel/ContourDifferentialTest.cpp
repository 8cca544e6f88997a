// Point-in-contour and point-in-region of contours with arcs against Boost.Geometry's within on a fine
// tessellation of the same shapes, on random input with a fixed seed.

#include "BoostGeometry.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrQry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace test_support;
using namespace shapegen;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise, closed
using BLine = bg::model::linestring<BPoint>;
using ContourDifferentialTest = KernelTest;
using std::numbers::pi;

// The tessellation keeps within this of the true arcs, well inside the 1e-6 band of excluded points.
constexpr double contourTessTol = 2e-7;
constexpr double excluded = 1e-6;

BPolygon RingToBoost(const std::vector<Pnt>& ring) {
    BPolygon poly;
    for (const Pnt& p : ring) bg::append(poly.outer(), BPoint(p.x, p.y));
    bg::append(poly.outer(), BPoint(ring[0].x, ring[0].y));
    return poly;
}

TEST_F(ContourDifferentialTest, PointInContourWithArcsAgreesWithBoost) {
    std::mt19937 rng(36);
    std::uniform_real_distribution<double> coord(-50, 50), unit(0, 1);
    int inside = 0, outside = 0, skipped = 0, onRayLines = 0, shapes = 0, arcs = 0;
    while (shapes < 50) {
        CtrPtr ctr(StarCtr(rng, {coord(rng), coord(rng)}, 1 + 9 * unit(rng)));
        const BPolygon poly = RingToBoost(Tessellate(ctr.get(), contourTessTol));
        // Arcs bulging outwards can make two sides cross: such shapes are no simple contours.
        if (!bg::is_valid(poly) || GetCtrOrient(ctr.get()) != 0) continue;
        SCOPED_TRACE(shapes);
        ++shapes;
        ForLst<Edg>(ctr->Edges, [&](Edg* e) { arcs += e->Crv->Type == CrvArc; });
        const BLine outline(poly.outer().begin(), poly.outer().end());
        CtrPtr cw(CpyCtr(ctr.get(), nullptr, nullptr));
        RevCtr(cw.get());
        RgnPtr rgn(NewRgnCtr(CpyCtr(cw.get(), nullptr, nullptr)));
        // Points from the box, and points on the horizontal lines through the vertices and the arcs'
        // highest and lowest points, where the first ray is ambiguous.
        std::vector<double> special;
        ForLst<Edg>(ctr->Edges, [&](Edg* e) {
            special.push_back(EdgStart(e).y);
            double v;
            if (e->Crv->Type == CrvArc && GetCrvExtVal(e->Crv, 1, 1, &v)) special.push_back(v);
            if (e->Crv->Type == CrvArc && GetCrvExtVal(e->Crv, 1, -1, &v)) special.push_back(v);
        });
        const Box& b = ctr->Box;
        std::uniform_real_distribution<double> px(b.Xmin - 1, b.Xmax + 1), py(b.Ymin - 1, b.Ymax + 1);
        std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
        for (int j = 0; j < 200; ++j) {
            const bool onLine = j % 4 == 0;
            const Pnt q{px(rng), onLine ? special[pick(rng)] : py(rng)};
            const BPoint bq(q.x, q.y);
            if (bg::distance(bq, outline) < excluded) {
                ++skipped;
                continue;
            }
            const bool in = bg::within(bq, poly);
            const unsigned char got = PntInCtr(ctr.get(), q);
            ASSERT_EQ(got, in ? PntIn : PntOut) << q.x << " " << q.y;
            // The same contour clockwise has its material outside; a region counts parity only.
            ASSERT_EQ(PntInCtr(cw.get(), q), in ? PntOut : PntIn) << q.x << " " << q.y;
            ASSERT_EQ(PntInRgn(rgn.get(), q), in ? PntIn : PntOut) << q.x << " " << q.y;
            ++(in ? inside : outside);
            onRayLines += onLine;
        }
    }
    EXPECT_EQ(inside + outside + skipped, 10000);
    EXPECT_GT(inside, 2500);
    EXPECT_GT(outside, 2500);
    EXPECT_GT(onRayLines, 2000);
    EXPECT_GT(arcs, 150);
}

// Points exactly on the boundary: the vertices and the middles of the edges.
TEST_F(ContourDifferentialTest, BoundaryPointsAreOnTheContour) {
    std::mt19937 rng(3636);
    std::uniform_real_distribution<double> coord(-50, 50), unit(0, 1);
    for (int k = 0; k < 50; ++k) {
        SCOPED_TRACE(k);
        CtrPtr ctr(StarCtr(rng, {coord(rng), coord(rng)}, 1 + 9 * unit(rng)));
        ForLst<Edg>(ctr->Edges, [&](Edg* e) {
            Pnt m;
            GetEdgMid(e, &m);
            EXPECT_EQ(PntInCtr(ctr.get(), EdgStart(e)), PntOn);
            EXPECT_EQ(PntInCtr(ctr.get(), m), PntOn);
        });
    }
}

} // namespace
