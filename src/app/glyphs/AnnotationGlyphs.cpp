/*
 * Draws the button pictures of the symbol, dimension and note commands. AnnotationGlyphs builds a
 * table from command code to drawing function, filled by three functions in turn with codes from
 * 4000, 5000 and 6000 up. An entry draws with the painter it is given, in coordinates that stay
 * between 0 and 20, y running down, while angles run counterclockwise from the right. Pen and
 * brush are painter state: some helpers draw with whatever was set last and others leave their own
 * pen behind, so a pen call has to come before the shapes it is meant for.
 */
#include "app/glyphs/CommandGlyphs.h"
#include "app/glyphs/GlyphParts.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <utility>

using namespace Glyphs;

namespace {

// Another symbol than the one of Glyphs::Symbol: a circle holding a triangle.
void OtherSymbol(QPainter& p, QPointF centre, double radius) {
    // Circle and triangle both take the caller's pen, so this must be called after one is set.
    p.drawEllipse(centre, radius, radius);
    // Corners 120 degrees apart give an equal-sided triangle standing on its base; 0.8 of the
    // radius keeps the corners clear of the circle.
    p.drawPolygon(QPolygonF({OnCircle(centre, radius * 0.8, 90), OnCircle(centre, radius * 0.8, 210),
                             OnCircle(centre, radius * 0.8, 330)}));
}

void ExtensionPen(QPainter& p) {
    Pen(p, Ink, 0.9);
}

void DimensionPen(QPainter& p) {
    Pen(p, Made, 1.3);
}

// Leaves its own pen set, so a caller that goes on with lines has to choose a pen again.
void Value(QPainter& p, QPointF centre, QColor color) {
    Pen(p, color, 1.0);
    DimensionValue(p, centre);
}

// The dimension of the points `a` and `b`: extension lines from them reaching a little past the ends of
// the dimension line, and the dimension line in `color`.
void Dimension(QPainter& p, QPointF a, QPointF b, QPointF aEnd, QPointF bEnd, QColor color = Made) {
    ExtensionPen(p);
    // The first element spells out std::pair so that the list's type can be deduced; the second
    // can then be a bare brace list.
    for (const auto& [from, to] : {std::pair{a, aEnd}, {b, bEnd}}) {
        QLineF extension(from, to);
        // setLength moves only the far end, so the line still starts at the measured point. From
        // (3, 17.5) to (3, 5.5) the length 12 becomes 13.5 and the line ends at y = 4, past the
        // dimension line at 5.5.
        extension.setLength(extension.length() + 1.5);
        p.drawLine(extension);
    }
    // The extension lines left their thin pen behind; without this the dimension line would be
    // drawn with it and `color` would have no effect.
    Pen(p, color, 1.3);
    DimensionLine(p, aEnd, bEnd);
}

// A horizontal dimension between x = left and x = right, its line at `y`, the points measured at `base`.
void HorizontalDimension(QPainter& p, double left, double right, double y, double base, QColor color = Made) {
    Dimension(p, {left, base}, {right, base}, {left, y}, {right, y}, color);
}

// A balloon round `centre` with its leader to `tail`.
void Balloon(QPainter& p, QPointF centre, double radius, QPointF tail) {
    MadePen(p);
    p.drawEllipse(centre, radius, radius);
    // The leader starts at the lower left of the circle. It points at the centre only if the tail
    // lies on that same diagonal, as with centre (12, 8) and tail (3, 17), which is 9 left and 9
    // down.
    p.drawLine(OnCircle(centre, radius, 225), tail);
    Dot(p, tail, 1.5, Made);
}

// Draws an arc with a head at both ends, using the caller's pen. The span has to be positive: the
// heads take their direction from points a little inside the arc, and a negative span would put
// those points outside it.
void ArcArrows(QPainter& p, QPointF centre, double radius, double fromDegrees, double spanDegrees) {
    p.drawPath(Arc(centre, radius, fromDegrees, spanDegrees));
    // An angle in degrees that gives the same short arc length, about 0.44 units, at any radius,
    // so the chord to the tip is close to the tangent. For radius 11.5 it is about 2.2 degrees.
    const double step = 25 / radius;
    ArrowHead(p, OnCircle(centre, radius, fromDegrees), OnCircle(centre, radius, fromDegrees + step), 3.2);
    const double to = fromDegrees + spanDegrees;
    ArrowHead(p, OnCircle(centre, radius, to), OnCircle(centre, radius, to - step), 3.2);
}

// A quarter arc and the mark of its centre, for the radius dimensions.
void MeasuredArc(QPainter& p, QPointF centre, double radius) {
    GivenPen(p);
    p.drawPath(Arc(centre, radius, 0, 90));
    // The centre mark's thin pen stays set on return, so callers choose their pen for the radius
    // line afterwards.
    Pen(p, Ink, 0.9);
    p.drawLine(centre - QPointF(1.8, 0), centre + QPointF(1.8, 0));
    p.drawLine(centre - QPointF(0, 1.8), centre + QPointF(0, 1.8));
}

void SymbolGlyphs(CommandGlyphTable& t) {
    t[4000] = [](QPainter& p) {
        MadePen(p);
        Symbol(p, QRectF(4, 2.5, 12.5, 12.5));
        // (4, 15) is the lower left corner of the symbol's rectangle, since 2.5 + 12.5 = 15.
        MarkedPoint(p, {4, 15});
    };
    t[4010] = [](QPainter& p) {
        BeforePen(p);
        Symbol(p, QRectF(1.5, 10, 8, 8));
        MadePen(p);
        Symbol(p, QRectF(10.5, 2, 8, 8));
        MoveArrow(p, {2.5, 7.5}, {8.5, 2.5});
    };
    t[4020] = [](QPainter& p) {
        BeforePen(p);
        Symbol(p, QRectF(2, 6, 8, 8));
        MadePen(p);
        // Both rectangles have their lower left corner at (2, 14), so the symbol appears to grow
        // from there by a factor of 1.5.
        Symbol(p, QRectF(2, 2, 12, 12));
        MoveArrow(p, {12.5, 3.5}, {18.5, 1.5});
        MoveArrow(p, {12.5, 12.5}, {18.5, 18.5});
    };
    t[4030] = [](QPainter& p) {
        MadePen(p);
        Symbol(p, QRectF(5, 6, 10, 10), 30);
        // The centre (10, 11) is the middle of the symbol's rectangle, so the arrow runs round the
        // symbol itself.
        TurnArrow(p, {10, 11}, 8.5, 20, 80);
    };
    t[4040] = [](QPainter& p) {
        BeforePen(p);
        Symbol(p, QRectF(1.5, 10, 7.5, 7.5));
        MadePen(p);
        // The rectangles mirror each other about x = 10 (1.5 to 9 and 11 to 18.5), which is also
        // the centre of the arrow between them.
        Symbol(p, QRectF(11, 10, 7.5, 7.5), 180);
        TurnArrow(p, {10, 10}, 6, 165, -150);
    };
    t[4050] = [](QPainter& p) {
        GivenPen(p);
        Symbol(p, QRectF(5, 1.5, 7, 7));
        Symbol(p, QRectF(11.5, 8, 7, 7));
        MadePen(p);
        // The new symbols sit on the lower left corners of the given ones: 1.5 + 7 = 8.5 here and
        // 8 + 7 = 15 for the next.
        OtherSymbol(p, {5, 8.5}, 3.3);
        OtherSymbol(p, {11.5, 15}, 3.3);
    };
    t[4060] = [](QPainter& p) {
        GivenPen(p);
        Symbol(p, QRectF(1.5, 1.5, 8, 8));
        MadePen(p);
        OtherSymbol(p, {13.5, 13.5}, 5);
        MoveArrow(p, {11, 3.5}, {16, 7});
        MoveArrow(p, {9, 16}, {3.5, 12.5});
    };
    t[4070] = [](QPainter& p) {
        // The symbol's lines come apart into elements of their own.
        BeforePen(p);
        p.drawRect(QRectF(5, 5, 10, 10));
        MadePen(p);
        p.drawPolyline(QPolygonF({{2, 10}, {2, 2}, {10, 2}}));
        p.drawPolyline(QPolygonF({{10, 18}, {18, 18}, {18, 10}}));
        p.drawEllipse(QPointF(10.5, 10.5), 2.8, 2.8);
        // Set only now, because a brush set earlier would fill the circle as well.
        p.setBrush(Made);
        p.drawPolygon(QPolygonF({{2, 2}, {5.5, 2}, {2, 5.5}}));
    };
    t[4080] = [](QPainter& p) {
        MadePen(p);
        Symbol(p, QRectF(1.5, 1.5, 11, 11));
        // Translating before scaling keeps the offset in grid units. A coordinate of 20 then lands
        // on 9 + 0.55 * 20 = 20, the lower right corner. The painter stays transformed, so the
        // disk has to be drawn last.
        p.translate(9, 9);
        p.scale(0.55, 0.55);
        Disk(p);
    };
}

void DimensionGlyphs(CommandGlyphTable& t) {
    t[5000] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(3, 17.5), QPointF(17, 11));
        // Both ends share y = 5.5, so the sloping line is measured by its horizontal extent, 14
        // units. The next entry shares x instead and shows the vertical extent.
        Dimension(p, {3, 17.5}, {17, 11}, {3, 5.5}, {17, 5.5});
    };
    t[5010] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(3, 3), QPointF(9, 17));
        Dimension(p, {3, 3}, {9, 17}, {15.5, 3}, {15.5, 17});
    };
    t[5020] = [](QPainter& p) {
        const QPointF a(7, 17.5), b(17.5, 8.5);
        // Unit normal of the line from a to b: its direction (10.5, -9) has length 13.83, and (-9,
        // -10.5) divided by that gives these values. It has to be worked out again if either point
        // moves.
        const QPointF normal(-0.651, -0.759);
        GivenPen(p);
        p.drawLine(a, b);
        Dimension(p, a, b, a + normal * 6, b + normal * 6);
    };
    t[5030] = [](QPainter& p) {
        GivenPen(p);
        p.drawPolyline(QPolygonF({{3, 2}, {3, 11}, {9, 17}, {18.5, 17}}));
        DimensionPen(p);
        p.drawPolyline(QPolygonF({{6, 14}, {11.5, 8.5}, {18.5, 8.5}}));
        // The tip (6, 14) is the middle of the bevel from (3, 11) to (9, 17), and the leader
        // leaves it at a right angle.
        ArrowHead(p, {6, 14}, {11.5, 8.5}, 3.2);
        Letter(p, QStringLiteral("C"), QRectF(12, 1.5, 6.5, 6), 6.5);
    };
    t[5040] = [](QPainter& p) {
        const QPointF centre(11, 11);
        GivenPen(p);
        p.drawEllipse(centre, 7, 7);
        DimensionPen(p);
        // 215 and 35 are 180 degrees apart, so the line passes through the centre.
        DimensionLine(p, OnCircle(centre, 7, 215), OnCircle(centre, 7, 35));
        Letter(p, QStringLiteral("φ"), QRectF(0.5, 0.5, 6, 6.5), 7);
    };
    t[5050] = [](QPainter& p) {
        const QPointF centre(7.5, 12.5);
        GivenPen(p);
        p.drawEllipse(centre, 5.5, 5.5);
        DimensionPen(p);
        const QPointF elbow = OnCircle(centre, 10.5, 45);
        p.drawLine(OnCircle(centre, 5.5, 225), elbow);
        p.drawLine(elbow, elbow + QPointF(4.5, 0));
        // Both heads take the centre as the point they come from, so they press outwards against
        // the circle from inside.
        ArrowHead(p, OnCircle(centre, 5.5, 225), centre, 3.2);
        ArrowHead(p, OnCircle(centre, 5.5, 45), centre, 3.2);
        Letter(p, QStringLiteral("φ"), QRectF(13, 0, 6, 5.2), 5.5);
    };
    t[5060] = [](QPainter& p) {
        const QPointF centre(3.5, 16.5);
        MeasuredArc(p, centre, 9.5);
        DimensionPen(p);
        p.drawLine(OnCircle(centre, 9.5, 45), OnCircle(centre, 15.5, 45));
        // The direction point lies outside the arc, so the head points inwards at it; the entries
        // that pass the centre instead point outwards.
        ArrowHead(p, OnCircle(centre, 9.5, 45), OnCircle(centre, 15.5, 45), 3.2);
        Letter(p, QStringLiteral("R"), QRectF(14, 0.5, 5.5, 6), 6);
    };
    t[5070] = [](QPainter& p) {
        const QPointF centre(3.5, 16.5);
        MeasuredArc(p, centre, 13);
        // The inner 7 of the 13 units is drawn as the earlier state, and the dimension line proper
        // starts where it ends. The arrow at 65 degrees runs beside it along the shortened part.
        BeforePen(p);
        p.drawLine(centre, OnCircle(centre, 7, 45));
        DimensionPen(p);
        p.drawLine(OnCircle(centre, 7, 45), OnCircle(centre, 13, 45));
        ArrowHead(p, OnCircle(centre, 13, 45), centre, 3.2);
        MoveArrow(p, OnCircle(centre, 2.5, 65), OnCircle(centre, 7.5, 65));
    };
    t[5080] = [](QPainter& p) {
        const QPointF centre(3.5, 16.5);
        MeasuredArc(p, centre, 13);
        DimensionPen(p);
        p.drawLine(centre, OnCircle(centre, 13, 45));
        ArrowHead(p, OnCircle(centre, 13, 45), centre, 3.2);
        Letter(p, QStringLiteral("R"), QRectF(9, 11, 6, 6), 6);
    };
    t[5090] = [](QPainter& p) {
        const QPointF centre(2.5, 17.5);
        GivenPen(p);
        p.drawPath(Arc(centre, 9, 0, 90));
        DimensionPen(p);
        const QPointF touch = OnCircle(centre, 9, 45);
        // The elbow is 11 right of and 11 above the centre, on the same 45 degree ray as `touch`,
        // so the leader continues the radius without a bend.
        const QPointF elbow(13.5, 6.5);
        p.drawPolyline(QPolygonF({touch, elbow, {19, 6.5}}));
        ArrowHead(p, touch, elbow, 3.2);
        Letter(p, QStringLiteral("R"), QRectF(13.5, 0.3, 5.5, 5.5), 5.5);
    };
    t[5100] = [](QPainter& p) {
        const QPointF vertex(2.5, 17);
        GivenPen(p);
        p.drawLine(vertex, QPointF(18.5, 17));
        p.drawLine(vertex, OnCircle(vertex, 16.5, 58));
        DimensionPen(p);
        // The span has to equal the 58 degrees of the upper leg, or the head would miss it.
        ArcArrows(p, vertex, 11.5, 0, 58);
    };
    t[5110] = [](QPainter& p) {
        const QPointF centre(10, 19);
        GivenPen(p);
        p.drawPath(Arc(centre, 8, 25, 130));
        ExtensionPen(p);
        // The extension lines start 1 unit off the arc of radius 8 and end 1.5 past the dimension
        // arc of radius 13.
        for (double degrees : {25.0, 155.0})
            p.drawLine(OnCircle(centre, 9, degrees), OnCircle(centre, 14.5, degrees));
        DimensionPen(p);
        ArcArrows(p, centre, 13, 25, 130);
    };
    t[5120] = [](QPainter& p) {
        const QPointF origin(3, 17), point(12.5, 9);
        Pen(p, Ink, 1.0);
        p.drawLine(origin, QPointF(18.5, 17));
        p.drawLine(origin, QPointF(3, 1.5));
        ExtensionPen(p);
        p.drawLine(point, QPointF(12.5, 3));
        p.drawLine(point, QPointF(18.5, 9));
        DimensionPen(p);
        DimensionLine(p, {3, 4.5}, {12.5, 4.5});
        DimensionLine(p, {16.5, 17}, {16.5, 9});
        MarkedPoint(p, origin);
        PointElement(p, point, Ink);
    };
    t[5150] = [](QPainter& p) {
        HorizontalDimension(p, 2.5, 17.5, 14.5, 19, Ink);
        Value(p, {10, 11}, Faded);
        Value(p, {14.5, 3.5}, Made);
        MoveArrow(p, {10, 8}, {12.5, 5});
    };
    t[5160] = [](QPainter& p) {
        HelperPen(p);
        p.drawLine(QPointF(1, 4), QPointF(19, 4));
        HorizontalDimension(p, 2, 8.5, 4, 18.5);
        BeforePen(p);
        p.drawLine(QPointF(11.5, 12.5), QPointF(18, 12.5));
        HorizontalDimension(p, 11.5, 18, 4, 18.5);
        // x = 14.75 is the middle of the right dimension (11.5 to 18); the arrow leads from its
        // old height to the common line at y = 4.
        MoveArrow(p, {14.75, 12.5}, {14.75, 6.2});
    };
    t[5170] = [](QPainter& p) {
        for (double y : {8.5, 17.5}) {
            // Set in both passes, since Value leaves its own pen behind after the first.
            Pen(p, Ink, 1.1);
            DimensionLine(p, {2, y}, {18, y});
            Value(p, {10, y - 3.5}, Made);
        }
        MoveArrow(p, {1.5, 13.5}, {5.5, 13.5});
        MoveArrow(p, {18.5, 13.5}, {14.5, 13.5});
    };
    t[5180] = [](QPainter& p) {
        ExtensionPen(p);
        p.drawLine(QPointF(3, 18), QPointF(3, 3.5));
        BeforePen(p);
        p.drawLine(QPointF(17, 18), QPointF(17, 3.5));
        Pen(p, Ink, 1.1);
        DimensionLine(p, {3, 5.5}, {17, 5.5});
        CrossOut(p, {17, 13}, 3);
    };
    t[5190] = [](QPainter& p) {
        HorizontalDimension(p, 2, 14, 5.5, 18, Ink);
        Value(p, {8, 2.5}, Ink);
        Pencil(p, {9.5, 16});
    };
}

