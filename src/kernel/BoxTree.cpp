#include "kernel/BoxTree.h"

#include <cmath>
#include <limits>
#include <utility>

Box BoxTree::None() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
}

bool BoxTree::NotANumber(const Box& b) {
    return std::isnan(b.Xmin) || std::isnan(b.Ymin) || std::isnan(b.Xmax) || std::isnan(b.Ymax);
}

BoxTree::BoxTree(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
    walk_ = std::any_of(boxes_.begin(), boxes_.end(), NotANumber);
    if (boxes_.empty() || walk_) return;
    std::vector<Box> level;
    for (int i = 0; i < Size(); i += Group) {
        Box b = boxes_[i];
        for (int j = i + 1; j < std::min(Size(), i + Group); ++j) BoxAddBox(&b, boxes_[j]);
        level.push_back(b);
    }
    levels_.push_back(std::move(level));
    while (levels_.back().size() > 1) {
        const std::vector<Box>& below = levels_.back();
        std::vector<Box> next;
        for (std::size_t i = 0; i < below.size(); i += 2) {
            Box b = below[i];
            if (i + 1 < below.size()) BoxAddBox(&b, below[i + 1]);
            next.push_back(b);
        }
        levels_.push_back(std::move(next));
    }
}
