/*
 * Checks the line strokes that the panel makes from font glyphs against FreeType reading the same
 * font file. Lay writes a text into the emptied panel and reads its lines back; Extents and Closed
 * reduce those lines to a box and to whether the strokes join up, and FreeTypeOracle supplies the
 * expected box and advance. IPA Gothic must be registered with fontconfig before a test looks it
 * up, which is why REQUIRE_IPA_GOTHIC comes first. The last tests need no font: they exercise the
 * property writers and feed a hand-made outline to OutlineStrokes.
 */
#include "files/panel/CADPanel.h"
#include "files/panel/OutlineStrokes.h"
#include "platform/GlyphOutlines.h"

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Box {
    double minX, minY, maxX, maxY;
};

struct Line {
    double x1, y1, x2, y2;
};

// FreeType's own reading of a glyph, apart from the program's: the exact box of its outline and its
// advance, unhinted at the em of the outline text.
class FreeTypeOracle {
public:
    // The steps build on each other: library, face, then size. A width of 0 means the same as the
    // height, so one pixel equals one em unit and the results need no further scaling. EXPECT is
    // used because ASSERT returns from its function, which a constructor does not allow.
    explicit FreeTypeOracle(const std::string& file) {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, file.c_str(), 0, &face_), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, OutlineFace::EmUnits), 0);
    }
    ~FreeTypeOracle() {
        // The face belongs to the library and has to go first; FT_Done_FreeType would free it as
        // well and leave the pointer dangling.
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Box InkBox(char32_t ch) {
        Load(ch);
        FT_BBox box;
        // This gives the true extremes of the curves. A box around the control points could be
        // larger, since a curve need not reach them.
        FT_Outline_Get_BBox(&face_->glyph->outline, &box);
        // Outline coordinates are 26.6 fixed point, so 640 means 10 pixels.
        return {box.xMin / 64.0, box.yMin / 64.0, box.xMax / 64.0, box.yMax / 64.0};
    }
    double Advance(char32_t ch) {
        Load(ch);
        // linearHoriAdvance is the unhinted advance in 16.16 fixed point, so 655360 means 10
        // pixels.
        return face_->glyph->linearHoriAdvance / 65536.0;
    }

private:
    // Each load overwrites the face's single glyph slot, so callers take their numbers out before
    // the next one. Embedded bitmaps are refused because they would leave no outline to measure. A
    // failing ASSERT leaves just this function; the caller goes on.
    void Load(char32_t ch) { ASSERT_EQ(FT_Load_Char(face_, ch, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0); }
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// IPA Gothic, a TrueType font of quadratic outlines, as scripts/deps.sh test unpacks it: handed to
// fontconfig for this process only, since installed it would change the Japanese text of the windows.
bool IpaGothicAvailable() {
    // The static is initialised once per process, so the font is registered a single time however
    // many tests ask. A missing file short-circuits to false before fontconfig is called.
    static const bool added =
        std::filesystem::exists(LORVEX_IPA_GOTHIC) &&
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(LORVEX_IPA_GOTHIC));
    return added;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the
// test itself. The do-while makes it one statement, so it can follow an `if` without braces.
#define REQUIRE_IPA_GOTHIC()                                                                                 \
    do {                                                                                                     \
        if (!IpaGothicAvailable()) {                                                                         \
            GTEST_SKIP() << "IPA Gothic is not unpacked (scripts/deps.sh test)";                             \
        }                                                                                                    \
    } while (false)

class OutlineText : public testing::Test {
protected:
    TCADPanel panel;

    // Clearing first makes the entity count cover this text alone. The panel's width, height and
    // interval factors are not reset here, so they carry over from one call to the next within a
    // test.
    std::vector<Line> Lay(const QString& family, const QString& text) {
        panel.Clear();
        panel.WriteTTFont(QFont(family, 20));
        panel.AddOutlineText(text);
        std::vector<Line> lines;
        for (int i = 0; i < panel.EntityCount(); ++i) {
            Line l;
            EXPECT_TRUE(panel.GetLine(i, l.x1, l.y1, l.x2, l.y2));
            lines.push_back(l);
        }
        return lines;
    }
    // FreeType on the file that fontconfig finds for the family.
    static std::unique_ptr<FreeTypeOracle> Oracle(const QString& family) {
        const std::unique_ptr<OutlineFace> face = OutlineFace::Open(family, false, false);
        if (!face) return nullptr;
        if (family == "IPAGothic") {
            // Confirms that the family name led to the unpacked file and not to a substitute,
            // whose measurements would prove nothing about this font.
            EXPECT_EQ(face->FileName(), LORVEX_IPA_GOTHIC);
        }
        return std::make_unique<FreeTypeOracle>(face->FileName());
    }
};

// The box starts inverted so that the first line sets all four sides. An empty list returns it
// still inverted, with minimum 1e300 and maximum -1e300.
Box Extents(const std::vector<Line>& lines) {
    Box b{1e300, 1e300, -1e300, -1e300};
    for (const Line& l : lines) {
        b.minX = std::min({b.minX, l.x1, l.x2});
        b.maxX = std::max({b.maxX, l.x1, l.x2});
        b.minY = std::min({b.minY, l.y1, l.y2});
        b.maxY = std::max({b.maxY, l.y1, l.y2});
    }
    return b;
}

// Closed strokes meet in pairs: every end point is shared by an even number of line ends.
bool Closed(const std::vector<Line>& lines) {
    std::map<std::pair<double, double>, int> ends;
    for (const Line& l : lines) {
        ++ends[{l.x1, l.y1}];
        ++ends[{l.x2, l.y2}];
    }
    return std::all_of(ends.begin(), ends.end(), [](const auto& e) { return e.second % 2 == 0; });
}

void ExpectBox(const Box& actual, const Box& expected, double tolerance) {
    EXPECT_NEAR(actual.minX, expected.minX, tolerance);
    EXPECT_NEAR(actual.minY, expected.minY, tolerance);
    EXPECT_NEAR(actual.maxX, expected.maxX, tolerance);
    EXPECT_NEAR(actual.maxY, expected.maxY, tolerance);
}

// A TrueType font (quadratic outlines) and a CFF one (cubic outlines, split into quadratic pieces).
class OutlineTextFonts : public OutlineText, public testing::WithParamInterface<const char*> {};

TEST_P(OutlineTextFonts, EachGlyphIsClosedAndFillsFreeTypesBoxAtItsPlace) {
    const QString family = GetParam();
    if (family == "IPAGothic") REQUIRE_IPA_GOTHIC();
    const std::unique_ptr<FreeTypeOracle> oracle = Oracle(family);
    ASSERT_TRUE(oracle);
    const std::vector<Line> lines = Lay(family, QStringLiteral("Aあ漢"));
    ASSERT_FALSE(lines.empty());

    // Panel units are device units / 10; the next glyph starts 120 % of the ink width on.
    const double tolerance = 0.005 * OutlineFace::EmUnits / 10;
    double x = 0;
    // The characters must stand in the order of the text passed to Lay, because x adds up the
    // positions of the glyphs before.
    for (const char32_t ch : {U'A', U'あ', U'漢'}) {
        const Box ink = oracle->InkBox(ch);
        const Box expected{x + ink.minX / 10, ink.minY / 10, x + ink.maxX / 10, ink.maxY / 10};
        std::vector<Line> glyph;
        for (const Line& l : lines) {
            // Lines carry no mark of their glyph, so they are assigned by place: both ends must
            // lie in the expected box.
            const auto inside = [&](double px, double py) {
                return px >= expected.minX - tolerance && px <= expected.maxX + tolerance &&
                       py >= expected.minY - tolerance && py <= expected.maxY + tolerance;
            };
            if (inside(l.x1, l.y1) && inside(l.x2, l.y2)) glyph.push_back(l);
        }
        SCOPED_TRACE(static_cast<int>(ch));
        ASSERT_FALSE(glyph.empty());
        EXPECT_TRUE(Closed(glyph));
        ExpectBox(Extents(glyph), expected, tolerance);
        // The step counts from the glyph's origin, not from its right edge. Ink from 100 to 600
        // device units moves x on by 1.2 * 500 / 10 = 60.
        x += 1.2 * (ink.maxX - ink.minX) / 10;
    }
    // Also catches open strokes that lay outside the expected boxes and so were assigned to no
    // glyph.
    EXPECT_TRUE(Closed(lines));
}

INSTANTIATE_TEST_SUITE_P(Fonts, OutlineTextFonts, testing::Values("IPAGothic", "Noto Sans CJK JP"));

TEST_F(OutlineText, BlanksMoveTheNextCharacterOnByTheirAdvance) {
    REQUIRE_IPA_GOTHIC();
    const std::unique_ptr<FreeTypeOracle> oracle = Oracle("IPAGothic");
    ASSERT_TRUE(oracle);
    const std::vector<Line> joined = Lay("IPAGothic", "AB");
    const std::vector<Line> spaced = Lay("IPAGothic", "A  B");
    ASSERT_FALSE(joined.empty());
    EXPECT_EQ(spaced.size(), joined.size());
    // A blank has no ink to measure, so its step is 120 % of the advance. An advance of 500 device
    // units would put B 2 * 1.2 * 500 / 10 = 120 units further right.
    const double gap = 2 * 1.2 * oracle->Advance(U' ') / 10;
    EXPECT_NEAR(Extents(spaced).maxX - Extents(joined).maxX, gap, 0.01);
    EXPECT_NEAR(Extents(spaced).minX, Extents(joined).minX, 1e-9);
}

TEST_F(OutlineText, ScalesAndPitchFollowThePanelsProperties) {
    REQUIRE_IPA_GOTHIC();
    // Both reference boxes have to be taken before the writers below change the factors.
    const Box full = Extents(Lay("IPAGothic", "AA"));
    const Box single = Extents(Lay("IPAGothic", "A"));
    panel.WriteTTXfac(50);
    panel.WriteTTYfac(150);
    panel.WriteTTInterval(50);
    const Box scaled = Extents(Lay("IPAGothic", "AA"));
    const double ink = single.maxX - single.minX;
    // The second A starts 120 % of the ink width on at full scale, 50 % of half the width when scaled.
    EXPECT_NEAR(full.maxX - full.minX, 2.2 * ink, 0.2);
    // The second A starts at 0.5 * 0.5 = 0.25 of the ink width and is 0.5 wide, so it ends at
    // 0.75, overlapping the first.
    EXPECT_NEAR(scaled.maxX - scaled.minX, 0.75 * ink, 0.2);
    EXPECT_NEAR(scaled.maxY - scaled.minY, 1.5 * (full.maxY - full.minY), 0.2);
}

TEST_F(OutlineText, LeavesTheFontAt1024PointsAndAddsNothingForAnEmptyText) {
    REQUIRE_IPA_GOTHIC();
    EXPECT_TRUE(Lay("IPAGothic", QString()).empty());
    // Lay set 20 points, so the 1024 come from AddOutlineText, even for an empty text.
    EXPECT_EQ(panel.TTFont.pointSize(), 1024);
}

// Each limit is written first and the value just past it second, and the property must still hold
// the limit: a precision of 1 stays after writing 0, and 10 stays after writing 11.
TEST_F(OutlineText, PropertyWritersIgnoreValuesOutsideTheirRanges) {
    struct Case {
        void (TCADPanel::*write)(int);
        int TCADPanel::*property;
        int low, high;
    };
    for (const Case& c : {Case{&TCADPanel::WritePrecision, &TCADPanel::Precision, 1, 10},
                          Case{&TCADPanel::WriteTTInterval, &TCADPanel::TTInterval, 50, 150},
                          Case{&TCADPanel::WriteTTXfac, &TCADPanel::TTXfac, 50, 150},
                          Case{&TCADPanel::WriteTTYfac, &TCADPanel::TTYfac, 50, 150}}) {
        (panel.*c.write)(c.low);
        (panel.*c.write)(c.low - 1);
        EXPECT_EQ(panel.*c.property, c.low);
        (panel.*c.write)(c.high);
        (panel.*c.write)(c.high + 1);
        EXPECT_EQ(panel.*c.property, c.high);
    }
}

// A square whose top edge is a quadratic piece bulging upwards.
GlyphOutline BulgingSquare() {
    OutlineContour contour{{0, 0}, {}};
    contour.Pieces.push_back({false, {}, {100, 0}});
    contour.Pieces.push_back({false, {}, {100, 100}});
    contour.Pieces.push_back({true, {50, 200}, {0, 100}});
    return {{contour}, 100};
}

TEST(OutlineStrokes, EachQuadraticPieceBecomesPrecisionChordsAndTheContourCloses) {
    for (const int precision : {1, 2, 7, 10}) {
        const TStrokeCollection strokes = OutlineStrokes(BulgingSquare(), precision);
        // Two straight pieces, the closing line and the chords: a precision of 7 gives 10 strokes.
        // The ASSERT also protects the first and last index below.
        ASSERT_EQ(strokes.Count(), 3 + precision) << precision;
        const TStroke first = strokes.GetStroke(0), last = strokes.GetStroke(strokes.Count() - 1);
        EXPECT_EQ(last.X2, first.X1);
        EXPECT_EQ(last.Y2, first.Y1);
        // Each stroke starts exactly where the one before ended; together with the check above
        // this makes a single closed loop.
        for (int i = 1; i < strokes.Count(); ++i) {
            EXPECT_EQ(strokes.GetStroke(i).X1, strokes.GetStroke(i - 1).X2);
            EXPECT_EQ(strokes.GetStroke(i).Y1, strokes.GetStroke(i - 1).Y2);
        }
    }
    // The chord's top reaches the curve's apex, (0.25 + 0.5 x 2 + 0.25 x 1) x 100 = 150.
    EXPECT_EQ(OutlineStrokes(BulgingSquare(), 2).Bounds(), QRect(QPoint(0, 0), QPoint(100, 150)));
    // An empty collection yields the single point at the origin, which differs from a default
    // QRect, whose right and bottom are -1.
    EXPECT_EQ(TStrokeCollection().Bounds(), QRect(QPoint(0, 0), QPoint(0, 0)));
}

} // namespace
