#pragma once

#include "document/DrawDocument.h"

#include <cstdint>

class ConfigSettings;

// The drawing view's state and primitives, on top of the document: the world-to-screen transform
// with zoom, pan and fit, and the clip rectangle. It is no widget: the form tells it the client size
// (FormResize). World coordinates are drawing units with y up, screen coordinates client pixels with
// y down; at a zoom factor of 1 the drawing appears at its true size on a screen of 0.28 mm pixels.
class DrawView : public DrawDocument {
public:
    DrawView(const CurrentAttributes& attributes, const ConfigSettings& settings);

    // Zoom factor: SetViewScale keeps it within 1e-5 .. 10000, FitToDrawing sets it freely.
    double ViewScale = 1.0;
    // The world origin lies at the view centre plus the pan offset.
    int32_t ViewOffsetX = 0, ViewOffsetY = 0;
    int32_t ViewCenterX = 0, ViewCenterY = 0;
    // Screen pixels; every primitive clips against it.
    double ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;
    // World units between grid points; free points snap to it.
    double GridPitch = 1.0;

    // The client area (width x height from 0, 0) changed: the clip rectangle keeps one pixel off the
    // left, right and bottom edges, and the view centre follows. The pan offset stays, so the drawing
    // stays put relative to the centre.
    void FormResize(int clientWidth, int clientHeight);

    // Screen pixels per world unit at the current zoom.
    double PixelsPerUnit() const;

    void ScreenToWorld(int sx, int sy, double& x, double& y) const;
    // The exact screen position (the grid uses it).
    void WorldToScreenExact(double x, double y, double& sx, double& sy) const;
    // The screen position with one half added away from zero, so that truncating it, as every
    // consumer does, rounds to the nearest pixel.
    void WorldToScreen(double x, double y, double& sx, double& sy) const;
    // The world point under the pixel, rounded to the nearest grid point.
    void ScreenToGrid(int sx, int sy, double& x, double& y) const;

    // Zooms about the view centre; beeps and returns false (changing nothing) for a factor outside
    // 1e-5 .. 10000 or not a number. The caller redraws.
    bool SetViewScale(double scale);

    // 1 left of the clip rectangle, 2 right of it, plus 4 above, plus 8 below; 0 inside or on its edge.
    uint8_t ViewClipCode(double sx, double sy) const;
    // Clips the segment to the clip rectangle in place; false when it lies wholly outside. When the
    // first end lay outside, the ends come back exchanged.
    bool ViewClipLine(double& x1, double& y1, double& x2, double& y2) const;

    // Pans the point to the view centre and redraws when it lies outside the clip rectangle.
    void ScrollIntoView(double x, double y);
    // Zooms and pans so that the current page's paper frame and its visible entities fill the view,
    // and shows the new factor. The caller redraws.
    void FitToDrawing();

protected:
    // Hooks for the layers above the view, which know the window around it.
    // The zoom factor in the main window's scale pane.
    virtual void ShowScale() {}
    // A full redraw: straight onto the view when direct, else through the off-screen image.
    virtual void Refresh(bool /*direct*/) {}

    const ConfigSettings& Config() const { return config_; }

private:
    const ConfigSettings& config_;
};
