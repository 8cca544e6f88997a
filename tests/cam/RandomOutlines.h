#pragma once
// Outlines of lines and arcs drawn from fixed seeds, with fillets, notches and short sides, for the
// random machining tests.
#include "cam/MachiningChecks.h"

#include <algorithm>
#include <optional>
#include <random>
#include <utility>

namespace cam_test {

// A corner of an outline, rounded by an arc of radius Fillet or cut by a side of length Cut.
struct Corner {
    double X, Y, Fillet = 0, Cut = 0;
};

inline tgPoint Towards(const tgPoint& from, const tgPoint& to, double length) {
    const double l = std::hypot(to.X - from.X, to.Y - from.Y);
    return {from.X + (to.X - from.X) * length / l, from.Y + (to.Y - from.Y) * length / l};
}

// The closed outline through the corners in order, each rounded or cut as it says; it starts with the
// side into the first corner.
inline Outline Shape(const std::vector<Corner>& corners) {
    const size_t n = corners.size();
    std::vector<tgPoint> in(n), out(n);
    std::vector<std::optional<tgContourElm>> turns(n);
    for (size_t i = 0; i < n; ++i) {
        const Corner& k = corners[i];
        const tgPoint b{k.X, k.Y}, p{corners[(i + n - 1) % n].X, corners[(i + n - 1) % n].Y},
            q{corners[(i + 1) % n].X, corners[(i + 1) % n].Y};
        in[i] = out[i] = b;
        if (k.Cut > 0) {
            in[i] = Towards(b, p, k.Cut / 2), out[i] = Towards(b, q, k.Cut / 2);
            turns[i] = LineElm(in[i].X, in[i].Y, out[i].X, out[i].Y);
        } else if (k.Fillet > 0) {
            const tgPoint u1 = Towards({0, 0}, {p.X - b.X, p.Y - b.Y}, 1),
                          u2 = Towards({0, 0}, {q.X - b.X, q.Y - b.Y}, 1);
            const double half = std::acos(std::clamp(u1.X * u2.X + u1.Y * u2.Y, -1.0, 1.0)) / 2;
            const tgPoint bisector = Towards({0, 0}, {u1.X + u2.X, u1.Y + u2.Y}, 1);
            const double t = k.Fillet / std::tan(half), toCentre = k.Fillet / std::sin(half);
            in[i] = {b.X + t * u1.X, b.Y + t * u1.Y}, out[i] = {b.X + t * u2.X, b.Y + t * u2.Y};
            const tgPoint c{b.X + toCentre * bisector.X, b.Y + toCentre * bisector.Y};
            const bool left = (b.X - p.X) * (q.Y - b.Y) - (b.Y - p.Y) * (q.X - b.X) > 0;
            const double from = std::atan2(in[i].Y - c.Y, in[i].X - c.X),
                         to = std::atan2(out[i].Y - c.Y, out[i].X - c.X);
            double a1 = left ? from : to, a2 = left ? to : from;
            a1 = std::fmod(a1 + 4 * Pi, 2 * Pi);
            a2 = std::fmod(a2 + 4 * Pi, 2 * Pi);
            if (a2 <= a1) a2 += 2 * Pi;
            turns[i] = ArcElm(left ? ckCcwArc : ckCwArc, c.X, c.Y, k.Fillet, a1, a2);
        }
    }
    Outline outline;
    for (size_t i = 0; i < n; ++i) {
        const tgPoint& from = out[(i + n - 1) % n];
        outline.push_back(LineElm(from.X, from.Y, in[i].X, in[i].Y));
        if (turns[i]) outline.push_back(*turns[i]);
    }
    return outline;
}

// The fillets about a tool of radius r that drawings give at `unit`, the last digit written: a unit less,
// r itself, half a unit, one, two and three more (as a drawing rounds the tool's radius up, 2.3813 for
// 3/16"), and 0.01 more.
inline std::vector<double> FilletsAboutTheTool(double r, double unit) {
    return {r - unit, r, r + unit / 2, r + unit, r + 2 * unit, r + 3 * unit, r + 0.01};
}

// Outlines and the numbers of a random case drawn from a fixed seed.
class OutlineDraws {
public:
    explicit OutlineDraws(unsigned seed) : random_(seed) {}
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

