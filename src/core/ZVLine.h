#pragma once

#include "platform/Canvas.h"

#include <array>
#include <cstdint>

// Draws lines in the program's own dash patterns on a canvas, in its device pixels, and keeps the
// pattern's phase from one LineTo to the next, so that a polyline continues its dashes around its
// corners. A path starts with MoveTo, which restarts the pattern at the beginning of its first dash.
//
// Line types: 1 solid, 2 dotted, 3 dashed, 4 dash-dot, 5 dash-dot-dot, 6 dash-dot-dot-dot; any other
// type keeps the pattern in place. Entries at odd positions (1, 3, ...) are drawn, the others are gaps.
class TZVLine {
public:
    TZVLine();

    // The canvas to draw on (not owned) and its horizontal resolution, which scales the dash lengths.
    void SetCanvas(Canvas* canvas, int pixelsPerInch);
    // The pen colour; the canvas pen takes it at once.
    void SetColor(Color color);
    // Dash1, Dash2, Dot1, Dot2, DashDot1..3, DashDotDot1..3, DashDotDotDot1..3; they take effect at
    // the next SetLineType.
    void SetDashLengths(const std::array<int, 13>& lengths);
    // Rebuilds the pattern for types 2..6; the pattern position is kept.
    void SetLineType(uint8_t type);
    // At least 1; the canvas pen takes it at the next MoveTo.
    void SetWidth(int width);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    std::array<int, 13> Lengths;
    std::array<int, 8> Pattern{}; // entry i (1-based) is Pattern[i - 1], in device pixels
    int PatternCount = 2;
    int PatternTotal = 40;
    int PatternIndex = 1; // the current entry, 1-based
    int PatternPos = 1;   // 1-based position in the current entry: Pattern - PatternPos + 1 pixels left
    uint8_t LineType = 0;
    int Width = 1;

private:
    // Draws (odd entry) or moves (even entry) to the point.
    void Step(int entry, double x, double y);

    Canvas* canvas_ = nullptr;
    int pixelsPerInch_ = 100;
    Color color_ = 0;
    int penWidth_ = 1; // the width the canvas pen has now
    int penX_ = 0, penY_ = 0;
};
