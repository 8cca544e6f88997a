/*
 * Turns a glyph outline into a flat list of straight strokes with integer end points. A contour is
 * walked from its start with a floating-point current point: lines are appended directly, curves
 * go through the chord splitter, which hands back the point to go on from, and a closing stroke is
 * added where the walk does not end at the start. Strokes stay in drawing order.
 */
#include "files/panel/OutlineStrokes.h"

#include <algorithm>
#include <cmath>

QRect TStrokeCollection::Bounds() const {
    // QRect counts both corner points, so width is right - left + 1 and even this empty result is
    // one unit wide and high.
    if (strokes_.empty()) return QRect(QPoint(0, 0), QPoint(0, 0));
    int left = strokes_[0].X1, right = left, top = strokes_[0].Y1, bottom = top;
    for (const TStroke& s : strokes_) {
        left = std::min({left, s.X1, s.X2});
        right = std::max({right, s.X1, s.X2});
        top = std::min({top, s.Y1, s.Y2});
        bottom = std::max({bottom, s.Y1, s.Y2});
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TStrokeCollection::AddStroke(int32_t Contour, OutlinePoint A, OutlinePoint B) {
    const auto round = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    strokes_.push_back({Contour, round(A.X), round(A.Y), round(B.X), round(B.Y)});
}

OutlinePoint TStrokeCollection::QSplineStrokes(int32_t Contour, OutlinePoint A, OutlinePoint B,
                                               OutlinePoint C, int Precision) {
    OutlinePoint previous = A;
    for (int step = 1; step <= Precision; ++step) {
        // The last step lands on C exactly, whatever the rounding of the steps before.
        const double t = step == Precision ? 1.0 : static_cast<double>(step) / Precision;
        // Halfway from (0, 0) over (1, 2) to (2, 0) the weights are 0.25, 0.5 and 0.25, which
        // gives (1, 1).
        const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        const OutlinePoint p{a * A.X + b * B.X + c * C.X, a * A.Y + b * B.Y + c * C.Y};
        if (!SamePoint(previous, p)) AddStroke(Contour, previous, p);
        // Carried on unrounded, so rounding errors do not add up along the curve.
        previous = p;
    }
    return previous;
}

TStrokeCollection OutlineStrokes(const GlyphOutline& Glyph, int Precision) {
    TStrokeCollection strokes;
    int32_t contourNumber = 0;
    for (const OutlineContour& contour : Glyph.Contours) {
        OutlinePoint current = contour.Start;
        for (const OutlinePiece& piece : contour.Pieces) {
            if (piece.Quadratic) {
                current = strokes.QSplineStrokes(contourNumber, current, piece.Control, piece.End, Precision);
            } else {
                if (!SamePoint(current, piece.End)) strokes.AddStroke(contourNumber, current, piece.End);
                current = piece.End;
            }
        }
        if (!SamePoint(current, contour.Start)) strokes.AddStroke(contourNumber, current, contour.Start);
        // Counted even when the contour gave no stroke, so the number stays the index in
        // Glyph.Contours.
        ++contourNumber;
    }
    return strokes;
}
