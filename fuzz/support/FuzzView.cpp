/*
 * Sizes a command engine as a 640 by 480 view and moves its pointer by direct calls, with no
 * window events.
 */
#include "FuzzView.h"

#include "display/GeomPoints.h"
#include "engine/CommandCodes.h"

FuzzView::FuzzView(const CurrentAttributes& attributes, CommandState& command, const ConfigSettings& settings)
    : CommandEngine(attributes, command, settings) {
    FormResize(640, 480);
}

void FuzzView::FitAndRedraw() {
    FitToDrawing();
    Refresh(false);
}

void FuzzView::HoverAt(double x, double y) {
    constexpr int everyKind =
        pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse | pmCurve | pmHatch | pmDim | pmNote;
    SetInputFlags(everyKind, 0, 0, 0);
    TrackMouse(x, y);
    // The point passed here is one unit off the pointer in x and y.
    SetInputFlags(everyKind, ifSnap | ifBase, x + 1, y + 1);
    TrackMouse(x, y);
}

void FuzzView::HoverOnFirstEntity() {
    for (int i = 0; i < EntityCount; ++i) {
        if (Entities[i].Deleted) continue;
        const tgPoint p = GeomPoint(Entities[i], 0);
        HoverAt(p.X, p.Y);
        return;
    }
    // With no live entity, as in an empty drawing, the pointer goes to the view's centre.
    double x, y;
    ScreenToWorld(ViewCenterX, ViewCenterY, x, y);
    HoverAt(x, y);
}
