/*
 * Repaints the machining layer from shared state: listed stages first, then the running command's
 * marks, then the hole area. The stage loop carries each end point forward, so the links follow
 * the order of the list.
 */
#include "cam/commands/CamOverlay.h"

#include "cam/MachOrigin.h"
#include "cam/path/Holes.h"
#include "cam/program/CamStages.h"
#include "cam/program/ToolPath.h"
#include "display/PenCodes.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"

#include <string>

namespace {

constexpr int PathPen = 12;

} // namespace

void DrawCamOverlay(CommandEngine& form) {
    // Sets plain drawing, whatever mode an earlier preview left.
    form.DrawCanvas->SetPenMode(PenMode::Copy);
    tgPoint previous = MachOrigin;
    for (const tgStageRow& row : StageRows) {
        // Rows refer to stages by index, so list order may differ from storage order.
        const tgCamStge& stage = CamStges[row.Stage];
        form.SetPen(PathPen, ltDash, lwThin);
        DrawPathLine(form, previous.X, previous.Y, stage.StartX, stage.StartY);
        previous = {stage.EndX, stage.EndY};
        DrawStagePath(form, row.Stage, false);
    }
    const int command = form.Command().CommandCode;
    if (command == ccManualHole) {
        for (size_t i = 0; i < Holes.size(); ++i) {
            form.DrawLabel(Holes[i].X, Holes[i].Y, 15, PathPen, std::to_string(i + 1));
            form.DrawHoleMark(Holes[i].X, Holes[i].Y, PathPen);
        }
    } else if (command == ccMouseMill) {
        // Each band joins a point to the one before it, so fewer than two points draw nothing; the
        // later point's Flag picks the line style.
        for (size_t i = 1; i < Holes.size(); ++i) {
            form.SetPen(PathPen, Holes[i].Flag ? ltDash : ltSolid, lwThin);
            DrawToolBand(form, Holes[i - 1].X, Holes[i - 1].Y, Holes[i].X, Holes[i].Y, ToolDiameter * 0.5);
        }
    }
    form.SetPen(2, ltDash, lwThin);
    form.DrawRect(HoleArea.Xmin, HoleArea.Ymin, HoleArea.Xmax, HoleArea.Ymax);
}
