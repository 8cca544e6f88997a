/*
 * Draws the pictures of buttons and choices with QPainter calls instead of loading image files.
 * The functions in ButtonImages pass a drawing function to Icon, which has Paint run it at once on
 * a transparent pixmap; Named takes that function from a table, the others build it from their
 * arguments, and the two sketches call Paint directly for a larger picture. Pen, brush and font
 * belong to the painter and carry over from one helper to the next, so the order of calls within a
 * picture matters.
 */
#include "app/ButtonImages.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

// Width and height of an icon in pixels. The glyphs use fixed coordinates up to about 20 and
// nothing scales them, so another value here would crop them or leave a margin.
constexpr int Size = 20;
using Glyph = std::function<void(QPainter&)>;

const QColor Ink(0x20, 0x20, 0x20);
const QColor Blue(0x20, 0x50, 0xC0);
const QColor Red(0xC0, 0x20, 0x20);
const QColor Green(0x20, 0x90, 0x30);
const QColor Paper(0xFF, 0xFF, 0xF0);

// Each glyph starts with a thin ink pen and no brush, so shapes are outlines until the glyph sets
// a fill. The pixmap must be cleared first, because a new one holds undefined pixels.
QPixmap Paint(const Glyph& glyph, int width = Size, int height = Size) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink, 1.2));
    glyph(p);
    return pixmap;
}

// The glyph is run before this returns and the icon keeps only the pixels, so a glyph may capture
// the caller's arguments. Nothing is cached: each call paints again.
QIcon Icon(const Glyph& glyph) {
    return QIcon(Paint(glyph));
}

// Replaces the whole pen, so a dash style or width set earlier does not survive the call; the
// brush stays as it was. Flat caps end a line exactly at its end points, where Qt's default square
// cap would add half the pen width.
void Pen(QPainter& p, QColor color, double width = 1.2, Qt::PenStyle style = Qt::SolidLine) {
    p.setPen(QPen(color, width, style, Qt::FlatCap));
}

// The text takes the colour of the current pen, so a caller picks the colour before calling. The
// font size is in pixels, which keeps the letters in proportion to the fixed icon size whatever
// the screen resolution.
void Label(QPainter& p, const QString& text, QRectF box = QRectF(0, 0, Size, Size), int pixels = 9) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// Draws two strokes from the tip, each turned 28 degrees away from the line back to from. Only the
// direction of from counts, not its distance, but it must differ from tip. Tip (4, 9) and from (8,
// 5) give a line at 45 degrees, so the strokes lie at 73 and 17 degrees.
void ArrowHead(QPainter& p, QPointF tip, QPointF from, double length = 4.5) {
    const QLineF back(tip, from);
    QLineF side1 = back;
    side1.setLength(length);
    side1.setAngle(back.angle() + 28);
    QLineF side2 = back;
    side2.setLength(length);
    side2.setAngle(back.angle() - 28);
    p.drawLine(side1);
    p.drawLine(side2);
}

// Outlines the sheet with the current pen and switches the brush off afterwards, so a caller that
// wants another filled shape has to set its brush again.
void Page(QPainter& p, QRectF r) {
    p.setBrush(Paper);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

void Folder(QPainter& p) {
    p.setBrush(QColor(0xE8, 0xC0, 0x50));
    p.drawPolygon(QPolygonF({{2, 6}, {8, 6}, {10, 8}, {18, 8}, {18, 16}, {2, 16}}));
    p.setBrush(Qt::NoBrush);
}

void Disk(QPainter& p) {
    p.setBrush(QColor(0x50, 0x70, 0xC0));
    p.drawRect(QRectF(3, 3, 14, 14));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 3, 8, 5));
    p.drawRect(QRectF(5, 11, 10, 6));
    p.setBrush(Qt::NoBrush);
}

// Painted from back to front: the lower sheet comes last and covers the body from y 12 to 15, so
// that it seems to come out of it.
void Printer(QPainter& p) {
    Page(p, QRectF(6, 2, 8, 6));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(QRectF(2, 8, 16, 7));
    p.setBrush(Qt::NoBrush);
    Page(p, QRectF(6, 12, 8, 6));
}

// The lens takes the caller's pen, while the handle sets its own and leaves it at 2.5 wide. A
// caller that has drawn dots or dashes goes back to a solid pen first if the lens is to be solid.
void Magnifier(QPainter& p) {
    p.drawEllipse(QRectF(3, 3, 9, 9));
    Pen(p, Ink, 2.5);
    p.drawLine(QPointF(11, 11), QPointF(17, 17));
}

