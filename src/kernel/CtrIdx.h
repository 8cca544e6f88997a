#pragma once

// The edge index of contours: boxes over the edges of a contour, so that the nearest-point, nearness and
// ray queries on it meet only the edges near what they look for instead of walking every edge.
//
// Whoever is about to ask many such queries about a contour, or about the contours of a region, builds a
// CtrIdx over it and hands it to each query that should search through it (the query's last argument).
// The index answers as the walk does. A query given no index, or asked about a contour the index was not
// built over, walks. The contours must not change while their index is used; the index holds the marks
// of its searches, so one index serves one thread at a time.

#include "kernel/BoxTree.h"
#include "kernel/Edg.h"

#include <algorithm>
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
    // The edges once more, cut into boxes about as long as the cells the tree over them lists them in,
    // and the edge of each: along a spiky or winding contour the boxes of the tree's groups of consecutive
    // pieces (Pieces) are wide and overlap, while a search in the cells about a point meets only the boxes
    // near it. Made when first needed.
    mutable BoxTree Grid;
    mutable std::vector<int> GridEdg;
    mutable bool Gridded = false;
    // The longest carrier of a line edge: a foot on it may lie beyond the edge by KrnRes times that.
    double LongestLine = 0.0;
};

// The indexes of a contour, or of the contours of a region. Contours of few edges get none: the walk is
// as quick.
class CtrIdx {
public:
    explicit CtrIdx(const Ctr* ctr);
    explicit CtrIdx(const Rgn* rgn);

    // The index of the contour's edges; null when the contour has none here.
    const CtrEdgIdx* Of(const Ctr* ctr) const;

private:
    void Add(const Ctr* ctr);
    std::vector<CtrEdgIdx> made_;
};

// The contour's index in idx, which may be null; null when there is none.
inline const CtrEdgIdx* IdxOf(const CtrIdx* idx, const Ctr* ctr) {
    return idx ? idx->Of(ctr) : nullptr;
}

// A new number for a search to mark the edges it meets with in Met.
unsigned NewIdxSearch(const CtrEdgIdx& idx);

// The tree over the grid-cut pieces of the index (made on the first call).
const BoxTree& IdxGrid(const CtrEdgIdx& idx);

// Whether a search of the pieces with the test meets edge i: one of its pieces' boxes passes, or the tree
// of pieces walks.
template <class Test> bool AnyIdxPiece(const CtrEdgIdx& idx, int i, const Test& test) {
    if (idx.Pieces.Walks()) return true;
    const auto first = std::lower_bound(idx.PieceEdg.begin(), idx.PieceEdg.end(), i);
    for (auto j = first; j != idx.PieceEdg.end() && *j == i; ++j)
        if (test(idx.Pieces.At(static_cast<int>(j - idx.PieceEdg.begin())))) return true;
    return false;
}

// The cells' rings about p, the first stage of NearIdxEdges (below, whose promises hold): true when they
// settle the search, every edge not met lying farther than the bound and slack.
template <class Key, class Leaf>
bool NearIdxRings(const CtrEdgIdx& idx, const Pnt& p, double slack, const Key& key, const Leaf& leaf,
                  const double& bound) {
    constexpr int rings = 6;
    return IdxGrid(idx).Rings(
        p, slack, rings, key, [&](int i) { leaf(idx.GridEdg[i]); }, bound);
}

// Calls leaf(i) for the edges i of the index that have a box whose key does not exceed the bound,
// which leaf may lower meanwhile; an edge may come more than once, in any order. A box farther from p
// than the bound and slack must have a key above the bound, and a box that holds another a key no
// greater than the other's.
template <class Key, class Leaf>
void NearIdxEdges(const CtrEdgIdx& idx, const Pnt& p, double slack, const Key& key, const Leaf& leaf,
                  const double& bound) {
    // The cells' rings for a point near the contour; the hierarchy finds the nearest boxes of a point
    // far off sooner. The edges met in the rings come again there.
    if (!NearIdxRings(idx, p, slack, key, leaf, bound))
        IdxGrid(idx).NearestFirst(
            key, [&](int i) { leaf(idx.GridEdg[i]); }, bound);
}
