/*
 * Checks VectorFontGlyphs on a tiny font built in memory, so no font file is needed. TinyFontBytes
 * lays out an index of four-byte offsets followed by a table of point runs, and PutOffset fills
 * single index entries. The tests read glyphs back through GlyphRun, check the numbering of codes,
 * and damage a fresh copy of the font in one place at a time to see Parse refuse it.
 */
#include "trace/VectorFontGlyphs.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The two glyphs whose strokes are fixed byte for byte: full-width A (0x8260) and full-width 1 (0x8250).
const Bytes kFullWidthA = {0x05, 0x91, 0x2B, 0x5E, 0x51, 0x11, 0x12, 0xAB, 0xC4, 0x2B};
const Bytes kFullWidthOne = {0x1E, 0xD2, 0x2B, 0x5E, 0x2B, 0x0D, 0x1F, 0x8D, 0xB8, 0x0D};

void PutOffset(QByteArray& font, int glyphNumber, int32_t offset) {
    // Writes the offset lowest byte first. The cast to unsigned lets a negative offset through
    // with its bit pattern: -2 becomes FE FF FF FF.
    for (int i = 0; i < 4; ++i) font[4 * glyphNumber + i] = char(uint32_t(offset) >> (8 * i));
}

// A font holding only the empty glyph and the two fixed ones, at glyph numbers 289 and 273.
QByteArray TinyFontBytes() {
    // Zero-filled, so a glyph number that is not set below has offset 0 and leads to the empty
    // glyph at the table's start.
    QByteArray font(VectorFontGlyphs::kIndexBytes, '\0');
    font.append("\x80\x80", 2);
    // Offsets count from the table's start, not the file's. The empty glyph takes bytes 0 and 1,
    // so the A starts at 2 and, being ten bytes long, puts the 1 at 12.
    PutOffset(font, 289, 2);
    font.append(reinterpret_cast<const char*>(kFullWidthA.data()), qsizetype(kFullWidthA.size()));
    PutOffset(font, 273, 2 + int32_t(kFullWidthA.size()));
    font.append(reinterpret_cast<const char*>(kFullWidthOne.data()), qsizetype(kFullWidthOne.size()));
    return font;
}

// The points of a glyph up to and with its last point.
Bytes GlyphRun(const unsigned char* glyph) {
    Bytes run;
    // The flag is tested after the point is stored, so the last point is part of the run.
    do {
        run.push_back(glyph[0]);
        run.push_back(glyph[1]);
        glyph += 2;
    } while (!(run[run.size() - 2] & 0x80));
    return run;
}

TEST(VectorFontGlyphs, GivesTheStoredRunOfACode) {
    QString problem;
    const auto font = VectorFontGlyphs::Parse(TinyFontBytes(), &problem);
    ASSERT_TRUE(font) << problem.toStdString();
    EXPECT_EQ(GlyphRun(font->Glyph(0x8260)), kFullWidthA);
    EXPECT_EQ(GlyphRun(font->Glyph(0x8250)), kFullWidthOne);
}

// 0x18260 cut to 16 bits would be 0x8260 and wrongly give the A.
TEST(VectorFontGlyphs, CodesWithoutAGlyphGiveTheEmptyGlyph) {
    const auto font = VectorFontGlyphs::Parse(TinyFontBytes(), nullptr);
    ASSERT_TRUE(font);
    const Bytes empty = {0x80, 0x80};
    // Covered rows without a glyph, half-width and out-of-range codes, bad trail bytes, the row gap of
    // level 2, the user-defined area, and codes that would wrap onto a glyph number.
    for (unsigned code : {0x8840u, 0x8140u, 0x41u, 0x0u, 0x817Fu, 0x82FDu, 0x9873u, 0xA060u, 0xDFFCu, 0xEA9Fu,
                          0xF040u, 0x18260u, 0xFFFFFFFFu})
        EXPECT_EQ(GlyphRun(font->Glyph(code)), empty) << std::hex << code;
}

TEST(VectorFontGlyphs, NumbersTheJisCodesOfBothLeadByteRanges) {
    // Numbers follow the code value, gaps included: 0x8260 - 0x8140 + 1 = 289. The upper range
    // goes on as if lead byte 0xE0 came right after 0x9F, so 0xE040 is 7937 and 0xEA9E is 7937 +
    // 0xA5E = 10591.
    const std::pair<unsigned, int> cases[] = {
        {0x8140, 1},    {0x8250, 273},  {0x8260, 289},          {0x889F, 1888},  {0x9872, 5939},
        {0x989F, 5984}, {0x9FFC, 7869}, {0xE040, 7937},         {0xEA9E, 10591}, {0x813F, -1},
        {0x9873, -1},   {0x989E, -1},   {0xA040, -1},           {0xDFFC, -1},    {0xEA9F, -1},
        {0x827F, -1},   {0x82FD, -1},   {0x10000 + 0x8260, -1},
    };
    for (auto [code, number] : cases)
        EXPECT_EQ(VectorFontGlyphs::GlyphNumber(code), number) << std::hex << code;
}

struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
};

TEST(VectorFontGlyphs, RefusesADamagedFileWithAReason) {
    const qsizetype tableStart = VectorFontGlyphs::kIndexBytes;
    // The table is 22 bytes long, so offset 22 is the first one past it, and 21 leaves a single
    // byte where a point needs two. Offset 4 is within the table but lands on the second point of
    // the A, which has the pen down.
    const Damage damages[] = {
        {"empty file", [](QByteArray& f) { f.clear(); }},
        {"index cut short", [](QByteArray& f) { f.truncate(1000); }},
        {"no table after the index", [&](QByteArray& f) { f.truncate(tableStart); }},
        {"table of one byte", [&](QByteArray& f) { f.truncate(tableStart + 1); }},
        {"table not opened by the empty glyph", [&](QByteArray& f) { f[tableStart + 1] = 0x10; }},
        {"negative offset", [](QByteArray& f) { PutOffset(f, 5, -2); }},
        {"offset past the table",
         [&](QByteArray& f) { PutOffset(f, 10591, int32_t(f.size() - tableStart)); }},
        {"offset on the table's last byte",
         [&](QByteArray& f) { PutOffset(f, 7, int32_t(f.size() - tableStart - 1)); }},
        {"largest offset", [](QByteArray& f) { PutOffset(f, 1, INT32_MAX); }},
        {"last glyph without its last-point mark", [](QByteArray& f) { f[f.size() - 2] = 0x38; }},
        {"last glyph cut in its last point", [](QByteArray& f) { f.chop(1); }},
        {"glyph starting with the pen down", [&](QByteArray& f) { f[tableStart + 3] = 0x11; }},
        {"offset into the middle of a run that starts pen down", [](QByteArray& f) { PutOffset(f, 2, 4); }},
    };
    for (const Damage& d : damages) {
        // Each damage starts from a whole font, so a refusal can come only from that one change.
        QByteArray font = TinyFontBytes();
        d.apply(font);
        QString problem;
        EXPECT_FALSE(VectorFontGlyphs::Parse(font, &problem)) << d.name;
        EXPECT_FALSE(problem.isEmpty()) << d.name;
    }
}

} // namespace
