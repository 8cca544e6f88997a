#pragma once

#include "kernel/BoxTree.h"
#include "kernel/Edg.h"

#include <memory>
#include <vector>

// The edges of a contour with a box tree over their curve boxes, in running order.
struct CtrEdgIdx {
    const Ctr* Owner = nullptr;
    std::vector<Edg*> Edges;
    BoxTree Tree;
};

// While it lives, the nearest-point, nearness and ray queries on the contours it was made for search
// their edges through an index instead of walking every edge, with the same results. The contours
// must not change meanwhile. Contours of few edges get no index: the walk is as quick.
class CtrIdxScope {
public:
    explicit CtrIdxScope(const Ctr* ctr);
    explicit CtrIdxScope(const Rgn* rgn);
    ~CtrIdxScope();
    CtrIdxScope(const CtrIdxScope&) = delete;
    CtrIdxScope& operator=(const CtrIdxScope&) = delete;

private:
    void Add(const Ctr* ctr);
    std::vector<std::unique_ptr<CtrEdgIdx>> made_;
};

// The index of the contour while a scope holds one; null otherwise.
const CtrEdgIdx* FndCtrIdx(const Ctr* ctr);
