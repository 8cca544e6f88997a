#pragma once

#include "kernel/Pnt.h"

#include <cmath>
#include <unordered_map>
#include <vector>

// Points in the cells of a grid no finer than a tolerance, so that the points within the tolerance of a
// place are found among those of the nine cells around it instead of among all.
class PntGrid {
public:
    PntGrid(const std::vector<Pnt>& points, double tol);

    // False when the points give no grid (no points, or none with finite coordinates): search them all.
    bool Usable() const { return usable_; }

    // Calls f(i) for every point i in the nine cells around p, in no order, a point at most once.
    template <class F> void Near(const Pnt& p, const F& f) const {
        const long long cx = Cell(p.x, origin_.x), cy = Cell(p.y, origin_.y);
        for (long long x = cx - 1; x <= cx + 1; ++x)
            for (long long y = cy - 1; y <= cy + 1; ++y) {
                const auto it = cells_.find(Pack(x, y));
                if (it == cells_.end()) continue;
                for (int i : it->second)
                    if (Cell(points_[i].x, origin_.x) == x && Cell(points_[i].y, origin_.y) == y) f(i);
            }
    }

private:
    long long Cell(double v, double from) const {
        return static_cast<long long>(std::floor((v - from) / cell_));
    }
    static unsigned long long Pack(long long x, long long y) {
        return (static_cast<unsigned long long>(x) << 32) ^ static_cast<unsigned long long>(y);
    }

    std::vector<Pnt> points_;
    double cell_ = 0.0;
    Pnt origin_;
    bool usable_ = false;
    std::unordered_map<unsigned long long, std::vector<int>> cells_;
};
