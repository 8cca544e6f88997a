/*
 * Repaints the whole view, either straight on the screen image or on a second image that is copied
 * over in one go. The layers of the picture are painted from back to front: background, grid,
 * title frame, entities, then marks and overlays, so the order of the calls decides what covers
 * what. DrawCanvas is the shared target of the drawing methods; it is switched at the start and
 * set back to the screen before the preview band is drawn again.
 */
#include "core/Program.h"
#include "display/EntityView.h"
#include "display/ScreenPixel.h"
#include "platform/BusyCursor.h"
#include "platform/ImageCanvas.h"
#include "platform/UiService.h"

#include <cstring>
#include <optional>
#include <span>

namespace {

// Screen offsets x1, y1, x2, y2 of the origin marks' segments from the origin (y down).
constexpr double LocalY[][4] = {{0, 0, 0, -17}, {-3, -17, 0, -30}, {3, -17, 0, -30}, {-3, -17, 3, -17}};
constexpr double LocalX[][4] = {{0, 0, 17, 0}, {17, -3, 30, 0}, {17, 3, 30, 0}, {17, -3, 17, 3}};
constexpr double MachiningY[][4] = {{-4, 4, 4, 4},     {4, 4, 4, -20},     {4, -20, 10, -20},
                                    {10, -20, 0, -30}, {-10, -20, 0, -30}, {-4, -20, -10, -20},
                                    {-4, -4, -4, -20}};
constexpr double MachiningX[][4] = {{-4, -4, -4, 4},  {-4, 4, 20, 4},    {20, 4, 20, 10}, {20, 10, 30, 0},
                                    {20, -10, 30, 0}, {20, -4, 20, -10}, {-4, -4, 20, -4}};

} // namespace

void EntityView::Refresh(bool direct) {
    SetDimSizes(PageDimScale());
    // Held in an optional so that it can be left out while panning and ended before the preview is
    // drawn.
    std::optional<BusyCursor> busy;
    if (!Panning()) busy.emplace();

    QImage& image = direct ? screenImage_ : tempImage_;
    DrawCanvas = direct ? screenCanvas_.get() : tempCanvas_.get();
    DrawCanvas->SetPenMode(PenMode::Copy);
    DrawCanvas->SetBrush(PenColorOf(pcScreen), false);
    image.fill(ImageCanvas::ToQColor(PenColorOf(pcScreen)));

    if (GridSwitchDown()) DrawGrid();
    DrawTitleFrame(pcTitle);
    DrawPageEntities();
    if (XorMarkCount != 0) DrawXorMarks();
    DrawContourHighlight();
    if (MainTabIndex() == 0) {
        double x, y;
        // Only the result matters here; DrawLocalOriginMark asks for the coordinates again.
        if (LocalOrigin(x, y)) DrawLocalOriginMark(true);
    } else if (MainTabIndex() == 1) {
        DrawMachiningOriginMark(true);
        DrawCamOverlay();
    }
    // The byte count comes from the screen image, so both images must have the same size and
    // format.
    if (!direct) std::memcpy(screenImage_.bits(), tempImage_.constBits(), screenImage_.sizeInBytes());
    busy.reset();

    // Whichever target the repaint used, the band and later drawing belong on the screen canvas.
    // Left on the second image, they would not show.
    DrawCanvas = screenCanvas_.get();
    // The repaint wiped the band: it comes back once, at the input point.
    UpdatePreview(pfDraw);
    ForgetHover();
    ScreenChanged();
}

