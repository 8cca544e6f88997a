#include "kernel/CtrIdx.h"

#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this many edges a walk over them is as quick as a search.
constexpr int LeastIndexed = 48;

// At most this many pieces per edge and, on average, per edge of the contour.
constexpr int MostPieces = 64;
constexpr double MeanPieces = 4.0;
// The grid's cells: this many a side of a square of the contour's box divided among the edges.
constexpr int GridFine = 3;

// The boxes of the edges with the line edges cut into pieces no longer than the given length (into at
// most the given number each), and the edge of each box.
void CutEdges(const std::vector<Edg*>& edges, double piece, int most, std::vector<Box>* boxes,
              std::vector<int>* edge) {
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        const Crv* c = edges[i]->Crv;
        int k = 1;
        if (c && c->Type == CrvLine && piece > 0.0) {
            const double len = GetLinGeoLen(*LinOf(c), c->T0.T, c->T1.T);
            k = std::clamp(static_cast<int>(std::ceil(len / piece)), 1, most);
        }
        for (int j = 0; j < k; ++j) {
            Box b = c ? c->Box : BoxTree::None();
            if (k > 1) {
                const double t0 = c->T0.T, dt = (c->T1.T - t0) / k;
                GetLinGeoBox(*LinOf(c), t0 + j * dt, j + 1 == k ? c->T1.T : t0 + (j + 1) * dt, &b);
                BoxGrow(&b, KrnZero); // rounding of the cut points
            }
            boxes->push_back(b);
            edge->push_back(i);
        }
    }
}

// Cuts the line edges into pieces no longer than about the side of a square of the contour's box
// divided among the edges, and no shorter than makes the mean count per edge too high.
void AddPieces(CtrEdgIdx* idx, const Box& whole) {
    const int n = static_cast<int>(idx->Edges.size());
    double total = 0.0;
    for (const Edg* e : idx->Edges)
        if (e->Crv && e->Crv->Type == CrvLine) {
            const LinGeo& line = *LinOf(e->Crv);
            total += GetLinGeoLen(line, e->Crv->T0.T, e->Crv->T1.T);
            idx->LongestLine = std::max(idx->LongestLine, DstPnt(line.P0, line.P1));
        }
    const double size = std::hypot(whole.Xmax - whole.Xmin, whole.Ymax - whole.Ymin);
    const double piece = std::max(size / std::sqrt(static_cast<double>(n)), total / (MeanPieces * n));
    std::vector<Box> boxes;
    CutEdges(idx->Edges, piece, MostPieces, &boxes, &idx->PieceEdg);
    idx->Pieces = BoxTree(std::move(boxes));
    idx->Met.assign(n, 0);
}

} // namespace

CtrIdx::CtrIdx(const Ctr* ctr) {
    Add(ctr);
}

CtrIdx::CtrIdx(const Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, [this](Ctr* c) { Add(c); });
}

void CtrIdx::Add(const Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) < LeastIndexed) return;
    CtrEdgIdx& idx = made_.emplace_back();
    idx.Owner = ctr;
    std::vector<Box> boxes;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) {
        idx.Edges.push_back(e);
        boxes.push_back(e->Crv ? e->Crv->Box : BoxTree::None());
    });
    idx.Tree = BoxTree(std::move(boxes));
    AddPieces(&idx, ctr->Box);
}

const CtrEdgIdx* CtrIdx::Of(const Ctr* ctr) const {
    for (const CtrEdgIdx& idx : made_)
        if (idx.Owner == ctr) return &idx;
    return nullptr;
}

unsigned NewIdxSearch(const CtrEdgIdx& idx) {
    if (++idx.Search == 0) { // the marks of 2^32 searches ago would pass for this one's
        std::fill(idx.Met.begin(), idx.Met.end(), 0u);
        idx.Search = 1;
    }
    return idx.Search;
}

const BoxTree& IdxGrid(const CtrEdgIdx& idx) {
    if (idx.Gridded) return idx.Grid;
    idx.Gridded = true;
    const int n = static_cast<int>(idx.Edges.size());
    const Box& whole = idx.Owner->Box;
    const double area = (whole.Xmax - whole.Xmin) * (whole.Ymax - whole.Ymin);
    const double cell = std::sqrt(area / n) / GridFine;
    // Without a positive side the edges stay whole and the tree has no cells.
    std::vector<Box> boxes;
    CutEdges(idx.Edges, cell, MostPieces * GridFine, &boxes, &idx.GridEdg);
    const long most = 8L * static_cast<long>(boxes.size()) + 4L * n;
    idx.Grid = BoxTree(std::move(boxes), BoxTree::Running, cell, most);
    return idx.Grid;
}
