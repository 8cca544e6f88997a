#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The vocabulary every button picture is drawn with, on the 20 x 20 grid of GlyphIcon, so that the
// pictures share their colours, line weights and marks: what a command works on is drawn in ink, what
// it makes in blue and heavier, what was there before a change dashed and faded, the points the user
// marks as red dots, movement as green arrows, and the selection set in orange.
namespace Glyphs {

extern const QColor Ink;
extern const QColor Made;
extern const QColor Marked;
extern const QColor Moving;
extern const QColor Chosen;
extern const QColor Faded;
extern const QColor Area;

void Pen(QPainter& p, QColor color, double width, Qt::PenStyle style = Qt::SolidLine);
void GivenPen(QPainter& p);
void MadePen(QPainter& p);
void ChosenPen(QPainter& p);
// The state before a change: dashed and faded.
void BeforePen(QPainter& p);
// A chain line: long dashes with short ones between.
QPen ChainPen(QColor color, double width);
// Centre lines, mirror axes and other helper lines: thin chain lines.
void HelperPen(QPainter& p);

// A filled circle without outline.
void Dot(QPainter& p, QPointF at, double radius, QColor color);
// A point the user marks.
void MarkedPoint(QPainter& p, QPointF at);
// A point element of the drawing, in `color`.
void PointElement(QPainter& p, QPointF at, QColor color = Made);
// A red cross over what is taken away.
void CrossOut(QPainter& p, QPointF centre, double half = 3.5);
// A filled arrow head in the pen's colour.
void ArrowHead(QPainter& p, QPointF tip, QPointF from, double length = 3.6);
// A green arrow for a movement.
void MoveArrow(QPainter& p, QPointF from, QPointF to);
// A green arrow along an arc round `centre`, angles in degrees counter-clockwise from the x axis.
void TurnArrow(QPainter& p, QPointF centre, double radius, double fromDegrees, double spanDegrees);
// An arc round `centre` as a path, angles as for TurnArrow.
QPainterPath Arc(QPointF centre, double radius, double fromDegrees, double spanDegrees);
// The point of the circle round `centre` at `degrees`.
QPointF OnCircle(QPointF centre, double radius, double degrees);

enum class Face { Upright, Slanted, Serif };
// Text in the pen's colour, centred in `box`: its outline `size` units high, or less where the box is
// too narrow.
void Letter(QPainter& p, const QString& text, QRectF box, double size, Face face = Face::Upright);
// A dimension line between two points with arrow heads at both ends.
void DimensionLine(QPainter& p, QPointF from, QPointF to);
// The value text of a dimension, in the pen's colour.
void DimensionValue(QPainter& p, QPointF centre);

// A symbol (a stored group of elements): a square with a circle and one corner flag, so that a
// turned or flipped symbol shows its new direction. `turnDegrees` turns it about its centre.
void Symbol(QPainter& p, QRectF box, double turnDegrees = 0);
// A closed outline with straight and curved sides, as the contour commands find them.
QPainterPath Outline(QRectF box);
// A sheet of paper; the same with a drawing on it; with lines of program text on it.
void Sheet(QPainter& p, QRectF box);
void DrawingSheet(QPainter& p, QRectF box);
void ProgramSheet(QPainter& p, QRectF box);
using SheetDrawer = void (*)(QPainter&, QRectF);
// A title frame: a border with the title block in its lower right corner.
void TitleFrame(QPainter& p, QRectF box);
// A layer seen at a slant, `top` being its upper corner.
void Layer(QPainter& p, QPointF top, QColor fill);
// The mouse pointer with its tip at `tip`.
void Pointer(QPainter& p, QPointF tip);

// An open folder with the sheet it holds sticking out.
void OpenFolder(QPainter& p, SheetDrawer sheet);
void Disk(QPainter& p);
// A disk whose label holds lines of program text.
void ProgramDisk(QPainter& p);
// A printer printing the sheet.
void Printer(QPainter& p, SheetDrawer sheet);
void Magnifier(QPainter& p, QPointF centre, double radius);
// A pencil writing at `tip`, for "save as".
void Pencil(QPainter& p, QPointF tip);
// A curved arrow turning back (undo) or on (redo).
void UndoArrow(QPainter& p, bool back);

} // namespace Glyphs
