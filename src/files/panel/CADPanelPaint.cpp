/*
 * Draws the stored entities on a canvas, taking them from drawing units to pixels and cutting them
 * to the rectangle ClipLeft .. ClipBottom. Paint lends the canvas to the drawing methods through
 * canvas_ for one call only, so they must run inside it. DrawEntity sets the pen and picks a
 * method by kind. From there straight lines go through ClipLine, arcs and curves feed their points
 * in order to PolyPoint, and filled shapes end in FillPolygon. OutCode is the test that the
 * clipping methods share.
 */
#include "core/FontNames.h"
#include "display/BezierCurve.h"
#include "display/ScreenPixel.h"
#include "document/Geometry.h"
#include "files/panel/CADPanel.h"
#include "platform/Codec.h"

#include <QPalette>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Degree = std::numbers::pi / 180;

PenStyle PenStyleOf(uint8_t lineType) {
    switch (lineType) {
    case 1:
        return PenStyle::Dash;
    case 2:
        return PenStyle::Dot;
    case 3:
        return PenStyle::DashDot;
    case 4:
        return PenStyle::DashDotDot;
    case 5:
        return PenStyle::Null;
    default: // 6, inside frame, is solid for a one-pixel pen
        return PenStyle::Solid;
    }
}

// The angle step of circles and arcs, in degrees, by their radius in pixels: fewer points the smaller
// they appear. Every step divides a whole turn.
double ArcStep(double r) {
    // A full circle takes 18 chords below 16 pixels of radius and 1440 from 12800 up.
    if (r < 16) return 20;
    if (r < 100) return 10;
    if (r < 600) return 5;
    if (r < 1280) return 2;
    if (r < 6400) return 1;
    if (r < 12800) return 0.5;
    return 0.25;
}

// How many lines of a grid pitch apart fit from `from` to `to`, none for a grid that cannot be drawn.
int GridLines(double from, double to, double pitch) {
    // From 0 to 10 at pitch 4, ceil(2.5) gives 3 lines, at 0, 4 and 8. A NaN or infinite count
    // fails the range test below, so the cast never sees one.
    const double n = std::ceil((to - from) / pitch);
    return n >= 0 && n <= 100000 ? static_cast<int>(n) : 0;
}

} // namespace

void TCADPanel::Paint(Canvas& canvas) {
    canvas_ = &canvas;
    canvas.SetPenMode(PenMode::Copy);
    const QColor back = palette().color(backgroundRole());
    // Red goes in the low byte: red 255, green 128, blue 0 becomes 0x0080FF.
    const Color backColor = static_cast<Color>(back.red() | back.green() << 8 | back.blue() << 16);
    canvas.SetPen(backColor, 1, PenStyle::Solid);
    canvas.SetBrush(backColor, false);
    canvas.Rectangle(0, 0, width(), height());
    // DrawEntity changes the brush for solids and polygons and returns to this one after each, so
    // the entities that follow do not inherit a fill.
    canvas.SetBrush(0, true);
    if (ShowGrid) DrawGrid();
    for (int32_t i = 0; i < EntCount; ++i) DrawEntity(Entities[static_cast<size_t>(i)]);
    canvas_ = nullptr;
}

// Lines 10/0.28 pixels apart at every zoom, on whole multiples of the pitch.
void TCADPanel::DrawGrid() {
    // Scale 2 gives a pitch of 5 units, which at Scale / 0.28 pixels per unit is again 35.7
    // pixels.
    GridPitch = 10 / Scale;
    const double p = GridPitch;
    double x0, yTop, x1, yBottom;
    ScreenToGrid(std::trunc(ClipLeft), std::trunc(ClipTop), x0, yTop);
    ScreenToGrid(std::trunc(ClipRight), std::trunc(ClipBottom), x1, yBottom);
    canvas_->SetPen(GridColor, 1, PenStyle::Solid);
    // One pitch is added on both sides so that the lines reach past the corners ScreenToGrid
    // returned. With x0 0, x1 20 and p 5 there are 6 columns, from -5 to 20. Each x is computed
    // from i, not summed, so rounding does not build up.
    const int columns = GridLines(x0 - p, x1 + p, p);
    for (int i = 0; i < columns; ++i) {
        const double x = x0 - p + i * p;
        DrawLine(x, yTop + p, x, yBottom - p);
    }
    // Drawing y runs up, so the bottom of the screen has the smaller value and the rows are
    // counted from there.
    const int rows = GridLines(yBottom - p, yTop + p, p);
    for (int i = 0; i < rows; ++i) {
        const double y = yBottom - p + i * p;
        DrawLine(x0 - p, y, x1 + p, y);
    }
}

