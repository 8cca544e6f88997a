/*
 * Passes drawing on to the painter, whose pen, brush and font hold most of the state. The
 * position, text colour, escapement and descent are kept here, because LineTo and TextOut need
 * them at each call.
 */
#include "platform/PainterCanvas.h"

#include "platform/ImageCanvas.h"

#include <QFontMetricsF>
#include <cmath>

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::SetPen(Color color, int width, PenStyle style) {
    QPen pen(ImageCanvas::ToQColor(color));
    // Qt draws a pen of width 0 one device pixel wide at any scale, so 1 is the least width.
    pen.setWidth(width < 1 ? 1 : width);
    // Wide pens end and join round, as plotted lines do.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(ImageCanvas::ToQtPenStyle(style));
    painter_.setPen(pen);
}

void PainterCanvas::SetBrush(Color color, bool hollow) {
    painter_.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(ImageCanvas::ToQColor(color)));
}

void PainterCanvas::SetFont(const FontSpec& font) {
    QFont f(font.face);
    f.setPixelSize(font.pixelHeight < 1 ? 1 : font.pixelHeight);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    painter_.setFont(f);
    escapement_ = font.escapement;
    descent_ = QFontMetricsF(f).descent();
}

void PainterCanvas::SetTextColor(Color color) {
    textColor_ = ImageCanvas::ToQColor(color);
}

void PainterCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    painter_.drawLine(position_, to);
    position_ = to;
}

void PainterCanvas::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    const QRectF box(left, top, right - left, bottom - top);
    const QPointF c = box.center();
    // Y grows downwards, so it is subtracted the other way round to give counterclockwise angles.
    // In a box from 0 to 100, from (100, 50) to (50, 0) is 0 to 90 degrees, passed to Qt as 1440
    // sixteenths. Equal start and end points give a full turn.
    const double start = std::atan2(c.y() - ys, xs - c.x()) * 180.0 / M_PI;
    double span = std::atan2(c.y() - ye, xe - c.x()) * 180.0 / M_PI - start;
    while (span <= 0) span += 360.0;
    painter_.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
}

void PainterCanvas::Ellipse(int left, int top, int right, int bottom) {
    painter_.drawEllipse(QRectF(left, top, right - left, bottom - top));
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    painter_.drawRect(QRectF(left, top, right - left, bottom - top));
}

void PainterCanvas::Polygon(const std::vector<QPoint>& points) {
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::TextOut(int x, int y, const QString& text) {
    // Restoring also brings back the pen for lines, which the text colour replaces below.
    painter_.save();
    painter_.translate(x, y);
    // Escapement is in tenths of a degree counterclockwise and Qt turns clockwise: 900 makes the
    // text run upwards.
    painter_.rotate(-escapement_ / 10.0);
    if (painter_.brush().style() != Qt::NoBrush) {
        const QFontMetricsF metrics(painter_.font());
        painter_.fillRect(QRectF(0, -metrics.height(), metrics.horizontalAdvance(text), metrics.height()),
                          painter_.brush());
    }
    painter_.setPen(textColor_);
    // Raises the base line by the descent, so that y is the bottom of the text.
    painter_.drawText(QPointF(0, -descent_), text);
    painter_.restore();
}
