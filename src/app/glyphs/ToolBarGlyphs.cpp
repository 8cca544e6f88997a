/*
 * Fills the table of pictures for the tool bars of the drawing tabs, keyed by button name.
 * ToolBarGlyphs hands one table in turn to the functions for files, views, editing, snapping and
 * layers, and each stores painters in it without running them. The painters put together shared
 * parts from Glyphs and shapes given directly in grid units, and rely on drawing order to place
 * one thing in front of another.
 */
#include "app/glyphs/GlyphParts.h"
#include "app/glyphs/NamedGlyphs.h"

#include <QPainter>
#include <QPolygonF>

using namespace Glyphs;

namespace {

// Has the signature of SheetDrawer, so that OpenFolder can take it just like DrawingSheet.
void SymbolSheet(QPainter& p, QRectF box) {
    Sheet(p, box);
    p.save();
    Pen(p, Made, 1.3);
    // Both sides come from the width, which keeps the symbol square on a sheet taller than wide: a
    // box 10 wide gives a symbol of 5.5.
    Symbol(p, QRectF(box.left() + 1.8, box.top() + 1.8, box.width() * 0.55, box.width() * 0.55));
    p.restore();
}

void FileGlyphs(NamedGlyphTable& t) {
    t["DrawOpenButton"] = [](QPainter& p) { OpenFolder(p, DrawingSheet); };
    t["CommDlgButton"] = [](QPainter& p) {
        OpenFolder(p, SymbolSheet);
        MadePen(p);
        p.setBrush(Qt::white);
        Symbol(p, QRectF(9.5, 10.5, 8, 8));
    };
    t["DrawSaveButton"] = Disk;
    t["DrawSaveAsButton"] = [](QPainter& p) {
        Disk(p);
        Pencil(p, {10, 19});
    };
    t["PropButton"] = [](QPainter& p) {
        Sheet(p, QRectF(2.5, 1.5, 15, 17));
        Pen(p, Ink, 1.0);
        TitleFrame(p, QRectF(4.5, 6, 11, 10.5));
    };
    t["PrintButton"] = [](QPainter& p) { Printer(p, DrawingSheet); };
    t["ConfigButton"] = [](QPainter& p) {
        Pen(p, Ink, 3);
        // Eight thick spokes of length 8 become the teeth of a gear: the disc of radius 5.8 drawn
        // over them leaves only the outer 2.2 units visible. Drawn after the disc, they would
        // cross its face.
        for (int degrees = 0; degrees < 360; degrees += 45)
            p.drawLine(QPointF(10, 10), OnCircle({10, 10}, 8, degrees));
        Pen(p, Ink, 1.1);
        p.setBrush(QColor(0xC4, 0xC4, 0xC4));
        p.drawEllipse(QPointF(10, 10), 5.8, 5.8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10, 10), 2.2, 2.2);
    };
}

void ViewGlyphs(NamedGlyphTable& t) {
    t["BoxZoomButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9, Qt::DashLine);
        p.drawRect(QRectF(1.5, 1.5, 12.5, 12.5));
        Magnifier(p, {9, 9}, 4.5);
    };
    t["FitButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.2);
        p.drawRect(QRectF(6.5, 6.5, 7, 7));
        // Each arrow starts on a corner of the square and ends 1.5 units from the corner of the
        // grid.
        MoveArrow(p, {6.5, 6.5}, {1.5, 1.5});
        MoveArrow(p, {13.5, 6.5}, {18.5, 1.5});
        MoveArrow(p, {6.5, 13.5}, {1.5, 18.5});
        MoveArrow(p, {13.5, 13.5}, {18.5, 18.5});
    };
    t["BackButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.0, Qt::DashLine);
        p.drawRect(QRectF(8, 4, 10.5, 12));
        // The arrow starts inside the frame and leaves it on the left. ForwardButton is the mirror
        // image, x becoming 20 - x: 15 to 1.5 turns into 5 to 18.5.
        MoveArrow(p, {15, 10}, {1.5, 10});
    };
    t["ForwardButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.0, Qt::DashLine);
        p.drawRect(QRectF(1.5, 4, 10.5, 12));
        MoveArrow(p, {5, 10}, {18.5, 10});
    };
}

void EditGlyphs(NamedGlyphTable& t) {
    t["UndoButton"] = [](QPainter& p) { UndoArrow(p, true); };
    t["RedoButton"] = [](QPainter& p) { UndoArrow(p, false); };
    t["ClipCutButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.5);
        // The blades mirror each other about x = 10 and cross there, so the left ring belongs to
        // the blade that points to the upper right.
        p.drawLine(QPointF(6.5, 12), QPointF(14, 1.5));
        p.drawLine(QPointF(13.5, 12), QPointF(6, 1.5));
        Pen(p, Marked, 1.5);
        p.drawEllipse(QPointF(5, 15), 3, 3);
        p.drawEllipse(QPointF(15, 15), 3, 3);
    };
    t["ClipCopyButton"] = [](QPainter& p) {
        DrawingSheet(p, QRectF(1.5, 1.5, 10, 12));
        DrawingSheet(p, QRectF(8, 6.5, 10, 12));
    };
    t["ClipPasteButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.0);
        p.setBrush(QColor(0xC8, 0x96, 0x5A));
        // Board, clip and sheet are filled shapes and are drawn from back to front.
        p.drawRoundedRect(QRectF(2, 3, 12, 15.5), 1.2, 1.2);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(5, 1.5, 6, 3));
        DrawingSheet(p, QRectF(8, 7.5, 10.5, 11));
    };
    t["SpoideButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.0);
        p.setBrush(QColor(0xD8, 0xEC, 0xF8));
        p.drawPolygon(QPolygonF({{2, 18}, {3, 15}, {11, 7}, {13, 9}, {5, 17}}));
        p.setBrush(Ink);
        p.drawPolygon(QPolygonF({{10, 6}, {14.5, 1.8}, {18.2, 5.5}, {14, 10}}));
        // The liquid gets no outline and is painted last, since the fill of the tube would
        // otherwise cover it.
        p.setPen(Qt::NoPen);
        p.setBrush(Marked);
        p.drawPolygon(QPolygonF({{3, 15.5}, {6.5, 12}, {8.5, 14}, {5, 17}, {2.5, 17.5}}));
    };
}

