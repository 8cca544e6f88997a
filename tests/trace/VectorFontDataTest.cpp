/*
 * Checks the font file that ships with the program, and how it is loaded from the program folder.
 * The first tests parse the file straight from the source tree and look at its glyphs, with a code
 * counting as covered when its glyph is not the one code 0 gets. The LoadedVectorFont tests point
 * Program::AppDir at a temporary folder instead, put a whole, a cut or no font file there, and ask
 * VectorFontGlyphs::Loaded for it.
 */
#include "core/Program.h"
#include "support/TestFiles.h"
#include "trace/VectorFontGlyphs.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using test_support::ReadAll;
using test_support::WriteAll;

const std::filesystem::path kShippedFont =
    std::filesystem::path(LORVEX_SOURCE_DIR) / "data/font/VectorFont.dat";

QByteArray ShippedBytes() {
    const std::string bytes = ReadAll(kShippedFont);
    // The length is passed on because the data is binary: without it the copy would stop at the
    // first zero byte.
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

const VectorFontGlyphs& ShippedFont() {
    // Parsed on first use and then shared. HasGlyph compares pointers from two calls, which means
    // something only when both point into the same font. The font must parse, as an empty optional
    // cannot be dereferenced; IsAValidFont gives the reason if it does not.
    static const std::optional<VectorFontGlyphs> font = VectorFontGlyphs::Parse(ShippedBytes(), nullptr);
    return *font;
}

bool IsTrailByte(unsigned trail) {
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
}

// The JIS codes from first to last, trail bytes of the Shift-JIS form only.
std::vector<unsigned> Codes(unsigned first, unsigned last) {
    std::vector<unsigned> codes;
    // The range runs over plain numbers, so the filter takes out the values between trail bytes.
    // For 0x8340 to 0x8396 that is 87 values less 0x837F, which leaves 86.
    for (unsigned c = first; c <= last; ++c)
        if (IsTrailByte(c & 0xFF)) codes.push_back(c);
    return codes;
}

// A code without a glyph gets the empty glyph at the table's start, which code 0 also gets.
bool HasGlyph(unsigned code) {
    return ShippedFont().Glyph(code) != ShippedFont().Glyph(0);
}

TEST(ShippedVectorFont, IsAValidFont) {
    QString problem;
    EXPECT_TRUE(VectorFontGlyphs::Parse(ShippedBytes(), &problem)) << problem.toStdString();
}

TEST(ShippedVectorFont, HoldsTheFixedFullWidthAAndOne) {
    const Bytes a = {0x05, 0x91, 0x2B, 0x5E, 0x51, 0x11, 0x12, 0xAB, 0xC4, 0x2B};
    const Bytes one = {0x1E, 0xD2, 0x2B, 0x5E, 0x2B, 0x0D, 0x1F, 0x8D, 0xB8, 0x0D};
    EXPECT_EQ(Bytes(ShippedFont().Glyph(0x8260), ShippedFont().Glyph(0x8260) + a.size()), a);
    EXPECT_EQ(Bytes(ShippedFont().Glyph(0x8250), ShippedFont().Glyph(0x8250) + one.size()), one);
}

TEST(ShippedVectorFont, CoversKanaKanjiLettersDigitsAndMarks) {
    const struct {
        const char* name;
        std::vector<unsigned> codes;
        size_t count;
    } blocks[] = {
        {"full-width digits", Codes(0x824F, 0x8258), 10},
        {"full-width capitals", Codes(0x8260, 0x8279), 26},
        {"full-width small letters", Codes(0x8281, 0x829A), 26},
        {"hiragana", Codes(0x829F, 0x82F1), 83},
        {"katakana", Codes(0x8340, 0x8396), 86},
        {"Greek capitals", Codes(0x839F, 0x83B6), 24},
        {"Greek small letters", Codes(0x83BF, 0x83D6), 24},
        {"Cyrillic capitals", Codes(0x8440, 0x8460), 33},
        {"Cyrillic small letters", Codes(0x8470, 0x8491), 33},
        {"marks and signs of the first row", Codes(0x8141, 0x819E), 93},
        {"circled numbers", Codes(0x8740, 0x8753), 20},
        {"level-1 kanji", Codes(0x889F, 0x9872), 2965},
        {"level-2 kanji", Codes(0x989F, 0x9FFC), 1410},
        {"level-2 kanji of the upper leads", Codes(0xE040, 0xEA9E), 1974},
    };
    for (const auto& block : blocks) {
        // Guards the test itself: a mistyped range would otherwise check fewer codes and still
        // pass.
        EXPECT_EQ(block.codes.size(), block.count) << block.name;
        std::vector<unsigned> missing;
        for (unsigned code : block.codes)
            if (!HasGlyph(code)) missing.push_back(code);
        EXPECT_THAT(missing, testing::IsEmpty()) << block.name;
    }
    // These codes lie just outside the blocks above, such as 0x82F2 after the last hiragana. They
    // show that HasGlyph can also say no.
    for (unsigned unassigned : {0x8140u, 0x82F2u, 0x8840u, 0xEA9Fu})
        EXPECT_FALSE(HasGlyph(unassigned)) << unassigned;
}

// Every glyph opens with the pen up, so that no line joins it to the character before, and stays in the
// design cell of 0..95 x 0..100.
TEST(ShippedVectorFont, EveryGlyphStartsPenUpAndStaysInTheCell) {
    // The range also takes in codes without a glyph; they give the empty glyph, which has to meet
    // the same rules.
    for (unsigned code : Codes(0x8140, 0xEAFC)) {
        const unsigned char* point = ShippedFont().Glyph(code);
        ASSERT_TRUE(point[1] & 0x80) << std::hex << code;
        for (;; point += 2) {
            // The high bit of each byte is a flag, so it is masked off before the coordinate is
            // compared. In the first byte it marks the last point and ends the loop, in the second
            // it means pen up.
            ASSERT_LE(point[0] & 0x7F, 95) << std::hex << code;
            ASSERT_LE(point[1] & 0x7F, 100) << std::hex << code;
            if (point[0] & 0x80) break;
        }
    }
}

class LoadedVectorFont : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Program::AppDir = dir_.path().toStdString();
    }
    // AppDir is shared by the whole program, so it is put back for the tests that run afterwards.
    void TearDown() override { Program::AppDir = savedAppDir_; }
    std::filesystem::path FontPath() const { return Program::InAppDir(VectorFontGlyphs::kFileName); }

