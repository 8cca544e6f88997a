#include "core/ZVLine.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Canvas coordinates and pattern lengths are rounded to the nearest integer, ties to even.
int Rnd(double v) {
    return int(std::nearbyint(v));
}

} // namespace

TZVLine::TZVLine() : Lengths{24, 8, 4, 4, 16, 8, 4, 12, 4, 4, 12, 4, 4} {
    Pattern[0] = 20;
    Pattern[1] = 20;
}

void TZVLine::SetCanvas(Canvas* canvas, int pixelsPerInch) {
    canvas_ = canvas;
    pixelsPerInch_ = pixelsPerInch;
}

void TZVLine::SetColor(Color color) {
    color_ = color;
    if (canvas_) canvas_->SetPen(color_, penWidth_, PenStyle::Solid);
}

void TZVLine::SetDashLengths(const std::array<int, 13>& lengths) {
    Lengths = lengths;
}

void TZVLine::SetLineType(uint8_t type) {
    LineType = type;
    // Each entry names a position in Lengths.
    enum { Dash1, Dash2, Dot1, Dot2, DD1, DD2, DD3, DDD1, DDD2, DDD3, D3_1, D3_2, D3_3 };
    struct Recipe {
        int count;
        int entries[8];
    };
    static constexpr Recipe recipes[] = {
        {2, {Dot1, Dot2}},
        {2, {Dash1, Dash2}},
        {4, {DD1, DD2, DD3, DD2}},
        {6, {DDD1, DDD2, DDD3, DDD2, DDD3, DDD2}},
        {8, {D3_1, D3_2, D3_3, D3_2, D3_3, D3_2, D3_3, D3_2}},
    };
    if (type >= 2 && type <= 6) {
        const Recipe& recipe = recipes[type - 2];
        const float scale = float(pixelsPerInch_) / 100.0f; // held in single precision
        PatternCount = recipe.count;
        for (int i = 0; i < recipe.count; ++i)
            Pattern[size_t(i)] = Rnd(double(Lengths[size_t(recipe.entries[i])]) * scale);
    }
    PatternTotal = std::accumulate(Pattern.begin(), Pattern.begin() + PatternCount, 0);
}

void TZVLine::SetWidth(int width) {
    Width = width <= 0 ? 1 : width;
}

void TZVLine::MoveTo(int x, int y) {
    if (!canvas_) return;
    penWidth_ = Width;
    canvas_->SetPen(color_, Width, PenStyle::Solid);
    canvas_->MoveTo(x, y);
    penX_ = x;
    penY_ = y;
    PatternIndex = 1;
    PatternPos = 1;
}

void TZVLine::Step(int entry, double x, double y) {
    const int ix = Rnd(x), iy = Rnd(y);
    if (entry % 2 == 1)
        canvas_->LineTo(ix, iy);
    else
        canvas_->MoveTo(ix, iy);
}

void TZVLine::LineTo(int x, int y) {
    if (!canvas_) return;
    // A pattern without length (all entries rounded to 0) would never advance: draw it solid.
    if (LineType == 1 || PatternTotal <= 0) {
        canvas_->LineTo(x, y);
        penX_ = x;
        penY_ = y;
        return;
    }
    double px = penX_, py = penY_;
    double left = std::hypot(x - px, y - py);
    if (left == 0) return;
    const double ux = (x - px) / left, uy = (y - py) / left;
    penX_ = x;
    penY_ = y;

    // Finish the entry that the previous segment left unfinished, and the rest of its pattern.
    if ((PatternIndex > 1 || PatternPos > 1) && PatternIndex <= PatternCount) {
        for (int i = PatternIndex; i <= PatternCount; ++i) {
            // After a change to a shorter pattern the position may lie beyond the entry.
            const int rest = std::max(Pattern[size_t(i - 1)] - PatternPos + 1, 0);
            if (rest > left) {
                Step(i, x, y);
                PatternPos += Rnd(left);
                PatternIndex = i;
                return;
            }
            px += rest * ux;
            py += rest * uy;
            Step(i, px, py);
            left -= rest;
            PatternPos = 1;
        }
    }

    // Whole patterns.
    const double repeats = std::trunc(left / PatternTotal);
    for (double n = 0; n < repeats; ++n) {
        for (int i = 1; i + 1 <= PatternCount; i += 2) {
            px += Pattern[size_t(i - 1)] * ux;
            py += Pattern[size_t(i - 1)] * uy;
            Step(i, px, py);
            px += Pattern[size_t(i)] * ux;
            py += Pattern[size_t(i)] * uy;
            Step(i + 1, px, py);
        }
    }
    left -= repeats * PatternTotal;

    // The tail: an entry longer than what is left ends at (x, y) and stays unfinished.
    for (int j = 1; j <= PatternCount; ++j) {
        const int length = Pattern[size_t(j - 1)];
        if (length > left) {
            Step(j, x, y);
            PatternPos = Rnd(left) + 1;
            PatternIndex = j;
            return;
        }
        px += length * ux;
        py += length * uy;
        Step(j, px, py);
        left -= length;
    }
    PatternIndex = 1;
    PatternPos = 1;
}
