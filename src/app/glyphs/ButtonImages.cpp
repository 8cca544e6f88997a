/*
 * Turns drawing functions into the icons and sketches of the main window. The option buttons build
 * a small lambda that captures the wanted value or state and hand it to GlyphIcon; Command and
 * Named look up a ready drawing in tables built on first use and kept for the rest of the run. The
 * two sketches are painted at once into a fixed-size pixmap instead.
 */
#include "app/glyphs/ButtonImages.h"

#include "app/glyphs/CommandGlyphs.h"
#include "app/glyphs/GlyphParts.h"
#include "app/glyphs/NamedGlyphs.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

using namespace Glyphs;

namespace {

// Built on the first call, which C++ makes thread-safe, and shared afterwards. map::merge moves
// over only codes that are not there yet, so for a code in two tables the drawing from the earlier
// one stays.
const CommandGlyphTable& CommandTable() {
    static const CommandGlyphTable table = [] {
        CommandGlyphTable all = DraftingGlyphs();
        all.merge(AnnotationGlyphs());
        all.merge(EditingGlyphs());
        return all;
    }();
    return table;
}

const NamedGlyphTable& NamedTable() {
    static const NamedGlyphTable table = [] {
        NamedGlyphTable all = ToolBarGlyphs();
        all.merge(MachiningGlyphs());
        return all;
    }();
    return table;
}

// The CAM tab's sketches are drawn on their own pixel grid.
QPixmap Sketch(const Glyph& glyph) {
    QPixmap pixmap(160, 100);
    // A new pixmap's contents are undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    glyph(p);
    return pixmap;
}

// The block's top edge is at y = 60, which the sketches' tools are placed against. Its outline pen
// stays set and draws the tool outlines too.
void Stock(QPainter& p) {
    Pen(p, Ink, 1.2);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(QRectF(10, 60, 140, 30));
}

} // namespace

