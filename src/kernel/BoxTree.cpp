#include "kernel/BoxTree.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The side of the square of cells the boxes' middles are placed in for the spatial order.
constexpr std::uint32_t Side = 1u << 16;

// The place of cell (x, y) along a Hilbert curve through the cells: cells near on the curve lie near in the
// plane, and the curve makes no long jumps, so that runs of it make compact groups.
std::uint32_t HilbertPlace(std::uint32_t x, std::uint32_t y) {
    std::uint32_t d = 0;
    for (std::uint32_t s = Side / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        if (ry == 0) { // turn the quadrant so that the curve runs on from where it came in
            if (rx == 1) {
                x = Side - 1 - x;
                y = Side - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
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
        for (std::size_t i = 0; i < below.size(); i += Fan) {
            Box b = below[i];
            for (std::size_t j = i + 1; j < std::min(below.size(), i + Fan); ++j) BoxAddBox(&b, below[j]);
            next.push_back(b);
        }
        levels_.push_back(std::move(next));
    }
}

// Sorts the boxes that are not empty by the place of their middles along the Hilbert curve over the box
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
        const std::uint64_t place = HilbertPlace(cell((m.x - all.Xmin) * sx), cell((m.y - all.Ymin) * sy));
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
