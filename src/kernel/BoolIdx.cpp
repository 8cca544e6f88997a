/*
 * Finds the edges or pending pieces near a place through box trees whose item numbers are
 * positions in parallel arrays. Edges are numbered contour by contour, pieces in list order with
 * two one-point boxes each. The trees are filled once, in the constructors; taking a piece only
 * nulls its node, which the search then skips.
 */
#include "kernel/BoolIdx.h"

#include "kernel/BoolPrep.h"
#include "kernel/CrvQry.h"
#include "kernel/Lst.h"

#include <cmath>
#include <functional>

namespace {

// std::less orders pointers into unrelated allocations consistently, which a bare < does not
// promise.
bool ByPiece(const std::pair<const Pce*, int>& a, const std::pair<const Pce*, int>& b) {
    return std::less<const Pce*>()(a.first, b.first);
}

} // namespace

EdgBoxIdx::EdgBoxIdx(const Lst* contours) {
    std::vector<Box> boxes;
    ForLst<Ctr>(contours, [&](Ctr* c) { Add(c, &boxes); });
    tree_ = BoxTree(std::move(boxes));
}

EdgBoxIdx::EdgBoxIdx(const Ctr* ctr) {
    std::vector<Box> boxes;
    Add(ctr, &boxes);
    tree_ = BoxTree(std::move(boxes));
}

void EdgBoxIdx::Add(const Ctr* ctr, std::vector<Box>* boxes) {
    ForLst<Edg>(ctr->Edges, [&](Edg* e) {
        edges_.push_back(e);
        owners_.push_back(ctr);
        // An edge without a curve still gets a box, so that tree item i stays edge i.
        boxes->push_back(e->Crv ? e->Crv->Box : BoxTree::None());
    });
}

PceEndIdx::PceEndIdx(const Lst* pending, double tol) : reach_(2.0 * tol) {
    const auto finite = [](const Pnt& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    std::vector<Box> ends;
    for (LstNod* n = GetLstHead(pending); n; n = n->Next) {
        const Pce* q = static_cast<const Pce*>(n->Data);
        nodes_.push_back(n);
        places_.push_back({q, static_cast<int>(places_.size())});
        // A piece with an end that is not a number or infinite is within tol of nothing.
        Pnt s, e;
        Box bs = BoxTree::None(), be = BoxTree::None();
        if (q->Crv && GetCrvStart(q->Crv, &s) && GetCrvEnd(q->Crv, &e) && finite(s) && finite(e)) {
            BoxOfPnt(&bs, s);
            BoxOfPnt(&be, e);
        }
        // Both boxes go in even for an unusable piece: piece k owns items 2k and 2k + 1.
        ends.insert(ends.end(), {bs, be});
    }
    std::sort(places_.begin(), places_.end(), ByPiece);
    ends_ = BoxTree(std::move(ends));
}

std::vector<int> PceEndIdx::Near(const Pnt& p) const {
    std::vector<int> near;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return near;
    // The groups are met with a margin beyond rounding; each end is then measured as it is.
    const Box around{p.x - 2.0 * reach_, p.y - 2.0 * reach_, p.x + 2.0 * reach_, p.y + 2.0 * reach_};
    ends_.Visit([&](const Box& b) { return BoxOvlMrg(around, b, 0.0); },
                [&](int i) {
                    const Box& at = ends_.At(i);
                    // Items 6 and 7 both give piece 3; they come in ascending order, so comparing
                    // with the last entry lists it once.
                    const int k = i / 2;
                    if (at.Xmin >= p.x - reach_ && at.Xmin <= p.x + reach_ &&
                        std::fabs(at.Ymin - p.y) <= reach_ && (near.empty() || near.back() != k))
                        near.push_back(k);
                    return true;
                });
    return near;
}

void PceEndIdx::Taken(const Pce* piece) {
    // The search compares addresses only and does not read the piece; one not indexed changes
    // nothing.
    const auto it = std::lower_bound(places_.begin(), places_.end(), std::pair{piece, 0}, ByPiece);
    if (it != places_.end() && it->first == piece) nodes_[it->second] = nullptr;
}
