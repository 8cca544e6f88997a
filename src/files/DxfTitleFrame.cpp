/*
 * Copies a page's title frame into the DXF output. It reads the frame file record by record,
 * header first, converts each position and size from frame to drawing units, and passes the result
 * to the writer. A page without a frame name, or a frame that cannot be read, writes nothing.
 */
#include "files/DxfTitleFrame.h"

#include "display/SymbolFile.h"
#include "display/TitleFrameFile.h"
#include "document/PageRecord.h"
#include "files/DxfWriter.h"
#include "platform/Codec.h"

#include <cmath>
#include <sstream>

void DxfWriteTitleFrame(DxfWriter& w, const tgPage& page, const std::filesystem::path& titleFolder,
                        double textFactor) {
    // Written as !(DrawScale > 0) so that NaN is turned away along with zero and negative scales.
    if (page.FrameName.empty() || !(page.DrawScale > 0) || !std::isfinite(page.DrawScale)) return;
    std::istringstream in;
    if (!ReadFileAnyCase(titleFolder, Codec::Cp932ToUtf8(page.FrameName), in) || !ReadTitleFrameHeader(in))
        return;

    // With DrawScale 0.5, s is 2: a frame x of 3 on a page with FrameX 10 lands at 16. Lengths
    // take s without the shift, and angles stay as they are.
    const double s = 1 / page.DrawScale;
    auto x = [&](double v) { return v * s + page.FrameX; };
    auto y = [&](double v) { return v * s + page.FrameY; };
    tgShapeRec rec;
    std::string text, fontName;
    // A text too long for a record ends the frame, as on the screen: what follows cannot be found.
    while (ReadShapeRecord(in, rec, text, fontName) == ShapeRead::Record) {
        // The writer keeps the line type as state, so it is set before the record's entity is
        // written.
        w.LineType = rec.LineType;
        const double* p = rec.P;
        switch (rec.Kind) {
        case skLine:
            w.DxfWriteLine(x(p[0]), y(p[1]), x(p[2]), y(p[3]));
            break;
        case skCircle:
            w.DxfWriteCircle(x(p[0]), y(p[1]), p[2] * s);
            break;
        case skArc:
            w.DxfWriteArc(x(p[0]), y(p[1]), p[2] * s, p[3], p[4]);
            break;
        case skText:
            if (!text.empty()) w.DxfWriteText(x(p[0]), y(p[1]), p[2], p[3] * s * textFactor, text);
            break;
        default:
            break;
        }
    }
}
