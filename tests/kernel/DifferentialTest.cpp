// The kernel against reference libraries on random input with fixed seeds: areas and point-in tests
// of polygons and segment intersections against Boost.Geometry, polyline offsets against Clipper's
// round offsets.

#include "ClipperSupport.h"
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvOff.h"
#include "kernel/CrvQry.h"
#include "kernel/CrvRay.h"
#include "kernel/Pcv.h"
#include "kernel/PcvOff.h"

#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace test_support;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise, closed
using BSegment = bg::model::segment<BPoint>;
using BLine = bg::model::linestring<BPoint>;
using DifferentialTest = KernelTest;
using std::numbers::pi;

// A random star-shaped polygon about c: vertices at increasing angles, so it is simple and runs
// counter-clockwise; convex when all radii are equal.
std::vector<Pnt> StarPolygon(std::mt19937& rng, Pnt c, double r, double minRadius, int n) {
    std::uniform_real_distribution<double> angle(0, 2 * pi), radius(minRadius, 1.0);
    std::vector<double> a(n);
    for (double& x : a) x = angle(rng);
    std::sort(a.begin(), a.end());
    std::vector<Pnt> pts;
    for (double x : a) {
        const double k = r * radius(rng);
        pts.push_back({c.x + k * std::cos(x), c.y + k * std::sin(x)});
    }
    return pts;
}

// The polygon's edges as line curves.
void Edges(const std::vector<Pnt>& pts, CrvList* edges) {
    for (std::size_t i = 0; i < pts.size(); ++i)
        AddLstTail(&edges->list, CreLinCrv(pts[i], pts[(i + 1) % pts.size()]));
}

BPolygon ToBoost(const std::vector<Pnt>& pts) {
    BPolygon poly;
    for (const Pnt& p : pts) bg::append(poly.outer(), BPoint(p.x, p.y));
    bg::append(poly.outer(), BPoint(pts[0].x, pts[0].y));
    return poly;
}

// Point classification by ray crossings: 0 inside, 1 outside, 2 on the boundary. A ray through a vertex
// or along an edge is not reliable; another direction is tried then.
int Classify(const CrvList& edges, const Pnt& q, std::mt19937& rng) {
    std::uniform_real_distribution<double> angle(0, 2 * pi);
    double c = 1, s = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        int total = 0;
        bool retry = false;
        for (int i = 0; i < edges.Count(); ++i) {
            const int n = attempt == 0 ? CntRayCrv(edges[i], q, true) : CntRayCrvDir(edges[i], q, c, s, true);
            if (n == -1) return 2;
            if (n == -2) retry = true;
            total += std::max(n, 0);
        }
        if (!retry) return total % 2 ? 0 : 1;
        const double a = angle(rng);
        c = std::cos(a);
        s = std::sin(a);
    }
    return -1;
}

TEST_F(DifferentialTest, PolygonAreasAndPointClassificationAgreeWithBoost) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> coord(-50, 50), unit(0, 1);
    std::uniform_int_distribution<int> count(3, 14);
    int inside = 0, outside = 0, boundary = 0;
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const Pnt c{coord(rng), coord(rng)};
        const std::vector<Pnt> pts = StarPolygon(rng, c, 1 + 20 * unit(rng), 0.2, count(rng));
        CrvList edges;
        Edges(pts, &edges);
        const BPolygon poly = ToBoost(pts);
        const BLine outline(poly.outer().begin(), poly.outer().end());
        Box box;
        GetCrvLstBox(&edges.list, &box);
        Pnt o;
        BoxCen(box, &o);
        double area = 0;
        for (int i = 0; i < edges.Count(); ++i) area += GetCrvArea(edges[i], &o);
        EXPECT_NEAR(area, bg::area(poly), 1e-9 * std::fabs(bg::area(poly)));
        std::uniform_real_distribution<double> px(box.Xmin - 1, box.Xmax + 1), py(box.Ymin - 1, box.Ymax + 1);
        for (int j = 0; j < 40; ++j) {
            const Pnt q = j < 3 ? pts[j % pts.size()] : Pnt{px(rng), py(rng)};
            const BPoint bq(q.x, q.y);
            const double dist = bg::distance(bq, outline);
            const int cls = Classify(edges, q, rng);
            if (dist == 0.0) {
                EXPECT_EQ(cls, 2) << q.x << " " << q.y;
                ++boundary;
            } else if (dist > 1e-9) {
                const bool in = bg::within(bq, poly);
                EXPECT_EQ(cls, in ? 0 : 1) << q.x << " " << q.y;
                ++(in ? inside : outside);
            }
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
    EXPECT_GT(boundary, 500);
}

