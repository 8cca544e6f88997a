/*
 * Writes the frame around a milling path: header, rapid to the start, spindle start, stepwise
 * descent, retract and footer. The path itself comes from the caller's callback, run once per
 * level. NC lines, drawing and ToolPos advance together.
 */
#include "cam/MillingFrame.h"

#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/NcWords.h"
#include "cam/ToolPath.h"
#include "core/UserMessages.h"
#include "display/PenCodes.h"
#include "engine/CommandEngine.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int PathPen = 12;
constexpr int LevelLimit = 100;

} // namespace

void AddToolHeader() {
    AddNcLine("(" + StageName + ")");
    for (const std::string& line : CamPanel.ToolHeader) AddNcLine(line);
}

void AddSpindleStart() {
    AddNcLine(FormatNcSpindle());
    if (CamPanel.OilTag != 0) AddNcLine(CamPanel.OilCaption);
}

void AddToolFooter() {
    for (const std::string& line : CamPanel.ToolFooter) AddNcLine(line);
    AddNcLine("");
}

void MakeMillingFrame(CommandEngine& form, double sx, double sy,
                      const std::function<void(double z)>& passes) {
    // Set before the header, which prints it.
    StageName = "MILL-" + ShortestText(CamPanel.EditDiameter);
    AddToolHeader();
    AddNcLine("G90G00" + FormatNcX(sx) + FormatNcY(sy));

    form.SetPen(PathPen, ltDash, lwThin);
    DrawPathLine(form, ToolPos.X, ToolPos.Y, sx, sy);
    AddPathSeg(form, clToolCircle, PathPen, sx, sy, ToolDiameter * 0.5, 0, 2 * std::numbers::pi, 0);
    // Moved only after the link has been drawn from the old position.
    ToolPos = {sx, sy};

    AddSpindleStart();
    AddNcLine(FormatNcZMove(CamPanel.EditR));

    double z = CamPanel.EditBZ;
    for (int levels = 0;;) {
        z -= CamPanel.EditQ;
        // The clamp lands the last level on EditEZ, which ends the loop: from 0 to -5 by 2 gives
        // -2, -4, -5.
        if (CamPanel.EditEZ > z) z = CamPanel.EditEZ;
        AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
        passes(z);
        if (std::fabs(z - CamPanel.EditEZ) < 0.00005) break;
        // A zero or negative EditQ might never reach the end depth, so the loop gives up after 101
        // levels; retract and footer still follow.
        if (++levels > LevelLimit) {
            ShowOpErrorMsg(0xB049);
            break;
        }
    }

    AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
    AddToolFooter();
}