void TCADPanel::DrawEntity(const TDrawBase& e) {
    // Kept in a member because the solid and polygon fills and DrawText's crossed box need the
    // colour again. The pen is one pixel wide whatever e.Width says.
    penColor_ = PaletteColor(e.Color);
    canvas_->SetPen(penColor_, 1, PenStyleOf(e.LineType));
    canvas_->SetTextColor(penColor_);
    switch (e.Kind) {
    case pkPoint: {
        const TDPoint p = PointAt(e.P1);
        DrawPoint(p.X, p.Y);
        break;
    }
    case pkLine:
        DrawLine(PointAt(e.P1), PointAt(e.P2));
        break;
    case pkCircle: {
        const TDPoint c = PointAt(e.P1);
        DrawCircle(c.X, c.Y, e.Radius);
        break;
    }
    case pkArc: {
        const TDPoint c = PointAt(e.P1);
        DrawArc(c.X, c.Y, e.Radius, e.StartAngle, e.EndAngle);
        break;
    }
    case pkEllipse: {
        const TDPoint c = PointAt(e.P1);
        DrawEllipse(c.X, c.Y, e.Rotation, e.RadiusX, e.RadiusY, e.StartParam, e.EndParam);
        break;
    }
    case pkSolid:
        canvas_->SetBrush(penColor_, false);
        DrawSolid(PointAt(e.P1), PointAt(e.P2), PointAt(e.P3), PointAt(e.P4));
        canvas_->SetBrush(0, true);
        break;
    case pkPolygon:
        canvas_->SetBrush(penColor_, false);
        DrawPolygon(PointLists[static_cast<size_t>(e.PointList)]);
        canvas_->SetBrush(0, true);
        break;
    case pkCurve:
        DrawCurve(PointLists[static_cast<size_t>(e.PointList)], e.Closed != 0);
        break;
    case pkText: {
        const TDPoint p = PointAt(e.P1);
        DrawText(e.Text, p.X, p.Y, e.Angle, e.Height);
        break;
    }
    case pkLinearDim:
        DrawDim8(e);
        break;
    case pkDiameterDim:
        DrawDim9(e);
        break;
    case pkRadiusDim:
        DrawDim10(e);
        break;
    case pkRadiusLeaderDim:
        DrawDim11(e);
        break;
    case pkAngleDim:
        DrawDim12(e);
        break;
    case pkChamferDim:
        DrawDim13(e);
        break;
    case pkLeaderNote:
        DrawLeaderNote(e);
        break;
    case pkArrow:
        DrawArrowLine(e.Arrow, PointAt(e.P1), PointAt(e.P2));
        break;
    // The path's last leg goes to DrawArrowLine; the legs before it are plain lines.
    case pkArrow2:
        DrawArrowLine(e.Arrow, PointAt(e.P3), PointAt(e.P2));
        DrawLine(PointAt(e.P1), PointAt(e.P3));
        break;
    case pkArrow3:
        DrawArrowLine(e.Arrow, PointAt(e.P3), PointAt(e.P2));
        DrawLine(PointAt(e.P3), PointAt(e.P4));
        DrawLine(PointAt(e.P1), PointAt(e.P4));
        break;
    case pkBalloon:
        DrawBalloon(e);
        break;
    default:
        break;
    }
}

// One bit for each edge the point lies beyond, 0 when it is inside or on an edge. In a rectangle
// from 0 to 100, the point (-5, 120) gives 1 + 8 = 9. Two points with a bit in common lie beyond
// the same edge, so the segment between them cannot be visible.
int TCADPanel::OutCode(double SX, double SY) const {
    return (SX < ClipLeft ? 1 : 0) | (SX > ClipRight ? 2 : 0) | (SY < ClipTop ? 4 : 0) |
           (SY > ClipBottom ? 8 : 0);
}

