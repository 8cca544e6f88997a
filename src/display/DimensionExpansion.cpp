/*
 * Expands a stored dimension into draw buffer items: lines, terminators and texts in world units.
 * Each Expand method first sets DrawBufCount to 0, so it replaces what the buffer held. Linear and
 * diameter dimensions leave the dimension line to LayoutLinearDim and angular ones leave the arc
 * to LayoutAngleDim; the others build a leader with AddArrowLine or AddLineItem. Text width is
 * estimated from byte counts, and the reading angle, turned where needed to stay upright, decides
 * which end of the text a line has to reach.
 */
#include "display/AnnotationView.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double HalfPi = std::numbers::pi / 2;

// The direction from c to t, or +x when t lies on c.
Vec2 DirectionOrX(Vec2 c, Vec2 t) {
    return Distance(c.x, c.y, t.x, t.y) < 0.00005 ? Vec2(1, 0) : UnitFromTo(c, t);
}

// Bytes are the unit of width: a full-width CP932 character has two of them and so takes two
// pitches.
int Bytes(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

double AnnotationView::TextBlockLength(std::string_view text1, std::string_view text2,
                                       std::string_view text3) const {
    double w = Bytes(text1) * PgCharPitch;
    // The tolerance texts stand one above the other, so just the longer one widens the block: of 5
    // and 3 bytes, 5 count.
    if (!text2.empty() || !text3.empty())
        w += PageDimScale() * std::max(Bytes(text2), Bytes(text3)) * TolTextHeight * 0.5 + 0.5;
    return w;
}

// The text is lifted off its anchor by PgDimTextShift, to the left of the reading direction, so
// that it does not sit on the line.
void AnnotationView::AddMainText(Vec2 anchor, double angle, std::string_view text, uint8_t slant) {
    AddTextItem(anchor + PgDimTextShift * DirectionOf(angle + HalfPi), angle, TextHeight, text, slant);
}

void AnnotationView::ExpandLinearDim(const LinearDimGeom& g, std::string_view text1, std::string_view text2,
                                     std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 t(g.TextX, g.TextY), p[2] = {{g.X1, g.Y1}, {g.X2, g.Y2}};
    const bool hidden[2] = {g.HideExt1 != 0, g.HideExt2 != 0};
    const Vec2 e = DirectionOf(g.Direction);
    // s: the signed distance from each measured point to the dimension line along its extension line,
    // q: the extension line's foot on the dimension line.
    double s[2];
    Vec2 q[2];
    Vec2 v = e;
    // e points along the extension lines, at right angles to the dimension line through t. With e
    // = (0, 1), t = (5, 8) and points (0, 0) and (10, 2), s is 8 and 6 and the feet are (0, 8) and
    // (10, 8).
    for (int i = 0; i < 2; ++i) {
        s[i] = Dot(t - p[i], e);
        q[i] = p[i] + s[i] * e;
    }
    if (g.Oblique != 0) {
        // Slanted extension lines take a longer way to the same dimension line: turned by 30 deg,
        // a distance of 8 becomes about 9.24. The sign of s is carried over because Distance has
        // none.
        v = DirectionOf(g.Direction + DegToRad(g.Oblique));
        const Vec2 along = t + LeftNormal(e);
        for (int i = 0; i < 2; ++i) {
            const Vec2 far = p[i] + v;
            CrossLineLine(t.x, t.y, along.x, along.y, p[i].x, p[i].y, far.x, far.y, q[i].x, q[i].y);
            const double d = Distance(p[i].x, p[i].y, q[i].x, q[i].y);
            s[i] = s[i] < 0 ? -d : d;
        }
    }
    // Each extension line leaves a gap at the object and overshoots the dimension line.
    for (int i = 0; i < 2; ++i) {
        // A point already on the dimension line gets no extension line. A negative s runs against
        // v, so gap and overshoot change sign with it.
        if (!(std::fabs(s[i]) > 0.00005) || hidden[i]) continue;
        if (s[i] > 0)
            AddLineItem(p[i] + PgDimSpace * v, p[i] + (s[i] + PgDimOverLen) * v);
        else
            AddLineItem(p[i] - PgDimSpace * v, p[i] + (s[i] - PgDimOverLen) * v);
    }
    // The layout returns the upright reading angle, which the texts below need.
    const double a = LayoutLinearDim({q[0].x, q[0].y}, {q[1].x, q[1].y}, {t.x, t.y},
                                     TextBlockLength(text1, text2, text3), g.Arrow1, g.Arrow2);
    AddMainText(t, a, text1, g.Italic);
    AddToleranceTexts(t.x, t.y, a, Bytes(text1), text2, text3, g.Italic);
}

void AnnotationView::ExpandDiameterDim(const DiameterDimGeom& g, std::string_view text1,
                                       std::string_view text2, std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 t(g.TextX, g.TextY), c(g.CX, g.CY);
    // The line crosses the whole circle through its centre, in the direction of the text.
    const Vec2 u = DirectionOrX(c, t), e1 = c + g.R * u, e2 = c - g.R * u;
    // With c = (0, 0), R = 5 and the text at (8, 0) the ends are (5, 0) and (-5, 0), and the text
    // stands outside, beyond the first.
    const double a = LayoutLinearDim({e1.x, e1.y}, {e2.x, e2.y}, {t.x, t.y},
                                     TextBlockLength(text1, text2, text3), g.Arrow1, g.Arrow2);
    AddMainText(t, a, text1, g.Italic);
    AddToleranceTexts(t.x, t.y, a, Bytes(text1), text2, text3, g.Italic);
}

void AnnotationView::ExpandLeaderDim(const DiameterDimGeom& g, std::string_view text1, std::string_view text2,
                                     std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 t(g.TextX, g.TextY), c(g.CX, g.CY);
    const Vec2 rim = c + g.R * DirectionOrX(c, t);
    AddArrowLine(t.x, t.y, rim.x, rim.y, g.Arrow1);
    // The shoulder leaves the knee away from the circle; the text is always horizontal.
    const double w = TextBlockLength(text1, text2, text3);
    // The anchor is the text's left end. With the knee at x = -8, left of the rim, and w = 6 it
    // lies at -14, and the shoulder runs from -8 to -14.
    const Vec2 anchor = t.x >= rim.x ? t : Vec2(t.x - w, t.y);
    AddLineItem(t, t.x >= rim.x ? Vec2(t.x + w, t.y) : anchor);
    AddMainText(anchor, 0, text1, g.Italic);
    AddToleranceTexts(anchor.x, anchor.y, 0, Bytes(text1), text2, text3, g.Italic);
}

void AnnotationView::ExpandRadiusDim(const RadiusDimGeom& g, std::string_view text1, std::string_view text2,
                                     std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 stored(g.TextX, g.TextY), c(g.CX, g.CY);
    Vec2 t = stored;
    // Text exactly on the centre would leave the leader without a direction.
    if (t.x == c.x && t.y == c.y) t.x += 1;
    const double mainLength = Bytes(text1) * PgCharPitch;
    double a;
    if (g.Form != 0) {
        // From the text through the centre to the far rim; a text reading away from the centre has the
        // leader begin under its far end.
        const Vec2 u = UnitFromTo(t, c), rim = c + g.R * u;
        const bool upright = ReadableAngle(rim.x, rim.y, c.x, c.y, a);
        // u points from the text to the centre, hence the minus: with the centre at (0, 0) and the
        // text at (8, 0), u is (-1, 0) and the leader starts at x = 8 + mainLength.
        const Vec2 from = t + (upright ? -mainLength : 0) * u;
        AddArrowLine(from.x, from.y, rim.x, rim.y, g.Arrow);
    } else {
        const Vec2 u = UnitFromTo(c, t);
        const double d = Distance(c.x, c.y, t.x, t.y);
        const Vec2 start = g.StartOffset > 0 ? c + g.StartOffset * u : c, rim = c + g.R * u;
        const bool upright = ReadableAngle(start.x, start.y, rim.x, rim.y, a);
        if (g.R < d) { // the text outside: the terminator meets the rim from outside
            // An upright text reads away from the rim, so the line starts at its far end; a turned
            // one reads back towards the rim, and the line starts at its anchor.
            const Vec2 from = t + (upright ? TextBlockLength(text1, text2, text3) : 0) * u;
            AddLineItem(start, rim);
            AddArrowLine(from.x, from.y, rim.x, rim.y, g.Arrow);
        } else {
            AddArrowLine(start.x, start.y, rim.x, rim.y, g.Arrow);
        }
    }
    AddMainText(t, a, text1, g.Italic);
    AddToleranceTexts(stored.x, stored.y, a, Bytes(text1), text2, text3, g.Italic);
}

void AnnotationView::ExpandChamferDim(const ChamferDimGeom& g, std::string_view text1, std::string_view text2,
                                      std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 stored(g.TextX, g.TextY), a(g.X1, g.Y1), b(g.X2, g.Y2);
    const Vec2 u = UnitFromTo(a, b);
    Vec2 foot = a;
    // The leader is perpendicular to the edge and ends at this foot, which may lie beyond either
    // end of the edge.
    FootOnLine(a.x, a.y, b.x, b.y, stored.x, stored.y, foot.x, foot.y);
    Vec2 t = stored;
    // An anchor on the edge is moved off it, to its right.
    if (Distance(foot.x, foot.y, t.x, t.y) < 0.01) t = t + 0.1 * Vec2(u.y, -u.x);
    double angle;
    if (ReadableAngle(foot.x, foot.y, t.x, t.y, angle)) {
        const Vec2 from = t + TextBlockLength(text1, text2, text3) * UnitFromTo(foot, t);
        AddArrowLine(from.x, from.y, foot.x, foot.y, g.Arrow);
    } else {
        AddArrowLine(t.x, t.y, foot.x, foot.y, g.Arrow);
    }
    // The edge runs on to the leader when the leader does not meet the edge itself.
    switch (FootSide(a.x, a.y, b.x, b.y, t.x, t.y)) {
    case -1:
        AddLineItem(a - PgDimSpace * u, foot - PgDimOverLen * u);
        break;
    // For an edge from x = 0 to 10 and a foot at 14, the added line runs from 10 + PgDimSpace to
    // 14 + PgDimOverLen.
    case 1:
        AddLineItem(b + PgDimSpace * u, foot + PgDimOverLen * u);
        break;
    default:
        break;
    }
    AddMainText(t, angle, text1, g.Italic);
    AddToleranceTexts(stored.x, stored.y, angle, Bytes(text1), text2, text3, g.Italic);
}

void AnnotationView::ExpandAngleDim(const AngleDimGeom& g, std::string_view text1, std::string_view text2,
                                    std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 c(g.CX, g.CY);
    Vec2 t(g.TextX, g.TextY);
    const double r = Distance(c.x, c.y, t.x, t.y);
    if (r < 0.00005) t = t + 0.1 * DirectionOf(g.Start + (g.End - g.Start) / 2);
    const int n = Bytes(text1);
    const double dimScale = PageDimScale();
    const double halfText = n * 0.8 * dimScale;
    // The text runs along the arc, centred on its anchor, and reads upright.
    const double theta = QuadToAngle(QuadOfVector(c.x, c.y, t.x, t.y));
    // For theta from 0 to a full turn this tangent stays between -90 and 90 deg: text at 90 or 270
    // deg from the centre gets 0, text at 180 deg gets -90.
    const double a = theta < std::numbers::pi ? theta - HalfPi : theta - 3 * HalfPi;
    const Vec2 along = DirectionOf(a);
    AddTextItem(t + 0.5 * dimScale * DirectionOf(a + HalfPi) - halfText * along, a, TextHeight, text1,
                g.Italic);
    const Vec2 tolerance = t - halfText * along;
    AddToleranceTexts(tolerance.x, tolerance.y, a, n, text2, text3, g.Italic);

    auto extensionLine = [&](double direction, double from, bool hidden) {
        // from is where the line starts, measured from the centre. From 10 to an arc of radius 25
        // it runs outwards, from 25 to radius 10 inwards, and gap and overshoot follow that
        // direction. Within 0.2 of the arc there is no line.
        if (!(std::fabs(r - from) > 0.2) || hidden) return;
        const Vec2 d = DirectionOf(direction);
        AddLineItem(c + (r > from ? from + PgDimSpace : from - PgDimSpace) * d,
                    c + (from >= r ? r - PgDimOverLen : r + PgDimOverLen) * d);
    };
    extensionLine(g.Start, g.Ext1, g.HideExt1 != 0);
    extensionLine(g.End, g.Ext2, g.HideExt2 != 0);
    // Half the text is passed, since it is centred on its anchor; the integer division makes 5
    // bytes count as 2 pitches.
    LayoutAngleDim({c.x, c.y}, g.Start, g.End, {t.x, t.y}, (n / 2) * PgCharPitch, g.Arrow1, g.Arrow2);
}

void AnnotationView::ExpandCoordDim(const CoordDimGeom& g, std::string_view lower, std::string_view upper) {
    DrawBufCount = 0;
    const Vec2 k(g.TextX, g.TextY);
    AddArrowLine(k.x, k.y, g.X, g.Y, g.Arrow);
    // The shoulder, as long as the lower line, runs away from the measured point; both lines start at
    // its left end.
    const double w = Bytes(lower) * PgCharPitch;
    // With the point at x = 20, the knee at 10 and w = 6, the shoulder runs from 10 to 4 and both
    // texts start at 4; with the point at 5 it runs to 16 and they start at 10.
    const double x0 = g.X > k.x ? k.x - w : k.x;
    AddLineItem(k, Vec2(g.X > k.x ? k.x - w : k.x + w, k.y));
    AddTextItem({x0, k.y + PageDimScale() * TextHeight + PgDimTextShift}, 0, TextHeight, upper, g.Italic);
    AddTextItem({x0, k.y + PgDimTextShift}, 0, TextHeight, lower, g.Italic);
}

void AnnotationView::ExpandLeaderTextDim(const LeaderTextDimGeom& g, std::string_view text1,
                                         std::string_view text2, std::string_view text3) {
    DrawBufCount = 0;
    const Vec2 k(g.TextX, g.TextY), start(g.LeaderX, g.LeaderY), bend(g.KneeX, g.KneeY);
    double a;
    const bool upright = ReadableAngle(start.x, start.y, bend.x, bend.y, a);
    AddLineItem(start + PgDimSpace * UnitFromTo(start, bend), bend);
    if (Distance(bend.x, bend.y, k.x, k.y) > 0.1) AddLineItem(bend, k);
    const double w = TextBlockLength(text1, text2, text3);
    const int n = Bytes(text1);
    if (upright) {
        AddMainText(k, a, text1, g.Italic);
        AddLineItem(k, k + w * DirectionOf(a));
        AddToleranceTexts(k.x, k.y, a, n, text2, text3, g.Italic);
    } else {
        // A turned text reads back towards the bend, so it starts at the far end of its underline:
        // with the leader running left to k = (5, 0) and w = 4, e is (1, 0).
        const Vec2 e = k - w * DirectionOf(a);
        AddLineItem(k, e);
        AddMainText(e, a, text1, g.Italic);
        const Vec2 tolerance = e + PgDimTextShift * DirectionOf(a + HalfPi);
        AddToleranceTexts(tolerance.x, tolerance.y, a, n, text2, text3, g.Italic);
    }
}
