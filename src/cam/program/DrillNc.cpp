#include "cam/program/DrillNc.h"

#include "cam/CamPanel.h"
#include "cam/path/Holes.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "cam/program/MillingFrame.h"
#include "cam/program/ToolPath.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

namespace {

constexpr int PathPen = 12;

// The first hole opens the tool's work: the rapid there, spindle and coolant; the others are reached
// by their position alone.
void MoveToHole(size_t i) {
    const std::string at = FormatNcX(Holes[i].X) + FormatNcY(Holes[i].Y);
    if (i > 0) return AddNcLine(at);
    AddNcLine(std::string("G90G00").append(at));
    AddSpindleStart();
}

// The move to the hole from where the tool stands, and the tool at the hole. The link to the first
// hole is only shown: the stage list draws it from the previous stage's end.
void DrawHole(CommandEngine& form, size_t i) {
    const tgHole& h = Holes[i];
    if (i == 0) {
        form.SetPen(PathPen, ltDash, lwThin);
        DrawPathLine(form, ToolPos.X, ToolPos.Y, h.X, h.Y);
    } else {
        AddPathSeg(form, clRapid, PathPen, ToolPos.X, ToolPos.Y, h.X, h.Y, 0, 0);
    }
    AddPathSeg(form, clToolCircle, PathPen, h.X, h.Y, CamPanel.EditDiameter * 0.5, 0, FullTurn, 0);
    ToolPos = {h.X, h.Y};
}

} // namespace

void MakeDrillNc(CommandEngine& form) {
    StageName = "DRILL-" + ShortestText(CamPanel.EditDiameter);
    AddToolHeader();
    const int cycle = CamPanel.CycleTag;
    for (size_t i = 0; i < Holes.size(); ++i) {
        MoveToHole(i);
        if (cycle != 0 && i == 0) {
            // Built by appending: "literal" + string draws a false -Wrestrict from GCC 12 at -O3.
            std::string block("G");
            block.append(std::to_string(cycle))
                .append(FormatNcR(CamPanel.EditR))
                .append(FormatNcZ(CamPanel.EditEZ));
            if (cycle == 73 || cycle == 83) block.append("Q").append(FormatNcNumber(CamPanel.EditQ));
            AddNcLine(block.append(FormatNcZF()));
        } else if (cycle == 0) {
            AddNcLine(FormatNcZMove(CamPanel.EditR));
            AddNcLine("G01" + FormatNcZ(CamPanel.EditEZ) + FormatNcZF());
            AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
        }
        DrawHole(form, i);
    }
    if (cycle != 0) AddNcLine("G80");
    AddToolFooter();
}