// Cohen-Sutherland: the part of the segment inside the drawing rectangle, as a move and a line.
void TCADPanel::ClipLine(double X1, double Y1, double X2, double Y2) {
    // A NaN fails every comparison in OutCode and would count as inside; an infinite end would
    // turn the edge arithmetic below into NaN.
    if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2)) return;
    // Each round puts one end on a boundary; rounding can ask for a few more.
    for (int round = 0; round < 16; ++round) {
        const int c1 = OutCode(X1, Y1), c2 = OutCode(X2, Y2);
        if ((c1 | c2) == 0) {
            canvas_->MoveTo(RoundPixel(X1), RoundPixel(Y1));
            canvas_->LineTo(RoundPixel(X2), RoundPixel(Y2));
            return;
        }
        if (c1 & c2) return;
        // The end outside moves onto the boundary it lies beyond.
        const bool first = c1 != 0;
        double& x = first ? X1 : X2;
        double& y = first ? Y1 : Y2;
        const double ox = first ? X2 : X1, oy = first ? Y2 : Y1;
        const int c = first ? c1 : c2;
        // The other end does not share this bit, so it lies on the far side of the edge and the
        // divisor cannot be 0. With ClipLeft 0, the end (-50, 0) of a segment to (50, 100) moves
        // to (0, 50). The coordinate across the edge is set last, since the formula needs its old
        // value, and set exactly, so that its bit is gone in the next round.
        if (c & 3) {
            const double edge = (c & 1) ? ClipLeft : ClipRight;
            y += (oy - y) * (edge - x) / (ox - x);
            x = edge;
        } else {
            const double edge = (c & 4) ? ClipTop : ClipBottom;
            x += (ox - x) * (edge - y) / (oy - y);
            y = edge;
        }
    }
}

// A run of points must begin with Start true. When both ends are inside, a plain LineTo is enough
// because the pen already stands on the previous point; otherwise ClipLine makes its own move, so
// a line that left the rectangle picks up again where it comes back in.
void TCADPanel::PolyPoint(bool Start, double SX, double SY) {
    if (Start) {
        canvas_->MoveTo(RoundPixel(SX), RoundPixel(SY));
    } else {
        const int c1 = OutCode(polyX_, polyY_), c2 = OutCode(SX, SY);
        if ((c1 | c2) == 0)
            canvas_->LineTo(RoundPixel(SX), RoundPixel(SY));
        else if ((c1 & c2) == 0)
            ClipLine(polyX_, polyY_, SX, SY);
    }
    // The point is kept uncut, even when it lies outside, so that the next segment is clipped
    // along its true direction.
    polyX_ = SX;
    polyY_ = SY;
}

void TCADPanel::DrawPoint(double X, double Y) {
    double sx, sy;
    WorldToScreen(X, Y, sx, sy);
    // Only the centre decides. The mark is a small square reaching one pixel to each side, the
    // same at every zoom.
    if (OutCode(sx, sy) != 0) return;
    const int x = RoundPixel(sx), y = RoundPixel(sy);
    canvas_->MoveTo(x - 1, y + 1);
    canvas_->LineTo(x - 1, y - 1);
    canvas_->LineTo(x + 1, y - 1);
    canvas_->LineTo(x + 1, y + 1);
    canvas_->LineTo(x - 1, y + 1);
}

void TCADPanel::DrawLine(double X1, double Y1, double X2, double Y2) {
    double sx1, sy1, sx2, sy2;
    WorldToScreen(X1, Y1, sx1, sy1);
    WorldToScreen(X2, Y2, sx2, sy2);
    ClipLine(sx1, sy1, sx2, sy2);
}

// Tests two opposite corners of the square around the circle: a shared bit puts the whole square
// beyond one edge. With ClipLeft 0, centre x -50 and r 20, both -70 and -30 have bit 1. Written as
// !(r > 0), the first test also catches a NaN radius. A circle just off a corner of the rectangle
// may pass, and PolyPoint then clips it.
bool TCADPanel::OutsideView(double sx, double sy, double r) const {
    return !(r > 0) || !std::isfinite(r) || !std::isfinite(sx) || !std::isfinite(sy) ||
           (OutCode(sx - r, sy - r) & OutCode(sx + r, sy + r)) != 0;
}

