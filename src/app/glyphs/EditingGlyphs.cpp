/*
 * Draws the pictures for editing, for selecting and moving, and for measuring, and returns them in
 * one table keyed by number. The pictures tell their story by colour and order: given lines in
 * ink, the earlier state faded and dashed, the result in blue, chosen elements in orange, with
 * arrows and marks on top. Helpers for before-and-after pairs, stacked layers and cut corners are
 * shared between lambdas. Several of them leave their last pen set, so a caller either relies on
 * that pen or sets its own afterwards.
 */
#include "app/glyphs/CommandGlyphs.h"
#include "app/glyphs/GlyphParts.h"

#include <QPainter>
#include <QPolygonF>

using namespace Glyphs;

namespace {

// The colours an attribute change gives and takes.
const QColor NewColour(0xC8, 0x30, 0xC8);
// Just one glyph, 7140, starts from this colour; the other colour changes start from Ink or
// Chosen.
const QColor OldColour(0x10, 0x9A, 0xA0);

// The figure the move commands move: a right triangle whose right angle is at `corner`, its legs going
// up `height` and right `height` * 0.75, turned by `turnDegrees` about the corner; mirrored, the
// horizontal leg goes left.
void Figure(QPainter& p, QPointF corner, double height, double turnDegrees = 0, bool mirrored = false) {
    // The transform is saved because callers draw a second figure, arrows and marks in plain grid
    // coordinates afterwards.
    p.save();
    p.translate(corner);
    // Qt turns clockwise for positive angles, so the sign is flipped: a positive `turnDegrees`
    // goes counter-clockwise, and the -50 in 8090 goes clockwise.
    p.rotate(-turnDegrees);
    // A height of 8 gives corners (0, 0), (0, -8) and (6, 0); mirrored, the last one becomes (-6,
    // 0).
    const double width = (mirrored ? -0.75 : 0.75) * height;
    p.drawPolygon(QPolygonF({{0, 0}, {0, -height}, {width, 0}}));
    p.restore();
}

// The window a command catches elements with.
void Window(QPainter& p, QRectF box, QColor color = Ink) {
    // The dashed pen stays set after the call, so a caller chooses the pen for the elements after
    // drawing the window.
    Pen(p, color, 0.9, Qt::DashLine);
    p.drawRect(box);
}

// A line before and after an attribute change, one above the other with an arrow between.
void Restyled(QPainter& p, const QPen& before, const QPen& after) {
    p.setPen(before);
    p.drawLine(QPointF(2, 4.5), QPointF(18, 4.5));
    MoveArrow(p, {10, 7}, {10, 12.5});
    p.setPen(after);
    // Half a unit shorter at both ends than the line above. The widest pen passed in is 3.2 with
    // round caps, which add 1.6 at each end, so the stroke reaches from 0.9 to 19.1 and stays on
    // the grid.
    p.drawLine(QPointF(2.5, 16), QPointF(17.5, 16));
}

// Three lines of one kind whose attribute changes half way.
void AllRestyled(QPainter& p, const QPen& before, const QPen& after) {
    for (double y : {3.5, 10.0, 16.5}) {
        p.setPen(before);
        p.drawLine(QPointF(1.5, y), QPointF(7.5, y));
        p.setPen(after);
        p.drawLine(QPointF(12.5, y), QPointF(18.5, y));
    }
    // The arrows run midway between the rows, at (3.5 + 10) / 2 = 6.75 and (10 + 16.5) / 2 =
    // 13.25, in the gap between the old and new halves.
    MoveArrow(p, {8, 6.75}, {12.2, 6.75});
    MoveArrow(p, {8, 13.25}, {12.2, 13.25});
}

QPen FlatPen(QColor color, double width, Qt::PenStyle style) {
    // Returns the pen instead of setting it, since the restyling helpers take two pens and switch
    // between them. Broken styles get flat caps, which keep the dashes at their true length.
    return QPen(color, width, style, style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
}

// Two layers, one above the other, and the elements `draw` puts on each: the lower in ink, the
// upper, the copy, in blue; an arrow brings them up.
void LayerCopy(QPainter& p, void (*draw)(QPainter&, double y)) {
    // The lower layer is drawn first so that the upper one can cover it. `draw` is a plain
    // function pointer, so the lambdas passed in cannot capture and learn their layer from `y` and
    // the pen.
    for (double y : {13.5, 5.5}) {
        Pen(p, Ink, 0.9);
        // Set after Pen, which clears the brush; the second Pen call below clears it again, so the
        // elements are drawn unfilled.
        p.setBrush(y > 10 ? QColor(0xD8, 0xD8, 0xD8) : QColor(0xE4, 0xEE, 0xFF));
        p.drawPolygon(QPolygonF({{1, y}, {7, y - 4.5}, {19, y - 4.5}, {13, y}}));
        Pen(p, y > 10 ? Ink : Made, 1.7);
        // The sheet is 4.5 units high, so y - 2.25 is its middle line: 11.25 for the lower layer
        // and 3.25 for the upper.
        draw(p, y - 2.25);
    }
    MoveArrow(p, {3, 17.5}, {3, 7.8});
}

// Two lines whose corner at (4, 16) is cut away, leaving the pen ready for what replaces it.
void CutCorner(QPainter& p) {
    GivenPen(p);
    p.drawLine(QPointF(4, 2), QPointF(4, 10));
    p.drawLine(QPointF(10, 16), QPointF(18, 16));
    BeforePen(p);
    // The faded part takes 6 units off either line, from (4, 10) to (10, 16) by way of the corner.
    // Replacements must start and end on those two points.
    p.drawPolyline(QPolygonF({{4, 10}, {4, 16}, {10, 16}}));
    MadePen(p);
}

void EditGlyphs(CommandGlyphTable& t) {
    t[7000] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(16.5, 2), QPointF(16.5, 18));
        p.drawLine(QPointF(2.5, 15), QPointF(9, 12));
        MadePen(p);
        // Continues the given stub at its own slope: it rises 3 over 6.5, so 7.5 units further on
        // it has climbed 3.46, from 12 to 8.54.
        p.drawLine(QPointF(9, 12), QPointF(16.5, 8.54));
    };
    t[7010] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(17, 2), QPointF(17, 18));
        for (double y : {4.0, 10.0, 16.0}) {
            // Set anew in each pass, because the extension of the previous line left the made pen
            // in force.
            GivenPen(p);
            p.drawLine(QPointF(2, y), QPointF(7.5, y));
            MadePen(p);
            p.drawLine(QPointF(7.5, y), QPointF(17, y));
        }
    };
    t[7020] = [](QPainter& p) {
        MadePen(p);
        p.drawLine(QPointF(2, 15), QPointF(8.6, 10.9));
        // Both halves lie on the line from (2, 15) to (18, 5). The gap is centred on (10, 10),
        // where the small square marks the break.
        p.drawLine(QPointF(11.4, 9.1), QPointF(18, 5));
        Pen(p, Marked, 1.2);
        p.drawRect(QRectF(8.2, 8.2, 3.6, 3.6));
    };
    t[7030] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 16), QPointF(10, 16));
        p.drawLine(QPointF(16, 2.5), QPointF(16, 10));
        MadePen(p);
        p.drawPolyline(QPolygonF({{10, 16}, {16, 16}, {16, 10}}));
    };
    t[7040] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(6, 3), QPointF(6, 17));
        p.drawLine(QPointF(14, 3), QPointF(14, 17));
        p.drawLine(QPointF(1.5, 10), QPointF(6, 10));
        p.drawLine(QPointF(14, 10), QPointF(18.5, 10));
        BeforePen(p);
        p.drawLine(QPointF(6, 10), QPointF(14, 10));
        CrossOut(p, {10, 10}, 2.5);
    };
    t[7050] = [](QPainter& p) {
        CutCorner(p);
        p.drawLine(QPointF(4, 10), QPointF(10, 16));
    };
    t[7060] = [](QPainter& p) {
        CutCorner(p);
        // A quarter circle about (10, 10), counter-clockwise from 180 to 270 degrees, so it joins
        // (4, 10) to (10, 16) and meets both lines smoothly.
        p.drawPath(Arc({10, 10}, 6, 180, 90));
    };
    t[7070] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(3, 17), QPointF(17, 3));
        CrossOut(p, {10, 10}, 5);
    };
    t[7080] = [](QPainter& p) {
        Window(p, QRectF(1.5, 1.5, 17, 17));
        GivenPen(p);
        p.drawEllipse(QPointF(6.5, 7), 3, 3);
        p.drawLine(QPointF(9, 15.5), QPointF(16, 8.5));
        CrossOut(p, {10, 10}, 4.5);
    };
    t[7090] = [](QPainter& p) {
        const QPainterPath outline = Outline(QRectF(2, 2.5, 15.5, 15));
        p.save();
        p.setClipPath(outline);
        Pen(p, Made, 1.1);
        // Each stroke leans 20 units to the right on its way up, so the first ones start left of
        // the grid to fill the upper left corner. The clip trims them to the outline.
        for (double x = -16; x < 20; x += 3.2) p.drawLine(QPointF(x, 20), QPointF(x + 20, 0));
        p.restore();
        GivenPen(p);
        // Drawn after the clip is lifted; under it the outer half of the stroke would be cut off.
        p.drawPath(outline);
    };
    t[7100] = [](QPainter& p) {
        Restyled(p, FlatPen(Ink, 1.1, Qt::DashLine), FlatPen(Ink, 3.2, Qt::SolidLine));
    };
    t[7110] = [](QPainter& p) {
        Restyled(p, FlatPen(Ink, 1.8, Qt::SolidLine), FlatPen(NewColour, 1.8, Qt::SolidLine));
    };
    t[7120] = [](QPainter& p) {
        AllRestyled(p, FlatPen(Ink, 1.2, Qt::DashLine), FlatPen(NewColour, 1.4, Qt::DashLine));
    };
    t[7130] = [](QPainter& p) { AllRestyled(p, FlatPen(Ink, 1.2, Qt::DashLine), ChainPen(Ink, 1.2)); };
    t[7140] = [](QPainter& p) {
        AllRestyled(p, FlatPen(OldColour, 1.8, Qt::SolidLine), FlatPen(NewColour, 1.8, Qt::SolidLine));
    };
    t[7150] = [](QPainter& p) {
        Pen(p, Ink, 1);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 2, 9, 13), 11);
        MadePen(p);
        Letter(p, QStringLiteral("A"), QRectF(10, 2, 9.5, 13), 11, Face::Slanted);
        MoveArrow(p, {4, 18}, {15.5, 18});
    };
    t[7160] = [](QPainter& p) {
        BeforePen(p);
        TitleFrame(p, QRectF(1.5, 9.5, 10, 8));
        MadePen(p);
        TitleFrame(p, QRectF(8.5, 1.5, 10, 8));
        MoveArrow(p, {2.5, 7.5}, {7, 3});
    };
    t[7170] = [](QPainter& p) {
        MadePen(p);
        TitleFrame(p, QRectF(1.5, 1.5, 13, 10));
        p.translate(9, 9);
        // The disk covers 2.5 to 17.5 in its own units, which become about 10.4 to 18.6 here, over
        // the lower right of the frame. It comes last because the transform is not undone.
        p.scale(0.55, 0.55);
        Disk(p);
    };
}

