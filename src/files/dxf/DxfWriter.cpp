#include "files/dxf/DxfWriter.h"

#include "document/Geometry.h"

#include <array>
#include <charconv>
#include <numbers>
#include <utility>

int PaletteToAci(int pen) {
    constexpr int firstEight[] = {8, 1, 3, 5, 2, 6, 4, 7};
    if (pen >= 0 && pen < 8) return firstEight[pen];
    if (pen >= 8 && pen <= 15) return pen + 1;
    return 8;
}

const char* DxfLineTypeName(int lineType) {
    switch (lineType) {
    case 1:
        return "DASHED";
    case 2:
        return "DOT";
    case 3:
        return "DASHDOT";
    case 4:
    case 5:
        return "DIVIDE";
    default:
        return "CONTINUOUS";
    }
}

void DxfWriter::Group(std::string_view code, std::string_view value) {
    out_.append(code).append("\r\n");
    // A line break inside a value would end it early and make the rest of the file unreadable. CP932
    // never uses these bytes inside a double-byte character.
    for (char c : value) out_.push_back(c == '\r' || c == '\n' ? ' ' : c);
    out_.append("\r\n");
}

void DxfWriter::Number(std::string_view code, double value) {
    // Fixed point with twelve decimals whatever the locale; a double needs at most 309 + 13 places.
    std::array<char, 340> text;
    const auto [end, ec] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 12);
    Group(code, ec == std::errc() ? std::string_view(text.data(), end - text.data()) : "0.0");
}

void DxfWriter::EntityHead(std::string_view kind, bool withLineType) {
    Group("  0", kind);
    Group("  8", LayerName);
    if (withLineType) Group("  6", DxfLineTypeName(LineType));
    Group(" 62", std::to_string(Color));
}

void DxfWriter::DxfWritePoint(double x, double y) {
    Group("  0", "POINT");
    Group("  8", LayerName);
    Number(" 10", x);
    Number(" 20", y);
    Group(" 62", std::to_string(Color));
}

void DxfWriter::DxfWriteLine(double x1, double y1, double x2, double y2) {
    EntityHead("LINE", true);
    Number(" 10", x1);
    Number(" 20", y1);
    Number(" 11", x2);
    Number(" 21", y2);
}

void DxfWriter::DxfWriteCircle(double cx, double cy, double r) {
    EntityHead("CIRCLE", true);
    Number(" 10", cx);
    Number(" 20", cy);
    Number(" 40", r);
}

void DxfWriter::DxfWriteArc(double cx, double cy, double r, double start, double end) {
    EntityHead("ARC", true);
    Number(" 10", cx);
    Number(" 20", cy);
    Number(" 40", r);
    Number(" 50", RadToDeg(start));
    Number(" 51", RadToDeg(end));
}

void DxfWriter::DxfWriteEllipse(double cx, double cy, double rotation, double a, double b, double start,
                                double end) {
    // The entity's ratio of minor to major axis may not exceed 1: a longer second axis is the major
    // one, a quarter turn on, and the same points lie a quarter turn earlier in its parameters.
    if (b > a) {
        constexpr double quarter = std::numbers::pi / 2;
        std::swap(a, b);
        rotation += quarter;
        start -= quarter;
        end -= quarter;
    }
    // Without a major axis there is no ellipse to describe.
    if (!(a > 0)) return;
    double majorX, majorY;
    RotatePoint(a / 2, 0, 0, 0, rotation, majorX, majorY);
    EntityHead("ELLIPSE", true);
    Number(" 10", cx);
    Number(" 20", cy);
    Number(" 11", majorX);
    Number(" 21", majorY);
    Number(" 40", b / a);
    Number(" 41", start);
    Number(" 42", end);
    Group("210", "0.0");
    Group("220", "0.0");
    Group("230", "1.0");
}

void DxfWriter::DxfWriteText(double x, double y, double angle, double height, std::string_view text) {
    EntityHead("TEXT", false);
    Number(" 10", x);
    Number(" 20", y);
    Number(" 40", height);
    Group(" 41", "0.7");
    Number(" 50", RadToDeg(angle));
    Group("  1", text);
}
