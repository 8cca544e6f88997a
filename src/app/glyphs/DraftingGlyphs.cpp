/*
 * Draws the small pictures for three groups of drafting commands and returns them in one table
 * keyed by number. The group functions store captureless lambdas, and nothing is painted until one
 * of these is called with a painter. Coordinates lie on a square of 20 units with y growing
 * downwards, while angles are in degrees and run counter-clockwise. Order matters inside a lambda:
 * later strokes cover earlier ones, and a pen stays in force until the next pen helper replaces
 * it.
 */
#include "app/glyphs/CommandGlyphs.h"
#include "app/glyphs/GlyphParts.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <vector>

using namespace Glyphs;

namespace {

// A smooth curve through the points, as the curve commands draw one.
QPainterPath SmoothCurve(const std::vector<QPointF>& points, bool closed) {
    // Each span becomes one cubic whose handles are a sixth of the chord between the neighbours on
    // either side, so adjoining spans share a direction where they meet. From (2.5, 13) to (8, 3)
    // with (13, 15) next, an open curve gets handles near (3.42, 11.33) and (6.25, 2.67). The list
    // must not be empty, because the path starts at its front.
    const size_t n = points.size();
    auto at = [&](long i) {
        // A closed curve wraps round: with five points, index -1 becomes 4 and index 6 becomes 1.
        // Adding the count first keeps the remainder from going negative.
        if (closed) return points[size_t((i + long(n)) % long(n))];
        // An open curve repeats its end points, which stand in for the neighbours that the first
        // and last spans lack.
        return points[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    QPainterPath path(points.front());
    const long spans = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < spans; ++i) {
        const QPointF c1 = at(i) + (at(i + 1) - at(i - 1)) / 6;
        const QPointF c2 = at(i + 1) - (at(i + 2) - at(i)) / 6;
        path.cubicTo(c1, c2, at(i + 1));
    }
    return path;
}

void MarkedPoints(QPainter& p, const std::vector<QPointF>& points) {
    for (QPointF point : points) MarkedPoint(p, point);
}

// A polygon through points of the path, as an element is broken into lines.
QPolygonF Polyline(const QPainterPath& path, int pieces) {
    // Gives one more corner than there are pieces, both ends included, so on a closed path the
    // last falls on the first. The number of pieces must be above zero, since it divides.
    QPolygonF corners;
    for (int i = 0; i <= pieces; ++i) corners << path.pointAtPercent(double(i) / pieces);
    return corners;
}

void Corners(QPainter& p, const QPolygonF& corners) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    for (QPointF corner : corners) p.drawEllipse(corner, 1.0, 1.0);
    p.restore();
}

void AngleArc(QPainter& p, QPointF vertex, double radius, double fromDegrees, double spanDegrees) {
    // Nothing is saved here: the thin ink pen stays set, and a caller that goes on in another
    // style must choose its pen again.
    Pen(p, Ink, 1.0);
    p.drawPath(Arc(vertex, radius, fromDegrees, spanDegrees));
}

void PointGlyphs(CommandGlyphTable& t) {
    t[1000] = [](QPainter& p) {
        p.translate(10, 10);
        // Enlarges the arms of the cross from 3 to 4.8 units and thickens the strokes with them.
        // The transform is left in place, as GlyphPixmap makes a new painter for each picture.
        p.scale(1.6, 1.6);
        PointElement(p, {0, 0});
    };
    t[1010] = [](QPainter& p) {
        BeforePen(p);
        p.drawPolyline(QPolygonF({{3.5, 16.5}, {15, 16.5}, {15, 5}}));
        MoveArrow(p, {3.5, 16.5}, {13.2, 6.8});
        MarkedPoint(p, {3.5, 16.5});
        PointElement(p, {15, 5});
    };
    t[1020] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 4), QPointF(18, 16));
        p.drawLine(QPointF(2, 16), QPointF(18, 4));
        PointElement(p, {10, 10});
    };
    t[1030] = [](QPainter& p) {
        const QPointF centre(10, 14);
        GivenPen(p);
        p.drawPath(Arc(centre, 7.5, 15, 150));
        // The arc starts at 15 degrees and spans 150, so the points at 15 and 165 sit on its two
        // ends.
        for (QPointF at : {centre, OnCircle(centre, 7.5, 15), OnCircle(centre, 7.5, 165)})
            PointElement(p, at);
    };
    t[1040] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 12), QPointF(18, 12));
        p.drawLine(QPointF(2, 9.5), QPointF(2, 14.5));
        p.drawLine(QPointF(18, 9.5), QPointF(18, 14.5));
        for (double x : {6.0, 10.0, 14.0}) PointElement(p, {x, 12});
    };
    t[1050] = [](QPainter& p) {
        for (QPointF at : {QPointF(5, 6), QPointF(14.5, 5), QPointF(9.5, 14.5)}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFF, 0xD0, 0x20));
            p.drawEllipse(at, 4.2, 4.2);
            PointElement(p, at, Ink);
        }
    };
    t[1060] = [](QPainter& p) {
        for (QPointF at : {QPointF(4.5, 5), QPointF(15.5, 5), QPointF(4.5, 15), QPointF(15.5, 15)})
            PointElement(p, at, Ink);
        CrossOut(p, {10, 10}, 5);
    };
}

