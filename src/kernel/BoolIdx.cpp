#include "kernel/BoolIdx.h"

#include "kernel/BoolPrep.h"
#include "kernel/CrvQry.h"
#include "kernel/Lst.h"

#include <cmath>
#include <functional>

namespace {

bool ByPiece(const std::pair<const Pce*, int>& a, const std::pair<const Pce*, int>& b) {
    return std::less<const Pce*>()(a.first, b.first);
}

} // namespace

EdgBoxIdx::EdgBoxIdx(const Lst* contours) {
    ForLst<Ctr>(contours, [this](Ctr* c) { Add(c); });
    Build();
}

EdgBoxIdx::EdgBoxIdx(const Ctr* ctr) {
    Add(ctr);
    Build();
}

void EdgBoxIdx::Add(const Ctr* ctr) {
    ForLst<Edg>(ctr->Edges, [&](Edg* e) {
        edges_.push_back(e);
        owners_.push_back(ctr);
        boxes_.push_back(e->Crv ? e->Crv->Box : BoxTree::None());
    });
}

void EdgBoxIdx::Build() {
    walk_ = std::any_of(boxes_.begin(), boxes_.end(), [](const Box& b) {
        return std::isnan(b.Xmin) || std::isnan(b.Ymin) || std::isnan(b.Xmax) || std::isnan(b.Ymax);
    });
    if (!walk_) tree_ = BoxTree(std::move(boxes_));
}

PceEndIdx::PceEndIdx(const Lst* pending, double tol) : reach_(2.0 * tol) {
    const auto finite = [](const Pnt& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (LstNod* n = GetLstHead(pending); n; n = n->Next) {
        const Pce* q = static_cast<const Pce*>(n->Data);
        const int k = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
        places_.push_back({q, k});
        // A piece with an end that is not a number or infinite is within tol of nothing.
        Pnt s, e;
        if (q->Crv && GetCrvStart(q->Crv, &s) && GetCrvEnd(q->Crv, &e) && finite(s) && finite(e))
            ends_.insert(ends_.end(), {{s, k}, {e, k}});
    }
    std::sort(places_.begin(), places_.end(), ByPiece);
    std::sort(ends_.begin(), ends_.end(), [](const End& a, const End& b) { return a.At.x < b.At.x; });
}

std::vector<int> PceEndIdx::Near(const Pnt& p) const {
    std::vector<int> near;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return near;
    auto it = std::lower_bound(ends_.begin(), ends_.end(), p.x - reach_,
                               [](const End& e, double x) { return e.At.x < x; });
    for (; it != ends_.end() && it->At.x <= p.x + reach_; ++it)
        if (std::fabs(it->At.y - p.y) <= reach_) near.push_back(it->Piece);
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

void PceEndIdx::Taken(const Pce* piece) {
    const auto it = std::lower_bound(places_.begin(), places_.end(), std::pair{piece, 0}, ByPiece);
    if (it != places_.end() && it->first == piece) nodes_[it->second] = nullptr;
}
