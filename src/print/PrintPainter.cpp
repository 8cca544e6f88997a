/*
 * Maps drawing coordinates of the current page to printer units and puts the figures on a canvas.
 * Single lines are cut to the paper by PrintClipLine, and curved figures are broken into chords
 * for PrintPolyTo; both stroke through ZVLine, while texts, triangles and dots go to the canvas
 * directly. Coordinates stay doubles until Trunc makes canvas integers of them. SetPrintPen keeps
 * colour and width in members that later calls read, so it comes before the figure it is meant
 * for, and the scale, paper height and clip box must be set before painting starts.
 */
#include "print/PrintPainter.h"

#include "core/ConfigSettings.h"
#include "core/FontNames.h"
#include "display/AnnotationView.h"
#include "display/BezierCurve.h"
#include "document/Geometry.h"
#include "platform/Codec.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Turn = 2 * 3.14159265358979323846;

// Canvas coordinates of a device value, truncated toward zero; values no canvas can hold are held
// far off the paper instead.
int Trunc(double v) {
    // The negated comparison also catches NaN, which would otherwise reach the cast, where its
    // result is undefined.
    if (!(v > -1e8)) return -100000000;
    if (!(v < 1e8)) return 100000000;
    return static_cast<int>(v);
}

double RoundAway(double v) {
    return v >= 0 ? v + 0.5 : v - 0.5;
}

// The angle between two chord ends for a radius in printer units. The step shrinks as the radius
// grows, so that chords do not show: a chord bows by about r * step * step / 8, which for a radius
// just below 3200 and the 2 degree step is 0.49, under half a unit.
double StepFor(double r) {
    if (r < 16) return 0.17453292519943295; // 10 deg
    if (r < 3200) return 0.03490658503988659;
    if (r < 6400) return 0.017453292519943295;
    if (r < 12800) return 0.008726646259971648;
    if (r < 25600) return 0.004363323129985824;
    return 0.002181661564992912; // 0.125 deg
}

// One bit for each side of an arc's bounding box that has to be pushed out to the full radius.
enum : unsigned { WidenL = 1, WidenR = 2, WidenT = 4, WidenB = 8, WidenAll = 15 };

// Which extremes of its circle an arc passes, by the quadrants of its start (rows) and end (columns).
constexpr unsigned ArcWidening[4][4] = {
    {WidenAll, WidenT, WidenL | WidenT, WidenL | WidenT | WidenB},
    {WidenL | WidenR | WidenB, WidenAll, WidenL, WidenL | WidenB},
    {WidenR | WidenB, WidenR | WidenT | WidenB, WidenAll, WidenB},
    {WidenR, WidenR | WidenT, WidenL | WidenR | WidenT, WidenAll},
};

// Numbers the quadrants from 1, counterclockwise from the positive x axis. A negative angle is
// raised by one turn first: -90 degrees becomes 270, which gives 3 + 1 = 4. The upper bound and
// the comparisons keep NaN and huge values away from the cast; they give 0.
int Quadrant(double a) {
    const double q = (a < 0 ? a + Turn : a) * 2 / 3.14159265358979323846 + 1;
    return q >= 1 && q < 100 ? static_cast<int>(q) : 0;
}

// The painter's line type of an entity's; 0 keeps the pattern in place.
uint8_t PainterLineType(int lineType) {
    // Not a plain shift by one: type 1 becomes 3 and type 2 stays 2, while the others go up by
    // one.
    static constexpr uint8_t types[] = {1, 3, 2, 4, 5, 6};
    return lineType >= 0 && lineType < 6 ? types[lineType] : 0;
}

} // namespace

// The order of the list is the order in which the line-style painter receives the lengths, so it
// must not be rearranged. A length of 2.55 mm gives 25.
std::array<int, 13> PrintDashLengths(const ConfigSettings& s) {
    const double mm[13] = {s.Dash1,          s.Dash2,          s.Dot1,          s.Dot2,        s.DashDot1,
                           s.DashDot2,       s.DashDot3,       s.DashDotDot1,   s.DashDotDot2, s.DashDotDot3,
                           s.DashDotDotDot1, s.DashDotDotDot2, s.DashDotDotDot3};
    std::array<int, 13> tenths{};
    for (int i = 0; i < 13; ++i) tenths[i] = Trunc(mm[i] * 10);
    return tenths;
}

// View, settings and canvas are held by reference and must outlive the painter. ZVLine strokes on
// the same canvas that texts and filled figures are drawn on.
PrintPainter::PrintPainter(AnnotationView& view, const ConfigSettings& settings, Canvas& canvas,
                           int pixelsPerInch)
    : view_(view), settings_(settings), canvas_(canvas) {
    ZVLine.SetCanvas(&canvas, pixelsPerInch);
    ZVLine.SetDashLengths(PrintDashLengths(settings));
}

