/*
 * Draws arcs, ellipses, smooth curves and hatches on the screen. Centres and points go through
 * WorldToScreen first; angles run counter-clockwise while screen y grows downwards, hence the
 * minus signs on the sines. Polylines are built stroke by stroke, each starting where the one
 * before ended, so their order matters. The result tells the caller whether drawing took place;
 * the point marks of a curve do not count.
 */
#include "display/ArcSweep.h"
#include "display/BezierCurve.h"
#include "display/DrawView.h"
#include "display/ScreenPixel.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The polyline step of an arc of radius r pixels: its chords stay within a few pixels of the circle.
double ArcStep(double r) {
    // A chord's middle lies r * (1 - cos(step / 2)) inside the circle: about 0.49 pixel just under
    // 3200 with 2 deg steps. From there on the step halves each time the radius limit doubles.
    if (r < 16) return 0.17453292519943295;   // 10 deg
    if (r < 3200) return 0.03490658503988659; // 2 deg
    if (r < 6400) return 0.017453292519943295;
    if (r < 12800) return 0.008726646259971648;
    if (r < 25600) return 0.004363323129985824;
    return 0.002181661564992912; // 0.125 deg
}

} // namespace

bool DrawView::DrawArc(double cx, double cy, double r, double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end)) return false;
    LimitToOneTurn(start, end);
    double sx, sy;
    WorldToScreen(cx, cy, sx, sy);
    const double radius = PixelsPerUnit() * r;
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    const double startX = sx + radius * std::cos(start), startY = sy - radius * std::sin(start);
    const double endX = sx + radius * std::cos(end), endY = sy - radius * std::sin(end);

    double minX = std::min(startX, endX), maxX = std::max(startX, endX);
    double minY = std::min(startY, endY), maxY = std::max(startY, endY);
    // The box of the two end points grows to the circle's edge in each direction passed. From 45
    // to 135 deg only the top is passed: minY becomes sy - radius and the other sides stay with
    // the ends.
    const unsigned passed = ArcSweepDirections(start, end);
    if (passed & SweepsUp) minY = sy - radius;
    if (passed & SweepsLeft) minX = sx - radius;
    if (passed & SweepsDown) maxY = sy + radius;
    if (passed & SweepsRight) maxX = sx + radius;
    if (maxX < ClipLeft || minX > ClipRight || maxY < ClipTop || minY > ClipBottom) return false;

    if (radius < 1) { // a single pixel
        MoveToScreen(sx, sy);
        LineToPatterned(sx + 1, sy);
        return true;
    }
    if (radius >= 16 && radius < 160 && PenLineType < ltDashDotDotDot && PenWidth == 1 &&
        DrawCanvas->GetPenMode() != PenMode::NotXor) {
        DrawCanvas->SetPen(PenColorOf(PenColor), 1, CanvasPenStyle(PenLineType, 1));
        // At radius 16 this angle is about 1.4 pixels of arc; a shorter one may have both ends
        // truncated to the same pixel.
        if (std::fabs(start - end) >= 0.087) {
            DrawCanvas->Arc(TruncPixel(sx - radius), TruncPixel(sy - radius), TruncPixel(sx + radius),
                            TruncPixel(sy + radius), TruncPixel(startX), TruncPixel(startY), TruncPixel(endX),
                            TruncPixel(endY));
        } else { // under about 5 degrees the canvas arc could turn into a full circle
            MoveToScreen(startX, startY);
            LineToPatterned(endX, endY);
        }
        return true;
    }
    const double step = ArcStep(radius);
    MoveToScreen(startX, startY);
    for (double a = start + step; a < end; a += step)
        LineToPatterned(sx + radius * std::cos(a), sy - radius * std::sin(a));
    // The loop stops short of end, so this stroke covers what is left and lands on the exact end
    // point.
    LineToPatterned(endX, endY);
    return true;
}

bool DrawView::DrawEllipse(double cx, double cy, double rotation, double axis1, double axis2, double start,
                           double end) {
    if (!std::isfinite(start) || !std::isfinite(end)) return false;
    LimitToOneTurn(start, end);
    double sx, sy;
    WorldToScreen(cx, cy, sx, sy);
    const double k = PixelsPerUnit();
    // The axes are full lengths, so half of each is the radius.
    const double a = axis1 * 0.5 * k, b = axis2 * 0.5 * k;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(sx) || !std::isfinite(sy) ||
        !std::isfinite(rotation))
        return false;
    const double cosR = std::cos(rotation), sinR = std::sin(rotation);
    auto stroke = [&](double t, bool first) {
        double x = a * std::cos(t), y = b * std::sin(t);
        if (rotation != 0) {
            const double turnedX = cosR * x - sinR * y;
            y = sinR * x + cosR * y;
            x = turnedX;
        }
        return PolyStrokeTo(sx + x, sy - y, first);
    };
    constexpr double step = 0.05235987755982988; // 3 deg
    // The last stroke takes in the remainder: from 0 to 10 deg the points lie at 0, 3, 6 and 10.
    // The tolerance keeps a rounding error from dropping the point one step before end.
    const double limit = end + 0.00005;
    stroke(start, true);
    bool drawn = false;
    for (double t = start + step;; t += step) {
        const bool last = t + step > limit;
        if (last) t = end;
        drawn |= stroke(t, false);
        if (last) break;
    }
    return drawn;
}

bool DrawView::DrawCurve(int index, int count, bool closed) {
    if (index < 0 || index >= static_cast<int>(Curves.size()) || count <= 0) return false;
    const int n = std::min(count, CurveBlockPoints);
    tgP100 screen;
    for (int i = 0; i < n; ++i) {
        WorldToScreen(Curves[index][i].X, Curves[index][i].Y, screen[i].X, screen[i].Y);
        const int px = TruncPixel(screen[i].X), py = TruncPixel(screen[i].Y);
        DrawCanvas->Rectangle(px - 1, py - 1, px + 2, py + 2);
    }
    // A single point has got its mark by now but has no span to draw.
    if (n < 2) return false;
    PolyStrokeTo(screen[0].X, screen[0].Y, true);
    bool drawn = false;
    // Only the n points converted above take part, so a closed curve cut to n points wraps from
    // the last of those to the first.
    for (int k = 0; k < CurveSpanCount(n, closed); ++k) {
        const BezierSpan span = CurveSpan(std::span(screen.data(), n), closed, k);
        for (int j = 1; j <= 20; ++j) {
            const tgPoint p = BezierPoint(span, j * 0.05);
            drawn |= PolyStrokeTo(p.X, p.Y, false);
        }
    }
    return drawn;
}

bool DrawView::DrawHatch(int index) {
    if (index < 0 || index >= static_cast<int>(Hatches.size())) return false;
    bool drawn = false;
    // The |= calls DrawLine for each segment; a || would stop calling after the first one drawn.
    for (const tgP2& s : Hatches[index]) drawn |= DrawLine(s.X1, s.Y1, s.X2, s.Y2);
    return drawn;
}
