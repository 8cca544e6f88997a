#pragma once

#include <QLine>

// The NC view's parallel projection and its place on the screen: a turn by B about the drawing's Y
// axis, then by A about the screen's horizontal axis, scaled by `Scale` pixels a unit around the
// drawing origin's pixel.
class NcViewport {
public:
    NcViewport() { SetViewAngles(-0.5, 0.5); }

    double ClipLeft = 1, ClipTop = 1, ClipRight = 0, ClipBottom = 0;
    double Scale = 1.0;
    int OriginX = 0, OriginY = 0;
    int CentreX = 0, CentreY = 0;

    double ViewAngleA() const { return angleA_; }
    double ViewAngleB() const { return angleB_; }
    void SetViewAngles(double a, double b);

    void Project(double x, double y, double z, double& u, double& v) const {
        u = cosB_ * x + sinB_ * z;
        v = cosA_ * y - sinA_ * (cosB_ * z - sinB_ * x);
    }
    // Pixels of a projected point, truncated toward zero; as doubles, so that far points stay exact
    // until they are clipped.
    void ToScreen(double u, double v, double& x, double& y) const {
        x = Truncate(u * Scale) + OriginX;
        y = Truncate(-v * Scale) + OriginY;
    }
    int ClipCode(double x, double y) const {
        int code = x < ClipLeft ? 1 : x > ClipRight ? 2 : 0;
        if (y < ClipTop) code += 4;
        if (y > ClipBottom) code += 8;
        return code;
    }
    // The part of the segment between two projected points inside the clip rectangle; false when
    // nothing of it is inside.
    bool ClipLine(double u1, double v1, double u2, double v2, QLine& line) const;
    // The same for two points already in pixels.
    bool ClipPixels(double x1, double y1, double x2, double y2, QLine& line) const;
    // Whether any chord of the circle around (cx, cy) at height z can paint a pixel: false when the
    // whole circle falls into one pixel or lies beyond one edge of the clip rectangle.
    bool CircleMayShow(double cx, double cy, double z, double r) const;

    // The clip rectangle of a view of this size; the origin stays where it is.
    void SetClipRect(int width, int height);
    // The clip rectangle, and the origin in the view's centre; the scale stays.
    void ResetView(int width, int height);
    // One wheel step about the view's centre; false when the view is too small to shrink further.
    bool WheelZoom(bool forward);
    void Pan(int dx, int dy);
    // Half a degree a pixel, in whole degrees; each angle stays within a quarter turn.
    void Rotate(int dx, int dy);

private:
    // Toward zero, without a library call for the values a screen can hold.
    static double Truncate(double value) {
        return value > -4e15 && value < 4e15 ? static_cast<double>(static_cast<long long>(value)) : value;
    }

    double angleA_ = 0, angleB_ = 0;
    double cosA_ = 1, sinA_ = 0, cosB_ = 1, sinB_ = 0;
};

// The angles (A, B) of the view-plane tabs "XY,I", "XY", "XZ" and "YZ".
struct NcTabAngles {
    double a, b;
};
NcTabAngles TabViewAngles(int tab);