void LineGlyphs(CommandGlyphTable& t) {
    t[2000] = [](QPainter& p) {
        MadePen(p);
        p.drawLine(QPointF(3.5, 16.5), QPointF(16.5, 3.5));
        MarkedPoints(p, {{3.5, 16.5}, {16.5, 3.5}});
    };
    t[2010] = [](QPainter& p) {
        MadePen(p);
        p.drawPolyline(QPolygonF({{4, 2.5}, {4, 16}, {17.5, 16}}));
        MarkedPoint(p, {4, 16});
    };
    t[2020] = [](QPainter& p) {
        MadePen(p);
        const QPolygonF chain({{2.5, 16.5}, {6, 5}, {12.5, 13}, {17.5, 3.5}});
        p.drawPolyline(chain);
        MarkedPoints(p, {chain.begin(), chain.end()});
    };
    t[2030] = [](QPainter& p) {
        MadePen(p);
        p.drawRect(QRectF(3, 5, 14, 10));
        MarkedPoints(p, {{3, 15}, {17, 5}});
    };
    t[2040] = [](QPainter& p) {
        BeforePen(p);
        p.drawLine(QPointF(3, 16.5), QPointF(18.5, 16.5));
        // The made line below climbs 12.5 units over 12.5, which is the 45 degrees this arc spans.
        AngleArc(p, {3, 16.5}, 8, 0, 45);
        MadePen(p);
        p.drawLine(QPointF(3, 16.5), QPointF(15.5, 4));
        MarkedPoint(p, {3, 16.5});
    };
    t[2050] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(1.5, 17.5), QPointF(18.5, 11.5));
        const QPointF base(6.5, 15.7);
        // The given line rises 6 over 17, about 19.4 degrees, so the arc starts on it; 19.4 plus
        // 55 gives the 74.4 at which the new line leaves. Change one of these numbers and the
        // others must follow.
        AngleArc(p, base, 6.5, 19.4, 55);
        MadePen(p);
        p.drawLine(base, OnCircle(base, 14, 74.4));
        MarkedPoint(p, base);
    };
    t[2060] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 11), QPointF(11, 2));
        MadePen(p);
        p.drawLine(QPointF(9, 18), QPointF(18, 9));
        MoveArrow(p, {7.3, 7.3}, {12.6, 12.6});
    };
    t[2070] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 16), QPointF(18, 16));
        Pen(p, Ink, 1.0);
        p.drawPolyline(QPolygonF({{9, 12.5}, {12.5, 12.5}, {12.5, 16}}));
        MadePen(p);
        p.drawLine(QPointF(9, 16), QPointF(9, 2.5));
    };
    t[2080] = [](QPainter& p) {
        GivenPen(p);
        p.drawEllipse(QPointF(12, 7.5), 5, 5);
        MadePen(p);
        // The end point is worked out for tangency: the line passes 5 units from (12, 7.5), which
        // is the radius of the circle.
        p.drawLine(QPointF(2.5, 17), QPointF(18, 10.37));
        MarkedPoint(p, {2.5, 17});
    };
    t[2090] = [](QPainter& p) {
        GivenPen(p);
        const QPointF vertex(2.5, 16.5);
        p.drawLine(vertex, QPointF(18.5, 16.5));
        p.drawLine(vertex, OnCircle(vertex, 16, 55));
        MadePen(p);
        // Half of the 55 degrees between the given lines, so this one bisects their angle.
        p.drawLine(vertex, OnCircle(vertex, 16.5, 27.5));
    };
    t[2100] = [](QPainter& p) {
        p.setPen(ChainPen(Made, 1.4));
        p.drawLine(QPointF(1.5, 10), QPointF(18.5, 10));
        p.drawLine(QPointF(10, 1.5), QPointF(10, 18.5));
        MarkedPoint(p, {10, 10});
    };
    t[2120] = [](QPainter& p) {
        BeforePen(p);
        p.drawLine(QPointF(3, 16.5), QPointF(11, 14));
        MadePen(p);
        p.drawLine(QPointF(3, 16.5), QPointF(15.5, 3.5));
        MoveArrow(p, {12, 13}, {16, 6.5});
        MarkedPoint(p, {15.5, 3.5});
    };
    t[2130] = [](QPainter& p) {
        const std::vector<QPointF> through = {{2.5, 14}, {7, 5}, {12.5, 15}, {17.5, 5.5}};
        MadePen(p);
        p.drawPath(SmoothCurve(through, false));
        MarkedPoints(p, through);
    };
    t[2140] = [](QPainter& p) {
        const std::vector<QPointF> through = {{3, 8}, {10, 3}, {17, 7}, {14.5, 16.5}, {5.5, 15.5}};
        MadePen(p);
        p.drawPath(SmoothCurve(through, true));
        MarkedPoints(p, through);
    };
    t[2150] = [](QPainter& p) {
        BeforePen(p);
        p.drawPath(SmoothCurve({{2.5, 13}, {8, 11}, {13, 15}, {17.5, 7}}, false));
        MadePen(p);
        p.drawPath(SmoothCurve({{2.5, 13}, {8, 3}, {13, 15}, {17.5, 7}}, false));
        // The curves differ in their second point alone, which goes from (8, 11) to (8, 3). The
        // arrow stops at 5.8 because the mark there, 1.9 in radius, reaches down to 4.9.
        MoveArrow(p, {8, 11}, {8, 5.8});
        MarkedPoint(p, {8, 3});
    };
    t[2160] = [](QPainter& p) {
        const QPainterPath curve = SmoothCurve({{2.5, 15}, {7, 4}, {13, 14}, {17.5, 4.5}}, false);
        BeforePen(p);
        p.drawPath(curve);
        const QPolygonF lines = Polyline(curve, 6);
        MadePen(p);
        p.drawPolyline(lines);
        Corners(p, lines);
    };
}