void SnapGlyphs(NamedGlyphTable& t) {
    t["GridSwitchButton"] = [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Made);
        // The steps give 3, 7.5, 12 and 16.5 in both directions, as 21 is past the limit: 16 dots.
        for (double x = 3; x < 20; x += 4.5)
            for (double y = 3; y < 20; y += 4.5) p.drawEllipse(QPointF(x, y), 1.1, 1.1);
    };
    t["OriginButton"] = [](QPainter& p) {
        Pen(p, Marked, 1.4);
        p.drawEllipse(QPointF(10, 10), 4.5, 4.5);
        p.drawLine(QPointF(10, 1.5), QPointF(10, 18.5));
        p.drawLine(QPointF(1.5, 10), QPointF(18.5, 10));
    };
    // From here on the pictures of this group follow one scheme: the geometry in the given pen,
    // then the snapped place in red with a mark of its own shape, so that the buttons differ by
    // more than colour.
    t["VertPointButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 16), QPointF(18, 16));
        p.drawLine(QPointF(10, 3), QPointF(10, 16));
        Pen(p, Marked, 1.3);
        // Together with the two lines this closes a square of 4.5 units at their foot (10, 16),
        // the sign for a right angle.
        p.drawPolyline(QPolygonF({{10, 11.5}, {14.5, 11.5}, {14.5, 16}}));
    };
    t["CrossPointButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(3, 3), QPointF(17, 17));
        p.drawLine(QPointF(17, 3), QPointF(3, 17));
        Pen(p, Marked, 1.4);
        p.drawEllipse(QPointF(10, 10), 3.2, 3.2);
    };
    t["SidePointButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 17), QPointF(14, 5));
        Pen(p, Marked, 1.4);
        // The square is centred on the end of the line: 11.5 + 2.5 = 14 and 2.5 + 2.5 = 5.
        p.drawRect(QRectF(11.5, 2.5, 5, 5));
    };
    t["PolePointButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawEllipse(QPointF(10, 11), 6.5, 6.5);
        Pen(p, Marked, 1.4);
        // The diamond's centre (10, 4.5) is the top of the circle, 11 - 6.5. Moving the circle
        // means moving the diamond.
        p.drawPolygon(QPolygonF({{10, 1.5}, {12.5, 4.5}, {10, 7.5}, {7.5, 4.5}}));
    };
    t["CenterPointButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
        Pen(p, Marked, 1.4);
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
        p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    };
    t["OnPointButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawLine(QPointF(2, 16), QPointF(18, 4));
        Pen(p, Marked, 1.4);
        // The triangle surrounds (10, 10), the middle of the line.
        p.drawPolygon(QPolygonF({{10, 6.5}, {13.5, 12.5}, {6.5, 12.5}}));
    };
}

void LayerGlyphs(NamedGlyphTable& t) {
    t["LayerAllShowlButton"] = [](QPainter& p) {
        // The layers start at y = 3.5, 7.5 and 11.5 with hues 200, 230 and 260. The lower ones
        // come later and so lie over those above.
        for (int i = 0; i < 3; ++i) Layer(p, {10, 3.5 + i * 4.0}, QColor::fromHsv(200 + i * 30, 90, 240));
    };
    t["LayerAllNotShowButton"] = [](QPainter& p) {
        // The dashed outlines take the first and third places of the stack in LayerAllShowlButton,
        // and the one filled layer takes the middle place at 7.5.
        Pen(p, Faded, 0.9, Qt::DashLine);
        p.drawPolygon(QPolygonF({{2, 6.5}, {10, 3.5}, {18, 6.5}, {10, 9.5}}));
        p.drawPolygon(QPolygonF({{2, 14.5}, {10, 11.5}, {18, 14.5}, {10, 17.5}}));
        Layer(p, {10, 7.5}, QColor::fromHsv(200, 90, 240));
    };
    t["BackLayerColorButton"] = [](QPainter& p) {
        Layer(p, {10, 3.5}, QColor(0xE8, 0x80, 0x80));
        Layer(p, {10, 7.5}, QColor(0x80, 0xC8, 0x80));
        Layer(p, {10, 11.5}, QColor(0x80, 0xA0, 0xE8));
    };
    t["CrossCursorButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.0);
        p.drawLine(QPointF(10, 0.5), QPointF(10, 19.5));
        p.drawLine(QPointF(0.5, 10), QPointF(19.5, 10));
        Pen(p, Marked, 1.2);
        p.drawRect(QRectF(7.5, 7.5, 5, 5));
    };
}

} // namespace

NamedGlyphTable ToolBarGlyphs() {
    NamedGlyphTable table;
    FileGlyphs(table);
    ViewGlyphs(table);
    EditGlyphs(table);
    SnapGlyphs(table);
    LayerGlyphs(table);
    return table;
}