    // A polygon of four to eight corners about the centre, counter-clockwise, with notches (square or
    // V-shaped) in some of its sides and some of its corners rounded or cut by a short side.
    Outline Star(const tgPoint& centre) {
        const int n = 4 + int(Uniform(0, 5));
        std::vector<tgPoint> points;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * Pi * (i + Uniform(0.2, 0.8)) / n, radius = Uniform(15, 40);
            points.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
        }
        std::vector<Corner> corners;
        for (int i = 0; i < n; ++i) {
            const tgPoint &a = points[i], &b = points[(i + 1) % n];
            corners.push_back({a.X, a.Y});
            if (Chance(0.25)) Notch(a, b, centre, corners);
        }
        Round(corners);
        return Shape(corners);
    }

    // A polygon like Star's, `scale` times as large, some of whose sides are split in two at a point on
    // them and some of whose corners are rounded by an arc of one of the radii (where the sides leave it
    // room) or cut by a short side.
    Outline StarRoundedWith(const tgPoint& centre, double scale, const std::vector<double>& radii) {
        const int n = 4 + int(Uniform(0, 5));
        std::vector<tgPoint> points;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * Pi * (i + Uniform(0.2, 0.8)) / n, radius = scale * Uniform(15, 40);
            points.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
        }
        std::vector<Corner> corners;
        for (int i = 0; i < n; ++i) {
            const tgPoint &a = points[i], &b = points[(i + 1) % n];
            corners.push_back({a.X, a.Y});
            if (Chance(0.25)) {
                Notch(a, b, centre, corners);
            } else if (Chance(0.25)) {
                const double t = Uniform(0.2, 0.8);
                corners.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
            }
        }
        for (size_t i = 0; i < corners.size(); ++i) {
            double room;
            const double most = FilletRoom(corners, i, &room);
            if (Chance(0.5)) {
                // A corner that turns by a degree or so gets no fillet: it would be micrometres long.
                const double r = radii[size_t(Uniform(0, double(radii.size())))];
                if (r <= most && most <= 100 * room) corners[i].Fillet = r;
            } else if (Chance(0.1) && most > 0) {
                corners[i].Cut = std::min(Uniform(0.05, 1.5), 2 * room);
            }
        }
        return Shape(corners);
    }

    // How many corners a traced curve has and how large it is.
    struct TracedSize {
        int leastCorners, mostCorners;
        double leastRadius, mostRadius;
        // How far a pixel may put a corner off the curve.
        double mostJitter;
    };
    // A part's outline: sides of 0.3 to 2.5 mm.
    static constexpr TracedSize TracedPart{100, 400, 20, 40, 0.02};
    // A small hole or boss traced at a fine resolution: sides of 0.01 to 0.08 mm, shorter than the
    // rounding of three decimals can carry.
    static constexpr TracedSize TracedHole{300, 600, 1.5, 4, 0.001};

    // The corners of a smooth closed curve about the centre as a tracer leaves it, counter-clockwise,
    // along a circle with waves, now and then each a little off the curve as the pixels put it.
    std::vector<tgPoint> TracedPoints(const tgPoint& centre, const TracedSize& size = TracedPart) {
        const int count = size.leastCorners + int(Uniform(0, size.mostCorners - size.leastCorners)),
                  waves = 2 + int(Uniform(0, 11));
        const double radius = Uniform(size.leastRadius, size.mostRadius), phase = Uniform(0, 2 * Pi);
        // Waves whose bends stay wider than a few millimetres, from gentle to deep.
        const double amplitude = std::min(0.15 * radius, Uniform(0, 2.5) * radius / (waves * waves));
        const double jitter = Chance(0.5) ? Uniform(0, size.mostJitter) : 0;
        std::vector<tgPoint> points;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * Pi * i / count,
                         r = radius + amplitude * std::cos(waves * a + phase) + Uniform(-jitter, jitter);
            points.push_back({centre.X + r * std::cos(a), centre.Y + r * std::sin(a)});
        }
        return points;
    }
    // The traced curve as a closed outline of lines.
    Outline Traced(const tgPoint& centre, const TracedSize& size = TracedPart) {
        return Polygon(TracedPoints(centre, size));
    }
    // A run of a traced curve, a sixth to a half of it, as an open chain of lines.
    Outline TracedChain(const tgPoint& centre, const TracedSize& size = TracedPart) {
        const Outline closed = Traced(centre, size);
        const size_t from = size_t(Uniform(0, double(closed.size()))),
                     count = size_t(Uniform(1.0 / 6, 0.5) * double(closed.size()));
        Outline chain;
        for (size_t i = 0; i < count; ++i) chain.push_back(closed[(from + i) % closed.size()]);
        return chain;
    }

