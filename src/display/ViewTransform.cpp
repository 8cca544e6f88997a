#include "display/DrawView.h"

#include "core/ConfigSettings.h"
#include "display/ScreenPixel.h"
#include "document/Geometry.h"
#include "platform/UiService.h"

#include <cmath>

namespace {

// The other coordinate where a segment from a to b crosses an edge `toEdge` away from a's end, the
// whole segment spanning `span` across it. Far beyond any screen the product overflows: the fraction
// is then taken first.
double CrossingAt(double a, double b, double toEdge, double span) {
    const double crossing = a + (b - a) * toEdge / span;
    return std::isfinite(crossing) ? crossing : a + (b - a) * (toEdge / span);
}

// Half a pixel away from zero, so that truncation rounds.
double HalfAway(double v) {
    return v >= 0 ? v + 0.5 : v - 0.5;
}

} // namespace

DrawView::DrawView(const CurrentAttributes& attributes, const ConfigSettings& settings)
    : DrawDocument(attributes, settings), GridPitch(settings.Grid), config_(settings) {}

void DrawView::FormResize(int clientWidth, int clientHeight) {
    ClipLeft = 1;
    ClipTop = 0;
    ClipRight = clientWidth - 1;
    ClipBottom = clientHeight - 1;
    ViewCenterX = TruncPixel(clientWidth * 0.5);
    ViewCenterY = TruncPixel(clientHeight * 0.5);
}

double DrawView::PixelsPerUnit() const {
    return ViewScale * ScreenPixelsPerMm;
}

void DrawView::ScreenToWorld(int sx, int sy, double& x, double& y) const {
    const double k = PixelsPerUnit();
    x = (sx - (ViewCenterX + ViewOffsetX)) / k;
    y = -(sy - (ViewCenterY + ViewOffsetY)) / k;
}

void DrawView::WorldToScreenExact(double x, double y, double& sx, double& sy) const {
    const double k = PixelsPerUnit();
    sx = x * k + (ViewCenterX + ViewOffsetX);
    sy = -y * k + (ViewCenterY + ViewOffsetY);
}

void DrawView::WorldToScreen(double x, double y, double& sx, double& sy) const {
    WorldToScreenExact(x, y, sx, sy);
    sx = HalfAway(sx);
    sy = HalfAway(sy);
}

void DrawView::ScreenToGrid(int sx, int sy, double& x, double& y) const {
    const double k = PixelsPerUnit();
    x = RoundOff((sx - ViewCenterX - ViewOffsetX) / k / GridPitch) * GridPitch;
    y = -RoundOff((sy - ViewCenterY - ViewOffsetY) / k / GridPitch) * GridPitch;
}

bool DrawView::SetViewScale(double scale) {
    if (scale < 1e-5 || !(scale <= 10000)) {
        Ui().Beep();
        return false;
    }
    double wx, wy;
    ScreenToWorld(ViewCenterX, ViewCenterY, wx, wy);
    ViewScale = scale;
    double sx, sy;
    WorldToScreen(wx, wy, sx, sy);
    // The point's pixel is its rounded position: moving that pixel to the centre leaves the point less
    // than half a pixel away from it.
    ViewOffsetX = TruncPixel(ViewCenterX - (TruncPixel(sx) - ViewOffsetX));
    ViewOffsetY = TruncPixel(ViewCenterY - (TruncPixel(sy) - ViewOffsetY));
    return true;
}

uint8_t DrawView::ViewClipCode(double sx, double sy) const {
    uint8_t code = 0;
    if (sx > ClipRight)
        code = 2;
    else if (sx < ClipLeft)
        code = 1;
    else if (std::isnan(sx))
        code = 3;
    if (sy < ClipTop)
        code += 4;
    else if (sy > ClipBottom)
        code += 8;
    else if (std::isnan(sy))
        code += 12;
    return code;
}

bool DrawView::ViewClipLine(double& x1, double& y1, double& x2, double& y2) const {
    // Each end is moved onto at most two edges; rounding may ask for a move more, never for many.
    for (int moves = 0; moves < 8; ++moves) {
        // An end at no finite place would be moved onto the edges for ever.
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return false;
        uint8_t c1 = ViewClipCode(x1, y1), c2 = ViewClipCode(x2, y2);
        if (c1 == 0 && c2 == 0) return true;
        if (c1 & c2) return false;
        if (c2 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            c2 = c1;
        }
        // End 2 moves onto the first edge it lies beyond; an end beyond an edge with the other end
        // on the same coordinate would share that code bit, so no division by zero happens here.
        if (c2 & 1) {
            y2 = CrossingAt(y2, y1, ClipLeft - x2, x1 - x2);
            x2 = ClipLeft;
        } else if (c2 & 2) {
            y2 = CrossingAt(y2, y1, ClipRight - x2, x1 - x2);
            x2 = ClipRight;
        } else if (c2 & 4) {
            x2 = CrossingAt(x2, x1, ClipTop - y2, y1 - y2);
            y2 = ClipTop;
        } else {
            x2 = CrossingAt(x2, x1, ClipBottom - y2, y1 - y2);
            y2 = ClipBottom;
        }
    }
    return false;
}

void DrawView::ScrollIntoView(double x, double y) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    if (ViewClipCode(sx, sy) == 0) return;
    ViewOffsetX = TruncPixel(ViewOffsetX + (ViewCenterX - sx));
    ViewOffsetY = TruncPixel(ViewOffsetY + (ViewCenterY - sy));
    Refresh(true);
}
