/*
 * Reads shape records one after another, moves each from the symbol file's coordinates to the
 * drawing's through one SymbolPlacement, and adds the matching entity. AddSymbolPieces runs the
 * loop and picks the colour; AddPiece converts a single record and answers -1 when it gives no
 * entity.
 */
#include "create/SymbolPieces.h"

#include "display/SymbolFile.h"
#include "display/SymbolPlacement.h"

#include <cmath>
#include <initializer_list>

namespace {

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The first two numbers of P are the position for each kind handled; the rest depend on the kind:
// a second end, a radius, a radius with two angles, or a text's angle and size.
int AddPiece(DrawDocument& doc, const SymbolPlacement& placement, int color, double dimScale,
             const tgShapeRec& rec, const std::string& text, const std::string& fontName) {
    const double* p = rec.P;
    const tgPoint at = placement.Point(p[0], p[1]);
    switch (rec.Kind) {
    case skLine: {
        const tgPoint end = placement.Point(p[2], p[3]);
        if (!AllFinite({at.X, at.Y, end.X, end.Y})) return -1;
        return doc.AddLine(color, rec.LineType, rec.LineWidth, at.X, at.Y, end.X, end.Y, true);
    }
    case skCircle: {
        const double r = placement.Length(p[2]);
        if (!AllFinite({at.X, at.Y, r})) return -1;
        return doc.AddCircle(color, rec.LineType, rec.LineWidth, at.X, at.Y, r, true);
    }
    case skArc: {
        const double r = placement.Length(p[2]);
        // Copies, because TurnArc changes both angles in place and the record is const.
        double start = p[3], end = p[4];
        placement.TurnArc(start, end);
        if (!AllFinite({at.X, at.Y, r, start, end})) return -1;
        return doc.AddArc(color, rec.LineType, rec.LineWidth, at.X, at.Y, r, start, end, true);
    }
    case skText: {
        // A placed size of 10 at dimScale 2 is stored as 5. A dimScale of 0 gives no finite size,
        // so the check below drops the text.
        const double angle = placement.Angle(p[2]), size = placement.Length(p[3]) / dimScale;
        if (!AllFinite({at.X, at.Y, angle, size})) return -1;
        return doc.AddNote(color, at.X, at.Y, angle, size, text, fontName, rec.Slant != 0, true);
    }
    default:
        return -1;
    }
}

} // namespace

std::vector<int> AddSymbolPieces(DrawDocument& doc, const tgDrawBase& symbol, int symbolColor,
                                 double dimScale, std::istream& in) {
    const auto g = symbol.Geometry<SymbolGeom>();
    const SymbolPlacement placement(g.X, g.Y, g.Angle, g.Scale);
    std::vector<int> added;
    tgShapeRec rec;
    std::string text, fontName;
    // Any result but Record ends the loop; pieces added before it stay in the drawing and in the
    // list.
    while (ReadShapeRecord(in, rec, text, fontName) == ShapeRead::Record) {
        // A symbolColor of 1 forces colour 0 on each piece, while 0 leaves the records' own
        // colours.
        const int color = symbolColor > 0 ? symbolColor - 1 : rec.Color;
        if (const int piece = AddPiece(doc, placement, color, dimScale, rec, text, fontName); piece >= 0)
            added.push_back(piece);
    }
    return added;
}