void EntityView::DrawPageEntities() {
    if (CurPage < 0 || CurPage >= static_cast<int>(Pages.size())) return;
    const std::vector<tgLayer>& layers = Pages[CurPage].Layers;
    const int held = HeldEntity();
    const bool backColors = BackLayerColorDown();
    const SymbolFilePass symbolFiles(*this);
    ExpansionsStarting();
    // The other visible layers first, the current layer over them, hidden or not.
    for (const bool current : {false, true}) {
        for (int i = 0; i < EntityCount; ++i) {
            tgDrawBase& e = Entities[i];
            // The last test gives each entity to exactly one pass. With CurLayer 2, an entity on
            // layer 2 is skipped in the first pass (true != false) and let through in the second;
            // one on layer 1 goes the other way round.
            if (e.Deleted || e.Page != CurPage || i == held || (e.Layer == CurLayer) != current) continue;
            if (!current &&
                (e.Layer < 0 || e.Layer >= static_cast<int>(layers.size()) || !layers[e.Layer].Visible))
                continue;
            if (BeyondView(e)) {
                e.InView = 0;
                continue;
            }
            // With back colours off, an entity of another layer takes pcBackPage even when
            // selected. Otherwise a selected one takes pcTrap and the rest their own colour.
            const int pen = !current && !backColors ? int(pcBackPage) : e.Trap ? int(pcTrap) : int(e.Color);
            SetPen(pen, e.LineType, e.LineWidth);
            const int shown = DrawShape(e);
            // A negative result is reported and leaves InView at its former value; other results
            // are stored in it.
            if (shown < 0) {
                Ui().MessageBox("Refresh() Erroe...", Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
                continue;
            }
            e.InView = static_cast<uint8_t>(shown);
            if (DrawnThroughBuffer(e)) ExpansionDrawn(i);
        }
    }
}

// Answers true only when the entity surely shows nothing, so that drawing it can be skipped. Kinds
// without a cheap test answer false and are left to the drawing code.
bool EntityView::BeyondView(const tgDrawBase& e) const {
    double x1, y1, x2, y2;
    switch (e.Kind) {
    case ekPoint: {
        const auto g = e.Geometry<PointGeom>();
        WorldToScreen(g.X, g.Y, x1, y1);
        return ViewClipCode(x1, y1) != 0;
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        WorldToScreen(g.X1, g.Y1, x1, y1);
        WorldToScreen(g.X2, g.Y2, x2, y2);
        // A bit common to both codes means both ends lie beyond the same edge. With one end left
        // of the view and the other above it the result is 0, since the line may still cross a
        // corner.
        return (ViewClipCode(x1, y1) & ViewClipCode(x2, y2)) != 0;
    }
    case ekCircle:
    case ekArc: { // an arc lies inside the box of its circle
        const auto g = e.Geometry<ArcGeom>();
        WorldToScreen(g.CX, g.CY, x1, y1);
        const double r = PixelsPerUnit() * g.R;
        // With ClipRight 800 and the centre at x 850, a radius of 40 pixels reaches only to 810
        // and is skipped; one of 60 reaches 790 and is drawn.
        return x1 + r < ClipLeft || x1 - r > ClipRight || y1 + r < ClipTop || y1 - r > ClipBottom;
    }
    default:
        return false;
    }
}

void EntityView::DrawGrid() {
    const double q = PixelsPerUnit() * GridPitch; // pixels between grid points
    // Points closer than three pixels are not drawn. Written as a negation, the test also stops a
    // pitch that is not-a-number, which would spoil the loops below.
    if (!(q >= 3)) return;
    double gx, gy, x0, y0, x1, y1;
    ScreenToGrid(TruncPixel(ClipLeft), TruncPixel(ClipTop), gx, gy);
    WorldToScreenExact(gx, gy, x0, y0);
    ScreenToGrid(TruncPixel(ClipRight), TruncPixel(ClipBottom), gx, gy);
    WorldToScreenExact(gx, gy, x1, y1);
    // The grid points nearest the corners, moved inside the clip rectangle, then out as far as it goes.
    if (x0 < ClipLeft) x0 += q;
    if (y0 < ClipTop) y0 += q;
    if (x1 > ClipRight) x1 -= q;
    if (y1 > ClipBottom) y1 -= q;
    // With q 10 and ClipLeft 0, a nearest point at 14 moves out to 4, while one at -3 has become 7
    // and stays there.
    if (x0 - q > ClipLeft) x0 -= q;
    if (y0 - q > ClipTop) y0 -= q;
    if (x1 + q < ClipRight) x1 += q;
    if (y1 + q < ClipBottom) y1 += q;
    // The loops add q again and again and stop before the limit. The extra tenth keeps rounding
    // from losing the last row or column, and is too small beside q to let in another.
    x1 += 0.1;
    y1 += 0.1;
    DrawCanvas->SetPen(PenColorOf(pcGrid), 1, PenStyle::Solid);
    for (double y = y0; y < y1; y += q) {
        const int py = TruncPixel(y);
        for (double x = x0; x < x1; x += q) {
            const int px = TruncPixel(x);
            DrawCanvas->MoveTo(px, py);
            // A line leaves its last pixel unpainted, so this paints the single pixel at py.
            DrawCanvas->LineTo(px, py + 1);
        }
    }
}

// The tables hold pixel offsets, so the mark keeps its size at every zoom. With show false the
// same segments are drawn in the background colour, which erases them.
void EntityView::DrawOriginArrows(double x, double y, bool show, std::span<const double[4]> yArrow,
                                  std::span<const double[4]> xArrow) {
    double sx, sy;
    WorldToScreen(x, y, sx, sy);
    SetPen(show ? 2 : int(pcScreen), ltSolid, lwThin);
    for (const auto& s : yArrow) DrawScreenLine(sx + s[0], sy + s[1], sx + s[2], sy + s[3]);
    SetPen(show ? 3 : int(pcScreen), ltSolid, lwThin);
    for (const auto& s : xArrow) DrawScreenLine(sx + s[0], sy + s[1], sx + s[2], sy + s[3]);
    ScreenChanged();
}

void EntityView::DrawLocalOriginMark(bool show) {
    double x = 0, y = 0;
    LocalOrigin(x, y);
    DrawOriginArrows(x, y, show, LocalY, LocalX);
}

void EntityView::DrawMachiningOriginMark(bool show) {
    const tgPoint origin = MachiningOrigin();
    DrawOriginArrows(origin.X, origin.Y, show, MachiningY, MachiningX);
}
