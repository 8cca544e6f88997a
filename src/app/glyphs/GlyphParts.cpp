/*
 * Supplies the colours, pens and ready-made shapes from which glyphs are put together, in units of
 * a 20 by 20 grid. The pen helpers change the painter for good, while most shapes save and restore
 * it. Some shapes, such as ArrowHead, Letter and TitleFrame, draw in the caller's current pen
 * colour, so a pen has to be set before them. Larger pictures are layered from smaller ones, back
 * to front.
 */
#include "app/glyphs/GlyphParts.h"

#include "app/glyphs/GlyphIcon.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor Paper(0xFF, 0xFF, 0xF4);

} // namespace

namespace Glyphs {

const QColor Ink(0x30, 0x30, 0x30);
const QColor Made(0x1C, 0x5C, 0xD0);
const QColor Marked(0xD8, 0x24, 0x24);
const QColor Moving(0x1E, 0x96, 0x3A);
const QColor Chosen(0xE8, 0x7A, 0x00);
const QColor Faded(0x90, 0x90, 0x90);
const QColor Area(0xB8, 0xD0, 0xF4);

void Pen(QPainter& p, QColor color, double width, Qt::PenStyle style) {
    // Round ends would swell short dashes into dots.
    const Qt::PenCapStyle cap = style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap;
    p.setPen(QPen(color, width, style, cap, Qt::RoundJoin));
    // Clearing the brush keeps shapes hollow by default, so a caller that wants a fill must set
    // its brush after this call.
    p.setBrush(Qt::NoBrush);
}

void GivenPen(QPainter& p) {
    Pen(p, Ink, 1.2);
}

void MadePen(QPainter& p) {
    Pen(p, Made, 1.7);
}

void ChosenPen(QPainter& p) {
    Pen(p, Chosen, 1.7);
}

void BeforePen(QPainter& p) {
    QPen pen(Faded, 1.1, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Qt counts dash lengths in pen widths: at 1.1 wide, the dashes are 2.2 units and the gaps
    // 1.65.
    pen.setDashPattern({2.0, 1.5});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

QPen ChainPen(QColor color, double width) {
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Long dash, gap, short dash, gap, again in pen widths. A pen 1.4 wide gives 5.6, 1.68, 1.4
    // and 1.68 units.
    pen.setDashPattern({4.0, 1.2, 1.0, 1.2});
    return pen;
}

void HelperPen(QPainter& p) {
    p.setPen(ChainPen(Ink, 0.9));
    p.setBrush(Qt::NoBrush);
}

void Dot(QPainter& p, QPointF at, double radius, QColor color) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at, radius, radius);
    p.restore();
}

void MarkedPoint(QPainter& p, QPointF at) {
    Dot(p, at, 1.9, Marked);
}

void PointElement(QPainter& p, QPointF at, QColor color) {
    p.save();
    Pen(p, color, 1.0);
    p.drawLine(at - QPointF(3, 0), at + QPointF(3, 0));
    p.drawLine(at - QPointF(0, 3), at + QPointF(0, 3));
    p.restore();
    Dot(p, at, 1.5, color);
}

void CrossOut(QPainter& p, QPointF centre, double half) {
    p.save();
    Pen(p, Marked, 1.9);
    p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    p.drawLine(centre + QPointF(half, -half), centre + QPointF(-half, half));
    p.restore();
}

// `from` gives the direction alone and must differ from `tip`. The two sides are `length` long and
// open 24 degrees to either side of the way back, so a length of 4 makes a head about 3.7 deep and
// 3.3 wide.
void ArrowHead(QPainter& p, QPointF tip, QPointF from, double length) {
    QLineF back(tip, from);
    back.setLength(length);
    QLineF side1 = back;
    // setAngle turns a line about its first point, here the tip, so the tip stays in place while
    // the far ends swing out.
    side1.setAngle(back.angle() + 24);
    QLineF side2 = back;
    side2.setAngle(back.angle() - 24);
    const QColor color = p.pen().color();
    p.save();
    p.setPen(QPen(color, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPolygon(QPolygonF({tip, side1.p2(), side2.p2()}));
    p.restore();
}

void MoveArrow(QPainter& p, QPointF from, QPointF to) {
    p.save();
    Pen(p, Moving, 1.5);
    QLineF shaft(from, to);
    // Ends the shaft 2.5 units before the tip, inside the head, so that its round end does not
    // blunt the point. The maximum with zero stops a very short arrow from getting a shaft that
    // runs backwards.
    shaft.setLength(std::max(0.0, shaft.length() - 2.5));
    p.drawLine(shaft);
    ArrowHead(p, to, from, 4.0);
    p.restore();
}

QPointF OnCircle(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    // The sine is subtracted because y grows downwards: 90 degrees about (10, 19) at radius 13 is
    // (10, 6), straight above the centre.
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

QPainterPath Arc(QPointF centre, double radius, double fromDegrees, double spanDegrees) {
    const QRectF box(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    QPainterPath path;
    // Moves to the start of the arc first; otherwise arcTo would join it to the path's origin with
    // a line. Angles agree with OnCircle, and a negative span runs clockwise.
    path.arcMoveTo(box, fromDegrees);
    path.arcTo(box, fromDegrees, spanDegrees);
    return path;
}

void TurnArrow(QPainter& p, QPointF centre, double radius, double fromDegrees, double spanDegrees) {
    p.save();
    Pen(p, Moving, 1.5);
    // The shaft stops short of the tip so that the head stays pointed.
    const double headDegrees = 2.5 / radius * 180 / std::numbers::pi;
    // Shortens the span towards zero in either direction. At radius 7, 2.5 units are about 20.5
    // degrees, so a span of 30 leaves a shaft of 9.5. The span has to be larger than that cut-off,
    // or the shaft would reverse.
    const double shaft = spanDegrees > 0 ? spanDegrees - headDegrees : spanDegrees + headDegrees;
    p.drawPath(Arc(centre, radius, fromDegrees, shaft));
    const QPointF tip = OnCircle(centre, radius, fromDegrees + spanDegrees);
    // The head is aimed along a chord from a point twice the cut-off back, which follows the curve
    // better than the tangent at the tip.
    const double backDegrees = fromDegrees + spanDegrees + (spanDegrees > 0 ? -1 : 1) * 2 * headDegrees;
    ArrowHead(p, tip, OnCircle(centre, radius, backDegrees), 4.0);
    p.restore();
}

void Letter(QPainter& p, const QString& text, QRectF box, double size, Face face) {
    QFont font(face == Face::Serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    font.setStyleHint(face == Face::Serif ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(100);
    font.setBold(true);
    font.setItalic(face == Face::Slanted);
    // Outlines drawn at a large size and scaled down keep their shape at every picture size.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF drawn = path.boundingRect();
    // `size` is the height of the drawn outline, not a font size, and the text shrinks further if
    // it would be wider than the box. It must have a visible outline, since both its height and
    // width divide.
    const double scale = std::min(size / drawn.height(), box.width() / drawn.width());
    path = QTransform::fromScale(scale, scale).map(path);
    const QRectF bounds = path.boundingRect();
    // Centres the ink itself, so baseline and side bearings play no part.
    path.translate(box.center() - bounds.center());
    p.fillPath(path, p.pen().color());
}

void DimensionLine(QPainter& p, QPointF from, QPointF to) {
    QLineF line(from, to);
    p.drawLine(line);
    ArrowHead(p, from, to, 3.2);
    ArrowHead(p, to, from, 3.2);
}

void DimensionValue(QPainter& p, QPointF centre) {
    // Letter limits the text by width and `size` but not by box height, so the digits may stand
    // 5.5 high in this box of 5.
    Letter(p, QStringLiteral("10"), QRectF(centre - QPointF(3.5, 2.5), QSizeF(7, 5)), 5.5);
}

void Symbol(QPainter& p, QRectF box, double turnDegrees) {
    p.save();
    p.translate(box.center());
    p.rotate(-turnDegrees);
    const double w = box.width() / 2;
    const double h = box.height() / 2;
    p.drawRect(QRectF(-w, -h, 2 * w, 2 * h));
    // The circle sits off centre and the filled triangle in one corner, so a turned symbol can be
    // told from an upright one.
    p.drawEllipse(QPointF(0.15 * w, 0.15 * h), 0.5 * w, 0.5 * h);
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({{-w, -h}, {-w + 0.8 * w, -h}, {-w, -h + 0.8 * h}}));
    p.restore();
}

QPainterPath Outline(QRectF box) {
    auto at = [&box](double x, double y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath path;
    // Starts at the lower left and goes up the left side first; positions measured along the path
    // depend on this order.
    path.moveTo(at(0, 1));
    path.lineTo(at(0, 0.3));
    path.lineTo(at(0.45, 0));
    // One control point lies beyond the box at 1.1, but the curve itself only reaches about 0.93
    // of the width.
    path.cubicTo(at(0.95, 0), at(1.1, 0.6), at(0.72, 1));
    path.closeSubpath();
    return path;
}

void Sheet(QPainter& p, QRectF box) {
    p.save();
    Pen(p, Ink, 1.0);
    p.setBrush(Paper);
    const double fold = box.width() * 0.3;
    p.drawPolygon(QPolygonF({box.topLeft(), box.topRight() - QPointF(fold, 0),
                             box.topRight() + QPointF(0, fold), box.bottomRight(), box.bottomLeft()}));
    p.drawPolyline(QPolygonF({box.topRight() - QPointF(fold, 0), box.topRight() + QPointF(-fold, fold),
                              box.topRight() + QPointF(0, fold)}));
    p.restore();
}

void DrawingSheet(QPainter& p, QRectF box) {
    Sheet(p, box);
    p.save();
    Pen(p, Made, 1.1);
    const double r = std::min(box.width(), box.height()) * 0.22;
    const QPointF centre = box.center() + QPointF(-box.width() * 0.12, box.height() * 0.05);
    p.drawEllipse(centre, r, r);
    p.drawLine(centre + QPointF(-r * 1.3, r * 1.3), centre + QPointF(r * 2.2, -r * 1.2));
    p.restore();
}

void ProgramSheet(QPainter& p, QRectF box) {
    Sheet(p, box);
    p.save();
    Pen(p, Made, 1.1);
    const double left = box.left() + 2;
    const double lengths[] = {0.5, 0.8, 0.6, 0.75, 0.4};
    int line = 0;
    // A box 7.5 high with its top at 11 gets lines at 14.2 and 16.8; the next would pass the limit
    // of 17. Lengths repeat after five lines.
    for (double y = box.top() + 3.2; y < box.bottom() - 1.5; y += 2.6, ++line)
        p.drawLine(QPointF(left, y), QPointF(left + lengths[line % 5] * (box.width() - 4), y));
    p.restore();
}

void TitleFrame(QPainter& p, QRectF box) {
    p.drawRect(box);
    // The block fills the lower right corner: a frame of 10 by 8 gets one of 5 by 2.8, split in
    // half by the line below.
    const QRectF block(box.right() - box.width() * 0.5, box.bottom() - box.height() * 0.35, box.width() * 0.5,
                       box.height() * 0.35);
    p.drawRect(block);
    p.drawLine(QPointF(block.left(), block.center().y()), QPointF(block.right(), block.center().y()));
}

void Layer(QPainter& p, QPointF top, QColor fill) {
    p.save();
    Pen(p, Ink, 1.0);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({top + QPointF(-8, 3), top, top + QPointF(8, 3), top + QPointF(0, 6)}));
    p.restore();
}

void Pointer(QPainter& p, QPointF tip) {
    p.save();
    p.translate(tip);
    p.setPen(QPen(Ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{0, 0}, {0, 7}, {1.8, 5.4}, {3.0, 7.8}, {4.1, 7.3}, {2.9, 4.9}, {5.1, 4.9}}));
    p.restore();
}

void OpenFolder(QPainter& p, SheetDrawer sheet) {
    // The sheet is drawn first so that the folder's front covers its lower part.
    sheet(p, QRectF(5, 1.5, 11, 12));
    p.save();
    Pen(p, Ink, 1.0);
    p.setBrush(QColor(0xF0, 0xC8, 0x58));
    p.drawPolygon(QPolygonF({{1.5, 8}, {6.5, 8}, {8.5, 10}, {18.5, 10}, {18.5, 18}, {1.5, 18}}));
    p.restore();
}

void Disk(QPainter& p) {
    p.save();
    Pen(p, Ink, 1.0);
    p.setBrush(QColor(0x50, 0x74, 0xC8));
    p.drawPolygon(QPolygonF({{2.5, 2.5}, {15, 2.5}, {17.5, 5}, {17.5, 17.5}, {2.5, 17.5}}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 8, 5));
    p.drawRect(QRectF(5, 10.5, 10, 7));
    p.restore();
}

void ProgramDisk(QPainter& p) {
    Disk(p);
    p.save();
    Pen(p, Made, 1.0);
    for (double y : {12.5, 15.0}) p.drawLine(QPointF(6.5, y), QPointF(13.5, y));
    p.restore();
}

void Printer(QPainter& p, SheetDrawer sheet) {
    Sheet(p, QRectF(5, 1.5, 10, 8));
    p.save();
    Pen(p, Ink, 1.0);
    p.setBrush(QColor(0xB8, 0xB8, 0xB8));
    p.drawRoundedRect(QRectF(1.5, 6.5, 17, 7.5), 1.5, 1.5);
    p.restore();
    // The printed sheet comes after the body and lies over its lower edge, while the blank one
    // above is partly hidden behind it.
    sheet(p, QRectF(4.5, 11, 11, 7.5));
}

void Magnifier(QPainter& p, QPointF centre, double radius) {
    p.save();
    Pen(p, Ink, 2.6);
    const QPointF rim = OnCircle(centre, radius, -45);
    // The handle is drawn before the glass, whose rim then covers the join.
    p.drawLine(rim, rim + QPointF(radius * 0.9, radius * 0.9));
    Pen(p, Ink, 1.4);
    p.setBrush(QColor(0xDD, 0xEE, 0xFF, 0xC0));
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void Pencil(QPainter& p, QPointF tip) {
    p.save();
    p.translate(tip);
    // The pencil is laid out along the x axis with its point at the origin; this turn makes it
    // rise to the upper right.
    p.rotate(-45);
    p.setPen(QPen(Ink, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xF0, 0xB0, 0x30));
    p.drawPolygon(QPolygonF({{3, -1.6}, {11, -1.6}, {11, 1.6}, {3, 1.6}}));
    p.setBrush(QColor(0xF4, 0xDC, 0xB0));
    p.drawPolygon(QPolygonF({{0, 0}, {3, -1.6}, {3, 1.6}}));
    p.restore();
}

void UndoArrow(QPainter& p, bool back) {
    p.save();
    if (!back) {
        // Mirrors the picture within the grid, x becoming 20 - x, so the tip at 3.5 moves to 16.5
        // and the arrow points right.
        p.translate(GlyphGrid, 0);
        p.scale(-1, 1);
    }
    Pen(p, Made, 2.0);
    QPainterPath path;
    path.moveTo(15.5, 16);
    path.cubicTo(18, 7, 10, 3.5, 5.5, 8);
    p.drawPath(path);
    ArrowHead(p, {3.5, 10.5}, {7.5, 6}, 5.5);
    p.restore();
}

} // namespace Glyphs