// The two directions are mirror images about x = 10: each x becomes 20 - x, so a change to one
// branch needs the same change in the other.
void CurvedArrow(QPainter& p, bool left) {
    Pen(p, Blue, 1.8);
    QPainterPath path;
    if (left) {
        path.moveTo(15, 15);
        path.cubicTo(17, 6, 8, 4, 4, 9);
        p.drawPath(path);
        ArrowHead(p, {4, 9}, {8, 5});
    } else {
        path.moveTo(5, 15);
        path.cubicTo(3, 6, 12, 4, 16, 9);
        p.drawPath(path);
        ArrowHead(p, {16, 9}, {12, 5});
    }
}

// Sets its own pen and leaves it set, 2 wide and in the arrow's colour; shapes meant to be in ink
// are drawn before it.
void StraightArrow(QPainter& p, QPointF from, QPointF to, QColor color = Blue) {
    Pen(p, color, 2);
    p.drawLine(from, to);
    ArrowHead(p, to, from, 5);
}

// Traces with the current pen from (4, 15) up, across and round to (14, 15). Closing adds just the
// bottom edge back to (4, 15), which is the whole difference between the closed and open pictures.
void Contour(QPainter& p, bool closed) {
    QPainterPath path;
    path.moveTo(4, 15);
    path.lineTo(4, 6);
    path.lineTo(11, 4);
    path.cubicTo(18, 4, 18, 12, 14, 15);
    if (closed) path.closeSubpath();
    p.drawPath(path);
}

// The dashed rectangle goes all the way round in both cases; closed affects the contour alone. The
// pen is left red, which also colours any label drawn next.
void ToolPath(QPainter& p, bool closed) {
    Pen(p, Ink);
    Contour(p, closed);
    Pen(p, Red, 1, Qt::DashLine);
    p.drawRect(QRectF(1.5, 1.5, 17, 16));
}

