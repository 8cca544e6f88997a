/*
 * Two short commands that work on the view or the current attributes and then give control back
 * through ResumeCommand instead of restarting. The zoom keeps its first corner in a file-level
 * variable between two clicks and computes in screen pixels; the attribute pick finishes with a
 * single picked element.
 */
#include "edit/TransientCommands.h"

#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/ScreenPixel.h"
#include "edit/EditFrame.h"

#include <algorithm>
#include <cmath>

namespace {

tgPoint zoomCorner; // -1: the first corner in screen pixels

// The pixel of the input point.
tgPoint InputPixel(const CommandEngine& form) {
    double sx, sy;
    form.WorldToScreen(form.InputX, form.InputY, sx, sy);
    return {double(TruncPixel(sx)), double(TruncPixel(sy))};
}

} // namespace

void BoxZoomCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x0A20, pmEmptyClick, 0)) return;
    if (event != evPoint) return RefuseEvent();
    if (Step(form) == 1) {
        form.ShowPrompt(0x0A21);
        form.PreviewZoomRect(form.InputX, form.InputY, pfStart | pfDraw);
        zoomCorner = InputPixel(form);
        Step(form) = 2;
        return;
    }
    if (Step(form) != 2) return RefuseEvent();
    const tgPoint other = InputPixel(form);
    const double width = std::fabs(zoomCorner.X - other.X), height = std::fabs(zoomCorner.Y - other.Y);
    // A box without width or height would divide by zero below; the step stays at 2, so another
    // second corner can be clicked.
    if (width == 0 || height == 0) return RefuseEvent();
    const double cx = (zoomCorner.X + other.X) / 2, cy = (zoomCorner.Y + other.Y) / 2;
    // The smaller factor keeps the whole box in view.
    const double factor = std::min(2.0 * form.ViewCenterX / width, 2.0 * form.ViewCenterY / height);
    form.EndPreview();
    // Saved before offset and scale change, so that the undo entry holds the old view.
    form.PushViewUndo();
    // Shifts the box centre to the view centre: with the view centre at 400 and the box centre at
    // 300, the offset grows by 100 pixels.
    form.ViewOffsetX += static_cast<int32_t>(std::trunc(form.ViewCenterX - cx));
    form.ViewOffsetY += static_cast<int32_t>(std::trunc(form.ViewCenterY - cy));
    if (form.SetViewScale(form.ViewScale * factor)) {
        form.Refresh(true);
        form.ShowScale();
    }
    form.ResumeCommand();
}

void SpoideCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x0A00, AnyElementOfLayer, 0) || !TakePick(form, event)) return;
    const tgDrawBase& e = form.Entities[form.PickIndex];
    // Symbols and plain notes carry no width of their own (0): the current width stays.
    const int width =
        e.LineWidth >= lwThin && e.LineWidth <= lwThick ? e.LineWidth : form.Attributes().CurLineWidth;
    form.SetCurrentAttributes(e.LineType, width, e.Color);
    if (e.Kind == ekNote) form.SetNoteSize(e.Geometry<NoteGeom>().Height);
    form.ResumeCommand();
}
