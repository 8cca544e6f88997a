/*
 * Draws the figure that follows the cursor in not-XOR mode, where drawing the same figure a second
 * time restores the pixels beneath it. A start call stores the band's anchor and PreviewKind;
 * afterwards UpdatePreview reads the input point and hands it to the figure function of that kind.
 * The straight bands share StraightBand and keep their last end point, because an erase must
 * repeat exactly what was drawn. The candidate marks are a separate list, drawn with the same pen.
 */
#include "display/EntityView.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double QuarterTurn = 1.5707963267948966;

} // namespace

// Pairs with EndXor. Erasing depends on both strokes using the same pen, since only an identical
// second stroke cancels the first.
void EntityView::BeginXor() {
    DrawCanvas->SetPenMode(PenMode::NotXor);
    SetPen(pcXor, ltSolid, lwThin);
}

// Copy mode has to come back here, or the next ordinary drawing would be combined with the pixels
// already on the screen.
void EntityView::EndXor() {
    DrawCanvas->SetPenMode(PenMode::Copy);
    ScreenChanged();
}

void EntityView::UpdatePreview(uint8_t flags) {
    // The fixed parameters below stand in for those of the start call, which only pfStart reads.
    flags &= pfErase | pfDraw;
    double x, y;
    InputPoint(x, y);
    switch (PreviewKind) {
    case pkLine:
        PreviewLine(x, y, flags);
        break;
    case pkAxisLine:
        PreviewAxisLine(x, y, flags);
        break;
    case pkRect:
        PreviewRect(x, y, flags);
        break;
    case pkAngleLine:
        PreviewAngleLine(x, y, flags);
        break;
    case pkCurve:
        PreviewCurve(x, y, flags);
        break;
    case pkCurveEdit:
        PreviewCurveEdit(x, y, flags);
        break;
    case pkCircle:
        PreviewCircle(x, y, flags);
        break;
    case pkToolCircle:
        PreviewToolCircle(x, y, 0, flags);
        break;
    case pkCircle3P:
        PreviewCircle3P(x, y, flags);
        break;
    case pkRadius:
        PreviewRadius(x, y, 0, FullTurn, flags);
        break;
    case pkMovedCircle:
        PreviewMovedCircle(x, y, 0, 0, FullTurn, flags);
        break;
    case pkArc3P:
        PreviewArc3P(x, y, flags);
        break;
    case pkDimMove:
        PreviewDimMove(x, y, -1, flags);
        break;
    case pkNoteMove:
        PreviewNoteMove(x, y, -1, flags);
        break;
    case pkSymbolPlace:
        PreviewSymbolPlace(x, y, 0, 1.0, flags);
        break;
    case pkSymbolMove:
        PreviewSymbolMove(x, y, -1, flags);
        break;
    case pkPaste:
        PreviewPaste(x, y, flags);
        break;
    case pkMouseMill:
        MouseMillPreview(x, y, flags);
        break;
    case pkZoomRect:
        PreviewZoomRect(x, y, flags);
        break;
    // With pkNone no figure is touched, so ending or resuming when no band is active draws
    // nothing.
    default:
        break;
    }
}

// The erase runs while PreviewKind still names the band; with the kind cleared first, the dispatch
// would find nothing to erase and the figure would stay on the screen.
void EntityView::EndPreview() {
    UpdatePreview(pfErase);
    PreviewKind = pkNone;
    DrawCanvas->SetPenMode(PenMode::Copy);
}

// Draws without erasing, for a screen from which the old figure is already gone. If it were still
// there, drawing it again at the same point would remove it.
void EntityView::ResumePreview(int kind) {
    PreviewKind = kind;
    UpdatePreview(pfDraw);
}

