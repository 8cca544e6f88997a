#pragma once

#include "kernel/Pnt.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Boxes listed in every square cell of a grid that they meet, so that a search about a point meets the
// boxes of the cells nearest to it first, ring by ring, however the boxes lie along their contour. A box
// tree in spatial order answers the same searches, but goes down its levels for every point, where the
// grid finds the point's cell at once: over the many searches of an offset about points near its contour
// the tree was a fifth slower.
class BoxGrid {
public:
    BoxGrid() = default;
    // A grid of cells of the given side over the boxes; none (Empty) when the side is not positive, the
    // boxes would take more than the given number of listings in all, or a box that is not empty is not
    // finite (it would lie in no cell, and a search about a point pass it over). An empty box, as BoxTree
    // takes it, is listed in no cell.
    BoxGrid(std::vector<Box> boxes, double cell, long mostListed);

    bool Empty() const { return nx_ == 0; }
    int Size() const { return static_cast<int>(boxes_.size()); }
    const Box& At(int i) const { return boxes_[i]; }

    // Calls leaf(i) for the boxes of the cells about p, ring by ring, whose key does not exceed the
    // bound, which leaf may lower meanwhile; a box listed in several cells comes as often. A box farther
    // from p than the bound and slack must have a key above the bound. True when every box not met lies
    // that far; false after the given number of rings or for an empty grid.
    template <class Key, class Leaf>
    bool Rings(const Pnt& p, double slack, int rings, const Key& key, const Leaf& leaf,
               const double& bound) const {
        if (Empty()) return false;
        const int cx = Col(p.x), cy = Row(p.y);
        for (int r = 0; r < rings; ++r) {
            if (r > 0 && Gap(p, cx, cy, r - 1) - slack - margin_ > bound) return true;
            for (int y = std::max(cy - r, 0); y <= std::min(cy + r, ny_ - 1); ++y) {
                const bool full = y == cy - r || y == cy + r;
                for (int x = cx - r; x <= cx + r; x += full ? 1 : 2 * r) {
                    if (x < 0 || x >= nx_) continue;
                    const int c = y * nx_ + x;
                    for (int k = first_[c]; k < first_[c + 1]; ++k)
                        if (key(boxes_[items_[k]]) <= bound) leaf(items_[k]);
                }
            }
        }
        return false;
    }

private:
    int Col(double x) const { return Index(x, x0_, nx_); }
    int Row(double y) const { return Index(y, y0_, ny_); }
    int Index(double v, double origin, int count) const {
        const double f = std::floor((v - origin) / cell_);
        return f <= 0.0 ? 0 : f >= count - 1 ? count - 1 : static_cast<int>(f);
    }
    // The distance from p to what lies outside the square of cells within r of (cx, cy), the sides of
    // the grid left out: there lies nothing.
    double Gap(const Pnt& p, int cx, int cy, int r) const;

    std::vector<Box> boxes_;
    double x0_ = 0.0, y0_ = 0.0, cell_ = 0.0, margin_ = 0.0;
    int nx_ = 0, ny_ = 0;
    std::vector<int> first_; // per cell the first of its listings in items_, and one past the last
    std::vector<int> items_;
};
