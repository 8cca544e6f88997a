/*
 * Turns projected points into pixels, cuts lines to the clip rectangle and moves the view for the
 * mouse and the tabs. SetViewAngles caches the sines and cosines that Project uses, and ToScreen
 * scales and shifts the result; clipping then works on those pixels. SetClipRect or ResetView must
 * come before any clipping, because the initial rectangle has its right edge left of its left one
 * and lets no line pass.
 */
#include "nc/NcViewport.h"

#include "display/ScreenPixel.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

void NcViewport::SetViewAngles(double a, double b) {
    angleA_ = a;
    angleB_ = b;
    cosA_ = std::cos(a);
    sinA_ = std::sin(a);
    cosB_ = std::cos(b);
    sinB_ = std::sin(b);
}

bool NcViewport::ClipLine(double u1, double v1, double u2, double v2, QLine& line) const {
    double x1, y1, x2, y2;
    ToScreen(u1, v1, x1, y1);
    ToScreen(u2, v2, x2, y2);
    return ClipPixels(x1, y1, x2, y2, line);
}

bool NcViewport::ClipPixels(double x1, double y1, double x2, double y2, QLine& line) const {
    // A NaN compares false with every limit, so ClipCode would take it for a point inside and the
    // conversion to int would be undefined.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    int code1 = ClipCode(x1, y1), code2 = ClipCode(x2, y2);
    // Each pass puts one end on one more edge: four passes at most.
    for (int pass = 0; pass < 8; ++pass) {
        if ((code1 | code2) == 0) {
            line = QLine(int(x1), int(y1), int(x2), int(y2));
            return true;
        }
        // A shared bit puts both ends beyond the same edge: codes 1 and 5 are both left of it.
        if ((code1 & code2) != 0) return false;
        // The end to be moved is kept in second place, so the line may come back with its ends
        // exchanged.
        if (code2 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(code1, code2);
        }
        if (code2 & 1) {
            // The divisor is not zero: the first end lacks this bit, so the two lie on different
            // sides of the edge. From (11, 10) to (-9, 30) with the edge at 1, y becomes 10 + 20 *
            // -10 / -20 = 20.
            y2 = std::trunc(y1 + (y2 - y1) * (ClipLeft - x1) / (x2 - x1));
            x2 = ClipLeft;
        } else if (code2 & 2) {
            y2 = std::trunc(y1 + (y2 - y1) * (ClipRight - x1) / (x2 - x1));
            x2 = ClipRight;
        } else if (code2 & 4) {
            x2 = std::trunc(x1 + (x2 - x1) * (ClipTop - y1) / (y2 - y1));
            y2 = ClipTop;
        } else {
            x2 = std::trunc(x1 + (x2 - x1) * (ClipBottom - y1) / (y2 - y1));
            y2 = ClipBottom;
        }
        // Ends near the limits of a double can overflow on the way.
        if (!std::isfinite(x2) || !std::isfinite(y2)) return false;
        code2 = ClipCode(x2, y2);
    }
    return false;
}

bool NcViewport::CircleMayShow(double cx, double cy, double z, double r) const {
    double u, v;
    Project(cx, cy, z, u, v);
    // How far the circle's projection reaches from its centre's, with a hair to spare for rounding.
    const double reachU = std::fabs(r * cosB_) * (1 + 1e-9) + 1e-9;
    // In v the circle's x and y parts have the amplitudes r * sinA * sinB and r * cosA; a quarter
    // turn apart, they add up as a hypotenuse.
    const double reachV = std::fabs(r) * std::hypot(cosA_, sinA_ * sinB_) * (1 + 1e-9) + 1e-9;
    double left, top, right, bottom;
    ToScreen(u - reachU, v + reachV, left, top);
    ToScreen(u + reachU, v - reachV, right, bottom);
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return true;
    // Chords within one pixel have no length, and a line leaves its last pixel unset.
    if (left == right && top == bottom) return false;
    return (ClipCode(left, top) & ClipCode(right, bottom)) == 0;
}

void NcViewport::SetClipRect(int width, int height) {
    ClipLeft = 1;
    ClipTop = 1;
    // Leaves a border of one pixel: a width of 800 gives 1 to 798.
    ClipRight = width - 2;
    ClipBottom = height - 2;
}

void NcViewport::ResetView(int width, int height) {
    SetClipRect(width, height);
    CentreX = int(((width - 2) + 1) * 0.5);
    CentreY = int((1 + (height - 2)) * 0.5);
    OriginX = CentreX;
    OriginY = CentreY;
}

bool NcViewport::WheelZoom(bool forward) {
    const double factor = forward ? 1.2 : 1 / 1.2;
    if (!forward && Scale < 0.01) return false;
    // Scale and the origin's distance from the centre change by one factor, so the picture's
    // middle stays put: centre 400 and origin 500 zoom in to 520.
    Scale *= factor;
    // Zooming in far from the origin sends it off the screen, but never beyond what a pixel can hold.
    OriginX = TruncPixel(CentreX + (OriginX - CentreX) * factor);
    OriginY = TruncPixel(CentreY + (OriginY - CentreY) * factor);
    return true;
}

void NcViewport::Pan(int dx, int dy) {
    OriginX += dx;
    OriginY += dy;
}

void NcViewport::Rotate(int dx, int dy) {
    // Just short of a quarter turn, so that the view never turns over.
    constexpr double limit = 1.5707463267948965;
    // The halving is done in integers: 5 pixels turn by 2 degrees, 1 pixel by none.
    const double a = std::clamp(angleA_ + DegToRad(dy / 2), -limit, limit);
    const double b = std::clamp(angleB_ + DegToRad(dx / 2), -limit, limit);
    SetViewAngles(a, b);
}

NcTabAngles TabViewAngles(int tab) {
    switch (tab) {
    case 1:
        return {0, 0};
    case 2:
        return {DegToRad(-90), 0};
    case 3:
        // Here u = -z and v = y, so Z runs to the left.
        return {0, DegToRad(-90)};
    default:
        return {DegToRad(-30), DegToRad(30)};
    }
}
