/*
 * Turns drawing calls into lines of text in the order they arrive, so that a test can compare a
 * drawing as a list of strings. A line is the call's name followed by its arguments, parted by
 * single spaces. Only the pen mode and the position are also kept as state, for the two getters;
 * pen, brush, font and text colour live in the log alone.
 */
#include "support/RecordingCanvas.h"

#include <cstdio>

namespace test_support {

namespace {

const char* StyleName(PenStyle style) {
    switch (style) {
    case PenStyle::Solid:
        return "Solid";
    case PenStyle::Dash:
        return "Dash";
    case PenStyle::Dot:
        return "Dot";
    case PenStyle::DashDot:
        return "DashDot";
    case PenStyle::DashDotDot:
        return "DashDotDot";
    case PenStyle::Null:
        return "Null";
    }
    return "?";
}

// Each number brings its own leading space, so the result joins straight onto a name: "LineTo" and
// {10, 20} give "LineTo 10 20".
std::string Ints(std::initializer_list<int> values) {
    std::string s;
    // Appended piece by piece: "literal" + string draws a false -Wrestrict from GCC 12 at -O3.
    for (int v : values) s.append(" ").append(std::to_string(v));
    return s;
}

} // namespace

// Colours are padded to six lower-case hex digits, so 0xFF is logged as 0000ff.
void RecordingCanvas::SetPen(Color color, int width, PenStyle style) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06x", color);
    Log(std::string("SetPen ") + colour + " " + std::to_string(width) + " " + StyleName(style));
}

void RecordingCanvas::SetPenMode(PenMode mode) {
    mode_ = mode;
    Log(mode == PenMode::NotXor ? "SetPenMode NotXor" : "SetPenMode Copy");
}

// A hollow brush leaves its colour out of the line, so two hollow brushes of different colours log
// the same.
void RecordingCanvas::SetBrush(Color color, bool hollow) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06x", color);
    Log(hollow ? std::string("SetBrush hollow") : std::string("SetBrush ") + colour);
}

void RecordingCanvas::SetFont(const FontSpec& font) {
    Log("SetFont " + font.face.toStdString() + Ints({font.pixelHeight, font.escapement}));
}

void RecordingCanvas::SetTextColor(Color color) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06x", color);
    Log(std::string("SetTextColor ") + colour);
}

void RecordingCanvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
    Log("MoveTo" + Ints({x, y}));
}
void RecordingCanvas::LineTo(int x, int y) {
    position_ = QPoint(x, y);
    Log("LineTo" + Ints({x, y}));
}

void RecordingCanvas::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    Log("Arc" + Ints({left, top, right, bottom, xs, ys, xe, ye}));
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
    Log("Ellipse" + Ints({left, top, right, bottom}));
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
    Log("Rectangle" + Ints({left, top, right, bottom}));
}

// The points are flattened into pairs: (1, 2) and (3, 4) give "Polygon 1 2 3 4".
void RecordingCanvas::Polygon(const std::vector<QPoint>& points) {
    std::string line = "Polygon";
    for (const QPoint& p : points) line += Ints({p.x(), p.y()});
    Log(line);
}

void RecordingCanvas::TextOut(int x, int y, const QString& text) {
    Log("TextOut" + Ints({x, y}) + " " + text.toStdString());
}

} // namespace test_support
