/*
 * Computes polygon corners for traced shapes to be compared with, and picks a document's undeleted
 * entities of one kind.
 */
#include "trace/TraceFixture.h"

#include <cmath>
#include <numbers>

namespace trace_test {

std::vector<Vec2> Polygon(int n, Vec2 centre, double r, bool cw, bool closed, double from, int corners) {
    std::vector<Vec2> points;
    // With fewer corners than n the step stays 2π / n, so n = 4 and corners = 2 give a quarter
    // turn.
    const int count = corners < 0 ? n : corners;
    for (int i = 0; i < count; ++i) {
        // Clockwise as seen with rows growing downward is the growing angle.
        const double angle = from + (cw ? 1 : -1) * 2 * std::numbers::pi * i / n;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    // Needs at least one corner, as front() has no value on an empty list.
    if (closed) points.push_back(points.front());
    return points;
}

std::vector<tgDrawBase> TraceDocumentTest::Live(TEntityKind kind) const {
    std::vector<tgDrawBase> found;
    for (int i = 0; i < doc.EntityCount; ++i)
        if (doc.Entities[i].Kind == kind && !doc.Entities[i].Deleted) found.push_back(doc.Entities[i]);
    return found;
}

} // namespace trace_test