// Pictures of the buttons that are not drawing commands.
const std::map<std::string, Glyph>& NamedGlyphs() {
    // Built on the first call and kept for the rest of the run. The keys are button names and must
    // match them letter for letter, odd spellings included. Of two entries with the same key one
    // would be dropped without an error.
    static const std::map<std::string, Glyph> glyphs = {
        {"DrawOpenButton", Folder},
        {"NcOpenButton", Folder},
        {"CommDlgButton", Folder},
        {"DrawSaveButton", Disk},
        {"NcSaveButton", Disk},
        {"DrawSaveAsButton",
         [](QPainter& p) {
             Disk(p);
             Pen(p, Red, 2);
             p.drawLine(QPointF(11, 18), QPointF(18, 11));
         }},
        {"NcSaveAsButton",
         [](QPainter& p) {
             Disk(p);
             Pen(p, Red, 2);
             p.drawLine(QPointF(11, 18), QPointF(18, 11));
         }},
        {"NcNewButton", [](QPainter& p) { Page(p, QRectF(4, 2, 12, 16)); }},
        {"PropButton",
         [](QPainter& p) {
             Page(p, QRectF(3, 3, 14, 14));
             p.drawRect(QRectF(11, 12, 6, 5));
         }},
        {"PrintButton", Printer},
        {"NcPrintButton", Printer},
        {"ConfigButton",
         [](QPainter& p) {
             Pen(p, Ink, 3);
             // Eight spokes turn about (10, 10) and reach 8 pixels out. The grey disc of radius
             // 5.5 is drawn over them afterwards, so that 2.5 pixels of each remain visible as
             // teeth.
             for (int a = 0; a < 360; a += 45) {
                 QLineF spoke(QPointF(10, 10), QPointF(10, 2));
                 spoke.setAngle(a);
                 spoke.setLength(8);
                 p.drawLine(spoke);
             }
             Pen(p, Ink, 1.2);
             p.setBrush(QColor(0xC0, 0xC0, 0xC0));
             p.drawEllipse(QRectF(4.5, 4.5, 11, 11));
             p.setBrush(Qt::white);
             p.drawEllipse(QRectF(8, 8, 4, 4));
         }},
        {"BoxZoomButton",
         [](QPainter& p) {
             Pen(p, Ink, 1, Qt::DotLine);
             p.drawRect(QRectF(1.5, 1.5, 12, 12));
             // Back to a solid pen, or the lens would be dotted like the box.
             Pen(p, Ink);
             Magnifier(p);
         }},
        {"FitButton",
         [](QPainter& p) {
             // The square comes before the arrows because StraightArrow changes the pen to blue.
             p.drawRect(QRectF(6, 6, 8, 8));
             StraightArrow(p, {6, 6}, {1.5, 1.5});
             StraightArrow(p, {14, 14}, {18.5, 18.5});
         }},
        {"BackButton",
         [](QPainter& p) {
             StraightArrow(p, {17, 10}, {3, 10}, Green);
         }},
        {"ForwardButton",
         [](QPainter& p) {
             StraightArrow(p, {3, 10}, {17, 10}, Green);
         }},
        {"UndoButton", [](QPainter& p) { CurvedArrow(p, true); }},
        {"NcUndoButton", [](QPainter& p) { CurvedArrow(p, true); }},
        {"RedoButton", [](QPainter& p) { CurvedArrow(p, false); }},
        {"NcRedoButton", [](QPainter& p) { CurvedArrow(p, false); }},
        {"ClipCutButton",
         [](QPainter& p) {
             p.drawEllipse(QRectF(2, 12, 5, 5));
             p.drawEllipse(QRectF(13, 12, 5, 5));
             Pen(p, Ink, 1.5);
             p.drawLine(QPointF(6, 12), QPointF(14, 2));
             p.drawLine(QPointF(14, 12), QPointF(6, 2));
         }},
        {"ClipCopyButton",
         [](QPainter& p) {
             Page(p, QRectF(2, 2, 10, 12));
             Page(p, QRectF(8, 6, 10, 12));
         }},
        {"ClipPasteButton",
         [](QPainter& p) {
             p.setBrush(QColor(0xC0, 0x90, 0x50));
             p.drawRect(QRectF(3, 3, 12, 15));
             Page(p, QRectF(8, 8, 10, 10));
             // Page has switched the brush off, so the clip needs a fill of its own; it is drawn
             // last to lie over the top edge of the board.
             p.setBrush(Qt::gray);
             p.drawRect(QRectF(6, 1.5, 6, 3));
         }},
        {"SpoideButton",
         [](QPainter& p) {
             Pen(p, Ink, 3);
             p.drawLine(QPointF(4, 16), QPointF(12, 8));
             Pen(p, Ink, 5);
             p.drawLine(QPointF(13, 7), QPointF(16, 4));
         }},
        {"GridSwitchButton",
         [](QPainter& p) {
             Pen(p, Blue, 2);
             // Both loops take 3, 8, 13 and 18, which gives 16 dots.
             for (int x = 3; x < 20; x += 5)
                 for (int y = 3; y < 20; y += 5) p.drawPoint(QPointF(x, y));
         }},
        {"OriginButton",
         [](QPainter& p) {
             Pen(p, Red, 1.5);
             p.drawEllipse(QRectF(5, 5, 10, 10));
             p.drawLine(QPointF(10, 1), QPointF(10, 19));
             p.drawLine(QPointF(1, 10), QPointF(19, 10));
         }},
        {"VertPointButton",
         [](QPainter& p) {
             p.drawLine(QPointF(2, 16), QPointF(18, 16));
             p.drawLine(QPointF(10, 3), QPointF(10, 16));
             p.drawRect(QRectF(10, 12, 4, 4));
         }},
        {"CrossPointButton",
         [](QPainter& p) {
             p.drawLine(QPointF(3, 3), QPointF(17, 17));
             p.drawLine(QPointF(17, 3), QPointF(3, 17));
             Pen(p, Red, 1.5);
             p.drawEllipse(QRectF(7, 7, 6, 6));
         }},
        {"SidePointButton",
         [](QPainter& p) {
             p.drawLine(QPointF(2, 16), QPointF(14, 4));
             Pen(p, Red, 1.5);
             p.drawRect(QRectF(12, 2, 5, 5));
         }},
        {"PolePointButton",
         [](QPainter& p) {
             p.drawEllipse(QRectF(3, 5, 12, 12));
             Pen(p, Red, 1.5);
             p.drawRect(QRectF(7, 2.5, 4, 4));
         }},
        {"CenterPointButton",
         [](QPainter& p) {
             p.drawEllipse(QRectF(3, 3, 14, 14));
             Pen(p, Red, 1.5);
             p.drawLine(QPointF(10, 7), QPointF(10, 13));
             p.drawLine(QPointF(7, 10), QPointF(13, 10));
         }},
        {"OnPointButton",
         [](QPainter& p) {
             p.drawLine(QPointF(2, 16), QPointF(18, 4));
             Pen(p, Red, 1.5);
             p.drawEllipse(QRectF(7.5, 7.5, 5, 5));
         }},
        {"LayerAllShowlButton",
         [](QPainter& p) {
             // Three diamonds from back to front, each 3 pixels lower and 30 degrees further in
             // hue than the one before: hues 200, 230 and 260. Each covers part of its
             // predecessor.
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(QColor::fromHsv(200 + i * 30, 90, 240));
                 p.drawPolygon(
                     QPolygonF({{2, 8.0 + i * 3}, {10, 5.0 + i * 3}, {18, 8.0 + i * 3}, {10, 11.0 + i * 3}}));
             }
         }},
        {"LayerAllNotShowButton",
         [](QPainter& p) {
             // One diamond in the place of the middle one of the stack above, with the hue of the
             // first.
             p.setBrush(QColor::fromHsv(200, 90, 240));
             p.drawPolygon(QPolygonF({{2, 11}, {10, 8}, {18, 11}, {10, 14}}));
         }},
        {"BackLayerColorButton",
         [](QPainter& p) {
             p.setBrush(QColor(0xE0, 0x80, 0x80));
             p.drawPolygon(QPolygonF({{2, 8}, {10, 5}, {18, 8}, {10, 11}}));
             p.setBrush(QColor(0x80, 0xC0, 0x80));
             p.drawPolygon(QPolygonF({{2, 13}, {10, 10}, {18, 13}, {10, 16}}));
         }},
        {"CrossCursorButton",
         [](QPainter& p) {
             p.drawLine(QPointF(10, 1), QPointF(10, 19));
             p.drawLine(QPointF(1, 10), QPointF(19, 10));
         }},
        {"NcFindButton", Magnifier},
        {"NcNextButton",
         [](QPainter& p) {
             Magnifier(p);
             StraightArrow(p, {12, 4}, {19, 4}, Green);
         }},
        {"NcReplaceButton",
         [](QPainter& p) {
             Label(p, "A", QRectF(0, 0, 10, 12));
             Label(p, "B", QRectF(10, 8, 10, 12));
             Pen(p, Green, 1.2);
             p.drawLine(QPointF(5, 13), QPointF(9, 16));
         }},
        {"HomeButton",
         [](QPainter& p) {
             p.setBrush(QColor(0xF0, 0xE0, 0xC0));
             p.drawPolygon(QPolygonF({{10, 2}, {18, 9}, {15, 9}, {15, 17}, {5, 17}, {5, 9}, {2, 9}}));
         }},
        {"NcSingleButton",
         [](QPainter& p) {
             p.setBrush(Green);
             p.drawPolygon(QPolygonF({{4, 4}, {13, 10}, {4, 16}}));
             p.drawRect(QRectF(14, 4, 2, 12));
         }},
        {"NcRunButton",
         [](QPainter& p) {
             p.setBrush(Green);
             p.drawPolygon(QPolygonF({{5, 3}, {16, 10}, {5, 17}}));
         }},
        {"NcPauseButton",
         [](QPainter& p) {
             p.setBrush(Blue);
             p.drawRect(QRectF(5, 4, 3, 12));
             p.drawRect(QRectF(12, 4, 3, 12));
         }},
        {"NcStopButton",
         [](QPainter& p) {
             p.setBrush(Red);
             p.drawRect(QRectF(5, 5, 10, 10));
         }},
        {"HoleButton",
         [](QPainter& p) {
             p.drawEllipse(QRectF(4, 4, 12, 12));
             Pen(p, Red);
             p.drawLine(QPointF(10, 1), QPointF(10, 19));
             p.drawLine(QPointF(1, 10), QPointF(19, 10));
         }},
        {"AutoHoleButton",
         [](QPainter& p) {
             for (QPointF c : {QPointF(5, 5), QPointF(15, 5), QPointF(5, 15), QPointF(15, 15)})
                 p.drawEllipse(c, 3, 3);
             // The cross marks the top right hole, centred on (15, 5), and reaches 4 pixels each
             // way, one beyond the circle.
             Pen(p, Red);
             p.drawLine(QPointF(15, 1), QPointF(15, 9));
             p.drawLine(QPointF(11, 5), QPointF(19, 5));
         }},
        {"AutoHoleAreaButton",
         [](QPainter& p) {
             Pen(p, Red, 1, Qt::DashLine);
             p.drawRect(QRectF(1.5, 1.5, 17, 17));
             Pen(p, Ink);
             p.drawEllipse(QPointF(7, 7), 3, 3);
             p.drawEllipse(QPointF(13, 13), 3, 3);
         }},
        {"AutoHoleAreaCanButton",
         [](QPainter& p) {
             Pen(p, Ink, 1, Qt::DashLine);
             p.drawRect(QRectF(1.5, 1.5, 17, 17));
             Pen(p, Red, 2);
             p.drawLine(QPointF(4, 4), QPointF(16, 16));
             p.drawLine(QPointF(16, 4), QPointF(4, 16));
         }},
        {"ConterButton", [](QPainter& p) { ToolPath(p, true); }},
        {"OpenConterButton", [](QPainter& p) { ToolPath(p, false); }},
        {"ConterOffsetButton",
         [](QPainter& p) {
             ToolPath(p, true);
             // ToolPath has left the pen red, so the letter comes out red as well.
             Label(p, "C", QRectF(6, 5, 10, 10), 8);
         }},
        {"OpenConterOffsetButton",
         [](QPainter& p) {
             ToolPath(p, false);
             Label(p, "C", QRectF(6, 5, 10, 10), 8);
         }},
        {"LineCutButton",
         [](QPainter& p) {
             // The contour itself is red here and has no dashed rectangle, which sets it apart
             // from the ToolPath pictures.
             Pen(p, Red, 2);
             Contour(p, false);
         }},
        {"MouseMillButton",
         [](QPainter& p) {
             Pen(p, Red, 2);
             p.drawPolyline(QPolygonF({{2, 16}, {7, 5}, {12, 14}, {18, 3}}));
         }},
        {"PockButton",
         [](QPainter& p) {
             p.drawRect(QRectF(2, 2, 16, 16));
             Pen(p, Red, 1);
             p.drawRect(QRectF(5, 5, 10, 10));
             p.drawRect(QRectF(8, 8, 4, 4));
         }},
        {"ZigzagButton",
         [](QPainter& p) {
             p.drawRect(QRectF(2, 2, 16, 16));
             Pen(p, Red, 1);
             // Three passes at y 5, 9 and 13, joined first on the right and then on the left.
             p.drawPolyline(QPolygonF({{4, 5}, {16, 5}, {16, 9}, {4, 9}, {4, 13}, {16, 13}}));
         }},
        {"IslandButton",
         [](QPainter& p) {
             p.drawRect(QRectF(2, 2, 16, 16));
             p.setBrush(QColor(0xC0, 0xC0, 0xC0));
             p.drawEllipse(QRectF(7, 7, 6, 6));
             Pen(p, Red, 1);
             // The brush has to go before the red ring is drawn: the ring encloses the island, and
             // a filled one would paint over it.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(5, 5, 10, 10));
         }},
        {"MountButton",
         [](QPainter& p) {
             // Each circle is inset 3 pixels from the last, giving diameters 16, 10 and 4 around
             // the common centre (10, 10).
             for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(2 + i * 3, 2 + i * 3, 16 - i * 6, 16 - i * 6));
         }},
        {"OpenMountButton",
         [](QPainter& p) {
             // The same circles cut to their upper halves. Qt counts arc angles in sixteenths of a
             // degree, anticlockwise from three o'clock, hence 180 * 16.
             for (int i = 0; i < 3; ++i)
                 p.drawArc(QRectF(2 + i * 3, 2 + i * 3, 16 - i * 6, 16 - i * 6), 0, 180 * 16);
         }},
        {"OrignButton",
         [](QPainter& p) {
             StraightArrow(p, {4, 16}, {18, 16}, Red);
             StraightArrow(p, {4, 16}, {4, 2}, Green);
         }},
        {"InsCodeButton", [](QPainter& p) { Label(p, "G"); }},
        {"FinePathButton",
         [](QPainter& p) {
             Pen(p, Red, 1, Qt::DashLine);
             Contour(p, true);
             Magnifier(p);
         }},
        {"MillStopButton",
         [](QPainter& p) {
             Page(p, QRectF(3, 2, 12, 16));
             Label(p, "NC", QRectF(3, 2, 12, 16), 7);
         }},
        {"ProcDelButton",
         [](QPainter& p) {
             for (int y = 4; y < 18; y += 4) p.drawLine(QPointF(3, y), QPointF(13, y));
             Pen(p, Red, 2);
             p.drawLine(QPointF(11, 11), QPointF(18, 18));
             p.drawLine(QPointF(18, 11), QPointF(11, 18));
         }},
        {"MillLineInButton",
         [](QPainter& p) {
             p.drawArc(QRectF(2, 6, 16, 16), 0, 180 * 16);
             // The arrow ends at (10, 6), the highest point of the arc, whose circle has its
             // centre at (10, 14) and radius 8.
             StraightArrow(p, {10, 1}, {10, 6}, Red);
         }},
        {"MillArcInButton",
         [](QPainter& p) {
             p.drawArc(QRectF(2, 6, 16, 16), 0, 180 * 16);
             Pen(p, Red, 1.5);
             p.drawArc(QRectF(2, -2, 8, 8), 270 * 16, 90 * 16);
         }},
        {"MillArcInOutButton",
         [](QPainter& p) {
             p.drawArc(QRectF(2, 6, 16, 16), 0, 180 * 16);
             Pen(p, Red, 1.5);
             p.drawArc(QRectF(2, -2, 8, 8), 270 * 16, 90 * 16);
             // Mirrors the first red arc about x = 10. The first runs from (6, 6) to (10, 2) and
             // this one from (10, 2) to (14, 6), so they meet in the middle.
             p.drawArc(QRectF(10, -2, 8, 8), 180 * 16, 90 * 16);
         }},
        {"ToLeftButton",
         [](QPainter& p) {
             StraightArrow(p, {16, 16}, {4, 4}, Blue);
         }},
        {"ToRightButton",
         [](QPainter& p) {
             StraightArrow(p, {4, 16}, {16, 4}, Blue);
         }},
    };
    return glyphs;
}

