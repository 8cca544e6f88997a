#pragma once

#include "trace/VectorFontGlyphs.h"

#include <QByteArray>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test_support {

// The full-width A as the stroke font stores it: (5, 17) up, (43, 94), (81, 17), (18, 43) up, (68, 43) last.
inline const std::vector<uint8_t> StrokeGlyphA = {0x05, 0x91, 0x2B, 0x5E, 0x51, 0x11, 0x12, 0xAB, 0xC4, 0x2B};
inline constexpr uint16_t FullWidthA = 0x8260;
inline const std::string FullWidthACp932 = "\x82\x60";

// A stroke-font file holding the given glyphs by Shift-JIS code; every other code has the empty glyph.
inline QByteArray StrokeFontBytes(const std::map<uint16_t, std::vector<uint8_t>>& glyphs) {
    std::vector<int32_t> index(VectorFontGlyphs::kGlyphCount, 0);
    QByteArray table("\x80\x80", 2);
    for (const auto& [code, points] : glyphs) {
        index[static_cast<size_t>(VectorFontGlyphs::GlyphNumber(code))] = static_cast<int32_t>(table.size());
        table.append(reinterpret_cast<const char*>(points.data()), static_cast<qsizetype>(points.size()));
    }
    QByteArray bytes;
    for (const int32_t offset : index)
        for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>(offset >> (8 * i)));
    return bytes + table;
}

} // namespace test_support
