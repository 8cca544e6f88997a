/*
 * Places the line or arc of a dimension, its two terminators and the tolerance texts as draw
 * buffer items. Both layout methods first find out whether the text stands between the ends. If
 * so, arrow heads lie inside the span and point outwards; if not, they lie outside and point
 * inwards, and the line or arc is extended to the text. Lines and arcs are added before the
 * terminators, so that heads and dots filled with the background cover them.
 */
#include "display/AnnotationView.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double QuarterPi = std::numbers::pi / 4;

} // namespace

void AnnotationView::AddLinearTerminator(uint8_t code, Vec2 e, Vec2 baseOffset, Vec2 n, Vec2 apexDir,
                                         double textAngle) {
    const double len = PgArrowLen;
    switch (code) {
    case acClosed:
    case acFilled:
    case acOpen:
    case 11: {
        // baseOffset leads from the tip e to the middle of the base. With e = (0, 0), baseOffset =
        // (3, 0), n = (0, 1) and a half width of 1 the corners are (3, 1) and (3, -1).
        const Vec2 base = e + baseOffset;
        AddHead(code, e, base + PgArrowHalfWidth * n, base - PgArrowHalfWidth * n, false);
        break;
    }
    case acSlash:
        // Oriented by the text, so that both ends of one dimension get parallel strokes.
        AddLineItem(e + len / 2 * DirectionOf(textAngle + QuarterPi),
                    e + len / 2 * DirectionOf(textAngle + 5 * QuarterPi));
        break;
    case acTriangle: {
        // The base crosses the line at e and the apex lies half a head length along apexDir.
        const Vec2 a = e + len / 2 * n, b = e - len / 2 * n, apex = e + len / 2 * apexDir;
        AddDrawBuf(dbFilledTriangle, {a.x, a.y, b.x, b.y, apex.x, apex.y});
        break;
    }
    default:
        AddDotHead(code, e);
        break;
    }
}

double AnnotationView::LayoutLinearDim(tgPoint p1, tgPoint p2, tgPoint t, double extra, uint8_t code1,
                                       uint8_t code2) {
    Vec2 a = p1, b = p2;
    const Vec2 text = t;
    double d1 = Distance(a.x, a.y, text.x, text.y), d2 = Distance(b.x, b.y, text.x, text.y);
    // From here a is the end nearer the text; each code stays with its point.
    if (d1 > d2) {
        std::swap(a, b);
        std::swap(code1, code2);
        std::swap(d1, d2);
    }
    double angle;
    // Measured from the nearer end to the farther one, so for a text before a, upright means that
    // it reads towards the line.
    const bool upright = ReadableAngle(a.x, a.y, b.x, b.y, angle);
    const Vec2 u = UnitFromTo(a, b), n = LeftNormal(u);

    // With the text outside, the line runs through its anchor and, when the text reads away from the
    // line, on under the whole text block; the far end runs on by PgDimOutLen.
    double s = PgArrowLen;
    switch (FootSide(a.x, a.y, b.x, b.y, text.x, text.y)) {
    case 0:
        AddLineItem(a, b);
        break;
    case -1:
        // For ends at x = 0 and 10 and text at 14 with extra = 6, a is (10, 0), u is (-1, 0) and
        // the angle is turned: the line runs from 14 + 6 = 20 to -PgDimOutLen.
        AddLineItem(a - (d1 + (upright ? 0 : extra)) * u, b + PgDimOutLen * u);
        s = -PgArrowLen;
        break;
    default:
        AddLineItem(a - PgDimOutLen * u, b + (d2 + (upright ? 0 : extra)) * u);
        s = -PgArrowLen;
        break;
    }
    // s * u leads from the tip to the base of the head: into the line with the text between the
    // ends, else away from it.
    AddLinearTerminator(code1, a, s * u, n, u, angle);
    AddLinearTerminator(code2, b, -s * u, n, -u, angle);
    return angle;
}

