#pragma once

#include "document/EntityRecord.h"

#include <cstdint>
#include <string_view>
#include <vector>

class PanelStore;
class VectorFontGlyphs;

// Text in the built-in stroke font laid out as line entities of a preview panel (layer "Layer0"),
// along a straight line or along a circular arc about (0, 0). A glyph's design cell is 100 x 100 units,
// y up; its lower left corner stands on the character's origin.

// The character codes of a CP932 text as the stroke font reads them: a double-byte character as its
// code, any other byte as its full-width code. A lead byte that ends the text has lost its trail byte
// and is no character.
std::vector<uint16_t> StrokeTextCodes(std::string_view text);

// The slant of the characters, in radians, from degrees: its size only, at most 10 degrees.
double StrokeSlant(double degrees);

struct StrokeStyle {
    double Width = 0, Height = 0; // of a character, drawing units
    double Slant = 0;             // radians, 0 or more: each character is sheared to the right
};

// One character at origin, turned by angle (radians). Lines run from the previous point `pen` through
// the glyph's points, except to its pen-up points; pen ends on the glyph's last point. A code that is no
// character of JIS X 0208, or one the font has no strokes for, draws nothing.
void DrawStrokeGlyph(PanelStore& panel, const VectorFontGlyphs& font, uint16_t code, tgPoint origin,
                     double angle, const StrokeStyle& style, tgPoint& pen);

// The characters of text from (0, 0) onwards, `pitch` apart in the direction angle (radians), each
// turned by the angle. The pitch alone places them, whatever their glyphs' widths.
void LayOutStrokeLine(PanelStore& panel, const VectorFontGlyphs& font, std::string_view text, double angle,
                      double pitch, const StrokeStyle& style);

// The characters of text (taken to full width) on the circle of the radius about (0, 0), spread
// evenly from angle `end` down to angle `start`, their tops away from the centre; inward, from `start`
// up to `end`, their tops towards the centre. Angles in radians. False, laying out nothing, for fewer
// than two characters.
bool LayOutStrokeArc(PanelStore& panel, const VectorFontGlyphs& font, std::string_view text, double radius,
                     double start, double end, bool inward, const StrokeStyle& style);