void TCADPanel::DrawCircle(double CX, double CY, double R) {
    DrawArc(CX, CY, R, 0, FullTurn);
}

// Points at the start, at every whole step after it below the end, and at the end.
void TCADPanel::DrawArc(double CX, double CY, double R, double Start, double End) {
    double sx, sy;
    WorldToScreen(CX, CY, sx, sy);
    const double r = R * Scale / 0.28;
    if (OutsideView(sx, sy, r) || !std::isfinite(Start) || !std::isfinite(End)) return;
    // More than a turn would only draw the same again.
    LimitToOneTurn(Start, End);
    const double step = ArcStep(r) * Degree;
    // The sine is subtracted because y runs down on the screen while angles run counter-clockwise.
    auto at = [&](bool start, double a) { PolyPoint(start, sx + r * std::cos(a), sy - r * std::sin(a)); };
    at(true, Start);
    // An arc from 0 to 95 degrees in steps of 10 gives 10, so the loop adds 10 .. 90 and the end
    // follows. The 1e-9 keeps rounding from adding a step right at the end when the arc is a whole
    // number of steps.
    const int steps = static_cast<int>(std::ceil((End - Start) / step - 1e-9));
    for (int i = 1; i < steps; ++i) at(false, Start + i * step);
    at(false, End);
}

void TCADPanel::DrawEllipse(double CX, double CY, double Rot, double A, double B, double Start, double End) {
    if (!std::isfinite(Start) || !std::isfinite(End)) return;
    LimitToOneTurn(Start, End);
    // A fixed step, 72 chords a turn at any size; clipping is left to PolyPoint.
    const double step = 5 * Degree;
    const double c = std::cos(Rot), s = std::sin(Rot);
    auto at = [&](bool start, double t) {
        // The point is found on the unturned ellipse, then turned by Rot and moved to the centre.
        // With Rot a quarter turn and t 0, it lands A above the centre.
        const double x = A * std::cos(t), y = B * std::sin(t);
        double sx, sy;
        WorldToScreen(CX + x * c - y * s, CY + x * s + y * c, sx, sy);
        PolyPoint(start, sx, sy);
    };
    at(true, Start);
    const int steps = static_cast<int>(std::ceil((End - Start) / step - 1e-9));
    for (int i = 1; i < steps; ++i) at(false, Start + i * step);
    at(false, End);
}

void TCADPanel::DrawSolid(TDPoint P1, TDPoint P2, TDPoint P3, TDPoint P4) {
    std::vector<QPointF> corners;
    // Starts with all four bits and keeps those that every corner has. Only corners all beyond one
    // edge rule the solid out, so one that covers the whole view with no corner in it is still
    // filled.
    int shared = 15;
    for (const TDPoint& p : {P1, P2, P3, P4}) {
        double sx, sy;
        WorldToScreen(p.X, p.Y, sx, sy);
        shared &= OutCode(sx, sy);
        corners.emplace_back(sx, sy);
    }
    if (shared == 0) FillPolygon(std::move(corners));
}

// Drawn when a corner lies in the drawing rectangle.
void TCADPanel::DrawPolygon(const TArrayDPoint& list) {
    std::vector<QPointF> corners;
    bool inside = false;
    for (const TDPoint& p : list) {
        double sx, sy;
        WorldToScreen(p.X, p.Y, sx, sy);
        inside = inside || OutCode(sx, sy) == 0;
        corners.emplace_back(sx, sy);
    }
    if (inside) FillPolygon(std::move(corners));
}

