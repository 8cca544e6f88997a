#pragma once

#include "nc/NcInterpreter.h"
#include "nc/NcViewport.h"
#include "platform/Canvas.h"

#include <QLine>
#include <vector>

// Draws the tool path and the axes onto a canvas through the viewport. Segments are clipped as they
// come and handed to the canvas in runs of one pen, so that a long program changes the pen only where
// its colour or style changes; Flush draws what is still waiting.
class NcViewPainter final : public NcLineSink {
public:
    explicit NcViewPainter(const NcViewport& view) : view_(view) {}

    // The canvas to draw on and the size of its image in pixels.
    void SetCanvas(Canvas* canvas, int width, int height);

    void DrawLine3D(const NcPoint& from, const NcPoint& to, Color color, NcLineStyle style) override;
    bool CircleMayShow(double cx, double cy, double z, double r) override {
        return view_.CircleMayShow(cx, cy, z, r);
    }
    // The grey background, the three axes dash-dotted through the origin and the axis triad in the
    // lower-left corner.
    void DrawAxes();
    void Flush();
    // Projects every point afresh: the view has turned or moved.
    void ForgetProjection();

private:
    void DrawTriadLine(const NcPoint& from, const NcPoint& to);

    const NcViewport& view_;
    Canvas* canvas_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<QLine> batch_;
    Color batchColor_ = 0;
    NcLineStyle batchStyle_ = NcLineStyle::Solid;
    NcPoint lastEnd_;
    double lastX_ = 0, lastY_ = 0; // the last end's pixel
};