void EntityView::StraightBand(Segment& s, int kind, double x, double y, uint8_t flags) {
    BeginXor();
    if (flags & pfStart) {
        // Both ends start at the anchor; only the end point moves afterwards.
        s = {x, y, x, y};
        PreviewKind = kind;
    }
    // For the two box kinds the anchor and the end point are opposite corners; for the others they
    // are the ends of a line.
    const bool box = kind == pkRect || kind == pkZoomRect;
    auto draw = [&] {
        if (box)
            DrawRect(s.ax, s.ay, s.ex, s.ey);
        else
            DrawLine(s.ax, s.ay, s.ex, s.ey);
    };
    // Uses the stored end point, not x and y, and must precede the draw step, which overwrites it.
    if (flags & pfErase) draw();
    if (flags & pfDraw) {
        s.ex = x;
        s.ey = y;
        // From an anchor at (0, 0) a cursor at (30, 10) gives the end (30, 0), and one at (10, 30)
        // gives (0, 30).
        if (kind == pkAxisLine) {
            // Horizontal when the point lies further across than up or down; vertical on a tie.
            if (std::fabs(s.ax - x) > std::fabs(s.ay - y))
                s.ey = s.ay;
            else
                s.ex = s.ax;
        } else if (kind == pkAngleLine) {
            // The end is where the line through the anchor at RubberAngle meets its perpendicular
            // through the cursor. With angle 0, anchor (0, 0) and cursor (30, 10) it is (30, 0).
            // If no crossing is found, the end stays at the cursor.
            const double a = RubberAngle, b = RubberAngle + QuarterTurn;
            double fx, fy;
            if (CrossLineLine(s.ax, s.ay, s.ax + 100 * std::cos(a), s.ay + 100 * std::sin(a), x, y,
                              x + 100 * std::cos(b), y + 100 * std::sin(b), fx, fy)) {
                s.ex = fx;
                s.ey = fy;
            }
        }
        draw();
    }
    EndXor();
}

void EntityView::PreviewLine(double x, double y, uint8_t flags) {
    StraightBand(lineBand_, pkLine, x, y, flags);
}

void EntityView::PreviewAxisLine(double x, double y, uint8_t flags) {
    StraightBand(axisBand_, pkAxisLine, x, y, flags);
}

void EntityView::PreviewRect(double x, double y, uint8_t flags) {
    StraightBand(rectBand_, pkRect, x, y, flags);
}

void EntityView::PreviewZoomRect(double x, double y, uint8_t flags) {
    StraightBand(zoomBand_, pkZoomRect, x, y, flags);
}

void EntityView::PreviewAngleLine(double x, double y, uint8_t flags) {
    StraightBand(angleBand_, pkAngleLine, x, y, flags);
}

// The mark is sized in pixels, 4 to each side of its centre, so zooming does not change it. It
// sets its own pen of width 2 instead of calling BeginXor, and a second call at the same place
// removes it.
void EntityView::DrawSnapMark(double x, double y) {
    const QPoint c = MarkCentre(x, y);
    DrawCanvas->SetPenMode(PenMode::NotXor);
    DrawCanvas->SetPen(PenColorOf(pcXor), 2, PenStyle::Solid);
    DrawCanvas->SetBrush(0, true);
    DrawCanvas->Rectangle(c.x() - 4, c.y() - 4, c.x() + 4, c.y() + 4);
    EndXor();
}

// Only forgets the marks and draws nothing, so marks still on the screen must be removed with
// DrawXorMarks before this call.
void EntityView::ClearXorMarks() {
    XorMarkCount = 0;
    DrawCanvas->SetPenMode(PenMode::Copy);
}

void EntityView::AddXorMark(int kind, double p1, double p2, double p3, double p4, double p5) {
    // When the list is full, further marks are dropped silently.
    if (XorMarkCount >= static_cast<int>(XorMarks.size())) return;
    XorMarks[XorMarkCount++] = {kind, {p1, p2, p3, p4, p5}};
}

// Draws the whole list, so one call shows the marks and the next removes them, provided the list
// has not changed in between.
void EntityView::DrawXorMarks() {
    BeginXor();
    const int count = std::clamp(XorMarkCount, 0, static_cast<int>(XorMarks.size()));
    for (int i = 0; i < count; ++i) {
        const double* p = XorMarks[i].P;
        switch (XorMarks[i].Kind) {
        case 1:
            DrawLine(p[0], p[1], p[2], p[3]);
            break;
        case 2:
            DrawArc(p[0], p[1], p[2], 0, FullTurn);
            break;
        case 3:
            DrawArc(p[0], p[1], p[2], p[3], p[4]);
            break;
        default:
            break;
        }
    }
    EndXor();
}
