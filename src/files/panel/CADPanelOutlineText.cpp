/*
 * Turns a string into line entities that trace its glyph outlines, and holds the settings that
 * shape them; a setter given a value out of its range leaves the old one. Each glyph's strokes are
 * scaled, shifted right by the running x and stored through AddLine.
 */
#include "core/FontNames.h"
#include "files/panel/CADPanel.h"
#include "files/panel/OutlineStrokes.h"
#include "platform/GlyphOutlines.h"

namespace {

void SetInRange(int& property, int value, int low, int high) {
    if (value >= low && value <= high) property = value;
}

} // namespace

void TCADPanel::WritePrecision(int Value) {
    SetInRange(Precision, Value, 1, 10);
}

void TCADPanel::WriteTTInterval(int Value) {
    SetInRange(TTInterval, Value, 50, 150);
}

void TCADPanel::WriteTTXfac(int Value) {
    SetInRange(TTXfac, Value, 50, 150);
}

void TCADPanel::WriteTTYfac(int Value) {
    SetInRange(TTYfac, Value, 50, 150);
}

void TCADPanel::AddOutlineText(const QString& Text) {
    TTFont.setPointSize(1024);
    const std::unique_ptr<OutlineFace> face =
        OutlineFace::Open(ScreenFontFamily(TTFont.family()), TTFont.bold(), TTFont.italic());
    if (!face) return;
    // Device units to panel units: a tenth, times the scales in percent.
    const double sx = TTXfac / 1000.0, sy = TTYfac / 1000.0;
    // The horizontal scale acts on the spacing too: TTXfac 50 and TTInterval 120 give 0.05 * 1.2 =
    // 0.06 panel units per outline unit.
    const double pitch = TTInterval / 100.0 * sx;
    double x = 0;
    for (const char32_t ch : Text.toUcs4()) {
        const GlyphOutline glyph = face->Glyph(ch);
        const TStrokeCollection strokes = OutlineStrokes(glyph, Precision);
        // Without strokes there is no outline to measure, so x moves by the glyph's advance.
        if (strokes.Count() == 0) {
            x += pitch * glyph.Advance;
            continue;
        }
        for (int i = 0; i < strokes.Count(); ++i) {
            const TStroke s = strokes.GetStroke(i);
            AddLine(0, 1, x + s.X1 * sx, s.Y1 * sy, x + s.X2 * sx, s.Y2 * sy, 0, "0");
        }
        const QRect box = strokes.Bounds();
        x += pitch * (box.right() - box.left());
    }
}
