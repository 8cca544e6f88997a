// The stroke font's file validated, then every code's glyph walked to its last point.
#include "trace/VectorFontGlyphs.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString problem;
    const auto font =
        VectorFontGlyphs::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &problem);
    if (!font) {
        if (problem.isEmpty()) std::abort(); // a refusal always says why
        return 0;
    }
    // Kept so that the walk over the points is not optimised away.
    static volatile unsigned pointsWalked = 0;
    for (unsigned code = 0x8100; code <= 0xEAFF; ++code) {
        const unsigned char* point = font->Glyph(code);
        if (!(point[1] & 0x80)) std::abort(); // a glyph joined to the character before
        for (; !(point[0] & 0x80); point += 2) pointsWalked = pointsWalked + 1;
    }
    return 0;
}
