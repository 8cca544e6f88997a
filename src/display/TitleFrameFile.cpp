/*
 * Reads the title-frame file a page names and hands its shapes to a visitor in file order. The
 * header has to be consumed before the first record, since the records follow it directly. Each
 * record is then placed in drawing units, until one cannot be read. Stored line codes stay as they
 * are in the record and are only limited when asked for through the shape.
 */
#include "display/TitleFrameFile.h"

#include "display/PenCodes.h"
#include "platform/Codec.h"

#include <cmath>
#include <cstring>
#include <sstream>

bool ReadTitleFrameHeader(std::istream& in) {
    char header[TitleFrameHeaderSize];
    if (!in.read(header, sizeof header)) return false;
    // Compares the ten letters only; the eleventh byte is read but may hold anything.
    return std::memcmp(header, TitleFrameMagic, sizeof TitleFrameMagic - 1) == 0;
}

void ForEachTitleFrameShape(const std::filesystem::path& folder, const tgPage& page,
                            const std::function<void(const TitleFrameShape&)>& visit) {
    if (page.FrameName.empty() || !(page.DrawScale > 0) || !std::isfinite(page.DrawScale)) return;
    std::istringstream in;
    if (!ReadFileAnyCase(folder, Codec::Cp932ToUtf8(page.FrameName), in) || !ReadTitleFrameHeader(in)) return;
    // At DrawScale 0.5 k is 2, so with FrameX 10 a stored x of 100 lands at 210.
    const double k = 1 / page.DrawScale;
    // One shape is refilled for every record, so a visitor that keeps it must copy it.
    TitleFrameShape shape;
    while (ReadShapeRecord(in, shape.Rec, shape.Text, shape.FontName) == ShapeRead::Record) {
        double* p = shape.Rec.P;
        // Every kind starts with a point; lines have a second one, circles and arcs a radius.
        p[0] = page.FrameX + p[0] * k;
        p[1] = page.FrameY + p[1] * k;
        if (shape.Rec.Kind == skLine) {
            p[2] = page.FrameX + p[2] * k;
            p[3] = page.FrameY + p[3] * k;
        } else if (shape.Rec.Kind == skCircle || shape.Rec.Kind == skArc) {
            p[2] *= k;
        }
        visit(shape);
    }
}

int TitleFrameShape::LineType() const {
    return Rec.LineType <= ltConstruction ? int(Rec.LineType) : int(ltSolid);
}

int TitleFrameShape::LineWidth() const {
    return Rec.LineWidth >= lwThin && Rec.LineWidth <= lwThick ? int(Rec.LineWidth) : int(lwThin);
}