// The index is not checked here; the caller makes sure that CurPage names an existing page.
const tgPage& PrintPainter::Page() const {
    return view_.Pages[view_.CurPage];
}

// The y axis is turned over, since the drawing counts upwards and the paper downwards from its
// top. With BaseY 2970, scale 1 and no offsets, a point 20 right of and 50 above the frame origin
// gives 200.5 and 2470.5, which truncate to 200 and 2470. The settings' offsets are added after
// the rounding step; a positive PrintMoveY moves the print up.
void PrintPainter::ToPrintXY(double x, double y, double& px, double& py) const {
    const tgPage& page = Page();
    const double s = PrintScale / UnitMm;
    px = RoundAway((x - page.FrameX) * s);
    py = RoundAway(-(y - page.FrameY) * s + BaseY);
    px += settings_.PrintMoveX / UnitMm * 0.1;
    py -= settings_.PrintMoveY / UnitMm * 0.1;
}

// Each side has its own bit, so a common bit in two codes means that both points lie beyond the
// same edge. NaN fails all the comparisons and would count as on the paper, which is why PrintLine
// and PrintTriangle turn such points away beforehand.
int PrintPainter::PrintOutCode(double x, double y) const {
    int code = 0;
    if (x < ClipLeft)
        code = 1;
    else if (x > ClipRight)
        code = 2;
    if (y < ClipTop)
        code += 4;
    else if (y > ClipBottom)
        code += 8;
    return code;
}

void PrintPainter::SetPrintPen(int code, int lineType, int width, bool dimensionPens) {
    view_.PenColor = code;
    view_.PenLineType = lineType;
    view_.PenWidth = width;
    const ConfigSettings& settings = settings_;
    // The factor counts from zero: with factor 0 the width code is used as it is, with factor 1 a
    // code of 2 becomes 4.
    width_ = width * ((dimensionPens ? settings.PrintDimWidthFac : settings.PrintWidthFac) + 1);
    ZVLine.SetWidth(width_);
    // White (7) would vanish on paper: it prints black like everything without colour printing.
    const bool own = settings.ColorPrint && code >= 0 && code < PenColorCount && code != 7;
    color_ = settings.PenColors[own ? size_t(code) : 0];
    ZVLine.SetColor(color_);
    // An unknown line type leaves the painter with the type of the previous pen.
    if (const uint8_t type = PainterLineType(lineType)) ZVLine.SetLineType(type);
}

void PrintPainter::PrintClipLine(double x1, double y1, double x2, double y2) {
    // Each pass puts the outer end on an edge; four passes reach every corner.
    for (int pass = 0; pass < 5; ++pass) {
        int c1 = PrintOutCode(x1, y1), c2 = PrintOutCode(x2, y2);
        if (c1 == 0 && c2 == 0) {
            ZVLine.MoveTo(Trunc(x1), Trunc(y1));
            ZVLine.LineTo(Trunc(x2), Trunc(y2));
            return;
        }
        // Both ends lie beyond the same edge, so no part of the line can touch the paper.
        if (c1 & c2) return;
        // Makes the second point the one outside. The line may therefore be stroked from its other
        // end, and its dash pattern starts there.
        if (c2 == 0) {
            std::swap(x1, x2), std::swap(y1, y2);
            std::swap(c1, c2);
        }
        const double dx = x1 - x2, dy = y1 - y2;
        // The divisions cannot meet a zero: the first point does not share the second one's side,
        // so the two differ in that coordinate. From (100, 50) to (-100, 150) with the left edge
        // at 0, y2 becomes 150 - 100 * 100 / 200 = 100.
        if (c2 & 1) {
            y2 += dy * (ClipLeft - x2) / dx;
            x2 = ClipLeft;
        } else if (c2 & 2) {
            y2 += dy * (ClipRight - x2) / dx;
            x2 = ClipRight;
        } else if (c2 & 4) {
            x2 += dx * (ClipTop - y2) / dy;
            y2 = ClipTop;
        } else {
            x2 += dx * (ClipBottom - y2) / dy;
            y2 = ClipBottom;
        }
    }
}

// Strokes from the previous point, or only moves when both points lie beyond one edge. Segments
// are not cut at the edge as in PrintClipLine. The previous point is kept untruncated for the next
// test, so each figure must begin with a move.
void PrintPainter::PrintPolyTo(double x, double y, bool move) {
    if (move) {
        lastX_ = x, lastY_ = y;
        ZVLine.MoveTo(Trunc(x), Trunc(y));
        return;
    }
    if (PrintOutCode(lastX_, lastY_) & PrintOutCode(x, y))
        ZVLine.MoveTo(Trunc(x), Trunc(y));
    else
        ZVLine.LineTo(Trunc(x), Trunc(y));
    lastX_ = x, lastY_ = y;
}

