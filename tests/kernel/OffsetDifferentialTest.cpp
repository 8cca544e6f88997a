// Contour offsets of random outlines of lines and arcs against Clipper's round-joined offset of a fine
// tessellation of the same outlines: the areas agree, and no part of the kernel's offset comes nearer
// to its source than the distance (no gouge).

#include "BoostGeometry.h"
#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/CtrOff.h"
#include "kernel/CtrQry.h"
#include "kernel/Isc.h"
#include "kernel/RgnOff.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace test_support;
using namespace shapegen;

using OffsetDifferentialTest = KernelTest;

namespace offdiff {

// One tolerance serves both the tessellation of the source and Clipper's rounded joins, so the
// reference area strays from the true one by far less than offRelTol allows.
constexpr double offTessTol = 1e-6;
constexpr double scale = 1e8; // Clipper's integer grid
constexpr double offRelTol = 1e-4;
constexpr double gougeTol = 1e-6;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;

// Rejects outlines that cross or touch themselves, once on the tessellated ring and once on the
// exact edges. The polygon type wants a counter-clockwise ring that ends on its first point, hence
// the repeated front point; a clockwise contour fails here whatever its shape. The ring must not
// be empty.
bool Simple(const Ctr* c, const std::vector<Pnt>& ring) {
    BPolygon poly;
    for (const Pnt& p : ring) poly.outer().emplace_back(p.x, p.y);
    poly.outer().push_back(poly.outer().front());
    return bg::is_valid(poly) && EdgesMeetAtJointsOnly(c);
}

// Clipper's areas are signed, so holes in the offset, which run against their outlines, subtract
// themselves in the sum.
double ClipperOffsetArea(const std::vector<std::vector<Pnt>>& rings, double d) {
    double area = 0.0;
    for (const ClipperLib::Path& p : ClipperOffsetRings(rings, d, offTessTol, scale))
        area += ClipperLib::Area(p);
    // Both coordinates were scaled up by 1e8, so the area comes down by 1e16.
    return area / (scale * scale);
}

// The nearest approach of the loops to the source, sampled along every edge.
double NearestApproach(const Lst* loops, const Ctr* src) {
    // Stays this large when the loops give no point, so the caller asks only when there is a loop.
    double nearest = 1e300;
    ForLst<Ctr>(loops, [&](Ctr* c) {
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            constexpr int samples = 16;
            for (int i = 0; i <= samples; ++i) {
                // Seventeen positions per edge, both ends included: i = 0 gives T0 and i = 16
                // gives T1.
                const double t = e->Crv->T0.T + (e->Crv->T1.T - e->Crv->T0.T) * i / samples;
                Pnt p;
                CrvPrm pos{t, 0};
                SetPrmJ(e->Crv, &pos);
                if (GetEdgPnt(e, pos, &p)) nearest = std::fmin(nearest, GetCtrDist(src, p));
            }
        });
    });
    return nearest;
}

} // namespace offdiff

TEST_F(OffsetDifferentialTest, AreasAgreeWithClipperAndNothingGouges) {
    using namespace offdiff;
    std::mt19937 rng(39);
    std::uniform_real_distribution<double> unit(0, 1);
    int done = 0, grown = 0, shrunk = 0, vanished = 0, split = 0;
    for (int tries = 0; done < 300 && tries < 3000; ++tries) {
        const Shape s = StarShape(rng, {0, 0}, 1.0);
        CtrPtr src(ShapeCtr(s));
        // The sign of d means growing or shrinking only for a known direction, and Simple accepts
        // only a counter-clockwise ring.
        SetCtrOrient(src.get(), 1);
        const std::vector<Pnt> ring = Tessellate(src.get(), offTessTol);
        if (!Simple(src.get(), ring)) continue;
        // The size lies between 0.01 and 0.41: a draw of 0.5 for it gives 0.21, outwards or
        // inwards with equal chance.
        const double d = (unit(rng) < 0.5 ? -1 : 1) * (0.01 + 0.4 * unit(rng));
        SCOPED_TRACE("contour " + std::to_string(done) + ", distance " + std::to_string(d));
        Lst* out = OffCtr(src.get(), d, nullptr, nullptr);
        // An offset that vanishes is an empty list, not null.
        ASSERT_NE(out, nullptr);
        double area = 0.0;
        bool closed = true;
        ForLst<Ctr>(out, [&](Ctr* c) {
            area += CtrArea(c);
            closed = closed && c->Closed;
        });
        const double expected = ClipperOffsetArea({ring}, d);
        EXPECT_TRUE(closed);
        // Relative to the source's area where the offset vanishes.
        EXPECT_NEAR(area, expected, offRelTol * std::fmax(expected, CtrArea(src.get())));
        if (out->Count > 0) {
            EXPECT_GE(NearestApproach(out, src.get()), std::fabs(d) - gougeTol);
        }
        // SetCtrOrient was given 1 for the direction that GetCtrOrient reports as 0: the two calls
        // number the directions the opposite way round.
        EXPECT_EQ(GetCtrOrient(src.get()), 0) << "the source keeps its direction";
        (d > 0 ? grown : shrunk)++;
        vanished += out->Count == 0;
        split += out->Count > 1;
        DelLstFn(out, DelCtr);
        ++done;
    }
    // Rejected outlines use up tries without counting, so this fails if 3000 tries do not yield
    // 300 usable outlines.
    EXPECT_EQ(done, 300);
    // The draw covers both sides and the interesting outcomes.
    EXPECT_GT(grown, 100);
    EXPECT_GT(shrunk, 100);
    EXPECT_GT(vanished, 0);
    EXPECT_GT(split, 0);
}