// The picture of each command group, with the command's number within the group below it.
void CommandGlyph(QPainter& p, int group) {
    // The shapes keep to the upper left, about 14 by 13 pixels, to leave the lower right corner
    // for the number. Group 0 and groups above 8 fall to the question mark. A case may leave any
    // pen behind, since Command sets its own before writing the number.
    switch (group) {
    case 1: // points
        p.setBrush(Ink);
        p.drawEllipse(QPointF(7, 7), 2, 2);
        break;
    case 2: // lines and curves
        p.drawLine(QPointF(2, 12), QPointF(13, 2));
        break;
    case 3: // circles, arcs and ellipses
        p.drawEllipse(QRectF(2, 2, 11, 11));
        break;
    case 4: // symbols
        p.drawRect(QRectF(2, 2, 10, 10));
        p.drawLine(QPointF(2, 2), QPointF(12, 12));
        break;
    case 5: // dimensions
        p.drawLine(QPointF(2, 2), QPointF(2, 12));
        p.drawLine(QPointF(13, 2), QPointF(13, 12));
        p.drawLine(QPointF(2, 7), QPointF(13, 7));
        // Each head has its tip on one of the upright lines and points outwards; they are 3 long
        // so that both fit between the uprights.
        ArrowHead(p, {2, 7}, {13, 7}, 3);
        ArrowHead(p, {13, 7}, {2, 7}, 3);
        break;
    case 6: // notes
        Label(p, "A", QRectF(0, 0, 14, 13), 11);
        break;
    case 7: // editing
        p.drawLine(QPointF(2, 12), QPointF(13, 2));
        Pen(p, Red, 1.5);
        p.drawLine(QPointF(5, 3), QPointF(11, 11));
        break;
    case 8: // selection, move and copy
        Pen(p, Ink, 1, Qt::DashLine);
        p.drawRect(QRectF(1.5, 1.5, 8, 8));
        Pen(p, Blue, 1.5);
        p.drawLine(QPointF(6, 6), QPointF(13, 13));
        ArrowHead(p, {13, 13}, {6, 6}, 4);
        break;
    default: // analysis
        Label(p, "?", QRectF(0, 0, 14, 13), 11);
        break;
    }
}

} // namespace

