/*
 * Turns text into character codes and draws each code's glyph as panel lines, along a line or an
 * arc. Both layouts share StrokeTextCodes and DrawStrokeGlyph and hand one pen from character to
 * character, so a glyph has to begin with a pen-up point to stay unconnected to the one before it.
 */
#include "trace/StrokeText.h"

#include "core/Helpers.h"
#include "document/Geometry.h"
#include "files/panel/CADPanelStore.h"
#include "platform/Codec.h"
#include "trace/VectorFontGlyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::string_view StrokeLayer = "Layer0";
constexpr double MaxSlantDegrees = 10;

} // namespace

std::vector<uint16_t> StrokeTextCodes(std::string_view text) {
    std::vector<uint16_t> codes;
    codes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!Codec::IsLeadByte(byte)) {
            codes.push_back(ToFullWidthChar(byte));
            continue;
        }
        if (i + 1 == text.size()) break;
        // The lead byte goes high: 0x88 followed by 0x9F gives 0x889F.
        codes.push_back(static_cast<uint16_t>(byte << 8 | static_cast<unsigned char>(text[++i])));
    }
    return codes;
}

double StrokeSlant(double degrees) {
    // -15 degrees becomes 10, about 0.175 radians.
    return DegToRad(std::min(std::abs(degrees), MaxSlantDegrees));
}

void DrawStrokeGlyph(PanelStore& panel, const VectorFontGlyphs& font, uint16_t code, tgPoint origin,
                     double angle, const StrokeStyle& style, tgPoint& pen) {
    const unsigned char* point = font.Glyph(code);
    // Scales the 100-unit design cell to the character's size: at width 5, a design x of 80 lies 4
    // units from the origin.
    const double sx = 0.01 * style.Width, sy = 0.01 * style.Height;
    const double shear = style.Slant > 0 ? std::tan(style.Slant) : 0;
    const double c = std::cos(angle), s = std::sin(angle);
    // Each point is two bytes, x then y, with the coordinate in the low seven bits. The top bit of
    // y lifts the pen and the top bit of x marks the last point; that mark alone ends the loop, so
    // each glyph's data must carry it.
    for (;; point += 2) {
        const double gy = (point[1] & 0x7F) * sy;
        const double gx = (point[0] & 0x7F) * sx + shear * gy;
        // The shear is already in gx, so the slant follows the character's own axes and turns with
        // it.
        const tgPoint at{origin.X + gx * c - gy * s, origin.Y + gx * s + gy * c};
        if (!(point[1] & 0x80)) panel.AddLine(0, 1, pen.X, pen.Y, at.X, at.Y, 0, StrokeLayer);
        pen = at;
        if (point[0] & 0x80) break;
    }
}

void LayOutStrokeLine(PanelStore& panel, const VectorFontGlyphs& font, std::string_view text, double angle,
                      double pitch, const StrokeStyle& style) {
    tgPoint origin, pen;
    for (const uint16_t code : StrokeTextCodes(text)) {
        DrawStrokeGlyph(panel, font, code, origin, angle, style, pen);
        origin.X += pitch * std::cos(angle);
        origin.Y += pitch * std::sin(angle);
    }
}

bool LayOutStrokeArc(PanelStore& panel, const VectorFontGlyphs& font, std::string_view text, double radius,
                     double start, double end, bool inward, const StrokeStyle& style) {
    const std::vector<uint16_t> codes = StrokeTextCodes(ToFullWidth(text));
    // Also keeps the division below from dividing by zero.
    if (codes.size() < 2) return false;
    // Four characters from 0 to 90 degrees are 30 apart: outward text stands at 90, 60, 30 and 0.
    const double step = (end - start) / static_cast<double>(codes.size() - 1);
    // Outward text runs from the end angle down, inward text from the start angle up; either way
    // each character runs along the tangent in the direction of travel.
    double t = inward ? start : end;
    // At 90 degrees, the top of the circle, outward text gets angle 0 and stands upright.
    const double turn = inward ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    const double advance = inward ? step : -step;
    tgPoint pen;
    for (const uint16_t code : codes) {
        DrawStrokeGlyph(panel, font, code, {radius * std::cos(t), radius * std::sin(t)}, t + turn, style,
                        pen);
        t += advance;
    }
    return true;
}
