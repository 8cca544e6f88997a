#pragma once

// Random contours of lines and arcs for the differential tests, and their fine tessellation.

#include "ContourSupport.h"

#include "kernel/CrvQry.h"
#include "kernel/Isc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace shapegen {

using namespace test_support;

// A closed outline: the vertices and the bulge of the side from each to the next (0 for a line).
struct Shape {
    std::vector<Pnt> pts;
    std::vector<double> bulges;
};

// A random star-shaped outline about c: vertices at increasing angles, each side a line or an arc of a
// small bulge either way.
inline Shape StarShape(std::mt19937& rng, const Pnt& c, double r) {
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi), radius(0.3, 1.0), unit(0, 1),
        bulge(0.05, 0.35);
    std::uniform_int_distribution<int> count(3, 12);
    std::vector<double> a(count(rng));
    for (double& x : a) x = angle(rng);
    std::sort(a.begin(), a.end());
    Shape s;
    for (double x : a) {
        const double k = r * radius(rng);
        s.pts.push_back({c.x + k * std::cos(x), c.y + k * std::sin(x)});
    }
    for (std::size_t i = 0; i < s.pts.size(); ++i)
        s.bulges.push_back(unit(rng) < 0.6 ? (unit(rng) < 0.5 ? -1 : 1) * bulge(rng) : 0.0);
    return s;
}

// The outline's contour; open, without the side from the last point back to the first.
inline Ctr* ShapeCtr(const Shape& s, bool closed = true) {
    Ctr* ctr = CreCtr(nullptr, CreLst());
    for (std::size_t i = 0; i + (closed ? 0 : 1) < s.pts.size(); ++i) {
        const Pnt& p = s.pts[i];
        const Pnt& q = s.pts[(i + 1) % s.pts.size()];
        AddCrvEdg(ctr, s.bulges[i] != 0.0 ? CreArcCrvBlg(p, q, s.bulges[i]) : CreLinCrv(p, q), 1, 0, true);
    }
    return ctr;
}

inline Ctr* StarCtr(std::mt19937& rng, const Pnt& c, double r) {
    return ShapeCtr(StarShape(rng, c, r));
}

// The boundary as a closed ring of points (the first not repeated) within tol of every edge.
inline std::vector<Pnt> Tessellate(const Ctr* ctr, double tol) {
    std::vector<Pnt> ring;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) {
        ring.push_back(EdgStart(e));
        if (e->Crv->Type != CrvArc) return;
        Pnt centre;
        double rad, a0, sweep;
        int dir;
        GetArcCrvPrm(e->Crv, &centre, &rad, &a0, &sweep, &dir);
        if (e->Dir == -1) {
            a0 += dir * sweep;
            dir = -dir;
        }
        const double step = 2 * std::acos(1 - tol / rad);
        const int n = static_cast<int>(std::ceil(sweep / step));
        for (int k = 1; k < n; ++k) {
            const double t = a0 + dir * sweep * k / n;
            ring.push_back({centre.x + rad * std::cos(t), centre.y + rad * std::sin(t)});
        }
    });
    return ring;
}

// The exact edges meet only at their joints: a crossing a hair away from a sharp tip can hide between
// the points of a tessellation.
inline bool EdgesMeetAtJointsOnly(const Ctr* c) {
    const std::vector<Edg*> edges = EdgesOf(c);
    const std::size_t n = edges.size();
    bool simple = true;
    for (std::size_t i = 0; i < n && simple; ++i)
        for (std::size_t j = i + 1; j < n && simple; ++j) {
            Lst found;
            IscCrvRaw(edges[i]->Crv, edges[j]->Crv, &found);
            ForLst<Isc>(&found, [&](Isc* x) {
                const bool atJoint = (j == i + 1 && DstPnt(x->P, EdgEnd(edges[i])) < 1e-9) ||
                                     (i == 0 && j == n - 1 && DstPnt(x->P, EdgStart(edges[0])) < 1e-9);
                const bool inside = InCrvRng(edges[i]->Crv, x->Pos1.T) && InCrvRng(edges[j]->Crv, x->Pos2.T);
                if (inside && !atJoint) simple = false;
                DelIsc(x);
            });
        }
    return simple;
}

// No edge of one contour meets an edge of the other.
inline bool Apart(const Ctr* a, const Ctr* b) {
    bool apart = true;
    for (const Edg* e : EdgesOf(a))
        for (const Edg* f : EdgesOf(b)) {
            Lst found;
            IscCrvRaw(e->Crv, f->Crv, &found);
            ForLst<Isc>(&found, [&](Isc* x) {
                if (InCrvRng(e->Crv, x->Pos1.T) && InCrvRng(f->Crv, x->Pos2.T)) apart = false;
                DelIsc(x);
            });
        }
    return apart;
}

} // namespace shapegen
