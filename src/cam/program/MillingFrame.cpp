/*
 * Writes the lines around a milling stage's cuts and steps the tool down through its Z levels. The
 * opening titles the stage, moves to the entry point and starts the spindle; a level loop hands
 * each depth to the caller's callback; the close retracts and adds the footer. Lines are appended
 * as the calls run, so the calls must come in that order.
 */
#include "cam/program/MillingFrame.h"

#include "cam/CamPanel.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "cam/program/ToolPath.h"
#include "core/Helpers.h"
#include "core/UserMessages.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>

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

void BeginStageBlock(CommandEngine& form, double sx, double sy) {
    // Set before AddToolHeader, which writes StageName as the title.
    StageName = "MILL-" + ShortestText(CamPanel.EditDiameter);
    AddToolHeader();
    AddNcLine("G90G00" + FormatNcX(sx) + FormatNcY(sy));

    // The approach is drawn from the old ToolPos, so this comes before ToolPos moves to the entry
    // point.
    form.SetPen(PathPen, ltDash, lwThin);
    DrawPathLine(form, ToolPos.X, ToolPos.Y, sx, sy);
    AddPathSeg(form, clToolCircle, PathPen, sx, sy, ToolDiameter * 0.5, 0, FullTurn, 0);
    ToolPos = {sx, sy};

    AddSpindleStart();
}

void BeginMillingBlock(CommandEngine& form, double sx, double sy) {
    BeginStageBlock(form, sx, sy);
    AddNcLine(FormatNcZMove(CamPanel.EditR));
}

void EndMillingBlock() {
    AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
    AddToolFooter();
}

void MakeMillingFrame(CommandEngine& form, double sx, double sy,
                      const std::function<void(double z)>& passes) {
    BeginMillingBlock(form, sx, sy);
    // No retract is written between levels, so `passes` must leave the tool where the next plunge
    // may go straight down.
    ForEachFrameLevel([&](double, double z) {
        AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
        passes(z);
    });
    EndMillingBlock();
}

void ForEachFrameLevel(const std::function<void(double z0, double z1)>& level) {
    double z0 = CamPanel.EditBZ;
    for (int levels = 0;;) {
        double z = z0 - CamPanel.EditQ;
        // With start 0, step 2 and end -5 the calls are (0, -2), (-2, -4) and (-4, -5).
        if (CamPanel.EditEZ > z) z = CamPanel.EditEZ;
        level(z0, z);
        if (std::fabs(z - CamPanel.EditEZ) < 0.00005) break;
        z0 = z;
        // Stops a step that is zero or too small to reach the end Z; the caller still writes its
        // close.
        if (++levels > LevelLimit) {
            ShowOpErrorMsg(0xB049);
            break;
        }
    }
}

void StepDownLevels(const std::function<void(double z, bool first)>& cut,
                    const std::function<void()>& between) {
    double z = StartZ;
    for (int levels = 0;; ++levels) {
        if (levels > 0) between();
        z -= CamPanel.EditQ;
        // Comparing at four decimals absorbs the rounding error of repeated subtraction, and z
        // becomes exactly the end Z.
        if (Round4(z) <= Round4(CamPanel.EditEZ)) z = CamPanel.EditEZ;
        AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
        cut(z, levels == 0);
        if (std::fabs(z - CamPanel.EditEZ) < 0.00005) break;
        if (levels + 1 > LevelLimit) {
            ShowOpErrorMsg(0xB049);
            break;
        }
    }
}
