/*
 * Decides whether entities or expanded draw items lie in a rectangular window. EntityInWindow
 * tests simple entities directly from their geometry, and looks up curve points and hatching
 * segments in the view's own lists. The other kinds are first expanded into the view's draw
 * buffer, which DrawBufInRect then searches item by item. One hit is enough throughout, so a shape
 * need not lie wholly inside.
 */
#include "display/WindowTest.h"

#include "core/Helpers.h"
#include "display/AnnotationView.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The sampling step of round shapes. The samples are what counts: a window that falls between two of
// them does not take the shape.
constexpr double SampleStep = 0.087;

// A full turn holds 73 samples (0, 0.087, ... below 2 pi); no span from a damaged file takes more.
constexpr int TurnSamples = 73;

// The samples of a circle from angle start, the first one always, further ones while below end.
bool SampledArcInWindow(const TrapWindow& w, double cx, double cy, double r, double start, double end) {
    // An arc from 0 to 0.2 is tested at 0, 0.087 and 0.174, not at its end. Where end is not above
    // start, only the start point counts.
    double a = start;
    for (int i = 0; i < TurnSamples && (i == 0 || a < end); ++i, a += SampleStep)
        if (w.Contains(cx + r * std::cos(a), cy + r * std::sin(a))) return true;
    return false;
}

bool CurveInWindow(const AnnotationView& view, const tgDrawBase& e, const TrapWindow& w) {
    const auto g = e.Geometry<CurveGeom>();
    // The block number comes from the entity record, so one outside the list means no hit instead
    // of a read past its end.
    if (g.Block < 0 || g.Block >= static_cast<int>(view.Curves.size())) return false;
    const tgP100& points = view.Curves[g.Block];
    // Only the first Count points of a block belong to the curve, and the clamp keeps a damaged
    // count within the block.
    const int count = std::clamp(g.Count, 0, CurveBlockPoints);
    return std::any_of(points.begin(), points.begin() + count,
                       [&](const tgPoint& p) { return w.Contains(p.X, p.Y); });
}

bool HatchInWindow(const AnnotationView& view, const tgDrawBase& e, const TrapWindow& w) {
    const auto g = e.Geometry<HatchGeom>();
    if (g.List < 0 || g.List >= static_cast<int>(view.Hatches.size())) return false;
    const tgP2Array& segments = view.Hatches[g.List];
    // A negative count must become 0 before the cast, which would otherwise turn it into a huge
    // one that takes the whole list.
    const size_t count = std::min(static_cast<size_t>(std::max(g.Count, 0)), segments.size());
    return std::any_of(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](const tgP2& s) { return w.Touches(s.X1, s.Y1, s.X2, s.Y2); });
}

} // namespace

TrapWindow TrapWindow::FromCorners(tgPoint a, tgPoint b) {
    // Corners (5, 1) and (2, 4) give X from 2 to 5 and Y from 1 to 4.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool TrapWindow::Contains(double x, double y) const {
    // The rectangle is passed as left, top, right, bottom with Y pointing up, so YMax comes before
    // YMin.
    return ClipOutCode(XMin, YMax, XMax, YMin, x, y) == 0;
}

bool TrapWindow::Touches(double x1, double y1, double x2, double y2) const {
    return SegmentInRect(XMin, YMax, XMax, YMin, x1, y1, x2, y2) != 0;
}

// Reads whatever the buffer holds, so the entity in question must have been expanded just before.
bool DrawBufInRect(const AnnotationView& view, const TrapWindow& w) {
    for (int i = 0; i < view.DrawBufCount; ++i) {
        const auto& p = view.DrawBuf[i].P;
        switch (view.DrawBuf[i].Kind) {
        case dbText:
            if (w.Contains(p[0], p[1])) return true;
            break;
        case dbLine:
            if (w.Touches(p[0], p[1], p[2], p[3])) return true;
            break;
        // Dots count by their outline like circles, even filled ones: a window wholly inside the
        // outline does not take them.
        case dbCircle:
        case dbDot:
        case dbFilledDot:
            if (SampledArcInWindow(w, p[0], p[1], p[2], 0, FullTurn)) return true;
            break;
        case dbArc:
            if (SampledArcInWindow(w, p[0], p[1], p[2], p[3], p[4])) return true;
            break;
        default:
            break;
        }
    }
    return false;
}

bool EntityInWindow(AnnotationView& view, const tgDrawBase& e, const TrapWindow& w) {
    switch (e.Kind) {
    // These three are read through PointGeom, so only their reference point counts: an ellipse
    // whose outline crosses the window is not taken unless that point is inside.
    case ekPoint:
    case ekEllipse:
    case ekNote: {
        const auto g = e.Geometry<PointGeom>();
        return w.Contains(g.X, g.Y);
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        return w.Touches(g.X1, g.Y1, g.X2, g.Y2);
    }
    case ekCircle: {
        const auto g = e.Geometry<ArcGeom>();
        return SampledArcInWindow(w, g.CX, g.CY, g.R, 0, FullTurn);
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        return SampledArcInWindow(w, g.CX, g.CY, g.R, g.Start, g.End);
    }
    case ekCurve:
        return CurveInWindow(view, e, w);
    case ekHatch:
        return HatchInWindow(view, e, w);
    // The expansion has to come first, as it fills the buffer searched next; when it fails, the
    // buffer is not looked at.
    default:
        // Symbols, dimensions and the other notes; kinds without an expansion are never inside.
        return view.ExpandEntity(e, false) && DrawBufInRect(view, w);
    }
}
