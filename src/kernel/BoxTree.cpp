#include "kernel/BoxTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The cells a side of the box of the boxes' middles is divided into for the spatial order.
constexpr std::uint32_t Side = 1u << 16;

// Orders the items in [first, last) by their cells, keeping the order of those in one cell (a radix sort).
void SortByCell(std::vector<int>::iterator first, std::vector<int>::iterator last,
                const std::vector<std::uint16_t>& cells, std::vector<int>* spare) {
    spare->resize(static_cast<std::size_t>(last - first));
    for (const int shift : {0, 8}) {
        std::size_t start[257] = {};
        for (auto k = first; k != last; ++k) ++start[((cells[*k] >> shift) & 0xff) + 1];
        for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
        for (auto k = first; k != last; ++k) (*spare)[start[(cells[*k] >> shift) & 0xff]++] = *k;
        std::copy(spare->begin(), spare->end(), first);
    }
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

// Sorts the boxes that are not empty into tiles (sort-tile-recursive): by the middles' x into vertical slices
// of about as many groups as there are slices, and each slice by the middles' y, so that each group of
// the lowest level holds a compact tile. The middles are compared in cells of the box of the finite middles,
// a middle that is not finite (of a box reaching to infinity) at a side of it; ties keep the order before.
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
        return f > 0.0 ? f < Side - 1 ? static_cast<std::uint16_t>(f) : std::uint16_t{Side - 1}
                       : std::uint16_t{0};
    };
    std::vector<std::uint16_t> cx(boxes_.size()), cy(boxes_.size());
    for (int i = 0; i < Size(); ++i) {
        const Pnt m = middle(boxes_[i]);
        cx[i] = cell((m.x - all.Xmin) * sx);
        cy[i] = cell((m.y - all.Ymin) * sy);
        if (!Empty(boxes_[i])) items_.push_back(i);
    }
    std::vector<int> spare;
    SortByCell(items_.begin(), items_.end(), cx, &spare);
    const std::size_t groups = (items_.size() + Group - 1) / Group;
    const std::size_t slice =
        Group * static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
    for (std::size_t first = 0; first < items_.size(); first += slice)
        SortByCell(items_.begin() + first, items_.begin() + std::min(items_.size(), first + slice), cy,
                   &spare);
    sorted_.reserve(items_.size());
    for (const int i : items_) sorted_.push_back(boxes_[i]);
}