private:
    // A notch into the side from a to b, towards the centre.
    void Notch(const tgPoint& a, const tgPoint& b, const tgPoint& centre, std::vector<Corner>& corners) {
        const double length = std::hypot(b.X - a.X, b.Y - a.Y), ux = (b.X - a.X) / length,
                     uy = (b.Y - a.Y) / length;
        // The side's distance from the centre bounds the depth.
        const double inward = (centre.X - a.X) * -uy + (centre.Y - a.Y) * ux;
        const double width = Uniform(0.2, std::min(12.0, 0.3 * length)),
                     depth = Uniform(0.3, std::min(6.0, 0.5 * inward));
        const double at = Uniform(0.3, 0.7) * length - width / 2;
        const auto point = [&](double along, double in) {
            return Corner{a.X + along * ux - in * uy, a.Y + along * uy + in * ux};
        };
        corners.push_back(point(at, 0));
        if (Chance(0.3)) {
            corners.push_back(point(at + width / 2, depth));
        } else {
            corners.push_back(point(at, depth));
            corners.push_back(point(at + width, depth));
        }
        corners.push_back(point(at + width, 0));
    }

    // The largest fillet the sides of corner i leave room for, and the room along them (`along`).
    static double FilletRoom(const std::vector<Corner>& corners, size_t i, double* along = nullptr) {
        const size_t n = corners.size();
        const Corner &k = corners[i], &p = corners[(i + n - 1) % n], &q = corners[(i + 1) % n];
        const double room =
            0.45 * std::min(std::hypot(p.X - k.X, p.Y - k.Y), std::hypot(q.X - k.X, q.Y - k.Y));
        const double u1x = (p.X - k.X), u1y = (p.Y - k.Y), u2x = (q.X - k.X), u2y = (q.Y - k.Y);
        const double half =
            std::acos(std::clamp((u1x * u2x + u1y * u2y) / (std::hypot(u1x, u1y) * std::hypot(u2x, u2y)),
                                 -1.0, 1.0)) /
            2;
        if (along) *along = room;
        // A point on a straight side is no corner to round.
        return half > Pi / 2 - 1e-6 ? 0 : room * std::tan(half);
    }

    // Rounds or cuts corners at random, within what their sides leave.
    void Round(std::vector<Corner>& corners) {
        for (size_t i = 0; i < corners.size(); ++i) {
            Corner& k = corners[i];
            double room;
            const double most = FilletRoom(corners, i, &room);
            if (Chance(0.3)) {
                k.Fillet = std::min(Uniform(0.2, 6), most);
            } else if (Chance(0.15)) {
                k.Cut = std::min(Uniform(0.05, 1.5), 2 * room);
            }
        }
    }

    std::mt19937 random_;
};

// The start and end points of the open chain off its ends: turned from straight on beyond the start by
// 0.2 to 1.8 radians towards the side of `startTurn`'s sign, beyond the end as far the other way, each 1
// to 3 times `offset` from its end.
inline std::pair<tgPoint, tgPoint> PointsOffTheEnds(OutlineDraws& draw, const Outline& chain,
                                                    double startTurn, double offset) {
    const auto near = [&](const tgPoint& end, const tgPoint& outwards, double towardsTool) {
        const double a = std::atan2(outwards.Y, outwards.X) + towardsTool * draw.Uniform(0.2, 1.8),
                     d = draw.Uniform(1, 3) * offset;
        return tgPoint{end.X + d * std::cos(a), end.Y + d * std::sin(a)};
    };
    const tgPoint back = DirectionAt(chain.front(), true), on = DirectionAt(chain.back(), false);
    const tgPoint s = near(ElementStart(chain.front()), {-back.X, -back.Y}, startTurn);
    return {s, near(ElementEnd(chain.back()), on, -startTurn)};
}

// A diameter a shop has an end mill of: in millimetres, or in inches, 1/16" to 1/2".
inline double ShopToolDiameter(OutlineDraws& draw) {
    static const double sizes[] = {0.8, 1,  1.5,    2,     3,      4,    5,     6,   8,
                                   10,  12, 1.5875, 3.175, 4.7625, 6.35, 9.525, 12.7};
    return sizes[size_t(draw.Uniform(0, double(std::size(sizes))))];
}

} // namespace cam_test
