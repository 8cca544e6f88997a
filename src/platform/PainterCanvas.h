#pragma once

#include "platform/Canvas.h"

#include <QPainter>

// A canvas over a painter that is already open on its device, such as a printer or a PDF file, in
// the painter's own coordinates. Devices of that kind cannot combine with what they hold, so not-XOR
// drawing paints like copying.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);

    void SetPen(Color color, int width, PenStyle style) override;
    void SetPenMode(PenMode mode) override { mode_ = mode; }
    void SetBrush(Color color, bool hollow) override;
    void SetFont(const FontSpec& font) override;
    void SetTextColor(Color color) override;
    PenMode GetPenMode() const override { return mode_; }
    QPoint PenPosition() const override { return position_; }

    void MoveTo(int x, int y) override { position_ = QPoint(x, y); }
    void LineTo(int x, int y) override;
    void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void TextOut(int x, int y, const QString& text) override;

private:
    QPainter& painter_;
    PenMode mode_ = PenMode::Copy;
    QPoint position_;
    QColor textColor_ = Qt::black;
    int escapement_ = 0;
    double descent_ = 0;
};