void MoveGlyphs(CommandGlyphTable& t) {
    t[8000] = [](QPainter& p) {
        Window(p, QRectF(1.5, 1.5, 12, 11));
        ChosenPen(p);
        p.drawEllipse(QPointF(5.5, 6), 2.5, 2.5);
        p.drawLine(QPointF(7, 11), QPointF(11.5, 4));
        // The tip sits on the lower right corner of the window, 1.5 + 12 across and 1.5 + 11 down,
        // so the two must move together.
        Pointer(p, {13.5, 12.5});
    };
    t[8010] = [](QPainter& p) {
        ChosenPen(p);
        p.drawPath(Outline(QRectF(2, 2, 15.5, 12.5)));
        Pointer(p, {2, 10});
    };
    t[8020] = [](QPainter& p) {
        GivenPen(p);
        p.drawEllipse(QPointF(5.5, 5), 3.5, 3.5);
        ChosenPen(p);
        p.drawLine(QPointF(2, 14), QPointF(18, 6));
        // The tip lies on the chosen line, which falls 8 over 16: at x = 11 its height is 14 - 4.5
        // = 9.5.
        Pointer(p, {11, 9.5});
    };
    t[8030] = [](QPainter& p) {
        GivenPen(p);
        p.drawEllipse(QPointF(6.5, 7.5), 3.5, 3.5);
        p.drawLine(QPointF(9, 15), QPointF(16, 6));
        Window(p, QRectF(1.5, 2.5, 16.5, 15), Chosen);
        Pen(p, Marked, 1.7);
        p.drawLine(QPointF(2, 18), QPointF(18, 2));
    };
    t[8040] = [](QPainter& p) {
        ChosenPen(p);
        p.drawEllipse(QPointF(6.5, 7.5), 3.5, 3.5);
        p.drawLine(QPointF(9, 16), QPointF(16.5, 7));
        CrossOut(p, {10, 10}, 5);
    };
    t[8050] = [](QPainter& p) {
        Restyled(p, FlatPen(Chosen, 1.1, Qt::DashLine), FlatPen(Chosen, 3.2, Qt::SolidLine));
    };
    t[8060] = [](QPainter& p) {
        Restyled(p, FlatPen(Chosen, 1.8, Qt::SolidLine), FlatPen(NewColour, 1.8, Qt::DashDotLine));
    };
    t[8070] = [](QPainter& p) {
        BeforePen(p);
        Figure(p, {2, 17.5}, 8);
        MadePen(p);
        Figure(p, {10, 9.5}, 8);
        MoveArrow(p, {9.5, 17}, {16.5, 11});
    };
    t[8080] = [](QPainter& p) {
        BeforePen(p);
        Figure(p, {2.5, 17}, 8);
        MadePen(p);
        Figure(p, {10.5, 9}, 8);
        // Runs from corner to corner of the two figures, and the marks follow so that they lie
        // over its ends.
        MoveArrow(p, {2.5, 17}, {10.5, 9});
        MarkedPoint(p, {2.5, 17});
        MarkedPoint(p, {10.5, 9});
    };
    t[8090] = [](QPainter& p) {
        const QPointF centre(4, 17);
        BeforePen(p);
        Figure(p, centre, 11);
        MadePen(p);
        Figure(p, centre, 11, -50);
        // The upright leg turns from 90 to 40 degrees. The arrow goes the same way, from 82 to 44,
        // at a radius of 13.5 and so clear of the leg, which is 11 long.
        TurnArrow(p, centre, 13.5, 82, -38);
        MarkedPoint(p, centre);
    };
    t[8100] = [](QPainter& p) {
        HelperPen(p);
        p.drawLine(QPointF(10, 1), QPointF(10, 19));
        BeforePen(p);
        Figure(p, {2.5, 16.5}, 12);
        MadePen(p);
        // The corner is the reflection of 2.5 in the axis at x = 10, that is 17.5, and mirroring
        // sends the horizontal leg back towards the axis.
        Figure(p, {17.5, 16.5}, 12, 0, true);
    };
    t[8110] = [](QPainter& p) {
        const QPointF base(2.5, 17.5);
        BeforePen(p);
        Figure(p, base, 6);
        MadePen(p);
        Figure(p, base, 15);
        MoveArrow(p, {5, 13.5}, {8.8, 9.5});
        MarkedPoint(p, base);
    };
    t[8120] = [](QPainter& p) {
        const QPointF centre(10, 19);
        GivenPen(p);
        p.drawPath(Arc(centre, 6.5, 15, 150));
        MadePen(p);
        p.drawPath(Arc(centre, 13, 15, 150));
        MoveArrow(p, OnCircle(centre, 7.3, 90), OnCircle(centre, 12.2, 90));
    };
    t[8130] = [](QPainter& p) {
        GivenPen(p);
        p.drawRect(QRectF(6.5, 7, 7, 6));
        MadePen(p);
        // The outer box lies 4.5 units from the inner one on all four sides. With the corner
        // radius also 4.5, the rounded corners are centred on the inner corners, which keeps the
        // distance constant.
        p.drawRoundedRect(QRectF(2, 2.5, 16, 15), 4.5, 4.5);
    };
    t[8140] = [](QPainter& p) {
        GivenPen(p);
        p.drawRect(QRectF(6.5, 7, 7, 6));
        MadePen(p);
        p.drawRect(QRectF(2, 2.5, 16, 15));
    };
    t[8150] = [](QPainter& p) {
        Window(p, QRectF(9, 3.5, 9.5, 13));
        BeforePen(p);
        p.drawLine(QPointF(11, 7), QPointF(11, 14));
        MadePen(p);
        // The right side has moved from the faded line at x = 11 to 2 + 14.5 = 16.5, while the
        // left side, outside the window, stays put.
        p.drawRect(QRectF(2, 7, 14.5, 7));
        MoveArrow(p, {11.5, 10.5}, {16, 10.5});
    };
    t[8160] = [](QPainter& p) {
        LayerCopy(p, [](QPainter& p, double y) { p.drawLine(QPointF(8, y + 1), QPointF(14, y - 1)); });
    };
    t[8170] = [](QPainter& p) {
        LayerCopy(p, [](QPainter& p, double y) {
            p.drawPolygon(QPolygonF({{7.5, y + 1.2}, {9.5, y - 1.2}, {15, y - 1.2}, {13, y + 1.2}}));
        });
    };
    t[8180] = [](QPainter& p) {
        LayerCopy(p, [](QPainter& p, double y) {
            // LayerCopy has just set ink or blue, so reading the pen gives the window the colour
            // of its layer. The window goes last, as it replaces the pen.
            const QColor color = p.pen().color();
            p.drawEllipse(QPointF(9.5, y), 1.6, 1.1);
            p.drawLine(QPointF(12, y + 1), QPointF(15, y - 1));
            Window(p, QRectF(7, y - 2, 9.5, 4), color);
        });
    };
    t[8190] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 17.5), QPointF(8, 11));
        p.drawRect(QRectF(11.5, 2, 6.5, 5.5));
        ChosenPen(p);
        p.drawEllipse(QPointF(5, 5.5), 3.5, 3.5);
        p.drawEllipse(QPointF(14.5, 14), 3.5, 3.5);
        Pointer(p, OnCircle({5, 5.5}, 3.5, -45));
    };
}

