#include "cam/path/ContourMeasures.h"
#include "cam/CamFixture.h"
#include "kernel/BoostGeometry.h"

#include <cmath>
#include <random>
#include <vector>

namespace edit_test {
namespace {

using cam_test::ArcElm;
using cam_test::LineElm;

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false>; // counter-clockwise

// The arc from s to e that turns by sweep (counter-clockwise when positive) as a contour element.
tgContourElm ArcThrough(tgPoint s, tgPoint e, double sweep) {
    const double chord = std::hypot(e.X - s.X, e.Y - s.Y);
    const double r = chord / (2 * std::sin(std::abs(sweep) / 2));
    const double h = r * std::cos(std::abs(sweep) / 2);
    // The centre lies left of the chord for a counter-clockwise arc.
    const double side = sweep > 0 ? 1 : -1;
    const double cx = (s.X + e.X) / 2 - side * h * (e.Y - s.Y) / chord;
    const double cy = (s.Y + e.Y) / 2 + side * h * (e.X - s.X) / chord;
    const double from = std::atan2((sweep > 0 ? s.Y : e.Y) - cy, (sweep > 0 ? s.X : e.X) - cx);
    return ArcElm(sweep > 0 ? ckCcwArc : ckCwArc, cx, cy, r, from, from + std::abs(sweep));
}

// A star-shaped polygon about a random centre, some of its sides bent into arcs either way.
std::vector<tgContourElm> RandomContour(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int corners = 3 + static_cast<int>(unit(random) * 9);
    const tgPoint centre{unit(random) * 400 - 200, unit(random) * 400 - 200};
    std::vector<double> angles;
    for (int i = 0; i < corners; ++i) angles.push_back(unit(random) * 2 * M_PI);
    std::sort(angles.begin(), angles.end());
    std::vector<tgPoint> points;
    for (double a : angles) {
        const double r = 5 + unit(random) * 15;
        points.push_back({centre.X + r * std::cos(a), centre.Y + r * std::sin(a)});
    }
    std::vector<tgContourElm> chain;
    for (int i = 0; i < corners; ++i) {
        const tgPoint s = points[i], e = points[(i + 1) % corners];
        if (unit(random) < 0.5)
            chain.push_back(LineElm(s.X, s.Y, e.X, e.Y));
        else
            chain.push_back(ArcThrough(s, e, (unit(random) * 2 - 1) * 2.5));
    }
    return chain;
}

// The chain as a polygon, in the chain's own direction (its area is negative when that is clockwise): lines
// as they are, arcs in chords of at most a thousandth of a radian and a hundredth of a unit, so that a nearly
// straight arc of a huge circle loses no area either.
BoostPolygon Tessellated(const std::vector<tgContourElm>& chain) {
    BoostPolygon polygon;
    for (const tgContourElm& e : chain) {
        const tgPoint s = ElementStart(e);
        bg::append(polygon.outer(), BoostPoint(s.X, s.Y));
        if (e.Kind == ckLine) continue;
        const int steps = static_cast<int>(std::ceil((e.A2 - e.A1) / std::min(1e-3, 0.01 / e.R)));
        for (int k = 1; k < steps; ++k) {
            const double t =
                e.Kind == ckCcwArc ? e.A1 + (e.A2 - e.A1) * k / steps : e.A2 - (e.A2 - e.A1) * k / steps;
            bg::append(polygon.outer(), BoostPoint(e.CX + e.R * std::cos(t), e.CY + e.R * std::sin(t)));
        }
    }
    const tgPoint first = ElementStart(chain.front());
    bg::append(polygon.outer(), BoostPoint(first.X, first.Y));
    return polygon;
}

// The same contour run the other way round.
std::vector<tgContourElm> Reversed(std::vector<tgContourElm> chain) {
    std::reverse(chain.begin(), chain.end());
    for (tgContourElm& e : chain) {
        if (e.Kind == ckLine) {
            std::swap(e.X1, e.X2);
            std::swap(e.Y1, e.Y2);
        } else {
            e.Kind = e.Kind == ckCcwArc ? ckCwArc : ckCcwArc;
        }
    }
    return chain;
}

TEST(ContourMeasures, AreaAndCentroidOfRandomContoursWithArcsMatchAFineTessellation) {
    std::mt19937 random(35);
    int tried = 0, compared = 0;
    while (compared < 200) {
        ASSERT_LT(++tried, 2000) << "too few simple contours";
        const std::vector<tgContourElm> chain = RandomContour(random);
        BoostPolygon polygon = Tessellated(chain);
        const double area = bg::area(polygon);
        bg::correct(polygon);
        if (!bg::is_valid(polygon)) continue; // a bent side crossed another
        ++compared;
        BoostPoint centroid(0, 0);
        bg::centroid(polygon, centroid);
        const auto box = bg::return_envelope<bg::model::box<BoostPoint>>(polygon);
        const double size = std::max(box.max_corner().x() - box.min_corner().x(),
                                     box.max_corner().y() - box.min_corner().y());
        for (const bool reversed : {false, true}) {
            const AreaMoments m = ContourMoments(reversed ? Reversed(chain) : chain);
            EXPECT_NEAR(m.Area, reversed ? -area : area, 1e-6 * std::abs(area)) << compared;
            EXPECT_NEAR(m.MomentX / m.Area, centroid.x(), 1e-6 * (std::abs(centroid.x()) + size)) << compared;
            EXPECT_NEAR(m.MomentY / m.Area, centroid.y(), 1e-6 * (std::abs(centroid.y()) + size)) << compared;
        }
    }
}

TEST(ContourMeasures, LengthAddsLinesAndArcsAndTheCentroidsOfArcShapesAreExact) {
    const std::vector<tgContourElm> half = {ArcElm(ckCcwArc, 0, 0, 10, 0, M_PI), LineElm(-10, 0, 10, 0)};
    EXPECT_NEAR(ContourLength(half), 10 * M_PI + 20, 1e-12);
    EXPECT_NEAR(ContourLength(std::span(half).first(1)), 10 * M_PI, 1e-12);
    // A half disc's centroid lies 4 r / 3 pi from its diameter.
    const AreaMoments m = ContourMoments(half);
    EXPECT_NEAR(m.Area, 50 * M_PI, 1e-9);
    EXPECT_NEAR(m.MomentX / m.Area, 0, 1e-12);
    EXPECT_NEAR(m.MomentY / m.Area, 40 / (3 * M_PI), 1e-12);
    // A disc of two half arcs, run clockwise.
    const std::vector<tgContourElm> disc = {ArcElm(ckCwArc, 3, 4, 2, 0, M_PI),
                                            ArcElm(ckCwArc, 3, 4, 2, M_PI, 2 * M_PI)};
    const AreaMoments d = ContourMoments(disc);
    EXPECT_NEAR(d.Area, -4 * M_PI, 1e-12);
    EXPECT_NEAR(d.MomentX / d.Area, 3, 1e-12);
    EXPECT_NEAR(d.MomentY / d.Area, 4, 1e-12);
}

} // namespace
} // namespace edit_test
