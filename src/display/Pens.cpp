#include "core/ConfigSettings.h"
#include "display/DrawView.h"
#include "display/ScreenPixel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The screen's own dash masks, one bit per pixel from the most significant bit on.
uint32_t DashMask(int lineType) {
    switch (lineType) {
    case ltDash:
        return 0xFFF0FFF0; // 12 on, 4 off
    case ltDot:
        return 0xF000F000; // 4 on, 12 off
    case ltDashDot:
        return 0xFFF0F0FF; // dash 20, gap 4, dot 4, gap 4 across the wrap
    case ltDashDotDot:
        return 0xFFF0F0F0;
    case ltDashDotDotDot:
        return 0x7FFC6318;
    default:
        return 0xFFFFFFFF;
    }
}

bool MaskBit(uint32_t mask, int bit) {
    return ((mask << (bit & 31)) & 0x80000000u) != 0;
}

// Pixels beyond the view that the dash stepper still visits: more than a dash and a wide pen, so that
// what shows of a line inside the view is the same as if it had been stepped from its start.
constexpr double DashClipMargin = 64;

// A screen position held within the +-2^30 pixels that TruncPixel keeps to; not-a-number stays.
double ScreenLimited(double v) {
    constexpr double limit = 1073741824.0;
    return std::clamp(v, -limit, limit);
}

// The whole pixels of a distance between two such positions, truncated; not-a-number gives 0.
int64_t StepCount(double d) {
    return std::isnan(d) ? 0 : static_cast<int64_t>(d);
}

// Steps i = first .. last - 1 of a line.
struct PixelRange {
    int64_t first, last;
};

// The Bresenham walk of a line from a pixel towards a screen point: step i lies i pixels along the
// major axis and one pixel further across each time the error, starting at half the major count,
// passes the major count. Any step can be told without walking to it.
struct PixelSteps {
    PixelSteps(QPoint from, double x, double y)
        : from(from), stepX(from.x() >= x ? -1 : 1), stepY(from.y() >= y ? -1 : 1) {
        const int64_t dx = std::llabs(StepCount(ScreenLimited(x) - from.x())),
                      dy = std::llabs(StepCount(ScreenLimited(y) - from.y()));
        xMajor = dx > dy;
        major = xMajor ? dx : dy;
        minor = xMajor ? dy : dx;
    }

    // The steps across the major axis taken before step i.
    int64_t Across(int64_t i) const {
        const int64_t t = (major >> 1) + i * minor;
        return t > 0 ? (t - 1) / major : 0;
    }
    int64_t Error(int64_t i) const { return (major >> 1) + i * minor - Across(i) * major; }
    int64_t X(int64_t i) const { return from.x() + (xMajor ? i : Across(i)) * stepX; }
    int64_t Y(int64_t i) const { return from.y() + (xMajor ? Across(i) : i) * stepY; }
    // Steps up to the end lie within the screen positions, which fit an int.
    QPoint Pixel(int64_t i) const { return QPoint(int(X(i)), int(Y(i))); }

    // The steps that lie inside the box; first >= last when none does.
    PixelRange Within(double left, double top, double right, double bottom) const {
        // Each coordinate moves one way only: once a step has reached or passed the box along an axis,
        // every later step has too.
        auto firstStep = [&](auto isTrue) {
            int64_t lo = 0, hi = major;
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (isTrue(mid))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        auto reached = [](double c, int step, double low, double high) {
            return step > 0 ? c >= low : c <= high;
        };
        auto passed = [](double c, int step, double low, double high) {
            return step > 0 ? c > high : c < low;
        };
        const int64_t first =
            std::max(firstStep([&](int64_t i) { return reached(double(X(i)), stepX, left, right); }),
                     firstStep([&](int64_t i) { return reached(double(Y(i)), stepY, top, bottom); }));
        const int64_t last =
            std::min(firstStep([&](int64_t i) { return passed(double(X(i)), stepX, left, right); }),
                     firstStep([&](int64_t i) { return passed(double(Y(i)), stepY, top, bottom); }));
        return {first, last};
    }

    QPoint from;
    int stepX, stepY;
    bool xMajor;
    int64_t major, minor;
};

} // namespace

PenStyle CanvasPenStyle(int lineType, int width) {
    if (width > 1) return PenStyle::Solid;
    switch (lineType) {
    case ltDash:
        return PenStyle::Dash;
    case ltDot:
        return PenStyle::Dot;
    case ltDashDot:
        return PenStyle::DashDot;
    case ltDashDotDot:
        return PenStyle::DashDotDot;
    default:
        return PenStyle::Solid;
    }
}

Color DrawView::PenColorOf(int pen) const {
    const auto& colors = Config().PenColors;
    return pen >= 0 && pen < static_cast<int>(colors.size()) ? colors[pen] : colors[0];
}

