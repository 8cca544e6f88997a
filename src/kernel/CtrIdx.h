#pragma once

#include "kernel/BoxTree.h"
#include "kernel/Edg.h"

#include <memory>
#include <vector>

// The edges of a contour with a box tree over their curve boxes, in running order, and one over pieces of
// them: a long line edge is cut into pieces of about the contour's typical size, each with its box, so
// that a distance search meets few lines that run past it at a slant. The pieces of an edge follow one
// another; PieceEdg names each one's edge.
struct CtrEdgIdx {
    const Ctr* Owner = nullptr;
    std::vector<Edg*> Edges;
    BoxTree Tree;
    std::vector<int> PieceEdg;
    BoxTree Pieces;
    // Marks of the edges a search has met, by the search's number.
    mutable std::vector<unsigned> Met;
    mutable unsigned Search = 0;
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
