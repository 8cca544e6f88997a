/*
 * Collects display primitives in a reusable buffer and draws them in the order they were added.
 * AddDrawBuf stores each item with the pen current at that moment; the other Add methods reduce
 * lines, texts, heads and dots to such items, and RenderDrawBuf sets each item's pen again before
 * drawing it. DrawBufCount, not the size of DrawBuf, says how many items are valid.
 */
#include "display/AnnotationView.h"
#include "display/ScreenPixel.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {} // namespace

void AnnotationView::AddDrawBuf(uint8_t kind, const std::array<double, 8>& p, std::string_view text,
                                uint8_t italic, std::string_view text2) {
    // Grows only when the entries left from earlier use run out, so setting DrawBufCount to 0
    // empties the buffer without freeing it.
    if (DrawBufCount >= static_cast<int>(DrawBuf.size())) DrawBuf.emplace_back();
    tgDrawBuf& item = DrawBuf[DrawBufCount];
    item.Kind = kind;
    item.Color = static_cast<uint8_t>(PenColor);
    item.LineType = static_cast<uint8_t>(PenLineType);
    item.LineWidth = static_cast<uint8_t>(PenWidth);
    item.P = p;
    // Lines, circles and arcs never read their texts: leaving them spares the string copies.
    if (kind > dbArc) {
        item.Text = text;
        item.Text2 = text2;
        item.Italic = italic;
    }
    ++DrawBufCount;
}

bool AnnotationView::RenderDrawBuf() {
    bool drawn = false;
    for (int i = 0; i < DrawBufCount; ++i) {
        const tgDrawBuf& item = DrawBuf[i];
        const auto& p = item.P;
        // The pen set here also supplies PenColor for the filled shapes below, and the last item's
        // pen stays current after the loop.
        SetPen(item.Color, item.LineType, item.LineWidth);
        switch (item.Kind) {
        case dbLine:
            if (DrawLine(p[0], p[1], p[2], p[3])) drawn = true;
            break;
        case dbCircle:
            if (DrawArc(p[0], p[1], p[2], 0, FullTurn)) drawn = true;
            break;
        case dbArc:
            if (DrawArc(p[0], p[1], p[2], p[3], p[4])) drawn = true;
            break;
        case dbTriangle:
        case dbFilledTriangle: {
            std::array<double, 6> s;
            for (int k = 0; k < 3; ++k) WorldToScreen(p[2 * k], p[2 * k + 1], s[2 * k], s[2 * k + 1]);
            // Left out only when all three corners lie beyond one edge: a head reaching across the view
            // from outside still shows its part inside.
            if (ViewClipCode(s[0], s[1]) & ViewClipCode(s[2], s[3]) & ViewClipCode(s[4], s[5])) break;
            DrawCanvas->SetBrush(PenColorOf(item.Kind == dbTriangle ? pcScreen : PenColor), false);
            DrawCanvas->Polygon({QPoint(TruncPixel(s[0]), TruncPixel(s[1])),
                                 QPoint(TruncPixel(s[2]), TruncPixel(s[3])),
                                 QPoint(TruncPixel(s[4]), TruncPixel(s[5]))});
            drawn = true;
            break;
        }
        case dbDot:
        case dbFilledDot: {
            // Drops a zero or negative radius and one that is no number.
            if (!(p[2] > 0)) break;
            double sx, sy;
            WorldToScreen(p[0], p[1], sx, sy);
            const double rp = p[2] * ViewScale * ScreenPixelsPerMm;
            if (sx + rp < ClipLeft || sx - rp > ClipRight || sy + rp < ClipTop || sy - rp > ClipBottom) break;
            DrawCanvas->SetBrush(PenColorOf(item.Kind == dbDot ? pcScreen : PenColor), false);
            DrawCanvas->Ellipse(TruncPixel(sx - rp), TruncPixel(sy - rp), TruncPixel(sx + rp),
                                TruncPixel(sy + rp));
            drawn = true;
            break;
        }
        case dbText:
            if (DrawBufText(p[0], p[1], p[2], p[3], item.Text, item.Italic != 0)) drawn = true;
            break;
        default:
            break;
        }
    }
    return drawn;
}