namespace ButtonImages {

// The table has one style for each type from 0 to 6, and a type outside that range takes the
// nearest end. Type 9 is therefore drawn solid like 6, but in ink, because the green is tested
// against the unclamped value.
QIcon LineType(int type) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::CustomDashLine,
                                          Qt::SolidLine};
    return Icon([type](QPainter& p) {
        QPen pen(type == 6 ? Green : Ink, 1.5, styles[std::clamp(type, 0, 6)], Qt::FlatCap);
        // Dash and gap lengths count in pen widths, here 1.5 pixels. From x = 1 the long dash runs
        // to 10, then dots follow at 13 to 14.5 and at 17.5 to 19, where the line ends; the third
        // dot of the pattern no longer fits.
        if (type == 5) pen.setDashPattern({6, 2, 1, 2, 1, 2, 1, 2});
        p.setPen(pen);
        p.drawLine(QPointF(1, 10), QPointF(19, 10));
    });
}

QIcon LineWidth(int width) {
    return Icon([width](QPainter& p) {
        // Widths are drawn half as thick again to tell them apart: 1, 2 and 3 become 1.5, 3 and
        // 4.5 pixels. Values outside 1 to 3 are drawn as the nearest of these.
        Pen(p, Ink, std::clamp(width, 1, 3) * 1.5);
        p.drawLine(QPointF(1, 10), QPointF(19, 10));
    });
}

