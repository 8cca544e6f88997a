/*
 * Breaks annotations down into the lines, texts, circles and arcs of the shared draw buffer. Each
 * expansion first sets DrawBufCount to 0, so the buffer holds one annotation at a time and must be
 * used before the next is expanded. The leader comes first, then the frame, underline or text
 * placed from the reference point x0, y0 or from the balloon's centre. Tolerance symbols come from
 * stroke tables in frame units, which are mapped to world coordinates together with their frame.
 */
#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"
#include "document/Geometry.h"

#include <algorithm>
#include <numbers>
#include <span>

namespace {

// One stroke of a tolerance symbol in units of the frame: a line a-b, a circle about a of radius
// r, or an arc of it from start to end.
struct MarkStroke {
    enum Kind { Line, Circle, Arc } kind;
    double ax, ay, bx = 0, by = 0, r = 0, start = 0, end = 0;
};

constexpr MarkStroke L(double ax, double ay, double bx, double by) {
    return {MarkStroke::Line, ax, ay, bx, by};
}
constexpr MarkStroke C(double ax, double ay, double r) {
    return {MarkStroke::Circle, ax, ay, 0, 0, r};
}
// The upper half of a circle about (2.5, -0.5): it runs from (4, -0.5) over (2.5, 1) to (1, -0.5).
// The base line in SurfaceProfile joins these ends, so the two must be changed together.
constexpr MarkStroke ProfileArc = {MarkStroke::Arc, 2.5, -0.5, 0, 0, 1.5, 0, std::numbers::pi};

// Strokes have their origin at the middle of the frame's left edge, with y up. The symbols keep
// inside the first cell, which reaches from 0 to 5 across and from -2.5 to 2.5 in height.
constexpr MarkStroke Straightness[] = {L(0.9, 0, 4.1, 0)};
constexpr MarkStroke Flatness[] = {L(0.7, -1.2, 1.2, 1.2), L(1.2, 1.2, 4.3, 1.2), L(4.3, 1.2, 3.8, -1.2),
                                   L(3.8, -1.2, 0.7, -1.2)};
constexpr MarkStroke Roundness[] = {C(2.5, 0, 1.5)};
constexpr MarkStroke Cylindricity[] = {C(2.5, 0, 1.16), L(0.7, -1.5, 1.8, 1.5), L(3.2, -1.5, 4.3, 1.5)};
constexpr MarkStroke LineProfile[] = {ProfileArc};
constexpr MarkStroke SurfaceProfile[] = {ProfileArc, L(1, -0.5, 4, -0.5)};
constexpr MarkStroke Parallelism[] = {L(1, -1.5, 2.1, 1.5), L(2.9, -1.5, 4, 1.5)};
constexpr MarkStroke Perpendicularity[] = {L(0.7, -1.5, 4.3, -1.5), L(2.5, -1.5, 2.5, 1.5)};
constexpr MarkStroke Angularity[] = {L(0.7, -1.5, 4.3, -1.5), L(0.7, -1.5, 4.3, 1.5)};
constexpr MarkStroke Position[] = {C(2.5, 0, 1.2), L(0.5, 0, 4.5, 0), L(2.5, -2.1, 2.5, 2.1)};
constexpr MarkStroke Concentricity[] = {C(2.5, 0, 1.2), C(2.5, 0, 1.5)};
constexpr MarkStroke Symmetry[] = {L(1.5, 0.7, 3.5, 0.7), L(0.9, 0, 4.1, 0), L(1.5, -0.7, 3.5, -0.7)};
constexpr MarkStroke CircularRunOut[] = {L(2, -1.2, 3, 1.2), L(3, 1.2, 3, 0.5), L(3, 1.2, 2.5, 0.7)};
constexpr MarkStroke TotalRunOut[] = {L(1, -1.2, 2, 1.2),  L(2, 1.2, 2, 0.5),  L(2, 1.2, 1.5, 0.7),
                                      L(1, -1.2, 3, -1.2), L(3, -1.2, 4, 1.2), L(4, 1.2, 4, 0.5),
                                      L(4, 1.2, 3.5, 0.7)};

// By symbol number.
const std::span<const MarkStroke> MarkSymbols[] = {
    Straightness,     Flatness,   Roundness, Cylindricity,  LineProfile, SurfaceProfile, Parallelism,
    Perpendicularity, Angularity, Position,  Concentricity, Symmetry,    CircularRunOut, TotalRunOut,
};

// The balloon's text factor and gap by the length of its longer half.
void BalloonFactor(int length, double& factor, double& gap) {
    switch (length) {
    case 1:
        factor = 0.35, gap = 0.1;
        break;
    case 2:
        factor = 0.7, gap = 0.3;
        break;
    case 3:
        factor = 1.0, gap = 0.4;
        break;
    case 4:
        factor = 1.2, gap = 0.6;
        break;
    default:
        factor = 1.4, gap = 0.6;
        break;
    }
}

// Lengths are counted in bytes, so a character stored in several bytes takes up several widths in
// the layouts below.
int Bytes(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

void AnnotationView::ExpandLeaderNote(double x0, double y0, double x1, double y1, std::string_view text,
                                      uint8_t code, uint8_t slant) {
    DrawBufCount = 0;
    AddArrowLine(x0, y0, x1, y1, code);
    // The underline runs away from the tip; the text starts at its left end.
    const double length = Bytes(text) * PgCharPitch;
    // With a length of 20 and x0 at 50, a tip at x 80 sends the underline left to 30, where the
    // text starts; a tip at 10 sends it right to 70 and the text starts at 50. Equal x counts as
    // right.
    const double left = x0 >= x1 ? x0 : x0 - length;
    AddLineItem({x0, y0}, {x0 >= x1 ? x0 + length : x0 - length, y0});
    AddTextItem({left, y0 + PgDimTextShift}, 0, TextHeight, text, slant);
}

void AnnotationView::ExpandArrow(double x0, double y0, double x1, double y1, uint8_t code) {
    DrawBufCount = 0;
    AddArrowLine(x0, y0, x1, y1, code);
}

// The tip is point 1 and the bend point 2; the plain line then leads from the bend to point 0.
void AnnotationView::ExpandArrow2(double x0, double y0, double x1, double y1, double x2, double y2,
                                  uint8_t code) {
    DrawBufCount = 0;
    AddArrowLine(x2, y2, x1, y1, code);
    AddLineItem({x2, y2}, {x0, y0});
}

// The path runs from the tip at point 1 over points 2 and 3 to point 0, not in the order of the
// parameters.
void AnnotationView::ExpandArrow3(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                                  double y3, uint8_t code) {
    DrawBufCount = 0;
    AddArrowLine(x2, y2, x1, y1, code);
    AddLineItem({x2, y2}, {x3, y3});
    AddLineItem({x3, y3}, {x0, y0});
}

void AnnotationView::ExpandBalloon(double cx, double cy, double tx, double ty, double r,
                                   std::string_view text, uint8_t code, uint8_t slant) {
    DrawBufCount = 0;
    Vec2 u;
    UnitVector(cx, cy, tx, ty, u.x, u.y);
    // The leader starts on the circle, not at its centre: with the centre at (0, 0), r 5 and the
    // tip at (30, 40), the unit vector is (0.6, 0.8) and the start (3, 4).
    AddArrowLine(cx + r * u.x, cy + r * u.y, tx, ty, code);
    // Heights below are world heights h; the items take them as h / k.
    const double k = PageDimScale();
    // Offsets treat every byte as h / 2 wide, so that each text is centred on the centre's x.
    if (const size_t comma = text.find(','); comma != std::string_view::npos) {
        std::string_view head = text.substr(0, comma), tail = text.substr(comma + 1);
        // A blank stands in for an empty half, so the longer length is at least 1 and the division
        // below is never by zero.
        if (head.empty()) head = " ";
        if (tail.empty()) tail = " ";
        const int longer = std::max(Bytes(head), Bytes(tail));
        double factor, gap;
        BalloonFactor(longer, factor, gap);
        // Both halves share the height set by the longer one. For "12,345" and r 10 the longer
        // length is 3 and the factor 1.0, so h is 10 / 3 * 2 = 6.67, and the two bytes of the head
        // start 2 * 6.67 * 0.25 = 3.33 left of the centre.
        const double h = r * factor / longer * 2;
        // The part after the comma stands above the bar and the part before it below. Texts are
        // placed by their lower edge, so the lower one goes down by its height as well as the gap.
        AddTextItem({cx - Bytes(tail) * h * 0.25, cy + gap}, 0, h / k, tail, slant);
        AddTextItem({cx - Bytes(head) * h * 0.25, cy - h - gap}, 0, h / k, head, slant);
        AddLineItem({cx - r, cy}, {cx + r, cy});
    } else if (!text.empty()) {
        // Without a text the circle and its leader stand alone.
        const int length = Bytes(text);
        // From two bytes on, the text is 1.3 r wide whatever its length, hence the start 0.65 r
        // left of the centre. With r 10 and four bytes, h is 6.5 and the width 4 * 3.25 = 13. A
        // single byte is 1.3 r high and half as wide.
        const double h = length == 1 ? 1.3 * r : 1.3 * r / length * 2;
        AddTextItem({cx - (length == 1 ? 0.325 : 0.65) * r, cy - h / 2}, 0, h / k, text, slant);
    }
    AddDrawBuf(dbCircle, {cx, cy, r});
}

void AnnotationView::ExpandMarkNote(double x0, double y0, double x1, double y1, double x2, double y2,
                                    std::string_view text, uint8_t symbol, uint8_t code, uint8_t slant) {
    DrawBufCount = 0;
    AddArrowLine(x2, y2, x1, y1, code);
    AddLineItem({x2, y2}, {x0, y0});

    // Only the first comma divides the cells; further ones stay in the second text.
    const size_t comma = text.find(',');
    const bool twoCells = comma != std::string_view::npos;
    const std::string_view first = twoCells ? text.substr(0, comma) : text;
    const std::string_view second = twoCells ? text.substr(comma + 1) : std::string_view();
    // Frame sizes in units of u; each byte of text is allotted 1.6 units, half the text height.
    const double u = PageDimScale() * Config().FontFac;
    // The symbol cell takes 5 units, and each text cell has 0.8 units of margin on both sides,
    // which is why the texts start at 5.8 and firstEnd + 0.8. For "0.05,A" the first cell ends at
    // 5 + 6.4 + 1.6 = 13 and the frame at 13 + 1.6 + 1.6 = 16.2.
    const double firstEnd = 5 + 1.6 * Bytes(first) + 1.6;
    const double width = twoCells ? firstEnd + 1.6 * Bytes(second) + 1.6 : firstEnd;
    // The frame extends away from the bend at x2. With that width, u 1, x0 50 and x2 60, it spans
    // 33.8 to 50, so the leader meets its right edge.
    const double left = x0 >= x2 ? x0 : x0 - width * u;
    auto at = [&](double a, double b) { return Vec2(left + a * u, y0 + b * u); };
    auto divider = [&](double a) { AddLineItem(at(a, -2.5), at(a, 2.5)); };

    divider(0);
    divider(5);
    AddLineItem(at(0, 2.5), at(width, 2.5));
    AddLineItem(at(0, -2.5), at(width, -2.5));
    if (twoCells) {
        divider(firstEnd);
        AddTextItem(at(5.8, -1.6), 0, TextHeight, first, slant);
        divider(width);
        AddTextItem(at(firstEnd + 0.8, -1.6), 0, TextHeight, second, slant);
    } else {
        divider(width);
        AddTextItem(at(5.8, -1.6), 0, TextHeight, first, slant);
    }

    // The numbers 0 to 13 follow the order of MarkSymbols. A higher one leaves the frame and its
    // texts without a symbol.
    if (symbol >= std::size(MarkSymbols)) return;
    for (const MarkStroke& stroke : MarkSymbols[symbol]) {
        const Vec2 a = at(stroke.ax, stroke.ay);
        switch (stroke.kind) {
        case MarkStroke::Line:
            AddLineItem(a, at(stroke.bx, stroke.by));
            break;
        case MarkStroke::Circle:
            // Centre and radius take the same factor u, so circles stay round and the arc's angles
            // need no change.
            AddDrawBuf(dbCircle, {a.x, a.y, stroke.r * u});
            break;
        case MarkStroke::Arc:
            AddDrawBuf(dbArc, {a.x, a.y, stroke.r * u, stroke.start, stroke.end});
            break;
        }
    }
}
