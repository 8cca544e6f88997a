// Offsets of outlines with nearly straight joints, kinked by a few micrometres to a tenth of a
// millimetre into the region or out of it, and of outlines with short sides, notches and a tip where the
// outline doubles back: each gives its region, every point of which lies at the distance from the drawn
// outline, and the drawn outline stays as it was.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/CtrOff.h"
#include "kernel/RgnMak.h"
#include "kernel/RgnOff.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace test_support;
using namespace shapegen;

using OffsetKinkTest = KernelTest;

namespace offkink {

constexpr double distTol = 1e-4;
constexpr double pocketRes = 5e-5;
constexpr double clipperScale = 1e6;
constexpr double areaTol = 1e-3;

// The distance from p to the side from a to b of the bulge (0 for a line).
double SideDist(const Pnt& p, const Pnt& a, const Pnt& b, double bulge) {
    const Pnt d{b.x - a.x, b.y - a.y};
    if (bulge == 0.0) {
        const double t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / DotVec(d, d), 0.0, 1.0);
        return std::hypot(p.x - a.x - t * d.x, p.y - a.y - t * d.y);
    }
    const double chord = std::hypot(d.x, d.y), sweep = 4.0 * std::atan(bulge);
    const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    const double h = r * std::cos(sweep / 2.0) * (bulge > 0.0 ? 1.0 : -1.0);
    const Pnt c{(a.x + b.x) / 2.0 - d.y / chord * h, (a.y + b.y) / 2.0 + d.x / chord * h};
    double turn = std::atan2(p.y - c.y, p.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
    if (bulge < 0.0) turn = -turn;
    turn = std::fmod(turn + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    if (turn <= std::fabs(sweep)) return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r);
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

// The distance from p to the outline, closed or open.
double OutlineDist(const Shape& s, bool closed, const Pnt& p) {
    double best = INFINITY;
    const std::size_t n = s.pts.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i)
        best = std::min(best, SideDist(p, s.pts[i], s.pts[(i + 1) % n], s.bulges[i]));
    return best;
}

Shape Polygon(const std::vector<Pnt>& pts) {
    return {pts, std::vector<double>(pts.size(), 0.0)};
}

// The outline as an open chain from the middle of its first side round to it (its first side a line).
Shape SplitAtFirstSide(const Shape& s) {
    const Pnt mid{(s.pts[0].x + s.pts[1].x) / 2, (s.pts[0].y + s.pts[1].y) / 2};
    Shape chain{{mid}, {}};
    for (std::size_t i = 1; i <= s.pts.size(); ++i) {
        chain.pts.push_back(s.pts[i % s.pts.size()]);
        chain.bulges.push_back(s.bulges[i - 1]);
    }
    chain.pts.push_back(mid);
    chain.bulges.push_back(0.0);
    return chain;
}

// How far the loops stray from the distance d to the outline, sampled along every edge.
double WorstStray(const Lst* loops, const Shape& s, bool closed, double d) {
    double worst = 0.0;
    ForLst<Ctr>(loops, [&](Ctr* c) {
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            constexpr int samples = 16;
            const CrvPrm from = GetEdgStartPrm(e), to = GetEdgEndPrm(e);
            for (int i = 0; i <= samples; ++i) {
                Pnt p;
                GetEdgPnt(e, {from.T + (to.T - from.T) * i / samples, from.J}, &p);
                worst = std::max(worst, std::fabs(OutlineDist(s, closed, p) - std::fabs(d)));
            }
        });
    });
    return worst;
}

// Clipper's offset area of the outline, its arcs tessellated.
double ClipperArea(const Shape& s, double d) {
    CtrPtr c(ShapeCtr(s));
    double area = 0.0;
    for (const ClipperLib::Path& p : ClipperOffsetRings({Tessellate(c.get(), 1e-4)}, d, 1e-5, clipperScale))
        area += ClipperLib::Area(p);
    return area / (clipperScale * clipperScale);
}

double LoopsArea(const Lst* loops) {
    double area = 0.0;
    ForLst<Ctr>(loops, [&](Ctr* c) { area += CtrArea(c); });
    return area;
}

std::vector<Pnt> EdgeEnds(const Ctr* c) {
    std::vector<Pnt> ends;
    ForLst<Edg>(c->Edges, [&](Edg* e) {
        ends.push_back(EdgStart(e));
        ends.push_back(EdgEnd(e));
    });
    return ends;
}

struct Regions {
    Lst list;
    ~Regions() { ForLst<Rgn>(&list, DelRgn); }
};

// The outline's points with kinks: each point of a side moved square to it by its kink, positive into
// the region of a counter-clockwise outline.
struct Kink {
    int side;
    double at, depth;
};