QIcon Colour(int index, QColor color) {
    return Icon([index, color](QPainter& p) {
        // A negative index stands for the automatic colour, and color is then ignored. From 0 up
        // the index has no further effect: the square is filled with color alone.
        if (index < 0) {
            // Automatic: each kind of entity its own colour.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE0, 0x40, 0x40));
            // Three sectors of 120 degrees start at 90, 210 and 330; the last passes through 0 and
            // closes the circle at 90. Without a pen there are no ink lines between them.
            p.drawPie(QRectF(3, 3, 14, 14), 90 * 16, 120 * 16);
            p.setBrush(QColor(0x40, 0xB0, 0x40));
            p.drawPie(QRectF(3, 3, 14, 14), 210 * 16, 120 * 16);
            p.setBrush(QColor(0x40, 0x60, 0xE0));
            p.drawPie(QRectF(3, 3, 14, 14), 330 * 16, 120 * 16);
            return;
        }
        p.setBrush(color);
        p.drawRect(QRectF(3, 3, 14, 14));
    });
}

QIcon Arrow(int kind) {
    return Icon([kind](QPainter& p) {
        // Every kind shares this line and puts its mark at the left end. Kind 0 and unknown kinds
        // add nothing and show the bare line.
        p.drawLine(QPointF(4, 10), QPointF(19, 10));
        const QPolygonF head({{3, 10}, {10, 6.5}, {10, 13.5}});
        switch (kind) {
        case 1:
            ArrowHead(p, {3, 10}, {19, 10}, 7);
            break;
        case 2:
            // No brush is set, so the shared line shows through the outlined head; kind 3 draws
            // the same triangle filled.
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
            // The stroke's midpoint is (4, 10), exactly where the line begins.
            p.drawLine(QPointF(1, 14), QPointF(7, 6));
            break;
        case 7:
            // Shorter and wider than the shared head: 4 long and 10 across, against 7 by 7.
            p.drawPolygon(QPolygonF({{3, 10}, {7, 5}, {7, 15}}));
            break;
        default:
            break;
        }
    });
}

