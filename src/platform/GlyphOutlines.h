#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

// Glyph outlines of the installed scalable fonts as quadratic splines, the way a font rasteriser hands
// out TrueType outlines: unhinted, at an em of 1365 device units (1024 points on a screen of 96 pixels
// an inch), y upwards from the base line. Cubic (CFF) outlines are split into quadratic pieces.

struct OutlinePoint {
    double X = 0, Y = 0;
};

// One piece of a contour, from the end of the piece before: a straight line to End, or a quadratic
// curve over Control to End.
struct OutlinePiece {
    bool Quadratic = false;
    OutlinePoint Control;
    OutlinePoint End;
};

// A closed contour; its last piece ends at Start.
struct OutlineContour {
    OutlinePoint Start;
    std::vector<OutlinePiece> Pieces;
};

struct GlyphOutline {
    // Empty for a glyph without an outline: a blank, or a character the font lacks.
    std::vector<OutlineContour> Contours;
    // How far the pen moves on after the glyph, device units.
    double Advance = 0;
};

// The font of a family found by fontconfig (the nearest installed one, as the system picks it).
class OutlineFace {
public:
    // Nothing when no font file can be opened or the font has no outlines (a bitmap font).
    static std::unique_ptr<OutlineFace> Open(const QString& family, bool bold, bool italic);
    ~OutlineFace();
    OutlineFace(const OutlineFace&) = delete;
    OutlineFace& operator=(const OutlineFace&) = delete;

    GlyphOutline Glyph(char32_t ch) const;
    // The font file fontconfig chose.
    const std::string& FileName() const { return file_; }

    // Device units of the em.
    static constexpr int EmUnits = 1365;

private:
    struct Handles;
    OutlineFace(std::unique_ptr<Handles> handles, std::string file);

    std::unique_ptr<Handles> handles_;
    std::string file_;
};