namespace ButtonImages {

// Types 0 and 6 have no pattern and come out solid; 6 differs by its colour. The longest pattern,
// type 5, adds up to 8.75 line widths, or 17.5 units at width 2, and so fits the 18 unit line.
QIcon LineType(int type) {
    // Dashes and gaps in line widths, short enough that every pattern shows whole on the picture.
    static const QList<qreal> patterns[] = {{},
                                            {2.5, 1},
                                            {0.75, 1},
                                            {2.5, 1, 0.75, 1},
                                            {2.5, 1, 0.75, 1, 0.75, 1},
                                            {2.5, 1, 0.75, 1, 0.75, 1, 0.75, 1},
                                            {}};
    return GlyphIcon([type](QPainter& p) {
        const int t = std::clamp(type, 0, 6);
        // Flat caps matter: square ones would lengthen a dash by half a width at both ends and
        // close the gaps, which are one width long.
        QPen pen(t == 6 ? Moving : Ink, 2, Qt::SolidLine, Qt::FlatCap);
        if (!patterns[t].isEmpty()) pen.setDashPattern(patterns[t]);
        p.setPen(pen);
        p.drawLine(QPointF(1, 10), QPointF(19, 10));
    });
}

QIcon LineWidth(int width) {
    return GlyphIcon([width](QPainter& p) {
        const int thickness = std::clamp(width, 1, 3);
        // On whole pixels, so that the edges stay sharp.
        const double middle = thickness % 2 ? 10.5 : 10;
        // Width 1 covers y from 10 to 11, width 2 from 9 to 11 and width 3 from 9 to 12.
        p.setPen(QPen(Ink, thickness, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(1, middle), QPointF(13, middle));
        // Arrows pointing at the line's edges from above and below: its thickness.
        Pen(p, Ink, 1.0);
        // Dividing by 2.0 keeps the half: for width 3 the tips lie at 10.5 - 1.5 = 9 and 10.5 +
        // 1.5 = 12, exactly on the edges.
        ArrowHead(p, {16.5, middle - thickness / 2.0}, {16.5, 2}, 4);
        ArrowHead(p, {16.5, middle + thickness / 2.0}, {16.5, 18}, 4);
    });
}

QIcon Colour(int index, QColor color) {
    return GlyphIcon([index, color](QPainter& p) {
        // The index only decides between automatic and a fixed colour; which colour is shown comes
        // from `color` alone.
        if (index < 0) {
            // Automatic: each kind of entity its own colour.
            p.setPen(Qt::NoPen);
            const QColor thirds[] = {{0xE0, 0x40, 0x40}, {0x40, 0xB0, 0x40}, {0x40, 0x60, 0xE0}};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(thirds[i]);
                // Qt counts pie angles in sixteenths of a degree, counterclockwise. The slices
                // start at 90, 210 and 330 degrees and span 120, closing the circle.
                p.drawPie(QRectF(3, 3, 14, 14), (90 + 120 * i) * 16, 120 * 16);
            }
            return;
        }
        Pen(p, Ink, 1.0);
        p.setBrush(color);
        p.drawRect(QRectF(3, 3, 14, 14));
    });
}

namespace {

// An arrow head of the kind at the left end of a line.
void ArrowGlyph(QPainter& p, int kind) {
    GivenPen(p);
    // Drawn for all kinds, so kind 0 and unknown values show a bare line. It starts at x = 4, a
    // unit behind the heads' tip at 3.
    p.drawLine(QPointF(4, 10), QPointF(19, 10));
    const QPolygonF head({{3, 10}, {10, 6.5}, {10, 13.5}});
    switch (kind) {
    case 1:
        p.drawPolyline(QPolygonF({{10, 6.5}, {3, 10}, {10, 13.5}}));
        break;
    case 2:
        p.drawPolygon(head);
        break;
    case 3:
        p.setBrush(Ink);
        p.drawPolygon(head);
        break;
    case 4:
        p.drawEllipse(QPointF(5, 10), 3, 3);
        break;
    case 5:
        p.setBrush(Ink);
        p.drawEllipse(QPointF(5, 10), 3, 3);
        break;
    case 6:
        // The slash has its middle at (4, 10), the end of the line.
        p.drawLine(QPointF(1, 14), QPointF(7, 6));
        break;
    case 7:
        p.drawPolygon(QPolygonF({{3, 10}, {7, 5}, {7, 15}}));
        break;
    default:
        break;
    }
}

} // namespace

QIcon Arrow(int kind) {
    return GlyphIcon([kind](QPainter& p) { ArrowGlyph(p, kind); });
}

QIcon RightArrow(int kind) {
    return GlyphIcon([kind](QPainter& p) {
        // Together these map x to GlyphGrid - x, so the tip at 3 lands 3 units from the right
        // edge. Scaling first would reverse the shift too and push the picture off the grid.
        p.translate(GlyphGrid, 0);
        p.scale(-1, 1);
        ArrowGlyph(p, kind);
    });
}

QIcon DimRound(int decimals) {
    static const char* texts[] = {"0", ".1", ".01", ".001", ".0001"};
    return GlyphIcon([decimals](QPainter& p) {
        Pen(p, Ink, 1.0);
        // The clamp keeps the index inside the five texts for any number of decimals.
        Letter(p, texts[std::clamp(decimals, 0, 4)], QRectF(0.5, 0, 19, 20), 7);
    });
}

QIcon TextSlant(bool down) {
    return GlyphIcon([down](QPainter& p) {
        Pen(p, down ? Made : Ink, 1.0);
        Letter(p, QStringLiteral("A"), QRectF(2, 2, 16, 16), 14, down ? Face::Slanted : Face::Upright);
    });
}

QIcon DimCenter(bool down) {
    return GlyphIcon([down](QPainter& p) {
        Pen(p, Ink, 1.0);
        p.drawLine(QPointF(2, 18), QPointF(2, 9));
        p.drawLine(QPointF(18, 18), QPointF(18, 9));
        Pen(p, down ? Made : Ink, 1.2);
        DimensionLine(p, {2, 14.5}, {18, 14.5});
        p.save();
        p.translate(0, -1);
        p.scale(1.4, 1.4);
        // The point is given before the shift and scale: 10 / 1.4 ends up at x = 10, the middle of
        // the line, and 4.2 at about 5.9, near its left end. Both have y = 6.5 * 1.4 - 1 = 8.1.
        DimensionValue(p, down ? QPointF(10 / 1.4, 6.5) : QPointF(4.2, 6.5));
        p.restore();
    });
}

QIcon CopySwitch(bool down) {
    return GlyphIcon([down](QPainter& p) {
        if (!down) {
            DrawingSheet(p, QRectF(8, 6.5, 10, 12));
            MoveArrow(p, {1.5, 2.5}, {7.5, 8});
            return;
        }
        // A copy is added: the sheet stays and a second one comes.
        DrawingSheet(p, QRectF(1.5, 1.5, 10, 12));
        DrawingSheet(p, QRectF(6, 5.5, 10, 12));
        Pen(p, Moving, 2.2);
        p.drawLine(QPointF(15.5, 11), QPointF(15.5, 19));
        p.drawLine(QPointF(11.5, 15), QPointF(19.5, 15));
    });
}

QIcon AutoPointCancel(bool down) {
    return GlyphIcon([down](QPainter& p) {
        // The marks of the snaps: end point, intersection, quadrant point.
        Pen(p, Marked, 1.3);
        p.drawRect(QRectF(2, 4, 5, 5));
        p.drawEllipse(QPointF(15, 6.5), 2.8, 2.8);
        p.drawPolygon(QPolygonF({{10, 11}, {13, 16.5}, {7, 16.5}}));
        if (down) {
            Pen(p, Ink, 1.8);
            p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
            // 135 and -45 are opposite, so the stroke is a diameter from upper left to lower
            // right, drawn last to cross the marks.
            p.drawLine(OnCircle({10, 10}, 8.5, 135), OnCircle({10, 10}, 8.5, -45));
        }
    });
}

QIcon LayerNextShow(bool down) {
    return GlyphIcon([down](QPainter& p) {
        Layer(p, {10, 4}, down ? QColor(0xE0, 0xA0, 0x40) : QColor(0xD0, 0xD0, 0xD0));
        // Painted second, so it covers the other layer where they overlap; only that other layer
        // changes with the state.
        Layer(p, {10, 9}, QColor::fromHsv(200, 90, 240));
    });
}

QIcon LayerShown(bool shown) {
    return GlyphIcon([shown](QPainter& p) {
        Pen(p, Ink, 1.0);
        p.setBrush(shown ? QColor(0x40, 0xA0, 0x40) : QColor(0xD0, 0xD0, 0xD0));
        p.drawEllipse(QPointF(10, 10), 5, 5);
    });
}

QIcon Command(int code) {
    const auto& table = CommandTable();
    // Uses find because indexing would insert an empty drawing for an unknown code, which the
    // const table does not allow.
    if (auto it = table.find(code); it != table.end()) return GlyphIcon(it->second);
    return QIcon();
}

QIcon Named(std::string_view buttonName) {
    const auto& table = NamedTable();
    if (auto it = table.find(buttonName); it != table.end()) return GlyphIcon(it->second);
    return QIcon();
}

QPixmap MillSketch() {
    return Sketch([](QPainter& p) {
        Stock(p);
        p.setBrush(QColor(0x90, 0xA0, 0xC0));
        // The tool is centred on x = 70, where its axis is drawn, and ends at y = 56, 4 above the
        // stock.
        p.drawRect(QRectF(60, 10, 20, 46));
        Pen(p, Marked, 1.5, Qt::DashLine);
        p.drawLine(QPointF(70, 4), QPointF(70, 96));
        Pen(p, Marked, 2);
        p.drawLine(QPointF(86, 50), QPointF(124, 50));
        ArrowHead(p, {130, 50}, {86, 50}, 8);
    });
}

QPixmap DrillSketch() {
    return Sketch([](QPainter& p) {
        Stock(p);
        p.setBrush(Qt::white);
        // The hole is as wide as the drill, 72 to 88, and ends at y = 82, short of the stock's
        // underside at 90. It has to follow Stock to cover the grey.
        p.drawRect(QRectF(72, 60, 16, 22));
        p.setBrush(QColor(0x90, 0xA0, 0xC0));
        p.drawPolygon(QPolygonF({{72, 8}, {88, 8}, {88, 48}, {80, 56}, {72, 48}}));
        Pen(p, Marked, 1.5, Qt::DashLine);
        p.drawLine(QPointF(80, 4), QPointF(80, 96));
    });
}

} // namespace ButtonImages
