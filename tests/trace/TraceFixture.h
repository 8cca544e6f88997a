#pragma once

#include "document/DocumentFixture.h"
#include "trace/GreyPicture.h"
#include "trace/TracePoints.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace trace_test {

struct Rect {
    int x, y, width, height;
};

// A white picture with black rectangles.
inline GreyPicture Picture(int width, int height, std::initializer_list<Rect> black = {}) {
    GreyPicture picture(width, height);
    for (const Rect& r : black)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) picture.SetPixelGrey(x, y, 0);
    return picture;
}

// A list of chains as given: every point a line point, the last of each chain its end.
inline PNTs Chains(std::initializer_list<std::vector<Vec2>> chains) {
    PNTs list;
    for (const std::vector<Vec2>& chain : chains) {
        for (Vec2 p : chain) list.Items.push_back({p.x, p.y, tkLine});
        list.Items.back().kind = tkChainEnd;
    }
    return list;
}

// The list built by Add, chain by chain.
inline PNTs Added(std::initializer_list<std::vector<Vec2>> chains) {
    PNTs list;
    for (const std::vector<Vec2>& chain : chains) {
        for (Vec2 p : chain) list.Add(p);
        list.EndChain();
    }
    return list;
}

inline std::vector<Vec2> Points(const PNTs& list) {
    std::vector<Vec2> points;
    for (const TracePoint& item : list.Items) points.push_back({item.x, item.y});
    return points;
}
inline std::vector<int> Kinds(const PNTs& list) {
    std::vector<int> kinds;
    for (const TracePoint& item : list.Items) kinds.push_back(item.kind);
    return kinds;
}

// The corners of a regular polygon of n sides about centre, from the angle `from` (radians, as the
// picture is seen: rows grow downward), clockwise as seen when cw, the first repeated at the end when
// closed.
std::vector<Vec2> Polygon(int n, Vec2 centre, double r, bool cw, bool closed, double from = 0,
                          int corners = -1);

// The document fixture, with the traced entities at hand.
class TraceDocumentTest : public test_support::DocumentTest {
protected:
    // The live entities of a kind.
    std::vector<tgDrawBase> Live(TEntityKind kind) const;
};

} // namespace trace_test

// Found by argument-dependent lookup, so beside Vec2 in the global namespace; static, so that no
// definition of the program's can ever be taken for them.
static inline bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
static inline void PrintTo(Vec2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
