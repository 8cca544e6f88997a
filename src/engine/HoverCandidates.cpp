#include "core/Helpers.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/PickView.h"

#include <algorithm>
#include <cmath>

bool PickView::Hoverable(int index, int pickMask) const {
    const tgDrawBase& e = Entities[index];
    if (e.Deleted || !e.InView) return false;
    if (e.Page < 0 || e.Page >= static_cast<int>(Pages.size())) return false;
    const tgPage& page = Pages[e.Page];
    if (!page.Visible || e.Layer < 0 || e.Layer >= static_cast<int>(page.Layers.size()) ||
        !page.Layers[e.Layer].Visible)
        return false;
    if ((pickMask & pmCurLayer) && (e.Page != CurPage || e.Layer != CurLayer)) return false;
    return index != SelIndex && index != SelIndex2;
}

namespace {

// Lower bounds of pick distances that spare measuring entities far from the pointer. Each errs by a
// relative margin on the safe side, so a skipped entity is never one the exact distance would take.
constexpr double BoundsMargin = 1e-9;

bool Beyond(double bound, double tol) {
    return bound >= tol * (1 + BoundsMargin);
}

// Every chord of an ellipse lies inside the circle of its longer semi-axis.
bool EllipseFarFrom(const EllipseGeom& g, double px, double py, double tol) {
    const double reach = std::max(std::fabs(g.Axis1), std::fabs(g.Axis2)) * 0.5;
    return Beyond(Distance(g.CX, g.CY, px, py) - reach, tol);
}

// A span lies inside the hull of its ends and control points, and a control point lies 0.3 of the
// span's chord from its end: the box of the through-points widened by 0.3 of the longest chord holds
// the whole curve.
bool CurveFarFrom(const tgP100& pts, int n, bool closed, double px, double py, double tol) {
    double minX = pts[0].X, maxX = minX, minY = pts[0].Y, maxY = minY, chord = 0;
    for (int i = 1; i <= n; ++i) {
        if (i == n && !closed) break;
        const tgPoint& a = pts[i - 1];
        const tgPoint& b = pts[i % n];
        chord = std::max(chord, std::hypot(b.X - a.X, b.Y - a.Y));
        minX = std::min(minX, b.X), maxX = std::max(maxX, b.X);
        minY = std::min(minY, b.Y), maxY = std::max(maxY, b.Y);
    }
    const double grow = 0.3 * chord;
    const double dx = std::max({minX - grow - px, 0.0, px - maxX - grow});
    const double dy = std::max({minY - grow - py, 0.0, py - maxY - grow});
    return Beyond(std::hypot(dx, dy), tol);
}

} // namespace