QIcon DimRound(int decimals) {
    static const char* texts[] = {"0", ".1", ".01", ".001", ".0001"};
    return Icon([decimals](QPainter& p) {
        // Clamped to the table, so 2 gives .01, a negative count shows 0 and anything above 4
        // shows .0001.
        Label(p, texts[std::clamp(decimals, 0, 4)], QRectF(0, 0, Size, Size), 7);
    });
}

QIcon TextSlant(bool down) {
    return Icon([down](QPainter& p) {
        // Sets its own font instead of calling Label, which can make neither italic nor, by
        // default, such large letters.
        QFont font;
        font.setPixelSize(14);
        font.setBold(true);
        font.setItalic(down);
        p.setFont(font);
        p.setPen(down ? Blue : Ink);
        p.drawText(QRectF(0, 0, Size, Size), Qt::AlignCenter, "A");
    });
}

QIcon DimCenter(bool down) {
    return Icon([down](QPainter& p) {
        p.drawLine(QPointF(2, 14), QPointF(18, 14));
        // Pressed, the block spans x 7 to 13 and so sits on 10, the middle of the line; released,
        // it starts at the line's left end.
        p.fillRect(down ? QRectF(7, 6, 6, 5) : QRectF(2, 6, 6, 5), down ? Blue : Ink);
    });
}