std::vector<Pnt> Kinked(const std::vector<Pnt>& corners, std::vector<Kink> kinks) {
    std::sort(kinks.begin(), kinks.end(),
              [](const Kink& a, const Kink& b) { return a.side != b.side ? a.side < b.side : a.at < b.at; });
    std::vector<Pnt> pts;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Pnt& a = corners[i];
        const Pnt& b = corners[(i + 1) % corners.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        pts.push_back(a);
        for (const Kink& k : kinks)
            if (k.side == static_cast<int>(i))
                pts.push_back({a.x + k.at * (b.x - a.x) - k.depth * (b.y - a.y) / len,
                               a.y + k.at * (b.y - a.y) + k.depth * (b.x - a.x) / len});
    }
    return pts;
}

struct KinkCase {
    std::vector<Pnt> pts;
    double d = 0.0, res = KrnRes;
    bool loose = false; // drawn as loose lines and chained, as the pocket commands make it
    std::string Name() const {
        std::ostringstream s;
        s.precision(17);
        s << (loose ? "loose lines" : "region") << ", resolution " << res << ", distance " << d << ", points";
        for (const Pnt& p : pts) s << " (" << p.x << ", " << p.y << ")";
        return s.str();
    }
};

// Rectangles and regular polygons with one to three kinks each way, offset inwards mostly.
std::vector<KinkCase> SeededKinkCases(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<KinkCase> cases;
    for (int i = 0; i < count; ++i) {
        std::vector<Pnt> corners;
        if (i % 2 == 0) {
            const double w = 20 + 180 * unit(rng), h = 20 + 80 * unit(rng);
            corners = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        } else {
            const int n = 3 + static_cast<int>(rng() % 7);
            const double r = 20 + 60 * unit(rng), a0 = 2 * std::numbers::pi * unit(rng);
            for (int k = 0; k < n; ++k) {
                const double a = a0 + 2 * std::numbers::pi * k / n;
                corners.push_back({r * std::cos(a), r * std::sin(a)});
            }
        }
        std::vector<Kink> kinks(1 + rng() % 3);
        for (Kink& k : kinks) {
            k.side = static_cast<int>(rng() % corners.size());
            k.at = 0.1 + 0.8 * unit(rng);
            k.depth = std::pow(10.0, -6 + 5 * unit(rng)) * (unit(rng) < 0.5 ? -1 : 1);
        }
        KinkCase c;
        c.pts = Kinked(corners, kinks);
        c.d = (0.5 + 5.5 * unit(rng)) * (unit(rng) < 0.75 ? -1 : 1);
        c.res = unit(rng) < 0.5 ? KrnRes : pocketRes;
        c.loose = unit(rng) < 0.5;
        cases.push_back(c);
    }
    return cases;
}

// The regions of the offset of the outline, drawn as a region or as loose lines.
void OffsetKinked(const KinkCase& c, const Shape& s, Regions* out) {
    if (!c.loose) {
        RgnPtr r(NewRgnCtr(ShapeCtr(s)));
        const std::vector<Pnt> before = EdgeEnds(CtrAt(r.get(), 0));
        OffRgn(r.get(), c.d, nullptr, &out->list);
        const std::vector<Pnt> after = EdgeEnds(CtrAt(r.get(), 0));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(), after.end(),
                               [](const Pnt& a, const Pnt& b) { return a.x == b.x && a.y == b.y; }))
            << "the region changed";
        return;
    }
    Lst curves, found;
    for (std::size_t i = 0; i < c.pts.size(); ++i)
        AddLstTail(&curves, CreLinCrv(c.pts[i], c.pts[(i + 1) % c.pts.size()]));
    CreRgn(&curves, nullptr, 0, 1e-4, &found);
    ForLst<Rgn>(&found, [&](Rgn* r) { OffRgn(r, c.d, nullptr, &out->list); });
    ForLst<Rgn>(&found, DelRgn);
    ClrLst(&found);
    ForLst<Crv>(&curves, DelCrv);
    ClrLst(&curves);
}

// A plate with a notch 3.27 wide in its lower side; a chamfer of 0.69 cuts its upper right corner.
Shape NotchedPlate() {
    const double c = 0.69 / std::numbers::sqrt2;
    return Polygon(
        {{0, 0}, {8, 0}, {8, 5}, {11.27, 5}, {11.27, 0}, {20, 0}, {20, 12 - c}, {20 - c, 12}, {0, 12}});
}

// A tip where a side 0.69 long meets a concave arc that starts back along it: the arc's start tangent is
// the side's reversed, turned left by the angle given, which lies below the resolution. The offset
// rounds the tip on its outer side.
Shape Tip(double turn) {
    const Pnt tip{10, 4};
    const double a = std::numbers::pi / 2 + turn;
    Crv* arc = CreArcCrvTan(tip, {std::cos(a), std::sin(a)}, {13, 7});
    Pnt s, e;
    double bulge = 0.0;
    GetCrvBlgSeg(arc, &s, &e, &bulge);
    DelCrv(arc);
    return {{{0, 15}, {0, 8}, {10, 4.69}, tip, {13, 7}, {20, 7}, {20, 15}}, {0, 0, 0, bulge, 0, 0, 0}};
}