void DrawView::SetPen(int pen, int lineType, int width) {
    if (lineType == ltConstruction) {
        PenColor = pen > 15 ? pen : pcTemp;
        PenLineType = ltSolid;
        PenWidth = lwThin;
        DrawCanvas->SetPen(PenColorOf(PenColor), 1, PenStyle::Solid);
        return;
    }
    PenColor = pen;
    PenLineType = lineType;
    PenWidth = width;
    DrawCanvas->SetPen(PenColorOf(pen), width, CanvasPenStyle(lineType, width));
    DrawCanvas->SetTextColor(PenColorOf(pen));
}

void DrawView::MoveToScreen(double x, double y) {
    DrawCanvas->MoveTo(TruncPixel(x), TruncPixel(y));
    DashBit = 0;
    DashPenDown = false;
}

void DrawView::LineToPatterned(double x, double y) {
    if ((PenLineType != ltDashDotDotDot && PenWidth == 1) || PenLineType == ltSolid) {
        DrawCanvas->LineTo(TruncPixel(x), TruncPixel(y));
        return;
    }
    const uint32_t mask = DashMask(PenLineType);
    const QPoint from = DrawCanvas->PenPosition();
    const int endX = TruncPixel(x), endY = TruncPixel(y);
    const PixelSteps line(from, x, y);
    // Only the pixels near the view are stepped through: the dash pattern runs on over the others.
    const PixelRange near = line.Within(ClipLeft - DashClipMargin, ClipTop - DashClipMargin,
                                        ClipRight + DashClipMargin, ClipBottom + DashClipMargin);
    const QPoint firstPixel = line.Pixel(near.first);
    if (near.first > 0) { // a dash running in from beyond the view starts where the stepping does
        DashBit = static_cast<int32_t>((DashBit + near.first) & 31);
        DashPenDown = MaskBit(mask, DashBit - 1);
        if (DashPenDown) DrawCanvas->MoveTo(firstPixel.x(), firstPixel.y());
    }
    int64_t px = firstPixel.x(), py = firstPixel.y();
    int64_t error = line.Error(near.first);
    for (int64_t i = near.first; i < near.last; ++i) {
        if (!MaskBit(mask, DashBit)) {
            DashPenDown = false;
        } else if (!DashPenDown) {
            DrawCanvas->MoveTo(int(px), int(py));
            DashPenDown = true;
        } else if (!MaskBit(mask, DashBit + 1)) {
            DrawCanvas->LineTo(int(px), int(py)); // the dash's last pixel stays unpainted, as every line end
        }
        DashBit = (DashBit + 1) & 31;
        error += line.minor;
        if (error > line.major) {
            error -= line.major;
            if (line.xMajor)
                py += line.stepY;
            else
                px += line.stepX;
        }
        if (line.xMajor)
            px += line.stepX;
        else
            py += line.stepY;
    }
    if (near.last < line.major) { // the rest lies beyond the view
        DashBit = static_cast<int32_t>((DashBit + line.major - std::max(near.first, near.last)) & 31);
        DashPenDown = MaskBit(mask, DashBit - 1);
        DrawCanvas->MoveTo(endX, endY);
        return;
    }
    if (DashPenDown)
        DrawCanvas->LineTo(endX, endY);
    else
        DrawCanvas->MoveTo(endX, endY);
}

bool DrawView::PolyStrokeTo(double x, double y, bool start) {
    if (start) {
        strokeX_ = x;
        strokeY_ = y;
        MoveToScreen(x, y);
        return false;
    }
    const bool beyondOneEdge = (ViewClipCode(strokeX_, strokeY_) & ViewClipCode(x, y)) != 0;
    const bool finite =
        std::isfinite(strokeX_) && std::isfinite(strokeY_) && std::isfinite(x) && std::isfinite(y);
    strokeX_ = x;
    strokeY_ = y;
    if (beyondOneEdge || !finite) {
        MoveToScreen(x, y);
        return false;
    }
    LineToPatterned(x, y); // the canvas clips
    return true;
}

bool DrawView::DrawScreenLine(double x1, double y1, double x2, double y2) {
    if (!ViewClipLine(x1, y1, x2, y2)) return false;
    MoveToScreen(x1, y1);
    LineToPatterned(x2, y2);
    return true;
}

bool DrawView::DrawLine(double x1, double y1, double x2, double y2) {
    double sx1, sy1, sx2, sy2;
    WorldToScreen(x1, y1, sx1, sy1);
    WorldToScreen(x2, y2, sx2, sy2);
    return DrawScreenLine(sx1, sy1, sx2, sy2);
}

void DrawView::DrawRect(double x1, double y1, double x2, double y2) {
    DrawLine(x1, y1, x2, y1);
    DrawLine(x2, y1, x2, y2);
    DrawLine(x1, y2, x2, y2);
    DrawLine(x1, y1, x1, y2);
}