QIcon CopySwitch(bool down) {
    return Icon([down](QPainter& p) {
        // Pressed shows two sheets, the rear one drawn first so that the front one overlaps it.
        // Released shows a single sheet with an arrow that stops one pixel short of its edge.
        if (down) Page(p, QRectF(2, 2, 9, 11));
        Page(p, QRectF(8, 7, 9, 11));
        if (!down) {
            Pen(p, Blue, 1.5);
            p.drawLine(QPointF(2, 4), QPointF(7, 9));
            ArrowHead(p, {7, 9}, {2, 4}, 3);
        }
    });
}

QIcon AutoPointCancel(bool down) {
    return Icon([down](QPainter& p) {
        p.drawEllipse(QRectF(5, 5, 10, 10));
        if (down) {
            Pen(p, Red, 2);
            p.drawLine(QPointF(3, 17), QPointF(17, 3));
        }
    });
}

QIcon LayerNextShow(bool down) {
    return Icon([down](QPainter& p) {
        // The state shows in the upper diamond only, orange when pressed and grey when not; the
        // lower one keeps its colour and is drawn second, over the tip of the upper.
        p.setBrush(down ? QColor(0xE0, 0xA0, 0x40) : QColor(0xD0, 0xD0, 0xD0));
        p.drawPolygon(QPolygonF({{2, 8}, {10, 5}, {18, 8}, {10, 11}}));
        p.setBrush(QColor::fromHsv(200, 90, 240));
        p.drawPolygon(QPolygonF({{2, 13}, {10, 10}, {18, 13}, {10, 16}}));
    });
}

QIcon LayerShown(bool shown) {
    return Icon([shown](QPainter& p) {
        p.setBrush(shown ? QColor(0x40, 0xA0, 0x40) : QColor(0xD0, 0xD0, 0xD0));
        p.drawEllipse(QRectF(5, 5, 10, 10));
    });
}

QIcon Command(int code) {
    // Thousands give the group, and the hundreds and tens the number: 3120 is group 3, number 12.
    // The last digit is dropped, so codes 3120 to 3129 share one picture.
    const int group = code / 1000;
    const int number = code % 1000 / 10;
    return Icon([group, number](QPainter& p) {
        CommandGlyph(p, group);
        // Set after CommandGlyph, which may have changed the pen; Label writes in whatever colour
        // the pen has.
        p.setPen(Blue);
        Label(p, QString::number(number), QRectF(8, 10, 12, 10), 8);
    });
}

QIcon Named(std::string_view buttonName) {
    const auto& glyphs = NamedGlyphs();
    // The map is keyed by std::string, so the view is copied for the search. An unknown name
    // returns a null icon rather than failing, and the caller can test for it with isNull.
    if (auto it = glyphs.find(std::string(buttonName)); it != glyphs.end()) return Icon(it->second);
    return QIcon();
}

// Drawn in its own 160 by 100 pixel space, not the icon grid. The cutter ends at y 56, 4 pixels
// above the block, and the dashed axis at x = 70 halves its width of 60 to 80.
QPixmap MillSketch() {
    return Paint(
        [](QPainter& p) {
            p.setBrush(QColor(0xC0, 0xC0, 0xC0));
            p.drawRect(QRectF(10, 60, 140, 30));
            p.setBrush(QColor(0x90, 0xA0, 0xC0));
            p.drawRect(QRectF(60, 10, 20, 46));
            Pen(p, Red, 1.5, Qt::DashLine);
            p.drawLine(QPointF(70, 4), QPointF(70, 96));
            StraightArrow(p, {86, 50}, {130, 50}, Red);
        },
        160, 100);
}

QPixmap DrillSketch() {
    return Paint(
        [](QPainter& p) {
            p.setBrush(QColor(0xC0, 0xC0, 0xC0));
            p.drawRect(QRectF(10, 60, 140, 30));
            p.setBrush(Qt::white);
            // The white hole must follow the grey block it is cut into. It is 16 wide, as is the
            // drill above it, and both are centred on the axis at x = 80.
            p.drawRect(QRectF(72, 60, 16, 22));
            p.setBrush(QColor(0x90, 0xA0, 0xC0));
            p.drawPolygon(QPolygonF({{72, 8}, {88, 8}, {88, 48}, {80, 56}, {72, 48}}));
            Pen(p, Red, 1.5, Qt::DashLine);
            p.drawLine(QPointF(80, 4), QPointF(80, 96));
        },
        160, 100);
}

} // namespace ButtonImages
