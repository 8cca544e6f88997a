#include "cam/path/ContourShape.h"

#include "cam/path/CamGeometry.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

void ReverseContour(CommandEngine& form) {
    const int n = form.ContourCount;
    std::vector<tgContourElm> reversed(form.Contour.begin(), form.Contour.begin() + n);
    std::reverse(reversed.begin(), reversed.end());
    for (int i = 0; i < n; ++i) {
        tgContourElm e = ReversedElement(reversed[i]);
        e.Mark = form.Contour[i].Mark;
        form.Contour[i] = e;
    }
}

tgContourElm ReversedElement(tgContourElm e) {
    if (e.Kind == ckLine) {
        std::swap(e.X1, e.X2);
        std::swap(e.Y1, e.Y2);
    } else if (e.Kind == ckCwArc) {
        e.Kind = ckCcwArc;
    } else if (e.Kind == ckCcwArc) {
        e.Kind = ckCwArc;
    }
    return e;
}

tgPoint ElementStart(const tgContourElm& e) {
    if (e.Kind == ckLine) return {e.X1, e.Y1};
    return OnCircle({e.CX, e.CY}, e.R, e.Kind == ckCwArc ? e.A2 : e.A1);
}

tgPoint ElementEnd(const tgContourElm& e) {
    if (e.Kind == ckLine) return {e.X2, e.Y2};
    return OnCircle({e.CX, e.CY}, e.R, e.Kind == ckCwArc ? e.A1 : e.A2);
}

void MoveElementEnd(tgContourElm& e, const tgPoint& x, bool start) {
    if (e.Kind == ckLine) {
        (start ? e.X1 : e.X2) = x.X;
        (start ? e.Y1 : e.Y2) = x.Y;
        return;
    }
    const double angle = SnappedAngleOf({e.CX, e.CY}, x);
    // A clockwise arc starts at A2 and ends at A1.
    ((e.Kind == ckCwArc) == start ? e.A2 : e.A1) = angle;
    NormalizeArc(e.A1, e.A2);
}

void ContourStart(const CommandEngine& form, double& x, double& y) {
    const tgContourElm& e = form.Contour[0];
    if (e.Kind != ckLine && e.Kind != ckCwArc && e.Kind != ckCcwArc) return;
    const tgPoint p = ElementStart(e);
    x = p.X;
    y = p.Y;
}

namespace {

// Whether a piece running from x = xa to x = xb meets the vertical through px, ends counted half-open
// (a piece ending on the vertical counts on one side only), so that a ray through a vertex counts the
// vertex once and a ray along a vertical side not at all.
bool SpansX(double xa, double xb, double px) {
    return (xa > px) != (xb > px);
}

// Crossings of the upward vertical ray from p with an arc, taken in pieces that rise or fall in x only
// (split at the circle's leftmost and rightmost points).
int ArcCrossings(const tgContourElm& e, double px, double py) {
    int count = 0;
    double a = e.A1;
    while (a < e.A2) {
        const double b = std::min(e.A2, (std::floor(a / HalfTurn) + 1) * HalfTurn);
        if (SpansX(e.CX + e.R * std::cos(a), e.CX + e.R * std::cos(b), px)) {
            const double dx = px - e.CX;
            const double h = std::sqrt(std::max(0.0, e.R * e.R - dx * dx));
            const double y = std::sin((a + b) / 2) > 0 ? e.CY + h : e.CY - h;
            if (y > py) ++count;
        }
        a = b;
    }
    return count;
}

} // namespace

// The ray goes up from the point without end, so a contour of any height is seen whole.
bool InsideChain(std::span<const tgContourElm> chain, const tgPoint& p) {
    int count = 0;
    for (const tgContourElm& e : chain) {
        if (e.Kind == ckLine) {
            if (!SpansX(e.X1, e.X2, p.X)) continue;
            const double cy = e.Y1 + (e.Y2 - e.Y1) * (p.X - e.X1) / (e.X2 - e.X1);
            if (cy > p.Y) ++count;
        } else if (e.Kind == ckCwArc || e.Kind == ckCcwArc) {
            count += ArcCrossings(e, p.X, p.Y);
        }
    }
    return count % 2 == 1;
}

int InContour(const CommandEngine& form, double x, double y) {
    return InsideChain({form.Contour.data(), size_t(form.ContourCount)}, {x, y}) ? 1 : 0;
}