void CircleGlyphs(CommandGlyphTable& t) {
    t[3000] = [](QPainter& p) {
        const QPointF centre(10, 10);
        MadePen(p);
        p.drawEllipse(centre, 7.5, 7.5);
        Pen(p, Ink, 1.0);
        p.drawLine(centre, OnCircle(centre, 7.5, 35));
        MarkedPoints(p, {centre, OnCircle(centre, 7.5, 35)});
    };
    t[3010] = [](QPainter& p) {
        // Two lines meeting at 41 degrees and the circle of radius 4 in their angle.
        GivenPen(p);
        const QPointF vertex(1.5, 17);
        p.drawLine(vertex, QPointF(18.5, 17));
        p.drawLine(vertex, OnCircle(vertex, 19, 41.2));
        MadePen(p);
        // The centre lies on the bisector, at half of 41.2 degrees, and 4 / sin 20.6 = 11.37 units
        // from the vertex, so the circle touches both lines.
        p.drawEllipse(OnCircle(vertex, 11.37, 20.6), 4, 4);
    };
    t[3020] = [](QPainter& p) {
        GivenPen(p);
        p.drawPolygon(QPolygonF({{2, 17}, {18, 17}, {10, 3}}));
        MadePen(p);
        // The circle inscribed in the triangle: area 112 over half the perimeter, 24.12, is 4.64,
        // and the centre sits that far above the base, at 17 - 4.64 = 12.36.
        p.drawEllipse(QPointF(10, 12.36), 4.64, 4.64);
    };
    t[3030] = [](QPainter& p) {
        const QPointF centre(10, 10);
        MadePen(p);
        p.drawEllipse(centre, 7.5, 7.5);
        MarkedPoints(p, {OnCircle(centre, 7.5, 100), OnCircle(centre, 7.5, 215), OnCircle(centre, 7.5, 330)});
    };
    t[3040] = [](QPainter& p) {
        const QPointF centre(10, 16);
        Pen(p, Ink, 1.0);
        p.drawLine(centre, OnCircle(centre, 8.5, 160));
        MadePen(p);
        p.drawPath(Arc(centre, 8.5, 20, 140));
        MarkedPoints(p, {OnCircle(centre, 8.5, 20), OnCircle(centre, 8.5, 160)});
    };
    t[3050] = [](QPainter& p) {
        const QPointF centre(10, 14);
        MadePen(p);
        p.drawPath(Arc(centre, 8, 0, 180));
        MarkedPoints(p, {OnCircle(centre, 8, 0), OnCircle(centre, 8, 90), OnCircle(centre, 8, 180)});
    };
    t[3060] = [](QPainter& p) {
        HelperPen(p);
        p.drawLine(QPointF(1, 10), QPointF(19, 10));
        p.drawLine(QPointF(10, 3), QPointF(10, 17));
        MadePen(p);
        p.drawEllipse(QPointF(10, 10), 8.5, 5);
        MarkedPoint(p, {10, 10});
    };
    t[3070] = [](QPainter& p) {
        BeforePen(p);
        p.drawEllipse(QPointF(10, 10), 8.5, 4.5);
        p.translate(10, 10);
        // A negative angle turns counter-clockwise in Qt. The turn is taken back before the arrow,
        // whose angles are measured in the upright frame, but the origin stays at the centre of
        // the ellipse, hence {0, 0}.
        p.rotate(-40);
        MadePen(p);
        p.drawEllipse(QPointF(0, 0), 8.5, 4.5);
        p.rotate(40);
        TurnArrow(p, {0, 0}, 7, 5, 30);
    };
    t[3080] = [](QPainter& p) {
        QPainterPath ellipse;
        ellipse.addEllipse(QPointF(10, 10), 8.5, 5.5);
        BeforePen(p);
        p.drawPath(ellipse);
        const QPolygonF lines = Polyline(ellipse, 10);
        MadePen(p);
        p.drawPolygon(lines);
        Corners(p, lines);
    };
    t[3090] = [](QPainter& p) {
        const QPointF centre(10, 10);
        GivenPen(p);
        p.drawPath(Arc(centre, 7.5, 60, 240));
        Pen(p, Made, 2.4);
        // Stops 5 degrees short of the given arc at both ends; the marks at 60 and -60 degrees are
        // drawn last and lie over the gaps.
        p.drawPath(Arc(centre, 7.5, -55, 110));
        MarkedPoints(p, {OnCircle(centre, 7.5, 60), OnCircle(centre, 7.5, -60)});
    };
    t[3100] = [](QPainter& p) {
        const QPointF centre(10, 10);
        BeforePen(p);
        p.drawPath(Arc(centre, 7.5, -60, 120));
        MadePen(p);
        p.drawPath(Arc(centre, 7.5, 60, 240));
        MarkedPoints(p, {OnCircle(centre, 7.5, 60), OnCircle(centre, 7.5, -60)});
    };
    t[3110] = [](QPainter& p) {
        BeforePen(p);
        p.drawEllipse(QPointF(6.5, 13.5), 5, 5);
        MadePen(p);
        p.drawEllipse(QPointF(13, 7), 5, 5);
        MoveArrow(p, {6.5, 13.5}, {13, 7});
    };
    t[3120] = [](QPainter& p) {
        const QPointF centre(9, 11);
        BeforePen(p);
        p.drawEllipse(centre, 3.5, 3.5);
        MadePen(p);
        p.drawEllipse(centre, 8, 8);
        // The tip at 7.6 lands within the stroke of the outer circle, which is 1.7 wide and so
        // runs from 7.15 to 8.85.
        MoveArrow(p, OnCircle(centre, 3.5, 45), OnCircle(centre, 7.6, 45));
    };
}

} // namespace

// The three groups keep to separate thousands, 1000, 2000 and 3000, so no entry replaces another
// and the order of the calls has no effect.
CommandGlyphTable DraftingGlyphs() {
    CommandGlyphTable table;
    PointGlyphs(table);
    LineGlyphs(table);
    CircleGlyphs(table);
    return table;
}
