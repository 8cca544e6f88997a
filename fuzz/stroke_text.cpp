// Any bytes as the text of the stroke-text dialog, laid out along a line and along an arc with a font
// in which every character has strokes: the character reading must never step past the text, whatever
// lead bytes it holds. The first byte picks the arc's reading direction and the slant.
#include "FuzzSupport.h"

#include "files/panel/CADPanelStore.h"
#include "trace/StrokeText.h"
#include "trace/VectorFontGlyphs.h"

#include <QByteArray>
#include <cstdlib>
#include <numbers>
#include <string_view>

namespace {

// Every glyph number points at one glyph of two strokes.
const VectorFontGlyphs& EveryCharacterDrawn() {
    static const VectorFontGlyphs font = [] {
        QByteArray bytes;
        for (int n = 0; n < VectorFontGlyphs::kGlyphCount; ++n) bytes.append("\x02\0\0\0", 4);
        bytes.append("\x80\x80\x05\x91\x2B\x5E\xD1\x11", 8);
        std::optional<VectorFontGlyphs> parsed = VectorFontGlyphs::Parse(bytes, nullptr);
        if (!parsed) std::abort();
        return *parsed;
    }();
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool inward = data[0] & 1;
    const StrokeStyle style{3.2, 4, StrokeSlant(data[0] >> 1)};
    PanelStore panel;
    LayOutStrokeLine(panel, EveryCharacterDrawn(), text, 0.5, 3.2, style);
    LayOutStrokeArc(panel, EveryCharacterDrawn(), text, 32, 0, std::numbers::pi, inward, style);
    return 0;
}
