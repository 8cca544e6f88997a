#include "core/ConfigSettings.h"
#include "display/DrawView.h"
#include "display/ScreenPixel.h"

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
    int px = from.x(), py = from.y();
    const int stepX = px >= x ? -1 : 1, stepY = py >= y ? -1 : 1;
    const int dx = std::abs(TruncPixel(x - px)), dy = std::abs(TruncPixel(y - py));
    const bool xMajor = dx > dy;
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    int error = major >> 1;
    for (int i = 0; i < major; ++i) {
        if (!MaskBit(mask, DashBit)) {
            DashPenDown = false;
        } else if (!DashPenDown) {
            DrawCanvas->MoveTo(px, py);
            DashPenDown = true;
        } else if (!MaskBit(mask, DashBit + 1)) {
            DrawCanvas->LineTo(px, py); // the dash's last pixel stays unpainted, as every line end
        }
        DashBit = (DashBit + 1) & 31;
        error += minor;
        if (error > major) {
            error -= major;
            if (xMajor)
                py += stepY;
            else
                px += stepX;
        }
        if (xMajor)
            px += stepX;
        else
            py += stepY;
    }
    const int endX = TruncPixel(x), endY = TruncPixel(y);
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
    strokeX_ = x;
    strokeY_ = y;
    if (beyondOneEdge) {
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
