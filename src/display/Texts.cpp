#include "core/ConfigSettings.h"
#include "core/FontNames.h"
#include "core/Helpers.h"
#include "display/DrawView.h"
#include "display/ScreenPixel.h"
#include "document/Geometry.h"
#include "platform/Codec.h"

#include <cmath>
#include <numbers>

namespace {

// Whole pixels from a WorldToScreen position, rounded once more as the text placement always was.
int TextPixel(double v) {
    return TruncPixel(RoundHalfAway(v));
}

// A lead byte of a two-byte Shift-JIS character, as the layout counts them.
bool IsLayoutLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
}

} // namespace

const QString& DrawView::TextFace(std::string_view fontName) {
    const bool settingsFont = fontName.empty();
    FaceCache& cache = settingsFont ? settingsFace_ : noteFace_;
    const std::string_view key = settingsFont ? std::string_view(Config().Font) : fontName;
    if (!cache.valid || cache.key != key) {
        cache.face = settingsFont ? ScreenFontFamily(QString::fromStdString(Config().Font))
                                  : ScreenFontFamily(Codec::ToQString(fontName));
        cache.key = key;
        cache.valid = true;
    }
    return cache.face;
}

double DrawView::PageDimScale() const {
    return CurPage >= 0 && CurPage < static_cast<int>(Pages.size()) ? Pages[CurPage].DimScale : 1.0;
}

bool DrawView::DrawBufText(double x, double y, double angle, double height, std::string_view text,
                           bool italic) {
    return DrawTextIn({}, x, y, angle, height, text, italic);
}

bool DrawView::DrawNoteText(double x, double y, double angle, double height, std::string_view text,
                            std::string_view fontName, bool italic) {
    return DrawTextIn(fontName, x, y, angle, height, text, italic);
}

bool DrawView::DrawTextIn(std::string_view fontName, double x, double y, double angle, double height,
                          std::string_view text, bool italic) {
    const size_t n = text.size();
    if (n == 0) return false;
    // The outline box: P0 the lower-left corner, P1 above it, P2 and P3 at the far end.
    double x0, y0;
    WorldToScreen(x, y, x0, y0);
    const double size = PageDimScale() * height * ViewScale;
    const double h = size * ScreenPixelsPerMm, w = n * h / 2;
    const double upX = h * std::cos(angle + std::numbers::pi / 2),
                 upY = -h * std::sin(angle + std::numbers::pi / 2);
    const double alongX = w * std::cos(angle), alongY = -w * std::sin(angle);
    const double x1 = x0 + upX, y1 = y0 + upY, x2 = x1 + alongX, y2 = y1 + alongY, x3 = x0 + alongX,
                 y3 = y0 + alongY;
    if (ViewClipCode(x0, y0) & ViewClipCode(x1, y1) & ViewClipCode(x2, y2) & ViewClipCode(x3, y3))
        return false;

    const int pixelHeight = TruncPixel(RoundHalfAway(h));
    // Fonts are not rendered when unreadably small or huge, and cannot be taken back by a second not-XOR
    // drawing: the box stands in for them.
    if (pixelHeight < 4 || pixelHeight > 1000 || DrawCanvas->GetPenMode() == PenMode::NotXor) {
        DrawCanvas->SetPen(PenColorOf(PenColor), 1, CanvasPenStyle(PenLineType, 1));
        DrawScreenLine(x0, y0, x1, y1);
        DrawScreenLine(x1, y1, x2, y2);
        DrawScreenLine(x2, y2, x3, y3);
        DrawScreenLine(x3, y3, x0, y0);
        return true;
    }

    const double turned = angle < 0 ? angle + FullTurn : angle;
    FontSpec font;
    font.face = TextFace(fontName);
    font.pixelHeight = pixelHeight;
    font.escapement = TruncPixel(RoundHalfAway(turned * 180 / std::numbers::pi * 10));
    font.italic = italic;
    DrawCanvas->SetFont(font);
    DrawCanvas->SetTextColor(PenColorOf(PenColor));
    // Erasing wipes the text together with its cell.
    if (PenColor == pcScreen)
        DrawCanvas->SetBrush(PenColorOf(pcScreen), false);
    else
        DrawCanvas->SetBrush(0, true);

    if (n <= 6) {
        DrawCanvas->TextOut(TextPixel(x0), TextPixel(y0), Codec::ToQString(text));
        return true;
    }
    // A fixed advance per byte, a little over half the height, whatever the font's own widths.
    const double single = 1.79 * size, twoByte = 2 * single;
    const double stepX = std::cos(turned), stepY = -std::sin(turned);
    double px = x0, py = y0;
    for (size_t i = 0; i < n;) {
        const bool lead = IsLayoutLeadByte(static_cast<unsigned char>(text[i]));
        const size_t length = lead && i + 1 < n ? 2 : 1;
        DrawCanvas->TextOut(TextPixel(px), TextPixel(py), Codec::ToQString(text.substr(i, length)));
        const double advance = lead ? twoByte : single;
        px += stepX * advance;
        py += stepY * advance;
        i += length;
    }
    return true;
}

void DrawView::DrawLabel(double x, double y, int pixelHeight, int pen, std::string_view text) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    if (ViewClipCode(sx, sy) != 0) return;
    FontSpec font;
    font.face = TextFace({});
    font.pixelHeight = pixelHeight;
    DrawCanvas->SetFont(font);
    DrawCanvas->SetTextColor(PenColorOf(pen));
    DrawCanvas->SetBrush(0, true);
    DrawCanvas->TextOut(TruncPixel(sx) + 3, TruncPixel(sy) - 3, Codec::ToQString(text));
}