void AnnotationView::AddAngleTerminator(uint8_t code, Vec2 c, Vec2 e, bool atStart, bool inside,
                                        double slashAngle) {
    const double len = PgArrowLen;
    const Vec2 r = UnitFromTo(c, e);
    // The tangent at the end pointing into the span, reversed when the text stands outside it.
    const Vec2 into = atStart ? Vec2(-r.y, r.x) : Vec2(r.y, -r.x);
    // The head is straight and lies along the tangent. At a start of 0 deg r is (1, 0) and into is
    // (0, 1).
    const Vec2 t = inside ? into : -into, nt = LeftNormal(t);
    switch (code) {
    case acClosed:
    case acFilled:
    case acOpen:
    case 11: {
        const Vec2 base = e + len * t;
        AddHead(code, e, base + PgArrowHalfWidth * nt, base - PgArrowHalfWidth * nt, false);
        break;
    }
    case acSlash:
        AddLineItem(e + len / 2 * DirectionOf(slashAngle),
                    e + len / 2 * DirectionOf(slashAngle + std::numbers::pi));
        break;
    case acTriangle: {
        const Vec2 a = e - len / 2 * r, b = e + len / 2 * r, apex = e + len / 2 * t;
        AddDrawBuf(dbFilledTriangle, {a.x, a.y, b.x, b.y, apex.x, apex.y});
        break;
    }
    default:
        AddDotHead(code, e);
        break;
    }
}

void AnnotationView::LayoutAngleDim(tgPoint c, double start, double end, tgPoint t, double extra,
                                    uint8_t code1, uint8_t code2) {
    const Vec2 centre = c, text = t;
    double radius = Distance(centre.x, centre.y, text.x, text.y);
    // The radius is a divisor below and must not be zero.
    if (radius < 0.0001) radius = 0.00005;
    AddDrawBuf(dbArc, {centre.x, centre.y, radius, start, end});
    Vec2 e1, e2;
    QuadPointOnCircle(centre.x, centre.y, radius, AngleToQuad(start), e1.x, e1.y);
    QuadPointOnCircle(centre.x, centre.y, radius, AngleToQuad(end), e2.x, e2.y);
    const bool inside = InArcSpan(centre.x, centre.y, start, end, text.x, text.y);

    // Lengths along the tangent are turned into angles: extra = 5 at radius 10 gives atan(0.5),
    // about 26.6 deg.
    if (!inside) {
        // The arc reaches through the text on its side and PgDimOutLen past the other terminator.
        const double outAngle = std::atan(PgDimOutLen / radius), textAngle = std::atan(extra / radius);
        const double theta = QuadToAngle(QuadOfVector(centre.x, centre.y, text.x, text.y));
        auto arc = [&](double from, double to) {
            NormalizeArc(from, to);
            AddDrawBuf(dbArc, {centre.x, centre.y, radius, from, to});
        };
        // The end nearer the text gets the long arc. For a span of 30 to 60 deg, text at 10 deg
        // and a textAngle of 20 deg it runs from -10 to 30 deg.
        if (Distance(e1.x, e1.y, text.x, text.y) < Distance(e2.x, e2.y, text.x, text.y)) {
            arc(theta - textAngle, start);
            arc(end, end + outAngle);
        } else {
            arc(start - outAngle, start);
            arc(end, theta + textAngle);
        }
    }
    AddAngleTerminator(code1, centre, e1, true, inside, start - QuarterPi);
    AddAngleTerminator(code2, centre, e2, false, inside, end - QuarterPi);
}

void AnnotationView::AddToleranceTexts(double x, double y, double angle, int n, std::string_view lower,
                                       std::string_view upper, uint8_t slant) {
    const double dimScale = PageDimScale();
    // Half a paper millimetre after the main text.
    const Vec2 base = Vec2(x, y) + (0.5 * dimScale + n * PgCharPitch) * DirectionOf(angle);
    const Vec2 up = DirectionOf(angle + std::numbers::pi / 2);
    // An empty text adds no item. The upper text keeps its height even when the lower one is
    // empty.
    if (!lower.empty()) AddTextItem(base + PgDimTextShift * up, angle, TolTextHeight, lower, slant);
    if (!upper.empty())
        AddTextItem(base + (dimScale * TolTextHeight + PgDimTextShift) * up, angle, TolTextHeight, upper,
                    slant);
}
