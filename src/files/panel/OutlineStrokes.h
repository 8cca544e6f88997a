#pragma once

#include "platform/GlyphOutlines.h"

#include <QRect>
#include <cstdint>
#include <vector>

// One straight piece of a glyph outline: the number of its contour within the glyph (from 0) and its
// end points in device units, rounded, y upwards from the base line.
struct TStroke {
    int32_t Contour = 0;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class TStrokeCollection {
public:
    int Count() const { return static_cast<int>(strokes_.size()); }
    TStroke GetStroke(int I) const { return strokes_[static_cast<size_t>(I)]; }
    // Left/Right the least and greatest x, Top/Bottom the least and greatest y of all end points;
    // (0, 0, 0, 0) when empty.
    QRect Bounds() const;
    // Appends the stroke from A to B with its coordinates rounded.
    void AddStroke(int32_t Contour, OutlinePoint A, OutlinePoint B);
    // The quadratic piece from A over B to C as Precision chords of equal parameter steps (those of
    // no length left out); the end point C.
    OutlinePoint QSplineStrokes(int32_t Contour, OutlinePoint A, OutlinePoint B, OutlinePoint C,
                                int Precision);

private:
    std::vector<TStroke> strokes_;
};

inline bool SamePoint(OutlinePoint A, OutlinePoint B) {
    return A.X == B.X && A.Y == B.Y;
}

// The strokes of a glyph's outline, every contour closed, each quadratic piece in Precision chords.
TStrokeCollection OutlineStrokes(const GlyphOutline& Glyph, int Precision);
