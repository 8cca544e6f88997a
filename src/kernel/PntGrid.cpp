#include "kernel/PntGrid.h"

#include <algorithm>

PntGrid::PntGrid(const std::vector<Pnt>& points, double tol) : points_(points) {
    Box whole;
    bool any = false;
    for (const Pnt& p : points_) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (!any) BoxOfPnt(&whole, p);
        any = true;
        BoxAddPnt(&whole, p);
    }
    if (!any) return;
    // Cells fine enough to part the points, coarse enough that a cell number stays small.
    cell_ = std::max(tol, std::max(whole.Xmax - whole.Xmin, whole.Ymax - whole.Ymin) * 1e-9);
    if (!(cell_ > 0.0)) return;
    origin_ = {whole.Xmin, whole.Ymin};
    for (int i = 0; i < static_cast<int>(points_.size()); ++i)
        cells_[Pack(Cell(points_[i].x, origin_.x), Cell(points_[i].y, origin_.y))].push_back(i);
    usable_ = true;
}