bool PickView::IsCandidate(int index, int pickMask, bool snap, double px, double py, double tol, double& d) {
    const tgDrawBase& e = Entities[index];
    // Points, lines, circles, arcs, symbols and ellipses are offered in every point step; the other
    // kinds only where the step picks them.
    auto takes = [&](int bit, bool inSnap) { return (pickMask & bit) || (inSnap && snap); };
    switch (e.Kind) {
    case ekPoint: {
        if (!takes(pmPoint, true)) return false;
        const auto g = e.Geometry<PointGeom>();
        d = Distance(g.X, g.Y, px, py);
        break;
    }
    case ekLine: {
        if (!takes(pmLine, true)) return false;
        const auto g = e.Geometry<LineGeom>();
        d = DistToSegment(g.X1, g.Y1, g.X2, g.Y2, px, py);
        break;
    }
    case ekCircle: {
        if (!takes(pmCircle, true)) return false;
        const auto g = e.Geometry<ArcGeom>();
        d = DistToCircle(g.CX, g.CY, g.R, px, py);
        break;
    }
    case ekArc: {
        if (!takes(pmArc, true)) return false;
        const auto g = e.Geometry<ArcGeom>();
        // No point of an arc is nearer than its circle, which costs no angles to measure.
        if (Beyond(DistToCircle(g.CX, g.CY, g.R, px, py), tol)) return false;
        d = DistToArc(g.CX, g.CY, g.R, g.Start, g.End, px, py);
        break;
    }
    case ekEllipse: {
        if (!takes(pmEllipse, true)) return false;
        const auto g = e.Geometry<EllipseGeom>();
        if (EllipseFarFrom(g, px, py, tol)) return false;
        d = DistToEllipse(g.CX, g.CY, g.Rotation, g.Axis1, g.Axis2, g.Start, g.End, px, py);
        break;
    }
    case ekCurve: {
        if (!takes(pmCurve, false)) return false;
        const auto g = e.Geometry<CurveGeom>();
        const int n = std::min(g.Count, CurveBlockPoints);
        if (g.Block >= 0 && g.Block < static_cast<int>(Curves.size()) && n >= 1 &&
            CurveFarFrom(Curves[g.Block], n, g.Closed != 0, px, py, tol))
            return false;
        d = DistToCurve(g.Block, g.Count, g.Closed != 0, px, py);
        break;
    }
    case ekHatch:
        if (!takes(pmHatch, false)) return false;
        d = DistToHatch(e.Geometry<HatchGeom>().List, px, py);
        break;
    case ekNote: {
        if (!takes(pmNote, false)) return false;
        const auto g = e.Geometry<NoteGeom>();
        const std::string_view text = GetText(e.Text1);
        // The whole box lies within its diagonal of the anchor, whatever the angle.
        const auto [height, width] = TextBoxSize(g.Height, text.size());
        if (Beyond(Distance(g.X, g.Y, px, py) - std::hypot(height, width), tol)) return false;
        d = DistToTextBox(g.X, g.Y, g.Angle, g.Height, text, px, py);
        break;
    }
    default:
        // Symbols, dimensions and the other notes are measured on their expansion.
        if (e.Kind == ekSymbol ? !takes(pmSymbol, true)
                               : !IsEntityKind(e.Kind) || !takes(e.Kind < ekNote ? pmDim : pmNote, false))
            return false;
        if (ExpansionFarFrom(index, px, py, tol)) return false;
        ExpandEntity(e, false);
        RememberExpansion(index);
        d = DistToDrawBuf(px, py);
        break;
    }
    return d < tol;
}

void PickView::CollectCandidates(double x, double y, double tol, int pickMask, bool snap, bool onElement) {
    StartBoundsPass();
    PickCount = 0;
    for (int i = 0; i < EntityCount && PickCount < PickListMax; ++i) {
        if (!Hoverable(i, pickMask)) continue;
        // Annotations are snapped to only with the on-element toggle.
        if (snap && !onElement && Entities[i].IsAnnotation()) continue;
        double d;
        if (IsCandidate(i, pickMask, snap, x, y, tol, d)) PickList[PickCount++] = {i, d};
    }
    PickCursor = 0;
    SortCandidates();
}

void PickView::SortCandidates() {
    // Stable: equal distances keep the entity order.
    std::stable_sort(PickList.begin(), PickList.begin() + PickCount,
                     [](const tgPickItem& a, const tgPickItem& b) { return a.Dist < b.Dist; });
}

std::string PickView::HoverText(int index) const {
    const tgDrawBase& e = Entities[index];
    auto n = [](double v) { return Float3Text(v); };
    switch (e.Kind) {
    case ekPoint: {
        const auto g = e.Geometry<PointGeom>();
        return "P " + n(g.X) + ", " + n(g.Y);
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        return "L " + n(g.X1) + ", " + n(g.Y1) + ", " + n(g.X2) + ", " + n(g.Y2);
    }
    case ekCircle: {
        const auto g = e.Geometry<ArcGeom>();
        return "C " + n(g.CX) + ", " + n(g.CY) + ", " + n(g.R) + "(" + n(2 * g.R) + ")";
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        return "A " + n(g.CX) + ", " + n(g.CY) + ", " + n(g.R) + "(" + n(2 * g.R) + ")" + ", " +
               n(RadToDeg(g.Start)) + ", " + n(RadToDeg(g.End));
    }
    case ekSymbol: {
        const auto g = e.Geometry<SymbolGeom>();
        return "S " + n(g.X) + ", " + n(g.Y) + ", " + GetText(e.Text1);
    }
    default:
        return {};
    }
}
