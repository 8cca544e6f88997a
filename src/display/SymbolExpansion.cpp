/*
 * Turns a symbol file into draw buffer items at a given position, angle and scale. ExpandSymbol
 * gets the file's bytes through ReadSymbolFile, checks the header, then reads record after record,
 * sets the pen and adds the placed shape. While a SymbolFilePass is open, file contents are kept
 * in memory, so a symbol used many times is read from disk once.
 */
#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"
#include "display/SymbolFile.h"
#include "display/SymbolPlacement.h"
#include "document/Geometry.h"
#include "platform/Codec.h"

#include <cmath>
#include <sstream>

namespace {

bool IsPaletteColor(int color) {
    return color >= 0 && color <= 15;
}

} // namespace

// Shows the full path that was looked for, at the symbol's position and unturned. The name is
// converted to UTF-8 to build the path and the result back to CP932 for the text item.
void AnnotationView::AddMissingSymbol(double x, double y, std::string_view name) {
    const std::string path = Config().InSymbolFolder(Codec::Cp932ToUtf8(name)).string();
    AddDrawBuf(dbText, {x, y, 0, TextHeight}, Codec::Utf8ToCp932(path));
}

// Only the outermost pass creates the store. A nested one finds it present, leaves started_ false
// and therefore does not discard it on destruction.
AnnotationView::SymbolFilePass::SymbolFilePass(AnnotationView& view)
    : view_(view), started_(!view.passSymbolFiles_) {
    if (started_) view_.passSymbolFiles_.emplace();
}

AnnotationView::SymbolFilePass::~SymbolFilePass() {
    if (started_) view_.passSymbolFiles_.reset();
}

bool AnnotationView::ReadSymbolFile(std::string_view name, std::istringstream& in) {
    auto read = [&](std::istringstream& to) {
        return ReadFileAnyCase(Config().SymbolFolder, Codec::Cp932ToUtf8(name), to);
    };
    if (!passSymbolFiles_) return read(in);
    // A failed read stays as an empty optional, so a missing file is not searched for again during
    // the pass.
    auto [it, added] = passSymbolFiles_->try_emplace(std::string(name));
    if (added) {
        std::istringstream file;
        if (read(file)) it->second = std::move(file).str();
    }
    if (!it->second) return false;
    in.str(*it->second);
    return true;
}

void AnnotationView::ExpandSymbol(double x, double y, double angle, double scale, std::string_view name,
                                  bool keepPen) {
    // Erasing and the highlight pens show the whole symbol in one colour.
    const bool ownColors =
        !keepPen && PenColor != pcScreen && PenColor != pcTrap && PenColor != pcHit && PenColor != pcBackPage;
    // The buffer is emptied, so whatever it held must have been rendered before this call.
    DrawBufCount = 0;

    std::istringstream in;
    // A file that is no symbol file shows like a missing one, as a text that can be picked.
    if (!ReadSymbolFile(name, in) || !ReadSymbolHeader(in)) {
        AddMissingSymbol(x, y, name);
        return;
    }

    const SymbolPlacement placement(x, y, angle, scale);
    // Record points are relative to the symbol's base point; this turns them into world points.
    auto place = [&](double px, double py) { return Vec2(placement.Point(px, py)); };

    tgShapeRec rec;
    std::string text, fontName;
    // Any result other than a record ends the loop, so a file cut short still shows the shapes
    // read before the cut.
    while (ReadShapeRecord(in, rec, text, fontName) == ShapeRead::Record) {
        // Bytes out of range would pick special pens (erasing, highlights) or undrawable widths.
        if (ownColors) PenColor = IsPaletteColor(rec.Color) ? rec.Color : Config().AutoPenLine;
        // Line type and width come from the record even with keepPen, which holds only the colour.
        // Values out of range become solid and thin.
        PenLineType = rec.LineType <= ltConstruction ? int(rec.LineType) : int(ltSolid);
        PenWidth = rec.LineWidth >= lwThin && rec.LineWidth <= lwThick ? int(rec.LineWidth) : int(lwThin);
        const double* p = rec.P;
        switch (rec.Kind) {
        case skLine:
            AddLineItem(place(p[0], p[1]), place(p[2], p[3]));
            break;
        case skCircle: {
            const Vec2 centre = place(p[0], p[1]);
            AddDrawBuf(dbCircle, {centre.x, centre.y, placement.Length(p[2])});
            break;
        }
        case skArc: {
            const Vec2 centre = place(p[0], p[1]);
            // TurnArc changes the angles in place, hence the copies.
            double start = p[3], end = p[4];
            placement.TurnArc(start, end);
            AddDrawBuf(dbArc, {centre.x, centre.y, placement.Length(p[2]), start, end});
            break;
        }
        case skText: {
            // The record's height times the scale in world units, whatever the page's dimension scale.
            const Vec2 at = place(p[0], p[1]);
            // Dividing by the page's dimension scale cancels the factor applied to text heights:
            // height 3 at scale 2 is 6, stored as 0.6 when the page scale is 10.
            AddDrawBuf(dbText, {at.x, at.y, placement.Angle(p[2]), placement.Length(p[3]) / PageDimScale()},
                       text, rec.Slant, fontName);
            break;
        }
        default:
            break;
        }
    }
}
