#pragma once

#include <QLine>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// Colours are 0x00BBGGRR, as in the settings file and the palette.
using Color = uint32_t;

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
// Copy paints the pen colour; NotXor combines it with the screen so that drawing a figure a
// second time removes it.
enum class PenMode { Copy, NotXor };

struct FontSpec {
    QString face;
    int pixelHeight = 12; // height of the character cell in pixels; full-width characters fill it
    int escapement = 0;   // text direction, tenths of a degree counter-clockwise
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// The drawing surface every view, preview and printout draws on. Coordinates are device pixels,
// y downwards. A line ends before its end point: LineTo leaves the last pixel unset, so joined
// segments never paint a shared corner twice.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPen(Color color, int width, PenStyle style) = 0;
    virtual void SetPenMode(PenMode mode) = 0;
    // A hollow brush leaves the inside of closed figures untouched.
    virtual void SetBrush(Color color, bool hollow) = 0;
    virtual void SetFont(const FontSpec& font) = 0;
    // The colour of TextOut's characters; the pen's colour does not change it.
    virtual void SetTextColor(Color color) = 0;
    virtual PenMode GetPenMode() const = 0;
    // Where MoveTo and LineTo left the pen.
    virtual QPoint PenPosition() const = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Each line as MoveTo and LineTo would draw it; a canvas may draw many at less cost together.
    virtual void Lines(std::span<const QLine> lines) {
        for (const QLine& line : lines) {
            MoveTo(line.x1(), line.y1());
            LineTo(line.x2(), line.y2());
        }
    }
    // The arc of the ellipse in the box (right and bottom exclusive) that runs counter-clockwise
    // on the screen from the ray towards (xs, ys) to the ray towards (xe, ye); equal rays draw it whole.
    virtual void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Polygon(const std::vector<QPoint>& points) = 0;
    // Text whose cell's bottom-left corner is at (x, y), turned by the font's escapement, in the text
    // colour. A solid brush fills the text's cell behind it first; a hollow one leaves it.
    virtual void TextOut(int x, int y, const QString& text) = 0;
};
