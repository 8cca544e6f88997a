#include "core/ConfigSettings.h"
#include "display/EntityView.h"
#include "display/SymbolFile.h"
#include "display/TitleFrameFile.h"
#include "document/Geometry.h"
#include "platform/Codec.h"

#include <cmath>
#include <sstream>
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
    DrawRect(page.FrameX, page.FrameY, page.FrameX + w / d, page.FrameY + h / d);
}

void EntityView::DrawFrameFile(const tgPage& page, int pen) {
    if (page.FrameName.empty()) return;
    std::istringstream in;
    if (!ReadFileAnyCase(Config().TitleFolder, Codec::Cp932ToUtf8(page.FrameName), in) ||
        !ReadTitleFrameHeader(in))
        return;

    const double x0 = page.FrameX, y0 = page.FrameY, s = 1 / page.DrawScale;
    // Title texts scale with the drawing scale only: the text drawing's dimension scale is taken out.
    const double textScale = page.DimScale > 0 ? s / page.DimScale : 0;
    tgShapeRec rec;
    std::string text, fontName;
    // A text too long for a record ends the frame: what follows it cannot be found.
    while (ReadShapeRecord(in, rec, text, fontName) == ShapeRead::Record) {
        SetPen(pen, rec.LineType <= ltConstruction ? int(rec.LineType) : int(ltSolid),
               rec.LineWidth >= lwThin && rec.LineWidth <= lwThick ? int(rec.LineWidth) : int(lwThin));
        const double* p = rec.P;
        switch (rec.Kind) {
        case skLine:
            DrawLine(x0 + p[0] * s, y0 + p[1] * s, x0 + p[2] * s, y0 + p[3] * s);
            break;
        case skCircle:
            DrawArc(x0 + p[0] * s, y0 + p[1] * s, p[2] * s, 0, FullTurn);
            break;
        case skArc:
            DrawArc(x0 + p[0] * s, y0 + p[1] * s, p[2] * s, p[3], p[4]);
            break;
        case skText:
            if (textScale > 0)
                DrawNoteText(x0 + p[0] * s, y0 + p[1] * s, p[2], p[3] * textScale, text, fontName,
                             rec.Slant != 0);
            break;
        default:
            break;
        }
    }
}
