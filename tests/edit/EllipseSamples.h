/*
 * Turns an ellipse into points along its outline and compares two such lists, so that ellipses can
 * be checked by their shape.
 */
#pragma once

#include "document/EntityRecord.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace edit_test {

// Points of an ellipse from its start to its end, at count + 1 evenly spaced parameters.
inline std::vector<tgPoint> EllipseSamples(const EllipseGeom& g, int count = 16) {
    std::vector<tgPoint> points;
    for (int k = 0; k <= count; ++k) {
        // The count must be at least 1. Multiplying by k first keeps the division in floating
        // point.
        const double t = g.Start + (g.End - g.Start) * k / count;
        // The axes are stored as full lengths, hence the halves.
        const double u = g.Axis1 / 2 * std::cos(t), v = g.Axis2 / 2 * std::sin(t);
        points.push_back({g.CX + u * std::cos(g.Rotation) - v * std::sin(g.Rotation),
                          g.CY + u * std::sin(g.Rotation) + v * std::cos(g.Rotation)});
    }
    return points;
}

inline void ExpectSamePoints(const std::vector<tgPoint>& a, const std::vector<tgPoint>& b) {
    // Points are compared in order, so the same outline run backwards fails.
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_NEAR(a[k].X, b[k].X, 1e-9) << "sample " << k;
        EXPECT_NEAR(a[k].Y, b[k].Y, 1e-9) << "sample " << k;
    }
}

} // namespace edit_test
