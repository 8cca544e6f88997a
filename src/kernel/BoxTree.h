#pragma once

#include "kernel/Pnt.h"

#include <algorithm>
#include <vector>

// The broad phase of the kernel and the machining: a hierarchy of boxes over a sequence of boxes (the curve
// boxes of a contour's edges, in running order), so that a search meets only the boxes near what it looks
// for. Consecutive boxes are grouped: the edges of a contour follow one another, so a group's box stays
// small. Whoever is about to search builds the tree over the boxes as they are then, keeps it while they
// stay so, and builds it again once they change; a box is named by its place i in the sequence.
//
// Empty and non-finite boxes: an empty box (Xmin above Xmax or Ymin above Ymax, as None()) meets nothing
// and widens no group; an infinite one is a box like any other. A box with a coordinate that is not a
// number lies where no comparison can tell: a tree that holds one walks, each search offering every box
// in ascending order, and the caller's own test decides.
class BoxTree {
public:
    BoxTree() = default;
    explicit BoxTree(std::vector<Box> boxes);

    // A box that meets nothing and that no group's box grows by, for an item that has none.
    static Box None();
    // Whether the box has a coordinate that is not a number.
    static bool NotANumber(const Box& b);

    int Size() const { return static_cast<int>(boxes_.size()); }
    const Box& At(int i) const { return boxes_[i]; }

    // Calls leaf(i) in ascending order of i for each box for which meets holds, until leaf returns false
    // (then false). meets must hold for every box that covers one for which it holds.
    template <class Meets, class Leaf> bool Visit(const Meets& meets, const Leaf& leaf) const {
        if (walk_) {
            for (int i = 0; i < Size(); ++i)
                if (!leaf(i)) return false;
            return true;
        }
        return levels_.empty() || VisitNode(static_cast<int>(levels_.size()) - 1, 0, meets, leaf);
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
                for (int j = o.I * Group, end = std::min(Size(), j + Group); j < end; ++j)
                    push(key(boxes_[j]), -1, j);
            } else {
                const int below = static_cast<int>(levels_[o.Level - 1].size());
                for (int c = 2 * o.I; c < 2 * o.I + 2 && c < below; ++c)
                    push(key(levels_[o.Level - 1][c]), o.Level - 1, c);
            }
        }
    }

private:
    static constexpr int Group = 8;

    // A box the search has still to open: at a level of groups, or a leaf box (level -1). The heap
    // puts the least key first.
    struct Open {
        double Key;
        int Level;
        int I;
        bool operator<(const Open& o) const { return Key > o.Key; }
    };

    template <class Meets, class Leaf>
    bool VisitNode(int level, int i, const Meets& meets, const Leaf& leaf) const {
        if (!meets(levels_[level][i])) return true;
        if (level == 0) {
            for (int j = i * Group, end = std::min(Size(), j + Group); j < end; ++j)
                if (meets(boxes_[j]) && !leaf(j)) return false;
            return true;
        }
        const int below = static_cast<int>(levels_[level - 1].size());
        for (int c = 2 * i; c < 2 * i + 2 && c < below; ++c)
            if (!VisitNode(level - 1, c, meets, leaf)) return false;
        return true;
    }

    std::vector<Box> boxes_;
    std::vector<std::vector<Box>> levels_; // [0]: the groups' boxes; each next level pairs the one below
    bool walk_ = false;
};
