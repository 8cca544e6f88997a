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

BoxTree::BoxTree(std::vector<Box> boxes, Order order, double cell, long mostListed)
    : BoxTree(std::move(boxes), order) {
    if (!walk_) ListInCells(cell, mostListed);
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

void BoxTree::ListInCells(double cell, long mostListed) {
    Box all = None();
    for (const Box& b : boxes_) {
        if (Empty(b)) continue;
        if (!std::isfinite(b.Xmin) || !std::isfinite(b.Ymin) || !std::isfinite(b.Xmax) ||
            !std::isfinite(b.Ymax))
            return;
        BoxAddBox(&all, b);
    }
    if (!(cell > 0.0) || !(all.Xmin <= all.Xmax)) return;
    const double nx = std::floor((all.Xmax - all.Xmin) / cell) + 1.0;
    const double ny = std::floor((all.Ymax - all.Ymin) / cell) + 1.0;
    if (nx * ny > static_cast<double>(mostListed)) return;
    x0_ = all.Xmin;
    y0_ = all.Ymin;
    cell_ = cell;
    nx_ = static_cast<int>(nx);
    ny_ = static_cast<int>(ny);
    // Rounding in the cell of a coordinate, far below any tolerance of the kernel.
    margin_ = 1e-12 * (std::fabs(x0_) + std::fabs(y0_) + (nx + ny) * cell);
    // Counted first, then placed: each cell's listings lie together.
    const auto span = [&](const Box& b, auto&& each) {
        for (int y = Row(b.Ymin); y <= Row(b.Ymax); ++y)
            for (int x = Col(b.Xmin); x <= Col(b.Xmax); ++x) each(y * nx_ + x);
    };
    firstListed_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    long listed = 0;
    for (const Box& b : boxes_) {
        if (Empty(b)) continue;
        listed += static_cast<long>(Col(b.Xmax) - Col(b.Xmin) + 1) * (Row(b.Ymax) - Row(b.Ymin) + 1);
        if (listed > mostListed) {
            nx_ = ny_ = 0;
            firstListed_.clear();
            return;
        }
        span(b, [&](int c) { ++firstListed_[c + 1]; });
    }
    for (std::size_t c = 1; c < firstListed_.size(); ++c) firstListed_[c] += firstListed_[c - 1];
    listed_.resize(listed);
    std::vector<int> next(firstListed_.begin(), firstListed_.end() - 1);
    for (int i = 0; i < Size(); ++i)
        if (!Empty(boxes_[i])) span(boxes_[i], [&](int c) { listed_[next[c]++] = i; });
}

double BoxTree::Gap(const Pnt& p, int cx, int cy, int r) const {
    double gap = std::numeric_limits<double>::infinity();
    if (cx - r > 0) gap = std::min(gap, p.x - (x0_ + (cx - r) * cell_));
    if (cx + r < nx_ - 1) gap = std::min(gap, x0_ + (cx + r + 1) * cell_ - p.x);
    if (cy - r > 0) gap = std::min(gap, p.y - (y0_ + (cy - r) * cell_));
    if (cy + r < ny_ - 1) gap = std::min(gap, y0_ + (cy + r + 1) * cell_ - p.y);
    return gap;
}