void NoteGlyphs(CommandGlyphTable& t) {
    t[6000] = [](QPainter& p) {
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(4, 2, 14, 14), 14);
        MarkedPoint(p, {3.5, 16.5});
    };
    t[6010] = [](QPainter& p) {
        MadePen(p);
        p.drawPolyline(QPolygonF({{2.5, 17.5}, {9, 10}, {18.5, 10}}));
        ArrowHead(p, {2.5, 17.5}, {9, 10});
        Letter(p, QStringLiteral("A"), QRectF(10, 1, 8, 8), 8);
    };
    t[6020] = [](QPainter& p) {
        MadePen(p);
        // The leader is drawn first and the head is then put on its first point, directed along
        // its first segment.
        p.drawLine(QPointF(2.5, 17.5), QPointF(17.5, 2.5));
        ArrowHead(p, {2.5, 17.5}, {17.5, 2.5}, 4.5);
    };
    t[6030] = [](QPainter& p) {
        MadePen(p);
        p.drawPolyline(QPolygonF({{2.5, 17.5}, {7.5, 4}, {18, 4}}));
        ArrowHead(p, {2.5, 17.5}, {7.5, 4}, 4.5);
    };
    t[6040] = [](QPainter& p) {
        MadePen(p);
        p.drawPolyline(QPolygonF({{2.5, 17.5}, {5.5, 6}, {12.5, 13}, {17.5, 2.5}}));
        ArrowHead(p, {2.5, 17.5}, {5.5, 6}, 4.5);
    };
    t[6050] = [](QPainter& p) {
        const QPointF centre(12, 8);
        Balloon(p, centre, 6, {3, 17});
        // The square is centred on the balloon; its half diagonal of 5.7 fits within the radius of
        // 6.
        Letter(p, QStringLiteral("1"), QRectF(centre - QPointF(4, 4), QSizeF(8, 8)), 7.5);
    };
    t[6060] = [](QPainter& p) {
        const QPointF centre(11.5, 8.5);
        BeforePen(p);
        p.drawEllipse(centre, 3, 3);
        Balloon(p, centre, 7, {2.5, 17.5});
        MoveArrow(p, OnCircle(centre, 3, 30), OnCircle(centre, 6.6, 30));
    };
    t[6070] = [](QPainter& p) {
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 1, 12, 14), 13);
        Pencil(p, {11, 17});
    };
    t[6080] = [](QPainter& p) {
        Pen(p, Faded, 1);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 10, 7, 8), 7);
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(6, 1.5, 13.5, 17), 15);
    };
    t[6090] = [](QPainter& p) {
        BeforePen(p);
        p.drawLine(QPointF(2, 17), QPointF(18.5, 17));
        Pen(p, Ink, 1.0);
        p.drawPath(Arc({2, 17}, 15, 0, 35));
        MadePen(p);
        p.translate(8.5, 10.5);
        // Qt turns clockwise for positive angles, so -35 tilts the letter upwards to match the arc
        // from 0 to 35. The letter's rectangle is centred on the translated origin, so it turns
        // about its own middle.
        p.rotate(-35);
        Letter(p, QStringLiteral("A"), QRectF(-5, -6, 10, 12), 11);
    };
    t[6100] = [](QPainter& p) {
        Pen(p, Faded, 1);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 9, 9, 10), 9.5);
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(10, 0.5, 9, 10), 9.5);
        MoveArrow(p, {10.5, 16}, {17, 12.5});
    };
    t[6120] = [](QPainter& p) {
        Pen(p, Faded, 1.3);
        // The line starts at 3, half a unit behind the tip at 2.5, so its end does not blunt the
        // point.
        p.drawLine(QPointF(3, 5), QPointF(18, 5));
        ArrowHead(p, {2.5, 5}, {18, 5}, 4.5);
        MadePen(p);
        p.drawLine(QPointF(4, 15), QPointF(18, 15));
        p.setBrush(Made);
        p.drawEllipse(QPointF(3.5, 15), 2.2, 2.2);
        MoveArrow(p, {10.5, 7}, {10.5, 12.5});
    };
    t[6130] = [](QPainter& p) {
        Pen(p, Faded, 1);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 1, 6, 7), 6);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 11, 6, 7), 6);
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(9, 0.5, 10, 9), 9);
        Letter(p, QStringLiteral("A"), QRectF(9, 10.5, 10, 9), 9);
    };
    t[6150] = [](QPainter& p) {
        Pen(p, Faded, 1);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 6, 8, 11), 10);
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(7.5, 2, 12, 16), 15, Face::Serif);
    };
}

} // namespace

// The three groups use separate code ranges, so none replaces an entry of another; a code assigned
// twice would keep the later drawing.
CommandGlyphTable AnnotationGlyphs() {
    CommandGlyphTable table;
    SymbolGlyphs(table);
    DimensionGlyphs(table);
    NoteGlyphs(table);
    return table;
}