void PrintPainter::PrintCircleDevice(double cx, double cy, double r) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(r > 0) || !std::isfinite(r)) return;
    if (cx + r < ClipLeft || cx - r > ClipRight || cy + r < ClipTop || cy - r > ClipBottom) return;
    const double h = StepFor(r);
    PrintPolyTo(cx + r, cy, true);
    for (double t = h; t < Turn; t += h) PrintPolyTo(cx + r * std::cos(t), cy - r * std::sin(t), false);
    // The steps add up rounding errors and need not meet the full turn, so the circle is closed
    // explicitly.
    PrintPolyTo(cx + r * std::cos(Turn), cy - r * std::sin(Turn), false);
}

void PrintPainter::PrintArcDevice(double cx, double cy, double r, double start, double end) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(r > 0) || !std::isfinite(r) || !std::isfinite(start) ||
        !std::isfinite(end))
        return;
    LimitToOneTurn(start, end);
    const double sx = cx + r * std::cos(start), sy = cy - r * std::sin(start);
    const double ex = cx + r * std::cos(end), ey = cy - r * std::sin(end);
    // The box starts from the two end points and is widened where the arc bulges past them. An arc
    // from 30 to 150 degrees with radius 100 has both ends 50 above the centre, but WidenT lifts
    // the top to 100; without it the arc could be skipped while its crest is on the paper. With
    // both ends in one quadrant all sides are widened, as the quadrants alone cannot tell a short
    // arc from a nearly full one.
    double left = std::min(sx, ex), right = std::max(sx, ex), top = std::min(sy, ey),
           bottom = std::max(sy, ey);
    const int from = Quadrant(start), to = std::min(Quadrant(end), 4);
    if (from >= 1 && from <= 4 && to >= 1) {
        const unsigned widen = ArcWidening[from - 1][to - 1];
        if (widen & WidenL) left = cx - r;
        if (widen & WidenR) right = cx + r;
        if (widen & WidenT) top = cy - r;
        if (widen & WidenB) bottom = cy + r;
    }
    if (right < ClipLeft || left > ClipRight || bottom < ClipTop || top > ClipBottom) return;
    const double h = StepFor(r);
    PrintPolyTo(sx, sy, true);
    for (double t = start + h; t < end; t += h)
        PrintPolyTo(cx + r * std::cos(t), cy - r * std::sin(t), false);
    PrintPolyTo(ex, ey, false);
}

void PrintPainter::PrintLine(double x1, double y1, double x2, double y2) {
    double a, b, c, d;
    ToPrintXY(x1, y1, a, b);
    ToPrintXY(x2, y2, c, d);
    if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d))
        PrintClipLine(a, b, c, d);
}

void PrintPainter::PrintCircle(double cx, double cy, double r) {
    double x, y;
    ToPrintXY(cx, cy, x, y);
    // The radius is only scaled, without frame origin or offsets: 15 units at scale 0.5 become 75
    // tenths of a millimetre.
    PrintCircleDevice(x, y, r * PrintScale / UnitMm);
}

void PrintPainter::PrintArc(double cx, double cy, double r, double start, double end) {
    double x, y;
    ToPrintXY(cx, cy, x, y);
    PrintArcDevice(x, y, r * PrintScale / UnitMm, start, end);
}

void PrintPainter::PrintEllipse(double cx, double cy, double rotation, double axis1, double axis2,
                                double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(rotation)) return;
    LimitToOneTurn(start, end);
    // The axes come as full lengths and are halved to radii.
    const double a = axis1 / 2, b = axis2 / 2, cosR = std::cos(rotation), sinR = std::sin(rotation);
    auto step = [&](double t, bool move) {
        const double u = a * std::cos(t), v = b * std::sin(t);
        double x, y;
        if (rotation == 0)
            ToPrintXY(cx + u, cy + v, x, y);
        else
            ToPrintXY(cx + u * cosR - v * sinR, cy + u * sinR + v * cosR, x, y);
        PrintPolyTo(x, y, move);
    };
    constexpr double h = 0.08726646259971647; // 5 deg
    step(start, true);
    // The last step lands on the end itself, however short it is.
    for (double t = start + h;; t += h) {
        // A step that would leave less than another full one behind it is stretched to the end.
        // From 0 to 12 degrees the points are 0, 5 and 12. The small allowance keeps rounding
        // errors from swallowing the last full step when the range is a multiple of 5 degrees.
        const bool last = t + h > end + 0.00005;
        if (last) t = end;
        step(t, false);
        if (last) break;
    }
}