// The outline turned about the origin.
Shape Turned(Shape s, double angle) {
    const double c = std::cos(angle), sn = std::sin(angle);
    for (Pnt& p : s.pts) p = {c * p.x - sn * p.y, sn * p.x + c * p.y};
    return s;
}

} // namespace offkink

// The 100 by 50 rectangle whose lower side bends to (50, 0.02), and kinked outlines from fixed seeds,
// both drawn as regions and as loose lines, at the kernel's resolution and at the pocket's: each
// offset is one region at the distance from every edge, with the area of Clipper's offset, and the
// region offset stays as it was drawn.
TEST_F(OffsetKinkTest, KinkedOutlinesGiveTheirRegionAtTheDistance) {
    using namespace offkink;
    std::vector<KinkCase> cases;
    for (const bool loose : {false, true}) {
        KinkCase c;
        c.pts = {{0, 0}, {50, 0.02}, {100, 0}, {100, 50}, {0, 50}};
        c.d = -3;
        c.loose = loose;
        cases.push_back(c);
    }
    for (const unsigned seed : {1u, 2u, 3u})
        for (const KinkCase& c : SeededKinkCases(seed, 100)) cases.push_back(c);
    int failed = 0;
    for (const KinkCase& c : cases) {
        SCOPED_TRACE(c.Name());
        TolGuard tolerances;
        SetTol(c.res);
        const Shape s = Polygon(c.pts);
        Regions off;
        OffsetKinked(c, s, &off);
        const Rgn* r = static_cast<const Rgn*>(GetLstHeadData(&off.list));
        const bool one = off.list.Count == 1 && GetLstCnt(r->Contours) == 1;
        const double stray = one ? WorstStray(r->Contours, s, true, c.d) : INFINITY;
        const double area = one ? LoopsArea(r->Contours) : 0.0, expected = ClipperArea(s, c.d);
        const bool good = one && stray <= distTol && std::fabs(area - expected) <= areaTol;
        EXPECT_TRUE(good) << off.list.Count << " regions, strays " << stray << ", area " << area
                          << ", Clipper's " << expected;
        failed += good ? 0 : 1;
    }
    EXPECT_EQ(failed, 0) << "of " << cases.size();
}

// A plate with a notch 3.27 wide and a chamfer of 0.69, and a tip where a short side doubles back along
// a concave arc, closed and as an open chain round from the middle of a side, turned by angles from a
// fixed seed and offset by distances about 3.82 and 4.86: every point of each offset lies at the
// distance from the outline, none nearer, and the closed offsets have the area of Clipper's.
TEST_F(OffsetKinkTest, ShortSidesNotchesAndTipsKeepTheirDistance) {
    using namespace offkink;
    struct Fixture {
        std::string name;
        Shape shape;
        double res;
    };
    const std::vector<Fixture> fixtures = {
        {"notched plate", NotchedPlate(), KrnRes},        {"notched plate", NotchedPlate(), pocketRes},
        {"tip turned a hair left", Tip(1e-13), KrnRes},   {"tip turned back exactly", Tip(0), KrnRes},
        {"tip turned a hair right", Tip(-1e-13), KrnRes}, {"tip turned left", Tip(2e-5), pocketRes},
        {"tip turned right", Tip(-2e-5), pocketRes},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi), near(-0.02, 0.02);
    int failed = 0, count = 0;
    for (const Fixture& f : fixtures) {
        const std::vector<double> distances = {3.8218, 4.86, 3.8218 + near(rng), 4.86 + near(rng), -3.8218};
        // Turned, the thin tip on Clipper's grid may cross itself: the areas are the unturned outline's.
        std::vector<double> areas;
        for (const double d : distances) areas.push_back(ClipperArea(f.shape, d));
        for (int turn = 0; turn < 3; ++turn) {
            const Shape s = Turned(f.shape, turn == 0 ? 0.0 : angle(rng));
            const Shape chain = SplitAtFirstSide(s);
            for (std::size_t i = 0; i < distances.size(); ++i)
                for (const bool closed : {true, false}) {
                    const double d = distances[i];
                    std::ostringstream name;
                    name.precision(17);
                    name << f.name << ", resolution " << f.res << ", turned " << s.pts[0].x << ", "
                         << s.pts[0].y << ", distance " << d << (closed ? ", closed" : ", open");
                    SCOPED_TRACE(name.str());
                    TolGuard tolerances;
                    SetTol(f.res);
                    CtrPtr src(ShapeCtr(closed ? s : chain, closed));
                    CtrList off;
                    OffCtr(src.get(), d, nullptr, &off.list);
                    const double stray = WorstStray(&off.list, closed ? s : chain, closed, d);
                    const double area = LoopsArea(&off.list);
                    const bool good = off.list.Count > 0 && stray <= distTol &&
                                      (!closed || std::fabs(area - areas[i]) <= areaTol);
                    EXPECT_TRUE(good) << off.list.Count << " loops, strays " << stray << ", area " << area
                                      << ", Clipper's " << areas[i];
                    failed += good ? 0 : 1;
                    ++count;
                }
        }
    }
    EXPECT_EQ(failed, 0) << "of " << count;
}

} // namespace
