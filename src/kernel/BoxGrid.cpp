/*
 * Builds the cell listings that Rings in the header reads, and measures how far a searched square
 * of cells reaches. The constructor checks the boxes, sizes the grid, counts the listings per
 * cell, turns the counts into offsets and then places the box indices. After each early return nx_
 * is 0, which is what Empty() tests.
 */
#include "kernel/BoxGrid.h"

#include "kernel/BoxTree.h"

#include <limits>
#include <utility>

BoxGrid::BoxGrid(std::vector<Box> boxes, double cell, long mostListed) : boxes_(std::move(boxes)) {
    Box all = BoxTree::None();
    const auto empty = [](const Box& b) { return b.Xmin > b.Xmax || b.Ymin > b.Ymax; };
    for (const Box& b : boxes_) {
        const bool finite =
            std::isfinite(b.Xmin) && std::isfinite(b.Ymin) && std::isfinite(b.Xmax) && std::isfinite(b.Ymax);
        if (BoxTree::NotANumber(b) || (!finite && !empty(b))) return;
        if (!empty(b)) BoxAddBox(&all, b);
    }
    if (!(cell > 0.0) || !(all.Xmin <= all.Xmax)) return;
    const double nx = std::floor((all.Xmax - all.Xmin) / cell) + 1.0;
    const double ny = std::floor((all.Ymax - all.Ymin) / cell) + 1.0;
    // Compared as doubles, since the product for a wide extent and a small cell may not fit an
    // int.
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
    first_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    long listed = 0;
    for (const Box& b : boxes_) {
        if (empty(b)) continue;
        listed += static_cast<long>(Col(b.Xmax) - Col(b.Xmin) + 1) * (Row(b.Ymax) - Row(b.Ymin) + 1);
        if (listed > mostListed) {
            *this = BoxGrid();
            return;
        }
        span(b, [&](int c) { ++first_[c + 1]; });
    }
    // Running sums turn the counts into offsets: counts 2, 0, 3, held as 0 2 0 3, become 0 2 2 5,
    // so cell 2 owns items_[2] to items_[4].
    for (std::size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
    items_.resize(listed);
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (int i = 0; i < Size(); ++i)
        if (!empty(boxes_[i])) span(boxes_[i], [&](int c) { items_[next[c]++] = i; });
}

double BoxGrid::Gap(const Pnt& p, int cx, int cy, int r) const {
    // A side already at the grid's border adds nothing; with all four there the gap stays infinite
    // and Rings can stop.
    double gap = std::numeric_limits<double>::infinity();
    if (cx - r > 0) gap = std::min(gap, p.x - (x0_ + (cx - r) * cell_));
    if (cx + r < nx_ - 1) gap = std::min(gap, x0_ + (cx + r + 1) * cell_ - p.x);
    if (cy - r > 0) gap = std::min(gap, p.y - (y0_ + (cy - r) * cell_));
    if (cy + r < ny_ - 1) gap = std::min(gap, y0_ + (cy + r + 1) * cell_ - p.y);
    return gap;
}
