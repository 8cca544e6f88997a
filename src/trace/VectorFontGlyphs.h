#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The single-stroke font of the stroke-text dialog: an index of 10,592 little-endian int32 offsets, one
// per glyph number, followed by the stroke table. Each glyph is a run of 2-byte points (x, then y) in a
// 100 x 100 cell with y up; bit 7 of y marks a pen-up point, bit 7 of x the glyph's last point. Offset 0
// holds the empty glyph 0x80 0x80.
class VectorFontGlyphs {
public:
    static constexpr int kGlyphCount = 10592;
    static constexpr int kIndexBytes = kGlyphCount * 4;
    // The file beside the program that Loaded reads.
    static constexpr const char* kFileName = "Font/VectorFont.dat";

    // Validates the file's bytes (index offsets inside the stroke table, every glyph run ending with a
    // last-point mark inside the table); nullopt with a message text on damage.
    static std::optional<VectorFontGlyphs> Parse(const QByteArray& bytes, QString* problem);
    // The font loaded from the program folder; null when it is missing or damaged (then *problem says why).
    static const VectorFontGlyphs* Loaded(QString* problem);
    // The glyph number of a JIS X 0208 double-byte Shift-JIS code (0x8140 is 1, 0xEA9E is 10591); -1 for
    // any other code.
    static int GlyphNumber(unsigned code);

    // The points of the glyph of a Shift-JIS double-byte code (2 bytes each, x then y; bit 7 of y = pen
    // up); the run ends at the point whose x byte has bit 7 set. Codes the font does not cover give the
    // empty glyph.
    const unsigned char* Glyph(unsigned code) const;

private:
    explicit VectorFontGlyphs(const QByteArray& bytes) : bytes_(bytes) {}
    const unsigned char* Table() const;
    int Offset(int glyphNumber) const;

    QByteArray bytes_;
};
