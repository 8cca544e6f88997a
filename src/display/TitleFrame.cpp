/*
 * Draws a page's paper outline and title frame with a given pen. DrawTitleFrame checks the page
 * index and the drawing scale first, because both helpers divide by that scale without testing it
 * again. The outline is computed here from the paper size, while the frame's shapes arrive one by
 * one from ForEachTitleFrameShape, already in drawing units except for text heights.
 */
#include "core/ConfigSettings.h"
#include "display/EntityView.h"
#include "display/SymbolFile.h"
#include "display/TitleFrameFile.h"
#include "document/Geometry.h"

#include <cmath>
#include <utility>

namespace {

// Paper sizes A0 .. A4 in millimetres, landscape.
constexpr double PaperMm[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};

} // namespace

void EntityView::DrawTitleFrame(int pen) {
    if (CurPage < 0 || CurPage >= static_cast<int>(Pages.size())) return;
    const tgPage& page = Pages[CurPage];
    // A page whose drawing scale is no size cannot be placed.
    if (!(page.DrawScale > 0) || !std::isfinite(page.DrawScale)) return;
    if (Config().ShowPaperSize) DrawPaperOutline(page, pen);
    DrawFrameFile(page, pen);
}

void EntityView::DrawPaperOutline(const tgPage& page, int pen) {
    if (page.PaperSize > 4) return;
    double w = PaperMm[page.PaperSize][0], h = PaperMm[page.PaperSize][1];
    if (page.PaperDirection != 0) std::swap(w, h);
    const double d = page.DrawScale;
    SetPen(pen, ltDot, lwThin);
    // Paper millimetres over the drawing scale give drawing units: landscape size 3, 420 by 297,
    // at a scale of 0.5 spans 840 by 594.
    DrawRect(page.FrameX, page.FrameY, page.FrameX + w / d, page.FrameY + h / d);
}

void EntityView::DrawFrameFile(const tgPage& page, int pen) {
    // Title texts scale with the drawing scale only: the text drawing's dimension scale is taken out.
    const double textScale = page.DimScale > 0 ? 1 / page.DrawScale / page.DimScale : 0;
    ForEachTitleFrameShape(Config().TitleFolder, page, [&](const TitleFrameShape& shape) {
        SetPen(pen, shape.LineType(), shape.LineWidth());
        const double* p = shape.Rec.P;
        switch (shape.Rec.Kind) {
        case skLine:
            DrawLine(p[0], p[1], p[2], p[3]);
            break;
        case skCircle:
            DrawArc(p[0], p[1], p[2], 0, FullTurn);
            break;
        case skArc:
            DrawArc(p[0], p[1], p[2], p[3], p[4]);
            break;
        case skText:
            // DrawNoteText multiplies by the page's DimScale again: a 5 mm text at DrawScale 0.5
            // and DimScale 2 is passed as 5 and comes out 10 units high. Without a positive
            // DimScale texts are left out.
            if (textScale > 0)
                DrawNoteText(p[0], p[1], p[2], p[3] * textScale, shape.Text, shape.FontName,
                             shape.Rec.Slant != 0);
            break;
        default:
            break;
        }
    });
}
