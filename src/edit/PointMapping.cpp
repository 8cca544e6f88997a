/*
 * Gives an entity new positions without disturbing what others may share with it. The positions in
 * the record are mapped first; for a curve or a hatching, the record's index then leads to the
 * document's table, where a mapped copy is appended and the record pointed at it.
 */
#include "edit/PointMapping.h"

#include <algorithm>

namespace {

// A block index outside its table names nothing to map; the entity keeps it.
bool InTable(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

void NewCurveBlock(DrawDocument& doc, tgDrawBase& e, const PointMap& map) {
    auto g = e.Geometry<CurveGeom>();
    if (!InTable(g.Block, doc.Curves.size())) return;
    tgP100 block{};
    // A negative count maps nothing and a too large one stops at the block's end; the record keeps
    // its own count.
    const int count = std::clamp(g.Count, 0, CurveBlockPoints);
    for (int k = 0; k < count; ++k) block[k] = map(doc.Curves[g.Block][k]);
    doc.Curves.push_back(block);
    g.Block = static_cast<int32_t>(doc.Curves.size() - 1);
    e.SetGeometry(g);
}

void NewHatchList(DrawDocument& doc, tgDrawBase& e, const PointMap& map) {
    auto g = e.Geometry<HatchGeom>();
    if (!InTable(g.List, doc.Hatches.size())) return;
    // Filled apart from the table, since appending to the table can move the list being read.
    tgP2Array list;
    list.reserve(doc.Hatches[g.List].size());
    for (const tgP2& s : doc.Hatches[g.List]) {
        const tgPoint a = map({s.X1, s.Y1}), b = map({s.X2, s.Y2});
        list.push_back({a.X, a.Y, b.X, b.Y});
    }
    doc.Hatches.push_back(std::move(list));
    g.List = static_cast<int32_t>(doc.Hatches.size() - 1);
    e.SetGeometry(g);
}

} // namespace

void MapEntityPoints(DrawDocument& doc, tgDrawBase& e, const PointMap& map) {
    MapGeomPositions(e, map);
    if (e.Kind == ekCurve)
        NewCurveBlock(doc, e, map);
    else if (e.Kind == ekHatch)
        NewHatchList(doc, e, map);
}
