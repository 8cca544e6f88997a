#pragma once

#include "kernel/Pnt.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The broad phase of the kernel and the machining: a hierarchy of boxes over a sequence of boxes, so that a
// search meets only the boxes near what it looks for. Whoever is about to search builds the tree over the
// boxes as they are then, keeps it while they stay so, hands it to each search that should use it, and
// builds it again once they change; a box is named by its place i in the sequence.
//
// The boxes are grouped in one of two orders, chosen at the build. In running order consecutive boxes go
// together: the curve boxes of a contour's edges follow one another, so a group's box stays small, and a
// search offers the boxes in ascending order of i, as a walk over them would. In spatial order the boxes
// are first sorted into tiles, by x into slices and each slice by y, so that boxes lying near one another
// go together wherever they come in the sequence (the ends of loose curves, the starts of pieces); a
// search offers them in no set order.
//
// Built with a cell side, the tree also lists each box in every square cell of a grid that it meets: a
// search about a point (Rings) finds the point's cell at once and meets the boxes of the cells nearest to
// it first, ring by ring, where the hierarchy goes down its levels for every point. Over the many searches
// of an offset about points near its contour that is a fifth quicker.
//
// Empty and non-finite boxes, one rule for the hierarchy and the cells: an empty box (Xmin above Xmax or
// Ymin above Ymax, as None()) meets nothing, widens no group and is listed in no cell. An infinite box is
// a box like any other in the hierarchy; it would lie in no cell, so a tree that holds one has none. A box
// with a coordinate that is not a number lies where no comparison can tell: a tree that holds one has no
// cells and walks, each search offering every box in ascending order, and the caller's own test decides.
class BoxTree {
public:
    enum Order { Running, Spatial };

    BoxTree() = default;
    explicit BoxTree(std::vector<Box> boxes, Order order = Running);
    // The tree with cells of the given side, unless the side is not positive, a box rules them out (as
    // above) or the boxes would take more than the given number of listings in all.
    BoxTree(std::vector<Box> boxes, Order order, double cell, long mostListed);

    // A box that meets nothing and that no group's box grows by, for an item that has none.
    static Box None();
    // Whether the box has a coordinate that is not a number.
    static bool NotANumber(const Box& b);

    int Size() const { return static_cast<int>(boxes_.size()); }
    // Whether each search offers every box, whatever its test says (the tree holds a box that is not a
    // number).
    bool Walks() const { return walk_; }
    const Box& At(int i) const { return boxes_[i]; }

    // Calls leaf(i) for each box for which meets holds, until leaf returns false (then false). meets must
    // hold for every box that covers one for which it holds.
    template <class Meets, class Leaf> bool Visit(const Meets& meets, const Leaf& leaf) const {
        if (walk_) {
            for (int i = 0; i < Size(); ++i)
                if (!leaf(i)) return false;
            return true;
        }
        const int top = static_cast<int>(levels_.size()) - 1;
        return levels_.empty() || !meets(levels_[top][0]) || VisitNode(top, 0, meets, leaf);
    }

    // Calls leaf(i) for each box that comes within d of p along both axes.
    template <class Leaf> void Around(const Pnt& p, double d, const Leaf& leaf) const {
        Visit(
            [&](const Box& b) {
                return b.Xmin - d <= p.x && p.x <= b.Xmax + d && b.Ymin - d <= p.y && p.y <= b.Ymax + d;
            },
            [&](int i) {
                leaf(i);
                return true;
            });
    }

    // A branch and bound search, always going on with the box of least key (a lower bound of what leaf(i)
    // can find in it) among all not yet opened, so that leaf(i) comes in ascending order of key and the
    // bound, which leaf may lower meanwhile, falls as early as it can where many boxes overlap; it stops
    // at the first box whose key exceeds the bound.
    template <class Key, class Leaf>
    void NearestFirst(const Key& key, const Leaf& leaf, const double& bound) const {
        if (walk_) {
            for (int i = 0; i < Size(); ++i) leaf(i);
            return;
        }
        if (levels_.empty()) return;
        std::vector<Open> open;
        open.reserve(64); // most searches open a few dozen boxes: one allocation
        const auto push = [&](double k, int level, int i) {
            if (!(k <= bound)) return;
            open.push_back({k, level, i});
            std::push_heap(open.begin(), open.end());
        };
        const int top = static_cast<int>(levels_.size()) - 1;
        push(key(levels_[top][0]), top, 0);
        while (!open.empty() && open.front().Key <= bound) {
            std::pop_heap(open.begin(), open.end());
            const Open o = open.back();
            open.pop_back();
            if (o.Level < 0) {
                leaf(o.I);
            } else if (o.Level == 0) {
                const Box* leaves = Leaves();
                for (int j = o.I * Group, end = std::min(Count(), j + Group); j < end; ++j)
                    push(key(leaves[j]), -1, Item(j));
            } else {
                const int below = static_cast<int>(levels_[o.Level - 1].size());
                for (int c = Fan * o.I; c < Fan * o.I + Fan && c < below; ++c)
                    push(key(levels_[o.Level - 1][c]), o.Level - 1, c);
            }
        }
    }