void MeasureGlyphs(CommandGlyphTable& t) {
    t[9000] = [](QPainter& p) {
        GivenPen(p);
        p.drawEllipse(QPointF(7, 12.5), 5.5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Made);
        p.drawEllipse(QPointF(14, 6), 5, 5);
        // Letter fills with the pen's colour, so this makes the character white; its box is
        // centred on (14, 6) like the disc beneath.
        Pen(p, Qt::white, 1);
        Letter(p, QStringLiteral("i"), QRectF(10, 2, 8, 8), 7.5);
    };
    t[9010] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(QColor(0xF6, 0xE2, 0x90));
        p.drawRect(QRectF(1.5, 12, 17, 6));
        for (int i = 0; i <= 7; ++i) {
            const double x = 3.5 + i * 2;
            // Odd marks are 2 units long and even ones 3.5, giving a ruler with alternating short
            // and long divisions from x = 3.5 to 17.5.
            p.drawLine(QPointF(x, 12), QPointF(x, i % 2 ? 14 : 15.5));
        }
        Pen(p, Moving, 1.4);
        p.drawLine(QPointF(5.5, 6), QPointF(14.5, 6));
        // The heads take the green of the current pen and point outwards. The shaft ends one unit
        // inside each tip, which keeps the tips sharp.
        ArrowHead(p, {4.5, 6}, {14.5, 6}, 3.6);
        ArrowHead(p, {15.5, 6}, {5.5, 6}, 3.6);
        MarkedPoint(p, {3, 6});
        MarkedPoint(p, {17, 6});
    };
    t[9020] = [](QPainter& p) {
        const QPainterPath outline = Outline(QRectF(2.5, 2.5, 14.5, 15));
        Pen(p, Ink, 1.0);
        p.drawPath(outline);
        QPolygonF run;
        // Samples 41 points from 4 to 88 percent of the path, which starts at the lower left and
        // goes up. The head below reaches on to 95 percent, leaving a gap before the start.
        for (int i = 0; i <= 40; ++i) run << outline.pointAtPercent(0.04 + 0.84 * i / 40);
        Pen(p, Moving, 1.6);
        p.drawPolyline(run);
        ArrowHead(p, outline.pointAtPercent(0.95), outline.pointAtPercent(0.86), 4.2);
    };
    t[9030] = [](QPainter& p) {
        GivenPen(p);
        // Must follow GivenPen, which clears the brush; the other way round the area would stay
        // empty.
        p.setBrush(Area);
        p.drawPath(Outline(QRectF(2.5, 2.5, 15, 15)));
    };
    t[9040] = [](QPainter& p) {
        GivenPen(p);
        p.setBrush(QColor(0xE2, 0xEC, 0xFA));
        p.drawPath(Outline(QRectF(2.5, 2.5, 15, 15)));
        PointElement(p, {9, 10.5});
    };
    t[9050] = [](QPainter& p) {
        GivenPen(p);
        p.drawPolyline(QPolygonF({{13, 4}, {3, 4}, {3, 16}, {17, 16}, {17, 8.5}}));
        MadePen(p);
        // Fills exactly the corner the ink line leaves open, from (13, 4) round to (17, 8.5).
        p.drawPolyline(QPolygonF({{13, 4}, {17, 4}, {17, 8.5}}));
        Pen(p, Marked, 0.9);
        p.drawEllipse(QPointF(16, 5), 3.8, 3.8);
    };
    t[9060] = [](QPainter& p) {
        BeforePen(p);
        p.drawEllipse(QPointF(11.5, 11.5), 5.5, 5.5);
        GivenPen(p);
        p.drawEllipse(QPointF(7.5, 7.5), 5.5, 5.5);
        CrossOut(p, {15.5, 15.5}, 2.8);
    };
}

} // namespace

CommandGlyphTable EditingGlyphs() {
    CommandGlyphTable table;
    EditGlyphs(table);
    MoveGlyphs(table);
    MeasureGlyphs(table);
    return table;
}
