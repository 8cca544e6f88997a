/*
 * Writes a page's title frame by passing each record that ForEachTitleFrameShape delivers to the
 * DXF writer's call for its kind.
 */
#include "files/dxf/DxfTitleFrame.h"

#include "display/SymbolFile.h"
#include "display/TitleFrameFile.h"
#include "document/PageRecord.h"
#include "files/dxf/DxfWriter.h"

void DxfWriteTitleFrame(DxfWriter& w, const tgPage& page, const std::filesystem::path& titleFolder,
                        double textFactor) {
    // Only text heights take this factor; coordinates go out as delivered. At a draw scale of 0.5
    // and textFactor 1, height 3 is written as 6.
    const double s = 1 / page.DrawScale;
    ForEachTitleFrameShape(titleFolder, page, [&](const TitleFrameShape& shape) {
        w.LineType = shape.Rec.LineType;
        const double* p = shape.Rec.P;
        switch (shape.Rec.Kind) {
        case skLine:
            w.DxfWriteLine(p[0], p[1], p[2], p[3]);
            break;
        case skCircle:
            w.DxfWriteCircle(p[0], p[1], p[2]);
            break;
        case skArc:
            w.DxfWriteArc(p[0], p[1], p[2], p[3], p[4]);
            break;
        case skText:
            if (!shape.Text.empty()) w.DxfWriteText(p[0], p[1], p[2], p[3] * s * textFactor, shape.Text);
            break;
        default:
            break;
        }
    });
}
