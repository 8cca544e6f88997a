/*
 * Draws document entities and small screen marks on the current canvas. DrawEntity settles the
 * pen, DrawShape picks the primitive for the entity's kind, and the outcome goes back into the
 * entity's InView. Simple shapes and plain notes go straight to the view's primitives, while
 * symbols and other annotations are first expanded into the shared draw buffer and then rendered
 * from it. The marks work from a world point and set canvas pens themselves, past the view's
 * SetPen, so its pen fields keep their values.
 */
#include "core/ConfigSettings.h"
#include "display/EntityView.h"
#include "display/ScreenPixel.h"
#include "document/Geometry.h"

namespace {

// The low byte is red and the high byte blue: 0x00A5FF is red 255, green 165, blue 0.
constexpr Color Orange = 0x00A5FF, Red = 0x0000FF, White = 0xFFFFFF;

} // namespace

void EntityView::PaintEntity(int index, EntityPaint how) {
    // Checked here as well as in DrawEntity, because the colour is read from the array before that
    // call.
    if (index < 0 || index >= EntityCount) return;
    DrawEntity(index, how == EntityPaint::Erase ? int(pcScreen) : Entities[index].Color);
}

void EntityView::DrawEntity(int index, int pen) {
    if (index < 0 || index >= EntityCount) return;
    tgDrawBase& e = Entities[index];
    DrawCanvas->SetPenMode(PenMode::Copy);
    // A selected entity keeps its selection colour, but can still be erased and hover-highlighted.
    if (pen != pcScreen && pen != pcHit && e.Trap) pen = pcTrap;
    SetPen(pen, e.LineType, e.LineWidth);
    const int shown = DrawShape(e);
    // The -1 of a kind without a drawing must not get here: as uint8_t it would be stored as 255
    // and read as in view.
    if (shown >= 0) e.InView = static_cast<uint8_t>(shown);
    ScreenChanged();
}

bool EntityView::DrawnThroughBuffer(const tgDrawBase& e) {
    return e.Kind == ekSymbol || (e.IsAnnotation() && e.Kind != ekNote);
}

// Needs the pen set beforehand. The primitives' bool results turn into 1 or 0, which leaves -1
// free for kinds that draw nothing.
int EntityView::DrawShape(const tgDrawBase& e) {
    switch (e.Kind) {
    case ekPoint: {
        const auto g = e.Geometry<PointGeom>();
        return DrawPointMark(g.X, g.Y);
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        return DrawLine(g.X1, g.Y1, g.X2, g.Y2);
    }
    case ekCircle: { // the stored angles are not used
        const auto g = e.Geometry<ArcGeom>();
        return DrawArc(g.CX, g.CY, g.R, 0, FullTurn);
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        return DrawArc(g.CX, g.CY, g.R, g.Start, g.End);
    }
    case ekEllipse: {
        const auto g = e.Geometry<EllipseGeom>();
        return DrawEllipse(g.CX, g.CY, g.Rotation, g.Axis1, g.Axis2, g.Start, g.End);
    }
    case ekCurve: {
        const auto g = e.Geometry<CurveGeom>();
        return DrawCurve(g.Block, g.Count, g.Closed != 0);
    }
    case ekHatch:
        return DrawHatch(e.Geometry<HatchGeom>().List);
    case ekNote: {
        const auto g = e.Geometry<NoteGeom>();
        return DrawNoteText(g.X, g.Y, g.Angle, g.Height * Config().FontFac, GetText(e.Text1),
                            GetText(e.Text2), g.Italic != 0);
    }
    default:
        // Symbols and the other annotations are drawn through the draw buffer.
        if (!DrawnThroughBuffer(e) || !ExpandEntity(e, false)) return -1;
        // Renders what ExpandEntity has just put into the draw buffer, so nothing else may expand
        // in between.
        return RenderDrawBuf();
    }
}

// Uses the colour of the last SetPen, but a solid line of its own width. Sizes 1 and 2 share the
// box from -2 to +2 and differ only in line thickness; size 0 ends at +1.
bool EntityView::DrawPointMark(double x, double y) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    if (ViewClipCode(sx, sy) != 0) return false;
    const QPoint c = MarkCentre(x, y);
    const int px = c.x(), py = c.y();
    int width, far;
    switch (Config().PointSize) {
    case 0:
        width = 1, far = 1;
        break;
    case 1:
        width = 2, far = 2;
        break;
    case 2:
        width = 3, far = 2;
        break;
    default:
        return false;
    }
    DrawCanvas->SetPen(PenColorOf(PenColor), width, PenStyle::Solid);
    DrawCanvas->Arc(px - 2, py - 2, px + far, py + far, px, py, px, py);
    return true;
}

// An exact position of 10.3 leaves WorldToScreen as 10.8 and becomes 11 here, whereas the marks
// that truncate put it at 10.
QPoint EntityView::MarkCentre(double x, double y) const {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    // Rounded once more after WorldToScreen's half: marks sit where they always did.
    return QPoint(RoundPixel(sx), RoundPixel(sy));
}

void EntityView::DrawSquareMark(double x, double y) {
    const QPoint c = MarkCentre(x, y);
    DrawCanvas->SetPenMode(PenMode::Copy);
    DrawCanvas->SetPen(PenColorOf(pcHit), 2, PenStyle::Solid);
    DrawCanvas->SetBrush(White, false);
    DrawCanvas->Rectangle(c.x() - 5, c.y() - 5, c.x() + 5, c.y() + 5);
    ScreenChanged();
}

void EntityView::DrawTargetMark(double x, double y) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    if (ViewClipCode(sx, sy) != 0) return;
    const int px = TruncPixel(sx), py = TruncPixel(sy);
    DrawCanvas->SetPenMode(PenMode::Copy);
    DrawCanvas->SetPen(Orange, 2, PenStyle::Solid);
    // Four lines back to the starting corner, rather than a Rectangle, leave the inside and the
    // canvas brush untouched.
    DrawCanvas->MoveTo(px - 3, py - 3);
    DrawCanvas->LineTo(px + 3, py - 3);
    DrawCanvas->LineTo(px + 3, py + 3);
    DrawCanvas->LineTo(px - 3, py + 3);
    DrawCanvas->LineTo(px - 3, py - 3);
    ScreenChanged();
}

void EntityView::DrawCutMark(double x, double y) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    if (ViewClipCode(sx, sy) != 0) return;
    DrawCanvas->SetPenMode(PenMode::Copy);
    DrawCanvas->SetPen(Red, 1, PenStyle::Solid);
    DrawCanvas->SetBrush(Red, false);
    DrawCanvas->Rectangle(TruncPixel(sx - 2), TruncPixel(sy - 2), TruncPixel(sx + 2), TruncPixel(sy + 2));
    // Puts the background colour back, or a later shape that sets no brush of its own would be
    // filled red.
    DrawCanvas->SetBrush(PenColorOf(pcScreen), false);
    ScreenChanged();
}

// Sets no pen mode, so the caller's applies, and the outline takes PenWidth from the last SetPen.
// The brush keeps the mark's colour afterwards.
void EntityView::DrawHoleMark(double x, double y, int pen) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    if (ViewClipCode(sx, sy) != 0) return;
    const Color color = PenColorOf(pen);
    DrawCanvas->SetPen(color, PenWidth, PenStyle::Solid);
    DrawCanvas->SetBrush(color, false);
    DrawCanvas->Ellipse(TruncPixel(sx - 4), TruncPixel(sy - 4), TruncPixel(sx + 4), TruncPixel(sy + 4));
    ScreenChanged();
}
