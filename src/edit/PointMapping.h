#pragma once

#include "document/DrawDocument.h"

#include <functional>

// Changes the entity's geometry, read as the layout G, by edit(G&).
template <class G, class Edit> void EditGeometry(tgDrawBase& e, Edit edit) {
    auto g = e.Geometry<G>();
    edit(g);
    e.SetGeometry(g);
}

using PointMap = std::function<tgPoint(tgPoint)>;

// Maps the entity's positions; a curve gets a new point block holding its mapped points, a hatching a new
// segment list with both ends of every segment mapped. The old block or list stays as it was.
void MapEntityPoints(DrawDocument& doc, tgDrawBase& e, const PointMap& map);