void PrintPainter::PrintCurve(int block, int count, bool closed) {
    if (block < 0 || block >= static_cast<int>(view_.Curves.size()) || count < 1 || count > CurveBlockPoints)
        return;
    const tgP100& source = view_.Curves[size_t(block)];
    std::vector<tgPoint> p(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ToPrintXY(source[size_t(i)].X, source[size_t(i)].Y, p[size_t(i)].X, p[size_t(i)].Y);
    // Neighbours before the first and after the last point: repeated ends, or the other end when closed.
    auto at = [&](int i) {
        // The double remainder also wraps negative indices: with 4 points, -1 becomes 3.
        if (closed) return p[size_t(((i % count) + count) % count)];
        return p[size_t(std::clamp(i, 0, count - 1))];
    };
    PrintPolyTo(p[0].X, p[0].Y, true);
    // A closed curve has one more span, from the last point back to the first. At 20 chords each,
    // 4 points give 60 chords open and 80 closed; a single open point strokes nothing.
    const int spans = closed ? count : count - 1;
    for (int i = 0; i < spans; ++i) {
        const BezierSpan span = CurveSpanControls(at(i - 1), at(i), at(i + 1), at(i + 2));
        for (int j = 1; j <= 20; ++j) {
            const tgPoint q = BezierPoint(span, 0.05 * j);
            PrintPolyTo(q.X, q.Y, false);
        }
    }
}

void PrintPainter::PrintBufText(double x, double y, double angle, double height, bool italic,
                                std::string_view text) {
    PrintText(x, y, angle, height, italic, text, {});
}

void PrintPainter::PrintNoteText(double x, double y, double angle, double height, bool italic,
                                 std::string_view text, std::string_view fontName) {
    PrintText(x, y, angle, height, italic, text, fontName);
}

void PrintPainter::PrintText(double x, double y, double angle, double height, bool italic,
                             std::string_view text, std::string_view fontName) {
    if (text.empty() || !std::isfinite(angle)) return;
    double px, py;
    ToPrintXY(x, y, px, py);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    const tgPage& page = Page();
    const double units = page.DimScale * (page.DrawScale * height) / UnitMm;
    FontSpec font;
    // Held between 1 and 1000 units; a NaN height fails both comparisons and gives 1.
    font.pixelHeight = units >= 1000 ? 1000 : units >= 1 ? static_cast<int>(units) : 1;
    const double turned = std::fmod(angle, Turn);
    // The font takes tenths of a degree, and the angle is first brought into one positive turn, so
    // -90 degrees is passed as 270.
    font.escapement = Trunc((turned < 0 ? turned + Turn : turned) * 180 / 3.14159265358979323846 * 10);
    font.italic = italic;
    const std::string& settingsFont = settings_.Font;
    font.face = ScreenFontFamily(fontName.empty() ? QString::fromStdString(settingsFont)
                                                  : Codec::ToQString(fontName));
    canvas_.SetFont(font);
    canvas_.SetTextColor(settings_.ColorPrint ? color_ : settings_.PenColors[0]);
    canvas_.SetBrush(0, true);
    canvas_.TextOut(Trunc(px), Trunc(py), Codec::ToQString(text));
}

// The outline is solid whatever line type SetPrintPen was given, as it goes to the canvas and not
// through ZVLine.
void PrintPainter::FillAndOutline(bool filled) {
    canvas_.SetPen(color_, width_, PenStyle::Solid);
    canvas_.SetBrush(filled ? color_ : 0xFFFFFF, false);
}

void PrintPainter::PrintTriangle(const std::array<double, 8>& p, bool filled) {
    std::vector<QPoint> corners;
    // Starts with all bits set, and each corner keeps only the sides it shares. Codes 1, 5 and 1
    // leave 1 and the triangle is skipped; 1, 4 and 0 leave 0 and it is drawn.
    int outside = ~0;
    for (int i = 0; i < 3; ++i) {
        double x, y;
        ToPrintXY(p[size_t(2 * i)], p[size_t(2 * i + 1)], x, y);
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        outside &= PrintOutCode(x, y);
        corners.emplace_back(Trunc(x), Trunc(y));
    }
    // Only corners all beyond one edge put the whole triangle off the paper.
    if (outside) return;
    FillAndOutline(filled);
    canvas_.Polygon(corners);
    canvas_.SetBrush(0, true);
}

void PrintPainter::PrintDot(double cx, double cy, double r, bool filled) {
    if (!(r > 0)) return;
    double x, y;
    ToPrintXY(cx, cy, x, y);
    const double d = r * PrintScale / UnitMm;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(d)) return;
    if (x + d < ClipLeft || x - d > ClipRight || y + d < ClipTop || y - d > ClipBottom) return;
    FillAndOutline(filled);
    canvas_.Ellipse(Trunc(x - d), Trunc(y - d), Trunc(x + d), Trunc(y + d));
    // Puts back the brush that PrintText also sets, so this fill does not carry over to later
    // drawing.
    canvas_.SetBrush(0, true);
}
