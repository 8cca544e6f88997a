/*
 * Walks the point list with three cursors: a at a segment's start, b at its end and k at an arc's
 * centre. Each pass moves one cursor or handles a segment and sets a to b, so that the next
 * segment starts where the last one ended.
 */
#include "trace/ChainsToEntities.h"

#include "document/DrawDocument.h"
#include "trace/TracePlane.h"

#include <cmath>

namespace {

double Direction(Vec2 v) {
    return std::atan2(v.y, v.x);
}

} // namespace

int ChainsToEntities(PNTs& list, DrawDocument& document) {
    list.Scale = 0.1;
    const int color = document.LineColor();
    int added = 0;
    auto record = [&](int index) {
        // An entity counts only when it was added and its undo step was accepted.
        if (index >= 0 && document.PushUndo(uoGroupAdd, index)) ++added;
    };
    const int n = list.Count();
    for (int a = 0, b = 0, k = 0; a < n && b < n && k < n;) {
        const TTraceKind kind = list.KindAt(a);
        if (kind == tkLine) {
            if (a >= b)
                b = a + 1;
            else if (IsSkipped(list.KindAt(b)))
                ++b;
            else if (IsSegmentEnd(list.KindAt(b))) {
                const Vec2 p1 = list.ToDrawing(a), p2 = list.ToDrawing(b);
                record(document.AddLine(color, 0, 1, p1.x, p1.y, p2.x, p2.y, false));
                a = b;
            } else
                ++b;
        } else if (IsArcStart(kind)) {
            // The centre is sought first, and the end point only behind it, so the order in the
            // list must be start, centre, end.
            if (a >= k)
                k = a + 1;
            else if (k >= b)
                b = k + 1;
            else if (list.KindAt(k) != tkCentre)
                ++k;
            else if (IsSkipped(list.KindAt(b)))
                ++b;
            else {
                const Vec2 p1 = list.ToDrawing(a), q = list.ToDrawing(k), p2 = list.ToDrawing(b);
                const double r = Length(p1 - q);
                // Angles run upward from start to end, so a clockwise arc swaps its end points.
                // With start 3.0 and end -3.0, a full turn is added and the arc spans 3.0 to about
                // 3.28.
                double start = Direction((kind == tkArcCw ? p2 : p1) - q);
                double end = Direction((kind == tkArcCw ? p1 : p2) - q);
                if (start >= end) end += FullTurn;
                if (SamePoint(p1, p2) || end - start > FullTurn - 1e-9)
                    record(document.AddCircle(color, 0, 1, q.x, q.y, r, false));
                else
                    record(document.AddArc(color, 0, 1, q.x, q.y, r, start, end, false));
                a = b;
            }
        } else {
            ++a;
        }
    }
    if (added > 0) document.EndUndoGroup();
    return added;
}