// The polygon cut to the drawing rectangle edge by edge, so that corners far off the screen never reach
// the rasterizer; what lies inside is the same.
void TCADPanel::FillPolygon(std::vector<QPointF> corners) {
    for (const QPointF& p : corners)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
    // Walks the edges from a to b, the last one closing the ring, keeps each a that is inside and
    // adds the crossing where an edge changes sides. Cut at x = 0, the square (-10, 0), (10, 0),
    // (10, 10), (-10, 10) becomes (0, 0), (10, 0), (10, 10), (0, 10). The result replaces corners,
    // so each cut works on what the one before left.
    const auto cut = [&corners](auto inside, auto cross) {
        std::vector<QPointF> kept;
        for (size_t i = 0; i < corners.size(); ++i) {
            const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) kept.push_back(cross(a, b));
        }
        corners = std::move(kept);
    };
    // Called only for an edge whose ends lie on different sides, so b.x() - a.x() is not 0.
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) {
            return QPointF(x, a.y() + (x - a.x()) / (b.x() - a.x()) * (b.y() - a.y()));
        };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) {
            return QPointF(a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x()), y);
        };
    };
    cut([this](QPointF p) { return p.x() >= ClipLeft; }, atX(ClipLeft));
    cut([this](QPointF p) { return p.x() <= ClipRight; }, atX(ClipRight));
    cut([this](QPointF p) { return p.y() >= ClipTop; }, atY(ClipTop));
    cut([this](QPointF p) { return p.y() <= ClipBottom; }, atY(ClipBottom));
    if (corners.size() < 3) return;
    std::vector<QPoint> pixels;
    for (const QPointF& p : corners) pixels.emplace_back(RoundPixel(p.x()), RoundPixel(p.y()));
    canvas_->Polygon(pixels);
}

// Bezier spans through the points, each drawn with 20 steps.
void TCADPanel::DrawCurve(const TArrayDPoint& list, bool Closed) {
    const int spans = CurveSpanCount(static_cast<int>(list.size()), Closed);
    for (int k = 0; k < spans; ++k) {
        const BezierSpan span = CurveSpan(list, Closed, k);
        for (int i = 0; i <= 20; ++i) {
            const tgPoint p = BezierPoint(span, i / 20.0);
            double sx, sy;
            WorldToScreen(p.X, p.Y, sx, sy);
            // Each span starts with a move of its own, not with a line from the span before.
            PolyPoint(i == 0, sx, sy);
        }
    }
}

// Readable sizes as text, others as the text's crossed box.
void TCADPanel::DrawText(std::string_view Text, double X, double Y, double Angle, double Height) {
    if (Text.empty()) return;
    const double h = Height * Scale / 0.28;
    // Half the height per byte, so a two-byte CP932 character counts as a full square: 4 bytes at
    // 20 pixels make 40.
    const double length = static_cast<double>(Text.size()) * h / 2;
    double x0, y0;
    WorldToScreen(X, Y, x0, y0);
    // The box: along the angle from the base line's start, up across it (y runs down on the screen).
    const double ax = length * std::cos(Angle), ay = -length * std::sin(Angle);
    const double ux = h * std::cos(Angle + std::numbers::pi / 2),
                 uy = -h * std::sin(Angle + std::numbers::pi / 2);
    const double xs[4] = {x0, x0 + ax, x0 + ax + ux, x0 + ux}, ys[4] = {y0, y0 + ay, y0 + ay + uy, y0 + uy};
    int shared = 15;
    for (int i = 0; i < 4; ++i) shared &= OutCode(xs[i], ys[i]);
    if (shared != 0 || !std::isfinite(length) || !std::isfinite(Angle)) return;

    const int pixels = RoundPixel(h);
    if (pixels > 3 && pixels < 1001) {
        // fmod keeps the sign, so a negative angle gets a turn added. The escapement is in tenths
        // of a degree: -90 degrees becomes 270 and is passed as 2700.
        double turned = std::fmod(Angle, FullTurn);
        if (turned < 0) turned += FullTurn;
        FontSpec font;
        font.face = ScreenFontFamily(QStringLiteral("ＭＳ ゴシック"));
        font.pixelHeight = pixels;
        font.escapement = RoundPixel(turned / Degree * 10);
        canvas_->SetFont(font);
        canvas_->TextOut(RoundPixel(x0), RoundPixel(y0), Codec::ToQString(Text));
        return;
    }
    // This pen stays set; DrawEntity sets its own for the next entity.
    canvas_->SetPen(penColor_, 1, PenStyle::DashDotDot);
    for (int i = 0; i < 4; ++i) ClipLine(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
    ClipLine(xs[0], ys[0], xs[2], ys[2]);
    ClipLine(xs[1], ys[1], xs[3], ys[3]);
}
