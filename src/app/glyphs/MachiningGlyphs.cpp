/*
 * Fills a table that maps button names to the functions painting their pictures, here for
 * drilling, contour, pocket, milling, program and run buttons. MachiningGlyphs creates the table
 * and passes it by reference to one function per group, which adds its entries; nothing is painted
 * while the table is built. A painter works on the 20 x 20 grid and takes the shared marks and
 * pens from Glyphs, adding a few helpers of its own for tools and holes. Inside a painter the
 * order of the calls counts, as later shapes cover earlier ones.
 */
#include "app/glyphs/GlyphParts.h"
#include "app/glyphs/NamedGlyphs.h"

#include <QPainter>
#include <QPolygonF>

using namespace Glyphs;

namespace {

// Steel fills the tools and Stock the material they work on. Both are opaque, so a filled shape
// hides what was drawn below it.
const QColor Steel(0x98, 0xAC, 0xC8);
const QColor Stock(0xC8, 0xC8, 0xC8);

// The milling tool seen from above, at `centre`.
void Tool(QPainter& p, QPointF centre, double radius = 2.4) {
    // The ink pen and the steel brush end with the restore, so the caller's own pen and brush are
    // back for whatever it draws next.
    p.save();
    Pen(p, Ink, 0.9);
    p.setBrush(Steel);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// A tool path: what the machining commands make.
void PathPen(QPainter& p) {
    Pen(p, Made, 1.4);
}

// A drill seen from the side, its point at (x, tipY).
void Drill(QPainter& p, double x, double tipY) {
    // The body starts at y = 1 and its shoulders lie 2.5 above the tip. The slanted line across it
    // ends at tipY - 8.5, so tipY must be at least 9.5 to keep that line on the body: a tip at 11
    // puts it between y = 5 and y = 2.5.
    p.save();
    Pen(p, Ink, 0.9);
    p.setBrush(Steel);
    p.drawPolygon(
        QPolygonF({{x - 2.2, 1}, {x + 2.2, 1}, {x + 2.2, tipY - 2.5}, {x, tipY}, {x - 2.2, tipY - 2.5}}));
    p.drawLine(QPointF(x - 2.2, tipY - 6), QPointF(x + 2.2, tipY - 8.5));
    p.restore();
}

void Circles(QPainter& p, std::initializer_list<QPointF> centres, double radius) {
    for (QPointF centre : centres) {
        // The centre lines below change the pen, so the pen for the circle has to be set again on
        // each pass.
        GivenPen(p);
        p.drawEllipse(centre, radius, radius);
        Pen(p, Made, 1.1);
        // The centre lines stick out one unit beyond the circle: radius 2.8 round (5, 5) gives
        // lines from 1.2 to 8.8.
        p.drawLine(centre - QPointF(radius + 1, 0), centre + QPointF(radius + 1, 0));
        p.drawLine(centre - QPointF(0, radius + 1), centre + QPointF(0, radius + 1));
    }
}

// Shared by the open contour and line cutting pictures. The tool paths beside it are written out
// as points 3.5 units further in (x 2 becomes 5.5, y 3 becomes 6.5), so they must be changed
// together with it.
const QPolygonF OpenChain({{2, 17}, {2, 7}, {9, 3}, {18, 3}});

void DrillGlyphs(NamedGlyphTable& t) {
    t["HoleButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Stock);
        // One polygon gives both blocks with the hole between them, from x = 7.5 to 12.5. The
        // drill is 4.4 wide and keeps 0.3 free on either side, and its tip at y = 11 stays one
        // unit above the surface at 12.
        p.drawPolygon(QPolygonF({{1.5, 12},
                                 {7.5, 12},
                                 {7.5, 18.5},
                                 {12.5, 18.5},
                                 {12.5, 12},
                                 {18.5, 12},
                                 {18.5, 18.5},
                                 {1.5, 18.5}}));
        Drill(p, 10, 11);
        MarkedPoint(p, {10, 14});
    };
    t["AutoHoleButton"] = [](QPainter& p) { Circles(p, {{5, 5}, {15, 5}, {5, 15}, {15, 15}}, 2.8); };
    t["AutoHoleAreaButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9, Qt::DashLine);
        p.drawRect(QRectF(1.5, 1.5, 17, 17));
        // With radius 2.6 the centre lines reach from 3.4 to 16.6 and stay inside the dashed area.
        Circles(p, {{7, 7}, {13, 13}}, 2.6);
    };
    t["AutoHoleAreaCanButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9, Qt::DashLine);
        p.drawRect(QRectF(1.5, 1.5, 17, 17));
        CrossOut(p, {10, 10}, 5.5);
    };
}

void ContourGlyphs(NamedGlyphTable& t) {
    t["ConterButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawPath(Outline(QRectF(5.5, 5.5, 9, 9)));
        PathPen(p);
        // The path is kept so that the tool can be placed on it: pointAtPercent takes a fraction
        // from 0 to 1, and 0.3 is the point after 30 percent of the length, whatever shape Outline
        // returns.
        const QPainterPath path = Outline(QRectF(2, 2, 16, 16));
        p.drawPath(path);
        Tool(p, path.pointAtPercent(0.3));
    };
    t["OpenConterButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawPolyline(OpenChain);
        PathPen(p);
        p.drawPolyline(QPolygonF({{5.5, 17}, {5.5, 9}, {10, 6.5}, {18, 6.5}}));
        Tool(p, {5.5, 13});
    };
    // With cutter compensation the program follows the contour itself and the machine keeps the tool
    // beside it.
    t["ConterOffsetButton"] = [](QPainter& p) {
        BeforePen(p);
        p.drawPath(Outline(QRectF(2, 2, 16, 16)));
        PathPen(p);
        p.drawPath(Outline(QRectF(5.5, 5.5, 9, 9)));
        Tool(p, {3.5, 11});
    };
    t["OpenConterOffsetButton"] = [](QPainter& p) {
        // The same two lines as in OpenConterButton with their pens exchanged: the offset line is
        // now the dashed one, and the tool still sits on it.
        BeforePen(p);
        p.drawPolyline(QPolygonF({{5.5, 17}, {5.5, 9}, {10, 6.5}, {18, 6.5}}));
        PathPen(p);
        p.drawPolyline(OpenChain);
        Tool(p, {5.5, 13});
    };
    t["LineCutButton"] = [](QPainter& p) {
        // The wide line has to come first: the thin one drawn over it leaves 1.2 units of blue
        // visible on each side, while the other order would hide the ink.
        Pen(p, Made, 3.2);
        p.drawPolyline(OpenChain);
        Pen(p, Ink, 0.8);
        p.drawPolyline(OpenChain);
        Tool(p, {13.5, 3});
    };
    t["MouseMillButton"] = [](QPainter& p) {
        PathPen(p);
        p.drawPolyline(QPolygonF({{2, 16}, {5.5, 5}, {10, 12}, {14, 6}}));
        // The tool stands on the first point of the path and the pointer on the last. At x = 2 the
        // default radius of 2.4 would reach -0.4, off the grid, so a smaller one is given.
        Tool(p, {2, 16}, 1.8);
        Pointer(p, {14, 6});
    };
}

void PocketGlyphs(NamedGlyphTable& t) {
    t["PockButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawRect(QRectF(1.5, 1.5, 17, 17));
        PathPen(p);
        p.drawRect(QRectF(4.5, 4.5, 11, 11));
        p.drawRect(QRectF(8, 8, 4, 4));
    };
    t["ZigzagButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawRect(QRectF(1.5, 1.5, 17, 17));
        PathPen(p);
        // Four rows run in turn to the right and to the left, joined at their ends, and keep 3
        // units from the pocket wall.
        p.drawPolyline(QPolygonF({{4.5, 4.5},
                                  {15.5, 4.5},
                                  {15.5, 8.2},
                                  {4.5, 8.2},
                                  {4.5, 11.9},
                                  {15.5, 11.9},
                                  {15.5, 15.5},
                                  {4.5, 15.5}}));
    };
    t["IslandButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawRect(QRectF(1.5, 1.5, 17, 17));
        p.setBrush(Stock);
        // The island has radius 3 and the path round it 5.5; the outer path starts at 4 inside a
        // wall at 1.5. Both paths thus keep the same distance of 2.5 from what they follow.
        p.drawEllipse(QPointF(10, 10), 3, 3);
        PathPen(p);
        p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
        p.drawRoundedRect(QRectF(4, 4, 12, 12), 1.5, 1.5);
    };
    t["MountButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Stock);
        p.drawEllipse(QPointF(10, 10.5), 8.5, 7.5);
        PathPen(p);
        // Smaller rings move down: the centre is at y = 10.5 for r = 6, at 11.125 for 3.5 and at
        // 11.7 for 1.2, so that the rings are not concentric.
        for (double r : {6.0, 3.5, 1.2}) p.drawEllipse(QPointF(10, 10.5 + (6 - r) * 0.25), r * 1.15, r);
    };
    t["OpenMountButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Stock);
        // QPainter counts angles in sixteenths of a degree, hence the factor 16, while Arc below
        // takes whole degrees. The chord's flat side is at y = 3 + 7.5 = 10.5, which is also the
        // centre of the arcs.
        p.drawChord(QRectF(1.5, 3, 17, 15), 0, 180 * 16);
        PathPen(p);
        for (double r : {6.0, 3.5, 1.2}) p.drawPath(Arc({10, 10.5}, r * 1.2, 0, 180));
    };
    t["InsCodeButton"] = [](QPainter& p) {
        Sheet(p, QRectF(5, 1.5, 13.5, 17));
        Pen(p, Made, 1);
        Letter(p, QStringLiteral("G"), QRectF(7, 5, 11, 11), 10);
        MoveArrow(p, {0.5, 10.5}, {6.5, 10.5});
    };
}

void MillingOptionGlyphs(NamedGlyphTable& t) {
    t["OrignButton"] = [](QPainter& p) {
        Pen(p, Marked, 1.5);
        // The shaft stops at 16.5, short of the tip at 19, so that its blunt end does not show
        // beyond the arrow head.
        p.drawLine(QPointF(4, 16), QPointF(16.5, 16));
        ArrowHead(p, {19, 16}, {4, 16}, 4);
        Pen(p, Moving, 1.5);
        p.drawLine(QPointF(4, 16), QPointF(4, 3.5));
        ArrowHead(p, {4, 1}, {4, 16}, 4);
        Pen(p, Ink, 0.9);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(4, 16), 3, 3);
        p.setBrush(Ink);
        // The two pies fill the upper right and lower left quarters. Their rectangle is the square
        // round the circle just drawn, centre (4, 16) and radius 3, and must follow it if it
        // moves.
        p.drawPie(QRectF(1, 13, 6, 6), 0, 90 * 16);
        p.drawPie(QRectF(1, 13, 6, 6), 180 * 16, 90 * 16);
    };
    t["FinePathButton"] = [](QPainter& p) {
        Pen(p, Made, 1.1, Qt::DashLine);
        p.drawPath(Outline(QRectF(2, 2, 16, 16)));
        Magnifier(p, {8.5, 8.5}, 4.5);
    };
    t["MillStopButton"] = [](QPainter& p) {
        ProgramSheet(p, QRectF(6.5, 1.5, 12, 17));
        MoveArrow(p, {0.5, 10}, {8.5, 10});
    };
    t["ProcDelButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.1);
        for (double y : {4.0, 8.5, 13.0}) {
            p.drawRect(QRectF(2, y - 1.2, 2.4, 2.4));
            p.drawLine(QPointF(6, y), QPointF(14, y));
        }
        CrossOut(p, {14.5, 14.5}, 3.5);
    };
    t["MillLineInButton"] = [](QPainter& p) {
        GivenPen(p);
        // The contour's highest point is (10, 11), as 19 - 8 = 11; the approach arrows of this and
        // the next two pictures end at or just above it.
        p.drawPath(Arc({10, 19}, 8, 0, 180));
        MoveArrow(p, {10, 1.5}, {10, 10.5});
    };
    t["MillArcInButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawPath(Arc({10, 19}, 8, 0, 180));
        Pen(p, Moving, 1.5);
        // The arc runs clockwise from 90 to 10 degrees and leaves the last 10 degrees to the arrow
        // head, whose tip is at 0 degrees, (10, 11). The head is aimed from the point at 30
        // degrees so that it follows the curve.
        p.drawPath(Arc({4, 11}, 6, 90, -80));
        ArrowHead(p, {10, 11}, OnCircle({4, 11}, 6, 30), 4);
    };
    t["MillArcInOutButton"] = [](QPainter& p) {
        GivenPen(p);
        p.drawPath(Arc({10, 19}, 8, 0, 180));
        Pen(p, Moving, 1.5);
        p.drawPath(Arc({4.5, 11}, 5.5, 90, -80));
        ArrowHead(p, {10, 11}, OnCircle({4.5, 11}, 5.5, 30), 4);
        // The way out starts at 180 degrees of its circle, (10, 11), where the way in ended, and
        // its arrow head finishes the quarter turn at (15.5, 5.5).
        p.drawPath(Arc({15.5, 11}, 5.5, 180, -70));
        ArrowHead(p, {15.5, 5.5}, OnCircle({15.5, 11}, 5.5, 130), 4);
    };
    // Side is the sign of the shift from the contour at x = 10: -1 puts the path at 5.5, +1 at
    // 14.5. It is captured by value because the painter outlives the loop.
    for (auto [name, side] : {std::pair{"ToLeftButton", -1.0}, {"ToRightButton", 1.0}}) {
        t[name] = [side](QPainter& p) {
            GivenPen(p);
            p.drawLine(QPointF(10, 18), QPointF(10, 4));
            ArrowHead(p, {10, 1.5}, {10, 10}, 4);
            PathPen(p);
            p.drawLine(QPointF(10 + side * 4.5, 18), QPointF(10 + side * 4.5, 6));
            Tool(p, {10 + side * 4.5, 10}, 3);
        };
    }
}

void ProgramGlyphs(NamedGlyphTable& t) {
    t["NcNewButton"] = [](QPainter& p) {
        ProgramSheet(p, QRectF(2, 1.5, 12.5, 17));
        Pen(p, Moving, 1.8);
        p.drawLine(QPointF(15.5, 1.5), QPointF(15.5, 8.5));
        p.drawLine(QPointF(12, 5), QPointF(19, 5));
    };
    t["NcOpenButton"] = [](QPainter& p) { OpenFolder(p, ProgramSheet); };
    // ProgramDisk needs nothing but the painter, so it is stored directly; helpers with further
    // arguments are wrapped in a lambda.
    t["NcSaveButton"] = ProgramDisk;
    t["NcSaveAsButton"] = [](QPainter& p) {
        ProgramDisk(p);
        Pencil(p, {10, 19});
    };
    t["NcPrintButton"] = [](QPainter& p) { Printer(p, ProgramSheet); };
    t["NcFindButton"] = [](QPainter& p) {
        ProgramSheet(p, QRectF(1.5, 1.5, 12, 16));
        Magnifier(p, {12, 11.5}, 4);
    };
    t["NcNextButton"] = [](QPainter& p) {
        Magnifier(p, {7.5, 7.5}, 4.5);
        MoveArrow(p, {16, 2}, {16, 18});
    };
    t["NcReplaceButton"] = [](QPainter& p) {
        Pen(p, Faded, 1);
        Letter(p, QStringLiteral("A"), QRectF(0.5, 0.5, 9, 10), 9);
        MadePen(p);
        Letter(p, QStringLiteral("B"), QRectF(10, 9, 9, 10), 9);
        MoveArrow(p, {5, 12.5}, {9.5, 16.5});
    };
    for (auto [name, back] : {std::pair{"NcUndoButton", true}, {"NcRedoButton", false}}) {
        t[name] = [back](QPainter& p) {
            p.save();
            // A point (x, y) of the arrow lands at (3 + 0.7x, 0.7y - 0.5), so the grid's lower
            // edge moves up to 13.5 and leaves room for the text lines at 15 and 18. These are
            // drawn after the restore, at full scale.
            p.translate(3, -0.5);
            p.scale(0.7, 0.7);
            UndoArrow(p, back);
            p.restore();
            Pen(p, Ink, 1.2);
            p.drawLine(QPointF(2, 15), QPointF(18, 15));
            p.drawLine(QPointF(2, 18), QPointF(12, 18));
        };
    }
}

void RunGlyphs(NamedGlyphTable& t) {
    t["HomeButton"] = [](QPainter& p) {
        Pen(p, Ink, 1.0);
        p.setBrush(QColor(0xF0, 0xE0, 0xC0));
        p.drawPolygon(QPolygonF(
            {{10, 2}, {18.5, 9.5}, {15.5, 9.5}, {15.5, 17.5}, {4.5, 17.5}, {4.5, 9.5}, {1.5, 9.5}}));
        p.setBrush(QColor(0xA0, 0x70, 0x40));
        // The door ends at 12 + 5.5 = 17.5, on the bottom line of the house.
        p.drawRect(QRectF(8.5, 12, 3, 5.5));
    };
    t["NcSingleButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Moving);
        // Triangle and bar share one brush and pen, so they read as a single sign; NcRunButton has
        // the larger triangle alone.
        p.drawPolygon(QPolygonF({{3.5, 4}, {12.5, 10}, {3.5, 16}}));
        p.drawRect(QRectF(14, 4, 2.5, 12));
    };
    t["NcRunButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Moving);
        p.drawPolygon(QPolygonF({{5, 3}, {16.5, 10}, {5, 17}}));
    };
    t["NcPauseButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Made);
        p.drawRect(QRectF(4.5, 4, 3.5, 12));
        p.drawRect(QRectF(12, 4, 3.5, 12));
    };
    t["NcStopButton"] = [](QPainter& p) {
        Pen(p, Ink, 0.9);
        p.setBrush(Marked);
        p.drawRect(QRectF(4.5, 4.5, 11, 11));
    };
}

} // namespace

// Entries are written with operator[], so a name used twice would silently keep the later picture;
// names must be unique across the groups.
NamedGlyphTable MachiningGlyphs() {
    NamedGlyphTable table;
    DrillGlyphs(table);
    ContourGlyphs(table);
    PocketGlyphs(table);
    MillingOptionGlyphs(table);
    ProgramGlyphs(table);
    RunGlyphs(table);
    return table;
}