private:
    QTemporaryDir dir_;
    // Initialised when the fixture is constructed, which is before SetUp changes AppDir.
    std::filesystem::path savedAppDir_ = Program::AppDir;
};

TEST_F(LoadedVectorFont, ComesFromTheProgramFolder) {
    WriteAll(FontPath(), ReadAll(kShippedFont));
    QString problem;
    const VectorFontGlyphs* font = VectorFontGlyphs::Loaded(&problem);
    ASSERT_NE(font, nullptr) << problem.toStdString();
    EXPECT_EQ(font->Glyph(0x8260)[0], 0x05);
    // A second call must hand out the same font object, and the caller may pass null when it wants
    // no reason.
    EXPECT_EQ(VectorFontGlyphs::Loaded(nullptr), font);
}

TEST_F(LoadedVectorFont, IsNullWithTheReasonWhenMissingOrDamaged) {
    QString missing;
    EXPECT_EQ(VectorFontGlyphs::Loaded(&missing), nullptr);
    EXPECT_THAT(missing.toStdString(), testing::HasSubstr(FontPath().string()));
    EXPECT_TRUE(missing.startsWith(Program::LangText(0x728)));

    // A second folder gives the damaged file a path of its own. FontPath reads AppDir on each
    // call, so from here on it names the file in that folder.
    QTemporaryDir other;
    Program::AppDir = other.path().toStdString();
    WriteAll(FontPath(), ReadAll(kShippedFont).substr(0, 50000));
    QString damaged;
    EXPECT_EQ(VectorFontGlyphs::Loaded(&damaged), nullptr);
    EXPECT_TRUE(damaged.startsWith(Program::LangText(0x729)));
    EXPECT_THAT(damaged.toStdString(), testing::HasSubstr(FontPath().string()));
    EXPECT_GT(damaged.count(u'\n'), 1) << "the path and the damage follow the message";
}

} // namespace