TEST_F(OffsetDifferentialTest, RegionsWithAHoleAgreeWithClipper) {
    using namespace offdiff;
    std::mt19937 rng(40);
    std::uniform_real_distribution<double> unit(0, 1);
    int done = 0, merged = 0;
    for (int tries = 0; done < 100 && tries < 3000; ++tries) {
        CtrPtr outer(StarCtr(rng, {0, 0}, 1.0));
        CtrPtr hole(StarCtr(rng, {0.4 * (unit(rng) - 0.5), 0.4 * (unit(rng) - 0.5)}, 0.35));
        SetCtrOrient(outer.get(), 1);
        // The hole runs against the outline, so one signed distance acts on the material from both
        // sides: a negative one shrinks the outline and widens the hole.
        SetCtrOrient(hole.get(), 0);
        const std::vector<Pnt> ringOuter = Tessellate(outer.get(), offTessTol),
                               ringHole = Tessellate(hole.get(), offTessTol);
        // The hole skips Simple because its clockwise ring would be rejected for its direction
        // alone; only its exact edges are tested.
        if (!Simple(outer.get(), ringOuter) || !EdgesMeetAtJointsOnly(hole.get()) ||
            !Apart(outer.get(), hole.get()))
            continue;
        Pnt inside;
        GetEdgMid(GetCtrFirst(hole.get()), &inside);
        // With the two outlines apart, one point of the hole's outline decides for the whole hole.
        if (PntInCtr(outer.get(), inside) != PntIn) continue;
        const double d = (unit(rng) < 0.5 ? -1 : 1) * (0.01 + 0.3 * unit(rng));
        SCOPED_TRACE("region " + std::to_string(done) + ", distance " + std::to_string(d));
        Lst* contours = CreLst();
        // The smart pointers let go here because the contours now belong to the list, and through
        // it to the region that rgn frees.
        AddLstTail(contours, outer.release());
        AddLstTail(contours, hole.release());
        RgnPtr rgn(NewRgn(contours));
        Lst* out = OffRgn(rgn.get(), d, nullptr, nullptr);
        ASSERT_NE(out, nullptr);
        double area = 0.0;
        ForLst<Rgn>(out, [&](Rgn* r) {
            area += RgnArea(r);
            int k = 0;
            ForLst<Ctr>(r->Contours, [&](Ctr* c) { EXPECT_EQ(GetCtrOrient(c), k++ == 0 ? 0 : 1); });
            // A shrunken region with a single contour has lost its hole to the outline. This
            // counts regions, so one source that falls apart can add more than one.
            merged += GetLstCnt(r->Contours) == 1 && d < 0;
        });
        const double expected = ClipperOffsetArea({ringOuter, ringHole}, d);
        EXPECT_NEAR(area, expected, offRelTol * std::fmax(expected, RgnArea(rgn.get())));
        DelLstFn(out, DelRgn);
        ++done;
    }
    EXPECT_EQ(done, 100);
    EXPECT_GT(merged, 0) << "some grown holes reach the shrunken outline";
}

} // namespace