// The intersection points of two line curves, as the kernel reports them.
std::vector<Pnt> KernelPoints(const Pnt& a0, const Pnt& a1, const Pnt& b0, const Pnt& b1) {
    CrvPtr a(CreLinCrv(a0, a1)), b(CreLinCrv(b0, b1));
    IscList l;
    IscCrvCrv(a.get(), b.get(), &l.list);
    std::vector<Pnt> pts;
    for (const Isc& i : l.Items()) {
        // Both positions must name the same point.
        Pnt pa, pb;
        GetCrvPnt(a.get(), i.Pos1, &pa);
        GetCrvPnt(b.get(), i.Pos2, &pb);
        EXPECT_PNT_NEAR(pa, i.P.x, i.P.y, 1e-9);
        EXPECT_PNT_NEAR(pb, i.P.x, i.P.y, 1e-9);
        pts.push_back(i.P);
    }
    return pts;
}

std::vector<Pnt> BoostPoints(const Pnt& a0, const Pnt& a1, const Pnt& b0, const Pnt& b1) {
    std::vector<BPoint> out;
    bg::intersection(BSegment(BPoint(a0.x, a0.y), BPoint(a1.x, a1.y)),
                     BSegment(BPoint(b0.x, b0.y), BPoint(b1.x, b1.y)), out);
    std::vector<Pnt> pts;
    for (const BPoint& p : out) pts.push_back({p.x(), p.y()});
    return pts;
}

void ExpectSamePoints(std::vector<Pnt> a, std::vector<Pnt> b) {
    auto byXY = [](const Pnt& p, const Pnt& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
    std::sort(a.begin(), a.end(), byXY);
    std::sort(b.begin(), b.end(), byXY);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_PNT_NEAR(a[i], b[i].x, b[i].y, 1e-9);
}

TEST_F(DifferentialTest, SegmentIntersectionsAgreeWithBoost) {
    std::mt19937 rng(424242);
    std::uniform_real_distribution<double> coord(-10, 10);
    int crossings = 0;
    for (int k = 0; k < 2000; ++k) {
        SCOPED_TRACE(k);
        const Pnt a0{coord(rng), coord(rng)}, a1{coord(rng), coord(rng)};
        const Pnt b0{coord(rng), coord(rng)}, b1{coord(rng), coord(rng)};
        const std::vector<Pnt> kp = KernelPoints(a0, a1, b0, b1);
        ExpectSamePoints(kp, BoostPoints(a0, a1, b0, b1));
        crossings += static_cast<int>(kp.size());
    }
    EXPECT_GT(crossings, 300);
}

TEST_F(DifferentialTest, CollinearOverlapsAgreeWithBoost) {
    // Segments on one carrier, with exact coordinates: overlapping, touching at an end, or apart.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> step(-6, 6), base(-20, 20), dir(-3, 3);
    int overlaps = 0, touches = 0, apart = 0;
    for (int k = 0; k < 1000; ++k) {
        SCOPED_TRACE(k);
        const Pnt o{double(base(rng)), double(base(rng))};
        Pnt d{double(dir(rng)), double(dir(rng))};
        if (d.x == 0 && d.y == 0) d = {1, 0};
        int s[4];
        do {
            for (int& x : s) x = step(rng);
        } while (s[0] == s[1] || s[2] == s[3]);
        auto at = [&](int i) { return Pnt{o.x + s[i] * d.x, o.y + s[i] * d.y}; };
        const std::vector<Pnt> kp = KernelPoints(at(0), at(1), at(2), at(3));
        ExpectSamePoints(kp, BoostPoints(at(0), at(1), at(2), at(3)));
        (kp.size() == 2 ? overlaps : kp.size() == 1 ? touches : apart)++;
    }
    EXPECT_GT(overlaps, 200);
    EXPECT_GT(touches, 20);
    EXPECT_GT(apart, 100);
}

// The distance from p to the closed polygon's boundary.
double DistToPath(const Pnt& p, const std::vector<Pnt>& path) {
    double best = INFINITY;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Pnt& a = path[i];
        const Pnt& b = path[(i + 1) % path.size()];
        const Pnt d{b.x - a.x, b.y - a.y};
        const double t = std::clamp(DotVec({p.x - a.x, p.y - a.y}, d) / DotVec(d, d), 0.0, 1.0);
        best = std::min(best, DstPnt(p, {a.x + t * d.x, a.y + t * d.y}));
    }
    return best;
}