void AnnotationView::AddLineItem(Vec2 a, Vec2 b) {
    AddDrawBuf(dbLine, {a.x, a.y, b.x, b.y});
}

void AnnotationView::AddTextItem(Vec2 at, double angle, double height, std::string_view text,
                                 uint8_t italic) {
    AddDrawBuf(dbText, {at.x, at.y, angle, height}, text, italic);
}

void AnnotationView::AddHead(uint8_t code, Vec2 e, Vec2 c1, Vec2 c2, bool fromTip) {
    switch (code) {
    case acClosed:
        AddDrawBuf(dbTriangle, {c1.x, c1.y, e.x, e.y, c2.x, c2.y});
        break;
    case acFilled:
        AddDrawBuf(dbFilledTriangle, {c1.x, c1.y, e.x, e.y, c2.x, c2.y});
        break;
    case acOpen:
    case 11:
        // From the tip, both strokes start at e, where an arrow's line ends; otherwise c1, e and
        // c2 form one continuous path.
        if (fromTip)
            AddLineItem(e, c1);
        else
            AddLineItem(c1, e);
        AddLineItem(e, c2);
        if (code == 11) AddLineItem(c2, c1);
        break;
    default:
        break;
    }
}

// The terminator methods pass their remaining codes here, so acNone and other codes without a
// shape add nothing and give false.
bool AnnotationView::AddDotHead(uint8_t code, Vec2 e) {
    if (code == acCircle || code == 4) {
        AddDrawBuf(dbDot, {e.x, e.y, PgDotRadius});
        return true;
    }
    if (code == acFilledCircle) {
        AddDrawBuf(dbFilledDot, {e.x, e.y, PgDotRadius});
        return true;
    }
    return false;
}

void AnnotationView::AddArrowLine(double fromX, double fromY, double toX, double toY, uint8_t code) {
    const Vec2 from(fromX, fromY), e(toX, toY);
    Vec2 u;
    // Without a usable direction the head points left, its base to the right of the tip.
    if (UnitVector(fromX, fromY, toX, toY, u.x, u.y) < 0.00005) u = {-1, 0};
    // The line goes in first, so that the background fill of a closed head or a circle covers its
    // end.
    AddLineItem(from, e);
    const double len = PgArrowLen;
    const Vec2 n = LeftNormal(u);
    switch (code) {
    case acClosed:
    case acFilled:
    case acOpen:
    case 11: {
        const Vec2 base = e - len * u;
        AddHead(code, e, base + PgArrowHalfWidth * n, base - PgArrowHalfWidth * n, true);
        break;
    }
    case acSlash: {
        // Only the x component counts: directions mirrored in the x axis get the same stroke.
        const double phi = std::acos(std::clamp(u.x, -1.0, 1.0)) + std::numbers::pi / 4;
        // For u = (1, 0) the stroke stands at 45 deg, for (0, 1) and (0, -1) alike at 135 deg.
        AddLineItem(e + len / 2 * DirectionOf(phi), e + len / 2 * DirectionOf(phi + std::numbers::pi));
        break;
    }
    case acTriangle: {
        const double h = len / 2;
        // The base crosses the line at its end e, and the apex points back along the line.
        const Vec2 a = e + h * n, b = e - h * n, apex = e - h * u;
        AddDrawBuf(dbFilledTriangle, {a.x, a.y, b.x, b.y, apex.x, apex.y});
        break;
    }
    default:
        AddDotHead(code, e);
        break;
    }
}

bool AnnotationView::ReadableAngle(double x1, double y1, double x2, double y2, double& angle) {
    angle = QuadToAngle(QuadOfVector(x1, y1, x2, y2));
    // Directions over 90 and up to 270 deg are turned by half a circle: 180 becomes 0, 135 becomes
    // -45 and 270 becomes 90 deg, while 90 and 300 stay. False tells the caller that the text now
    // reads from the second point towards the first.
    if (angle > 1.5707963267948966 && angle <= 4.71238898038469) {
        angle -= std::numbers::pi;
        return false;
    }
    return true;
}
