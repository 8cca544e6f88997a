/*
 * Chooses the scale and offsets that bring the current page into the view. The box starts as the
 * paper frame in world units and grows by the extents of the page's entities on visible layers, so
 * an empty page still shows its paper. The tighter of the two axes then sets the scale, and the
 * box centre sets the offsets. The view members are written only after the size and scale checks
 * have passed, so an early return leaves the old view whole.
 */
#include "display/ArcSweep.h"
#include "display/DrawView.h"
#include "display/ScreenPixel.h"

#include <algorithm>
#include <cmath>

namespace {

// The paper frame of A0 .. A4, landscape, 2.5 mm larger than the paper each way.
struct PaperFrame {
    double width, height;
};
constexpr PaperFrame PaperFrames[5] = {
    {1191.5, 843.5}, {843.5, 596.5}, {596.5, 422.5}, {422.5, 299.5}, {299.5, 212.5}};

struct Box {
    double minX, minY, maxX, maxY;

    // The present bound comes first in each call: std::min and std::max return their first
    // argument when the other is not-a-number, so such a coordinate leaves the box as it was.
    void Add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// An arc reaches as far as its two ends and those extreme points of its circle that it passes. A
// quarter arc of radius 10 about the origin, from 0 to pi/2, has the ends (10, 0) and (0, 10) and
// so fills 0 to 10 each way, not the circle's -10 to 10.
void AddArcExtent(Box& box, const ArcGeom& arc) {
    const double x1 = arc.CX + arc.R * std::cos(arc.Start), y1 = arc.CY + arc.R * std::sin(arc.Start);
    Box own{x1, y1, x1, y1};
    own.Add(arc.CX + arc.R * std::cos(arc.End), arc.CY + arc.R * std::sin(arc.End));
    const unsigned passed = ArcSweepDirections(arc.Start, arc.End);
    // Plain assignment is enough: no end point lies farther out than the circle's own extreme on
    // that side.
    if (passed & SweepsUp) own.maxY = arc.CY + arc.R;
    if (passed & SweepsLeft) own.minX = arc.CX - arc.R;
    if (passed & SweepsDown) own.minY = arc.CY - arc.R;
    if (passed & SweepsRight) own.maxX = arc.CX + arc.R;
    box.Add(own.minX, own.minY);
    box.Add(own.maxX, own.maxY);
}

} // namespace

void DrawView::FitToDrawing() {
    if (CurPage < 0 || CurPage >= static_cast<int>(Pages.size())) return;
    const tgPage& page = Pages[CurPage];
    // Size codes above 4 take the last frame. Dividing by the drawing scale turns paper size into
    // world units: the 299.5 wide frame at scale 0.5 covers 599.
    const PaperFrame paper = PaperFrames[std::min<int>(page.PaperSize, 4)];
    double width = paper.width / page.DrawScale, height = paper.height / page.DrawScale;
    if (page.PaperDirection != 0) std::swap(width, height);
    Box box{page.FrameX, page.FrameY, page.FrameX + width, page.FrameY + height};

    for (int i = 0; i < EntityCount; ++i) {
        const tgDrawBase& e = Entities[i];
        if (e.Deleted || e.Page != CurPage) continue;
        // The index is checked before the layer list is read. Entities of a hidden layer do not
        // count, even when it is the current layer.
        if (e.Layer < 0 || e.Layer >= static_cast<int>(page.Layers.size()) || !page.Layers[e.Layer].Visible)
            continue;
        switch (e.Kind) {
        case ekPoint:
        case ekSymbol: {
            const auto p = e.Geometry<PointGeom>();
            box.Add(p.X, p.Y);
            break;
        }
        case ekLine: {
            const auto l = e.Geometry<LineGeom>();
            box.Add(l.X1, l.Y1);
            box.Add(l.X2, l.Y2);
            break;
        }
        case ekCircle: {
            const auto c = e.Geometry<ArcGeom>();
            box.Add(c.CX - c.R, c.CY - c.R);
            box.Add(c.CX + c.R, c.CY + c.R);
            break;
        }
        case ekArc:
            AddArcExtent(box, e.Geometry<ArcGeom>());
            break;
        case ekEllipse: {
            // The stored axis is the full length: the box is generous on purpose.
            const auto el = e.Geometry<EllipseGeom>();
            box.Add(el.CX - el.Axis1, el.CY - el.Axis1);
            box.Add(el.CX + el.Axis1, el.CY + el.Axis1);
            break;
        }
        case ekCurve: {
            const auto c = e.Geometry<CurveGeom>();
            // This leaves the switch only: a curve without a valid block adds nothing and the loop
            // goes on. The count is then held to the block's size, so the reading stays inside it.
            if (c.Block < 0 || c.Block >= static_cast<int>(Curves.size())) break;
            const int count = std::clamp(c.Count, 0, CurveBlockPoints);
            for (int j = 0; j < count; ++j) box.Add(Curves[c.Block][j].X, Curves[c.Block][j].Y);
            break;
        }
        case ekHatch: {
            const auto h = e.Geometry<HatchGeom>();
            if (h.List < 0 || h.List >= static_cast<int>(Hatches.size())) break;
            for (const tgP2& s : Hatches[h.List]) {
                box.Add(s.X1, s.Y1);
                box.Add(s.X2, s.Y2);
            }
            break;
        }
        case ekLinearDim:
        case ekDiameterDim:
        case ekLeaderDim:
        case ekRadiusDim:
        case ekChamferDim:
        case ekAngleDim:
        case ekCoordDim:
        case ekLeaderTextDim:
        case ekNote:
        case ekLeaderNote:
        case ekArrow:
        case ekArrow2:
        case ekArrow3:
        case ekBalloon: {
            // Annotations count by their reference point only.
            const auto p = e.Geometry<PointGeom>();
            box.Add(p.X, p.Y);
            break;
        }
        default:
            break;
        }
    }

    const double w = box.maxX - box.minX, h = box.maxY - box.minY;
    const double cw = (ClipRight - ClipLeft) * 0.28;
    const double ch = ClipBottom * 0.28; // the client area starts at y 0
    // A view without area has no scale that fits; it keeps its view until it is given a size.
    if (!(cw > 0 && ch > 0)) return;
    // The axis with the larger ratio of box to view decides, less two percent for a margin. With w
    // 400, h 200 and cw and ch both 200, the ratios are 2 and 1, so the scale is 200 / 400 * 0.98
    // = 0.49 and the width takes 196 of 200.
    const double scale = h / ch >= w / cw ? ch / h * 0.98 : cw / w * 0.98;
    // A box too large for a double, of no size or turned inside out has no scale that shows it.
    if (!(scale > 0) || !std::isnormal(scale) || !std::isnormal(scale * ScreenPixelsPerMm)) return;
    const double mx = box.minX + (box.maxX - box.minX) * 0.5;
    const double my = box.minY + (box.maxY - box.minY) * 0.5;
    // The offsets are whole pixels. Only x is negated, because screen y runs down while world y
    // runs up.
    ViewOffsetX = TruncPixel(-mx * scale * ScreenPixelsPerMm);
    // The box centre lands two pixels above the view centre.
    ViewOffsetY = TruncPixel(my * scale * ScreenPixelsPerMm - 2);
    ViewScale = scale;
    ShowScale();
}
