#include "kernel/CtrIdx.h"

#include "kernel/Lst.h"

#include <algorithm>
#include <limits>

namespace {

// Below this many edges a walk over them is as quick as a search.
constexpr int LeastIndexed = 48;

std::vector<const CtrEdgIdx*>& Live() {
    static std::vector<const CtrEdgIdx*> live;
    return live;
}

// A box that meets nothing and that no group's box grows by: an edge without a curve.
Box NoBox() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
}

} // namespace

CtrIdxScope::CtrIdxScope(const Ctr* ctr) {
    Add(ctr);
}

CtrIdxScope::CtrIdxScope(const Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, [this](Ctr* c) { Add(c); });
}

CtrIdxScope::~CtrIdxScope() {
    std::vector<const CtrEdgIdx*>& live = Live();
    for (const auto& idx : made_) live.erase(std::find(live.begin(), live.end(), idx.get()));
}

void CtrIdxScope::Add(const Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) < LeastIndexed) return;
    auto idx = std::make_unique<CtrEdgIdx>();
    idx->Owner = ctr;
    std::vector<Box> boxes;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) {
        idx->Edges.push_back(e);
        boxes.push_back(e->Crv ? e->Crv->Box : NoBox());
    });
    idx->Tree = BoxTree(std::move(boxes));
    Live().push_back(idx.get());
    made_.push_back(std::move(idx));
}

const CtrEdgIdx* FndCtrIdx(const Ctr* ctr) {
    const std::vector<const CtrEdgIdx*>& live = Live();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->Owner == ctr) return *it;
    return nullptr;
}
