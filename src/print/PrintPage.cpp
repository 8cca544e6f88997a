/*
 * Sends the current page of a drawing to a PrintPainter, the title frame first and then the
 * entities in their stored order. PrintPage makes the page and scale checks that the helpers rely
 * on, then sets the pen for each printable entity and hands it to PrintOne. Simple shapes go
 * straight from their geometry to the painter, while the remaining kinds are expanded into the
 * view's draw buffer, which PrintEntity strokes item by item. The pen has to be set before the
 * expansion, because the view's current pen is stamped on the buffer's items.
 */
#include "print/PrintPage.h"

#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"
#include "display/PenCodes.h"
#include "display/SymbolFile.h"
#include "display/TitleFrameFile.h"
#include "print/PrintPainter.h"

#include <cmath>

namespace {

void PrintTitleFrame(PrintPainter& painter) {
    const tgPage& page = painter.Page();
    const int pen = painter.Settings().ColorPrint ? int(pcTitle) : 0;
    // Texts keep their paper height whatever the page's scales.
    ForEachTitleFrameShape(painter.Settings().TitleFolder, page, [&](const TitleFrameShape& shape) {
        painter.SetPrintPen(pen, shape.LineType(), shape.LineWidth(), false);
        const double* p = shape.Rec.P;
        switch (shape.Rec.Kind) {
        case skLine:
            painter.PrintLine(p[0], p[1], p[2], p[3]);
            break;
        case skCircle:
            painter.PrintCircle(p[0], p[1], p[2]);
            break;
        case skArc:
            painter.PrintArc(p[0], p[1], p[2], p[3], p[4]);
            break;
        case skText:
            // PrintText multiplies the height by both page scales, so they are divided out here.
            // With DimScale 1 and DrawScale 0.5 a 5 mm text is passed as 10 and comes out as 5 mm
            // again. DrawScale was checked by PrintPage, DimScale is checked here.
            if (page.DimScale > 0)
                painter.PrintNoteText(p[0], p[1], p[2], p[3] / page.DimScale / page.DrawScale,
                                      shape.Rec.Slant != 0, shape.Text, shape.FontName);
            break;
        default:
            break;
        }
    });
}

// Only the page on screen is printed: other pages have frames and scales of their own.
bool Printable(const AnnotationView& view, const tgDrawBase& e) {
    // The page comparison comes before the lookup below: CurPage was checked by PrintPage, so an
    // entity that passes has a valid page index.
    if (e.Deleted || e.LineType == ltConstruction || e.Page != view.CurPage) return false;
    const tgPage& page = view.Pages[size_t(e.Page)];
    // An entity whose layer number is not in the page's list is left out, like one on a hidden
    // layer.
    return e.Layer >= 0 && e.Layer < static_cast<int>(page.Layers.size()) &&
           page.Layers[size_t(e.Layer)].Visible;
}

void PrintOne(PrintPainter& painter, AnnotationView& view, const tgDrawBase& e) {
    switch (e.Kind) {
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        painter.PrintLine(g.X1, g.Y1, g.X2, g.Y2);
        break;
    }
    case ekCircle: {
        const auto g = e.Geometry<ArcGeom>();
        painter.PrintCircle(g.CX, g.CY, g.R);
        break;
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        painter.PrintArc(g.CX, g.CY, g.R, g.Start, g.End);
        break;
    }
    case ekEllipse: {
        const auto g = e.Geometry<EllipseGeom>();
        painter.PrintEllipse(g.CX, g.CY, g.Rotation, g.Axis1, g.Axis2, g.Start, g.End);
        break;
    }
    case ekCurve: {
        const auto g = e.Geometry<CurveGeom>();
        painter.PrintCurve(g.Block, g.Count, g.Closed != 0);
        break;
    }
    case ekHatch: {
        const int list = e.Geometry<HatchGeom>().List;
        // A hatch whose list number has no entry in the view prints nothing.
        if (list < 0 || list >= static_cast<int>(view.Hatches.size())) break;
        for (const tgP2& s : view.Hatches[size_t(list)]) painter.PrintLine(s.X1, s.Y1, s.X2, s.Y2);
        break;
    }
    case ekNote: {
        const auto g = e.Geometry<NoteGeom>();
        painter.PrintNoteText(g.X, g.Y, g.Angle, g.Height * painter.Settings().FontFac, g.Italic != 0,
                              view.GetText(e.Text1), view.GetText(e.Text2));
        break;
    }
    default:
        // Symbols print in their file's own colours and the ordinary widths, annotations in the
        // dimension widths.
        if (view.ExpandEntity(e, false)) PrintEntity(painter, view, e.Kind != ekSymbol);
        break;
    }
}

} // namespace

void PrintPage(PrintPainter& painter, AnnotationView& view) {
    // PrintPainter::Page indexes the pages without a check, so this test has to precede every use
    // of the painter's page.
    if (view.CurPage < 0 || view.CurPage >= static_cast<int>(view.Pages.size())) return;
    // A page without a usable scale places nothing.
    const double scale = painter.Page().DrawScale;
    if (!(scale > 0) || !std::isfinite(scale)) return;
    // The annotations expand in the sizes of the page being printed.
    view.SetDimSizes(painter.Page().DimScale);
    PrintTitleFrame(painter);
    for (int i = 0; i < view.EntityCount; ++i) {
        const tgDrawBase& e = view.Entities[i];
        if (!Printable(view, e)) continue;
        // Besides the painter's pen this sets the view's, which ExpandEntity needs in place when
        // PrintOne calls it.
        painter.SetPrintPen(e.Color, e.LineType, e.LineWidth, false);
        PrintOne(painter, view, e);
    }
}

void PrintEntity(PrintPainter& painter, const AnnotationView& view, bool dimensionPens) {
    for (int i = 0; i < view.DrawBufCount; ++i) {
        const tgDrawBuf& item = view.DrawBuf[size_t(i)];
        // Each item replaces the pen set for the entity, so an expansion may mix colours, line
        // types and widths.
        painter.SetPrintPen(item.Color, item.LineType, item.LineWidth, dimensionPens);
        const auto& p = item.P;
        switch (item.Kind) {
        case dbLine:
            painter.PrintLine(p[0], p[1], p[2], p[3]);
            break;
        case dbCircle:
            painter.PrintCircle(p[0], p[1], p[2]);
            break;
        case dbArc:
            painter.PrintArc(p[0], p[1], p[2], p[3], p[4]);
            break;
        case dbTriangle:
        case dbFilledTriangle:
            painter.PrintTriangle(p, item.Kind == dbFilledTriangle);
            break;
        case dbDot:
        case dbFilledDot:
            painter.PrintDot(p[0], p[1], p[2], item.Kind == dbFilledDot);
            break;
        case dbText:
            painter.PrintBufText(p[0], p[1], p[2], p[3], item.Italic != 0, item.Text);
            break;
        default:
            break;
        }
    }
}
