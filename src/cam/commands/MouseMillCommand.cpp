/*
 * Builds a free milling polyline point by point in the shared Holes list and turns it into a
 * stage. Once the parameters are confirmed, the command stays in step 3, where points are added or
 * dropped and the path is finished. Adding or dropping a point ends the running preview, updates
 * the list and the drawn band, and restarts the preview from the new last point. Making the stage
 * empties the list and restarts the command.
 */
#include "cam/commands/MouseMillCommand.h"

#include "cam/CamPanel.h"
#include "cam/commands/CamCommandSteps.h"
#include "cam/path/Holes.h"
#include "cam/program/CamStages.h"
#include "cam/program/OpenPathNc.h"
#include "cam/program/ToolPath.h"
#include "core/Program.h"
#include "display/PenCodes.h"
#include "display/PreviewKinds.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/KeyState.h"
#include "platform/UiService.h"

namespace {

constexpr int BandPen = 12, ErasePen = 17;
// Points closer than this to the last one are refused.
constexpr double MinPointGap = 0.01;

double ToolRadius() {
    return ToolDiameter / 2;
}

// The status line counts the point asked for, and the next input takes a point.
void AskNextPoint(CommandEngine& form) {
    form.ShowStatusText(Program::LangText(0xB072) + QString::number(Holes.size() + 1) +
                        Program::LangText(0xB073));
    form.SetInputFlags(pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse | pmCancelSnap,
                       ifSnap | ifPair, 0, 0);
    form.Command().CommandStep = 3;
}

// The rubber band: the tool circle at the cursor before the first point, the band from the last
// point after it.
void RestartRubberBand(CommandEngine& form) {
    if (Holes.empty())
        form.PreviewToolCircle(form.InputX, form.InputY, ToolRadius(), pfStart | pfDraw);
    else
        MouseMillPreview(form, Holes.back().X, Holes.back().Y, pfStart | pfDraw);
}

void DrawBand(CommandEngine& form, const tgHole& from, const tgHole& to, int pen, int lineType) {
    form.SetPen(pen, lineType, lwThin);
    DrawToolBand(form, from.X, from.Y, to.X, to.Y, ToolRadius());
}

void TakePoint(CommandEngine& form, double x, double y) {
    // Checked before the preview ends, so a refused point leaves the rubber band running. Only the
    // last point counts; the path may return to an earlier one.
    if (!Holes.empty() && Distance(Holes.back().X, Holes.back().Y, x, y) < MinPointGap) return Ui().Beep();
    tgHole point;
    point.X = x, point.Y = y;
    // The flag describes the move that leads to this point, so that move's band is dashed when it
    // is set.
    point.Flag = KeyState::AltDown() ? 1 : 0;
    form.EndPreview();
    Holes.push_back(point);
    if (Holes.size() > 1)
        DrawBand(form, Holes[Holes.size() - 2], point, BandPen, point.Flag ? ltDash : ltSolid);
    RestartRubberBand(form);
    AskNextPoint(form);
}

void DropPoint(CommandEngine& form) {
    if (Holes.empty()) return Ui().Beep();
    form.EndPreview();
    // Erased with a solid line, which covers a dashed band as well, and before the pop, since both
    // ends come from the list.
    if (Holes.size() > 1) DrawBand(form, Holes[Holes.size() - 2], Holes.back(), ErasePen, ltSolid);
    Holes.pop_back();
    RestartRubberBand(form);
    AskNextPoint(form);
}

// One point is enough for a stage. ToolPos is read after the generator has run, and the list is
// cleared only once its first point has been used.
void MakeStage(CommandEngine& form) {
    if (Holes.empty()) return Ui().Beep();
    form.EndPreview();
    AddStage();
    MakeMouseMillNc(form);
    SetStage(StageListName(0xB070), Holes.front().X, Holes.front().Y, ToolPos.X, ToolPos.Y);
    Holes.clear();
    form.CommandEvent(evStart);
}

} // namespace

void MouseMillCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        return AskParameters(form, 0xB071);
    case 1:
        if (event != evParams) return Ui().Beep();
        // Copied before the preview starts, because the tool circle is drawn with ToolRadius.
        ToolDiameter = CamPanel.EditDiameter;
        StartZ = CamPanel.EditBZ;
        EndZ = CamPanel.EditEZ;
        Holes.clear();
        RestartRubberBand(form);
        return AskNextPoint(form);
    case 3:
        switch (event) {
        case evPick:
            // The picked point overwrites the input position, so a pick is then handled like a
            // typed point.
            form.GetPickedEndPoint(form.InputX, form.InputY);
            [[fallthrough]];
        case evInput:
        case evSnap:
        case evPoint:
            return TakePoint(form, form.InputX, form.InputY);
        case evBack:
            return DropPoint(form);
        case evEnd:
            return MakeStage(form);
        default:
            return Ui().Beep();
        }
    default:
        form.CommandEvent(evStart);
    }
}
