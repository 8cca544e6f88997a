#include "kernel/BoxTree.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The side of the square of cells the boxes' middles are placed in for the spatial order.
constexpr std::uint32_t Side = 1u << 16;

// The bits of v (below Side) spread to every other place.
std::uint64_t Spread(std::uint32_t v) {
    std::uint64_t x = v;
    x = (x | x << 8) & 0x00ff00ffu;
    x = (x | x << 4) & 0x0f0f0f0fu;
    x = (x | x << 2) & 0x33333333u;
    x = (x | x << 1) & 0x55555555u;
    return x;
}

// The place of cell (x, y) along the Z-order curve through the cells, its bits those of x and y in turn:
// cells near on the curve mostly lie near in the plane, so that runs of it make compact groups.
std::uint64_t ZPlace(std::uint32_t x, std::uint32_t y) {
    return Spread(x) | Spread(y) << 1;
}

bool Empty(const Box& b) {
    return b.Xmin > b.Xmax || b.Ymin > b.Ymax;
}

} // namespace

Box BoxTree::None() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
}

bool BoxTree::NotANumber(const Box& b) {
    return std::isnan(b.Xmin) || std::isnan(b.Ymin) || std::isnan(b.Xmax) || std::isnan(b.Ymax);
}

BoxTree::BoxTree(std::vector<Box> boxes, Order order) : boxes_(std::move(boxes)) {
    walk_ = std::any_of(boxes_.begin(), boxes_.end(), NotANumber);
    if (boxes_.empty() || walk_) return;
    if (order == Spatial) SortSpatially();
    const Box* leaves = Leaves();
    const int count = Count();
    if (count == 0) return;
    std::vector<Box> level;
    for (int i = 0; i < count; i += Group) {
        Box b = leaves[i];
        for (int j = i + 1; j < std::min(count, i + Group); ++j) BoxAddBox(&b, leaves[j]);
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

// Sorts the boxes that are not empty by the place of their middles along the Z-order curve over the box
// of the finite middles; ties keep the sequence's order. A middle that is not finite (of a box reaching to
// infinity) is put at a side of the square.
void BoxTree::SortSpatially() {
    spatial_ = true;
    const auto middle = [](const Box& b) { return Pnt{0.5 * (b.Xmin + b.Xmax), 0.5 * (b.Ymin + b.Ymax)}; };
    Box all = None();
    for (const Box& b : boxes_) {
        const Pnt m = middle(b);
        Box at;
        if (!Empty(b) && std::isfinite(m.x) && std::isfinite(m.y)) BoxAddBox(&all, *BoxOfPnt(&at, m));
    }
    const double w = all.Xmax - all.Xmin, h = all.Ymax - all.Ymin;
    const double sx = w > 0.0 ? (Side - 1) / w : 0.0, sy = h > 0.0 ? (Side - 1) / h : 0.0;
    const auto cell = [](double f) {
        return f > 0.0 ? f < Side - 1 ? static_cast<std::uint32_t>(f) : Side - 1 : 0u;
    };
    std::vector<std::uint64_t> keys;
    keys.reserve(boxes_.size());
    for (int i = 0; i < Size(); ++i) {
        const Box& b = boxes_[i];
        if (Empty(b)) continue;
        const Pnt m = middle(b);
        const std::uint64_t place = ZPlace(cell((m.x - all.Xmin) * sx), cell((m.y - all.Ymin) * sy));
        keys.push_back(place << 32 | static_cast<std::uint32_t>(i));
    }
    std::sort(keys.begin(), keys.end());
    items_.reserve(keys.size());
    sorted_.reserve(keys.size());
    for (const std::uint64_t k : keys) {
        items_.push_back(static_cast<int>(k & 0xffffffffu));
        sorted_.push_back(boxes_[items_.back()]);
    }
}
