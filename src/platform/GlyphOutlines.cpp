/*
 * Turns a font family and style into glyph outlines: fontconfig picks the file, FreeType loads it,
 * and each glyph is decomposed into contours of lines and quadratic curves. Open does the matching
 * and sizing once; Glyph then loads one character at a time and lets FreeType walk its outline
 * through the four callbacks, which fill a ContourBuilder passed as the user pointer. The FreeType
 * library and face live in Handles for as long as the OutlineFace does.
 */
#include "platform/GlyphOutlines.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <optional>

// Either handle may still be null when Open gives up halfway. The face goes first, since closing
// the library also destroys the faces it still holds.
struct OutlineFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// How far a quadratic piece may stray from the cubic it stands in for, device units (of an em of 1365).
constexpr double CubicTolerance = 0.25;
// Each halving divides the error bound by 8, so the tolerance normally ends the recursion early;
// this cap bounds it for extreme coordinates.
constexpr int MaxCubicSplits = 12;

struct FontFile {
    std::string path;
    int index = 0;
};

// The file of the installed font that fontconfig matches to the family and style; nothing when none.
std::optional<FontFile> MatchFontFile(const QString& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch: they apply the configured aliases and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The index selects a face within a collection file; without one the first face is taken.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        // The string belongs to match, so it is copied before match is destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

// FreeType gives 26.6 fixed point, 64 to the pixel: 96 becomes 1.5.
OutlinePoint PointOf(const FT_Vector* v) {
    return {static_cast<double>(v->x) / 64.0, static_cast<double>(v->y) / 64.0};
}

OutlinePoint Mix(OutlinePoint a, OutlinePoint b, double t) {
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

// FreeType passes only the new points of each segment, so current remembers where the last one
// ended; a cubic needs it as its first point. Add needs an open contour, which MoveTo provides.
struct ContourBuilder {
    std::vector<OutlineContour> contours;
    OutlinePoint current;

    void Add(OutlinePiece piece) {
        contours.back().Pieces.push_back(piece);
        current = piece.End;
    }

    // A cubic from the current point as quadratic pieces: the quadratic whose control point is
    // (3 (P1 + P2) - (P0 + P3)) / 4 strays at most sqrt(3)/36 |P3 - 3 P2 + 3 P1 - P0| from the cubic;
    // halves are taken until that is within the tolerance.
    void AddCubic(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, int depth) {
        const double dx = p3.X - 3 * p2.X + 3 * p1.X - p0.X, dy = p3.Y - 3 * p2.Y + 3 * p1.Y - p0.Y;
        // A bound of 100 units falls to 12.5, 1.56 and 0.195 over three levels, giving eight
        // pieces.
        if (depth >= MaxCubicSplits || std::sqrt(3.0) / 36.0 * std::hypot(dx, dy) <= CubicTolerance) {
            const OutlinePoint control{(3 * (p1.X + p2.X) - (p0.X + p3.X)) / 4,
                                       (3 * (p1.Y + p2.Y) - (p0.Y + p3.Y)) / 4};
            Add({true, control, p3});
            return;
        }
        // De Casteljau's construction at the middle: mid lies on the curve and is shared by both
        // halves, so no gap opens between them. The first half is added first to keep the pieces
        // in path order.
        const OutlinePoint a = Mix(p0, p1, 0.5), b = Mix(p1, p2, 0.5), c = Mix(p2, p3, 0.5);
        const OutlinePoint ab = Mix(a, b, 0.5), bc = Mix(b, c, 0.5), mid = Mix(ab, bc, 0.5);
        AddCubic(p0, a, ab, mid, depth + 1);
        AddCubic(mid, bc, c, p3, depth + 1);
    }
};

ContourBuilder& Builder(void* user) {
    return *static_cast<ContourBuilder*>(user);
}

int MoveTo(const FT_Vector* to, void* user) {
    ContourBuilder& b = Builder(user);
    b.contours.push_back({PointOf(to), {}});
    b.current = PointOf(to);
    // Zero tells FreeType to carry on; any other value would stop the decomposition.
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    Builder(user).Add({false, {}, PointOf(to)});
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    Builder(user).Add({true, PointOf(control), PointOf(to)});
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    ContourBuilder& b = Builder(user);
    b.AddCubic(b.current, PointOf(control1), PointOf(control2), PointOf(to), 0);
    return 0;
}

} // namespace

OutlineFace::OutlineFace(std::unique_ptr<Handles> handles, std::string file)
    : handles_(std::move(handles)), file_(std::move(file)) {}

// Defined here, where Handles is a complete type, as unique_ptr needs in order to delete it.
OutlineFace::~OutlineFace() = default;

std::unique_ptr<OutlineFace> OutlineFace::Open(const QString& family, bool bold, bool italic) {
    const std::optional<FontFile> file = MatchFontFile(family, bold, italic);
    if (!file) return nullptr;
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) return nullptr;
    if (FT_New_Face(handles->library, file->path.c_str(), file->index, &handles->face) != 0) return nullptr;
    // A width of 0 means the same as the height, so the em is EmUnits pixels both ways and one
    // pixel is one device unit.
    if (!FT_IS_SCALABLE(handles->face) || FT_Set_Pixel_Sizes(handles->face, 0, EmUnits) != 0) return nullptr;
    return std::unique_ptr<OutlineFace>(new OutlineFace(std::move(handles), file->path));
}

// Loading replaces the glyph held in the shared face, so despite const, calls on one object must
// not overlap. A failed load gives no contours and an advance of 0.
GlyphOutline OutlineFace::Glyph(char32_t ch) const {
    GlyphOutline glyph;
    FT_Face face = handles_->face;
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    // Without NO_BITMAP an embedded bitmap could be loaded in place of the outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return glyph;
    // Unrounded: the hinted advance would be whole device units.
    glyph.Advance = static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
    // Glyph 0 is the font's mark for a missing character, which has no outline of the character.
    if (index == 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
    static constexpr FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    ContourBuilder builder;
    // On failure the contours gathered so far are dropped, but the advance stays.
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0) return glyph;
    glyph.Contours = std::move(builder.contours);
    return glyph;
}
