#include "nc/NcViewPainter.h"

#include <cmath>

namespace {

constexpr Color Grey = 0x00808080;
constexpr Color Blue = 0x00FF0000;
constexpr Color Green = 0x00008000;
constexpr Color Red = 0x000000FF;

// Long enough that a batch costs no more than its drawing, short enough to stay in the cache.
constexpr std::size_t BatchSize = 4096;

PenStyle CanvasStyle(NcLineStyle style) {
    switch (style) {
    case NcLineStyle::Dotted:
        return PenStyle::Dot;
    case NcLineStyle::DashDot:
        return PenStyle::DashDot;
    default:
        return PenStyle::Solid;
    }
}

} // namespace

void NcViewPainter::SetCanvas(Canvas* canvas, int width, int height) {
    batch_.clear();
    ForgetProjection();
    canvas_ = canvas;
    width_ = width;
    height_ = height;
}

void NcViewPainter::DrawLine3D(const NcPoint& from, const NcPoint& to, Color color, NcLineStyle style) {
    // Paths run on from where they ended: the start is mostly the last end, already on the screen.
    double x1, y1, x2, y2, u, v;
    if (from == lastEnd_) {
        x1 = lastX_;
        y1 = lastY_;
    } else {
        view_.Project(from.x, from.y, from.z, u, v);
        view_.ToScreen(u, v, x1, y1);
    }
    view_.Project(to.x, to.y, to.z, u, v);
    view_.ToScreen(u, v, x2, y2);
    lastEnd_ = to;
    lastX_ = x2;
    lastY_ = y2;
    // A line that starts and ends in one pixel paints nothing.
    if (x1 == x2 && y1 == y2) return;
    QLine line;
    if (!view_.ClipPixels(x1, y1, x2, y2, line) || line.p1() == line.p2()) return;
    if (!batch_.empty() && (color != batchColor_ || style != batchStyle_ || batch_.size() == BatchSize))
        Flush();
    batchColor_ = color;
    batchStyle_ = style;
    batch_.push_back(line);
}

void NcViewPainter::Flush() {
    if (batch_.empty() || !canvas_) return;
    canvas_->SetPenMode(PenMode::Copy);
    canvas_->SetPen(batchColor_, 1, CanvasStyle(batchStyle_));
    canvas_->Lines(batch_);
    batch_.clear();
}

void NcViewPainter::ForgetProjection() {
    lastEnd_ = {std::nan(""), 0, 0}; // equal to no point
}

void NcViewPainter::DrawAxes() {
    batch_.clear();
    ForgetProjection();
    if (!canvas_) return;
    canvas_->SetPenMode(PenMode::Copy);
    canvas_->SetPen(Grey, 1, PenStyle::Solid);
    canvas_->SetBrush(Grey, false);
    canvas_->Rectangle(0, 0, width_, height_);

    const NcPoint origin;
    const struct {
        NcPoint end;
        Color color;
    } axes[] = {{{0, 5000, 0}, Green}, {{5000, 0, 0}, Blue}, {{0, 0, 5000}, Red}};
    for (const auto& axis : axes) {
        DrawLine3D(axis.end, origin, axis.color, NcLineStyle::DashDot);
        DrawLine3D(origin, {-axis.end.x, -axis.end.y, -axis.end.z}, axis.color, NcLineStyle::DashDot);
    }
    Flush();

    // Each arrow: a shaft of 40, and a four-sided pyramid with its tip at 40 and its base at 25.
    const struct {
        int axis;
        Color color;
    } triad[] = {{0, Blue}, {1, Green}, {2, Red}};
    for (const auto& arrow : triad) {
        canvas_->SetPen(arrow.color, 1, PenStyle::Solid);
        auto point = [&](double along, double side1, double side2) {
            double p[3];
            p[arrow.axis] = along;
            p[(arrow.axis + 1) % 3] = side1;
            p[(arrow.axis + 2) % 3] = side2;
            return NcPoint{p[0], p[1], p[2]};
        };
        const NcPoint tip = point(40, 0, 0);
        const NcPoint corners[4] = {point(25, 5, 0), point(25, 0, 5), point(25, -5, 0), point(25, 0, -5)};
        DrawTriadLine(origin, tip);
        for (int i = 0; i < 4; ++i) {
            DrawTriadLine(corners[i], tip);
            DrawTriadLine(corners[i], corners[(i + 1) % 4]);
        }
    }
}

// The triad turns with the view but keeps its size and its place, 50 pixels from the lower-left corner.
void NcViewPainter::DrawTriadLine(const NcPoint& from, const NcPoint& to) {
    double u1, v1, u2, v2;
    view_.Project(from.x, from.y, from.z, u1, v1);
    view_.Project(to.x, to.y, to.z, u2, v2);
    canvas_->MoveTo(int(std::trunc(u1 + 50)), int(std::trunc(height_ - 50 - v1)));
    canvas_->LineTo(int(std::trunc(u2 + 50)), int(std::trunc(height_ - 50 - v2)));
}