    // Calls leaf(i) for the boxes of the cells about p, ring by ring, whose key does not exceed the
    // bound, which leaf may lower meanwhile; a box listed in several cells comes as often. A box farther
    // from p than the bound and slack must have a key above the bound. True when every box not met lies
    // that far; false after the given number of rings or for a tree without cells, whose caller then
    // searches the hierarchy.
    template <class Key, class Leaf>
    bool Rings(const Pnt& p, double slack, int rings, const Key& key, const Leaf& leaf,
               const double& bound) const {
        if (nx_ == 0) return false;
        const int cx = Col(p.x), cy = Row(p.y);
        for (int r = 0; r < rings; ++r) {
            if (r > 0 && Gap(p, cx, cy, r - 1) - slack - margin_ > bound) return true;
            for (int y = std::max(cy - r, 0); y <= std::min(cy + r, ny_ - 1); ++y) {
                const bool full = y == cy - r || y == cy + r;
                for (int x = cx - r; x <= cx + r; x += full ? 1 : 2 * r) {
                    if (x < 0 || x >= nx_) continue;
                    const int c = y * nx_ + x;
                    for (int k = firstListed_[c]; k < firstListed_[c + 1]; ++k)
                        if (key(boxes_[listed_[k]]) <= bound) leaf(listed_[k]);
                }
            }
        }
        return false;
    }

private:
    // Boxes a group of the lowest level holds, and groups a group of each next level.
    static constexpr int Group = 8;
    static constexpr int Fan = 4;

    // The boxes in the order of the tree, their number, and the place in the sequence of the box at place j
    // of it.
    const Box* Leaves() const { return spatial_ ? sorted_.data() : boxes_.data(); }
    int Count() const { return spatial_ ? static_cast<int>(items_.size()) : Size(); }
    int Item(int j) const { return spatial_ ? items_[j] : j; }
    void SortSpatially();

    // A box the search has still to open: at a level of groups, or a leaf box (level -1). The heap
    // puts the least key first.
    struct Open {
        double Key;
        int Level;
        int I;
        bool operator<(const Open& o) const { return Key > o.Key; }
    };

    // Box i of the level meets.
    template <class Meets, class Leaf>
    bool VisitNode(int level, int i, const Meets& meets, const Leaf& leaf) const {
        if (level == 0) {
            const int first = i * Group, end = std::min(Count(), first + Group);
            if (!spatial_) {
                for (int j = first; j < end; ++j)
                    if (meets(boxes_[j]) && !leaf(j)) return false;
                return true;
            }
            for (int j = first; j < end; ++j)
                if (meets(sorted_[j]) && !leaf(items_[j])) return false;
            return true;
        }
        const std::vector<Box>& below = levels_[level - 1];
        for (int c = Fan * i, end = std::min(static_cast<int>(below.size()), c + Fan); c < end; ++c)
            if (meets(below[c]) && !VisitNode(level - 1, c, meets, leaf)) return false;
        return true;
    }

    std::vector<Box> boxes_;
    // In spatial order: the place in the sequence of each box in the tree's order, and the boxes so; the
    // empty boxes, which meet nothing, are left out.
    bool spatial_ = false;
    std::vector<int> items_;
    std::vector<Box> sorted_;
    std::vector<std::vector<Box>> levels_; // [0]: the lowest groups' boxes; up to the one of all
    bool walk_ = false;

    // The cells: their column and row of a coordinate, clamped to the grid.
    void ListInCells(double cell, long mostListed);
    int Col(double x) const { return Cell(x, x0_, nx_); }
    int Row(double y) const { return Cell(y, y0_, ny_); }
    int Cell(double v, double origin, int count) const {
        const double f = std::floor((v - origin) / cell_);
        return f <= 0.0 ? 0 : f >= count - 1 ? count - 1 : static_cast<int>(f);
    }
    // The distance from p to what lies outside the square of cells within r of (cx, cy), the sides of
    // the grid left out: there lies nothing.
    double Gap(const Pnt& p, int cx, int cy, int r) const;

    // No cells while nx_ is 0.
    double x0_ = 0.0, y0_ = 0.0, cell_ = 0.0, margin_ = 0.0;
    int nx_ = 0, ny_ = 0;
    std::vector<int> firstListed_; // per cell the first of its listings in listed_, and one past the last
    std::vector<int> listed_;
};