TEST_F(DifferentialTest, PolylineOffsetsAgreeWithClipperRoundOffsets) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> count(3, 12);
    const double scale = 1e6, arcTol = 1e-3;
    int checked = 0;
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE(k);
        const bool convex = k % 2 == 0;
        const double r = 5 + 10 * unit(rng);
        std::vector<Pnt> pts = StarPolygon(rng, {0, 0}, r, convex ? 1.0 : 0.5, count(rng));
        double shortest = INFINITY;
        for (std::size_t i = 0; i < pts.size(); ++i)
            shortest = std::min(shortest, DstPnt(pts[i], pts[(i + 1) % pts.size()]));
        if (shortest < 0.5) continue;
        // Outwards (to the right of the counter-clockwise run); small against the edges where the
        // polygon has reflex corners, so that no part of the offset overlaps another.
        const double d = convex ? 0.2 + 3 * unit(rng) : 0.1 * shortest;

        std::vector<Pnt> closed = pts;
        closed.push_back(pts[0]);
        CrvPtr poly(CrePcvCrvPnts(closed.data(), static_cast<int>(closed.size())));
        CrvList offsets;
        ASSERT_EQ(OffCrvLst(poly.get(), d, &offsets.list), 1);
        CrvList pieces;
        SplPcvCrv(offsets[0], &pieces.list);
        double area = 0;
        for (int i = 0; i < pieces.Count(); ++i) area += GetCrvArea(pieces[i], nullptr);

        const ClipperLib::Paths solution = ClipperOffsetPaths(pts, d, arcTol, scale);
        ASSERT_EQ(solution.size(), 1u);
        std::vector<Pnt> ref;
        for (const ClipperLib::IntPoint& p : solution[0]) ref.push_back({p.X / scale, p.Y / scale});
        const double refArea = ClipperLib::Area(solution[0]) / (scale * scale);

        // Clipper's chords cut inside the kernel's arcs. Its steps are rounded to whole numbers per
        // joint, so the last chord of a joint may span up to one and a half steps and cut in by up to
        // 2.25 times its tolerance.
        const double chordTol = 2.25 * arcTol;
        const double arcLength = 2 * pi * d;
        EXPECT_GE(area, refArea - 1e-4);
        EXPECT_LE(area - refArea, arcLength * chordTol + 1e-4);

        // Hausdorff distance: the kernel's curve to Clipper's polygon and back.
        double farthest = 0;
        for (int i = 0; i < pieces.Count(); ++i) {
            for (int j = 0; j <= 20; ++j) {
                const Crv* c = pieces[i];
                Pnt p;
                GetCrvPnt(c, {c->T0.T + (c->T1.T - c->T0.T) * j / 20, 0}, &p);
                farthest = std::max(farthest, DistToPath(p, ref));
            }
        }
        for (const Pnt& p : ref) {
            double best = INFINITY;
            for (int i = 0; i < pieces.Count(); ++i) {
                Pnt foot, s, e;
                if (PrjPntCrv(pieces[i], p, nullptr, &foot)) best = std::min(best, DstPnt(p, foot));
                GetCrvStart(pieces[i], &s);
                GetCrvEnd(pieces[i], &e);
                best = std::min({best, DstPnt(p, s), DstPnt(p, e)});
            }
            farthest = std::max(farthest, best);
        }
        EXPECT_LE(farthest, chordTol + 2 / scale);
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

} // namespace
