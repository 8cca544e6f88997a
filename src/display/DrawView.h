#pragma once

#include "display/PenCodes.h"
#include "document/DrawDocument.h"
#include "platform/Canvas.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class ConfigSettings;

// The drawing view's state and primitives, on top of the document: the world-to-screen transform
// with zoom, pan and fit, the clip rectangle, the pens, and the straight and curved primitives and texts. It
// is no widget: the form tells it the client size (FormResize). World coordinates are drawing units with y
// up, screen coordinates client pixels with y down; at a zoom factor of 1 the drawing appears at its true
// size on a screen of 0.28 mm pixels.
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
    // A coordinate that is no number lies beyond both edges of its axis.
    uint8_t ViewClipCode(double sx, double sy) const;
    // Clips the segment to the clip rectangle in place; false when it lies wholly outside or an end
    // is not finite. When the first end lay outside, the ends come back exchanged.
    bool ViewClipLine(double& x1, double& y1, double& x2, double& y2) const;

    // Pans the point to the view centre and redraws when it lies outside the clip rectangle.
    void ScrollIntoView(double x, double y);
    // Zooms and pans so that the current page's paper frame and its visible entities fill the view,
    // and shows the new factor; a box that gives no usable factor leaves the view. The caller redraws.
    void FitToDrawing();

    // The canvas every primitive draws on (not owned): the form's own, or the off-screen image while
    // a full redraw runs.
    Canvas* DrawCanvas = nullptr;
    // The pixel counter into the 32-pixel dash mask, kept modulo 32, and whether the stepper is inside a
    // dash. Every line restarts the pattern at its MoveToScreen; chained segments carry it on.
    int32_t DashBit = 0;
    bool DashPenDown = false;
    // The codes last given to SetPen, after the construction-line rule.
    int32_t PenColor = 0, PenLineType = ltSolid, PenWidth = lwThin;

    // The pen for a pen code, line type and width code, on the canvas too (with the text colour). A
    // construction line is solid and thin in pcTemp, or in the pen asked for when that is a special
    // colour above it, and leaves the text colour alone. The pen mode is the caller's.
    void SetPen(int pen, int lineType, int width);
    // The colour of a pen code; codes outside the table have the colour of code 0.
    Color PenColorOf(int pen) const;

    // Screen coordinates are truncated to pixels; WorldToScreen's make that rounding.
    // Moves the pen and restarts the dash pattern.
    void MoveToScreen(double x, double y);
    // A line from the pen position in the pen's line type. Thin pens in the styles the canvas has draw
    // as one canvas line; wider styled pens and the dash-dot-dot-dot type step through their own mask
    // pixel by pixel, one canvas call per dash, and leave the pen at the end point.
    void LineToPatterned(double x, double y);
    // One step of a polyline (start: its first point). A step with both ends beyond the same edge of
    // the clip rectangle, or with an end that is not finite, only moves the pen; otherwise it draws
    // and returns true.
    bool PolyStrokeTo(double x, double y, bool start);
    // The segment clipped to the clip rectangle; false, drawing nothing, when none of it is inside.
    bool DrawScreenLine(double x1, double y1, double x2, double y2);
    // The same in world coordinates.
    bool DrawLine(double x1, double y1, double x2, double y2);
    // The axis-parallel rectangle with these corners, as four lines.
    void DrawRect(double x1, double y1, double x2, double y2);

    // Curved primitives in world coordinates, in the current pen. Each returns whether some part lay in
    // the view.
    // An arc counter-clockwise from start to end (radians; a circle is 0 .. 2 pi). Whether it lies in the
    // view is decided by its bounding box. Mid-size arcs in thin canvas styles are canvas arcs; small,
    // large, wide, masked and not-XOR ones are polylines whose step angle shrinks as the radius grows.
    bool DrawArc(double cx, double cy, double r, double start, double end);
    // An ellipse with full axis lengths, turned by rotation, from parameter start to end, as chords of
    // 3 degrees and a last one of 3 to 6 degrees to the exact end.
    bool DrawEllipse(double cx, double cy, double rotation, double axis1, double axis2, double start,
                     double end);
    // The curve through the first count points of block index (20 steps per span), with a 3 x 3-pixel
    // square at each point. A closed curve runs on from its last point back to its first.
    bool DrawCurve(int index, int count, bool closed);
    // Every segment of the hatch segment list index.
    bool DrawHatch(int index);

    // Texts (CP932) of height h world units at the page's dimension scale, from the lower-left corner
    // of their cell at (x, y), turned by angle (radians). Too small (under 4 pixels) or too large (over
    // 1000) to render, or drawn in not-XOR mode, a text shows as its outline box: n bytes are n h / 2
    // wide. Seven bytes and more are laid out character by character with a fixed advance, so that the
    // text is as long on screen as on paper. In the erasing pen its cell is painted in the background.
    // Each returns false, drawing nothing, for an empty text or one whose box lies wholly beyond one
    // edge of the view.
    bool DrawBufText(double x, double y, double angle, double height, std::string_view text, bool italic);
    // The same in the note's own font (a face name as stored), or the settings font for an empty one.
    bool DrawNoteText(double x, double y, double angle, double height, std::string_view text,
                      std::string_view fontName, bool italic);
    // A label that does not scale, pixelHeight high, 3 pixels right of and above the point, in the colour
    // of pen; nothing when the point lies outside the clip rectangle.
    void DrawLabel(double x, double y, int pixelHeight, int pen, std::string_view text);

protected:
    // Hooks for the layers above the view, which know the window around it.
    // The zoom factor in the main window's scale pane.
    virtual void ShowScale() {}
    // A full redraw: straight onto the view when direct, else through the off-screen image.
    virtual void Refresh(bool /*direct*/) {}

    const ConfigSettings& Config() const { return config_; }
    // The current page's dimension scale, which enlarges texts with the other annotation sizes.
    double PageDimScale() const;

private:
    // fontName: a note's own face name (CP932), or empty for the settings font.
    bool DrawTextIn(std::string_view fontName, double x, double y, double angle, double height,
                    std::string_view text, bool italic);
    // The face to draw a font name with. The font database is asked only when the name changes: the
    // lookup costs many times the drawing of a text.
    const QString& TextFace(std::string_view fontName);
    struct FaceCache {
        bool valid = false;
        std::string key;
        QString face;
    };
    FaceCache settingsFace_, noteFace_;
    const ConfigSettings& config_;
    // The last point of the polyline being drawn by PolyStrokeTo.
    double strokeX_ = 0, strokeY_ = 0;
};
