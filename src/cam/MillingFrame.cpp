#include "cam/MillingFrame.h"

#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/NcWords.h"
#include "cam/ToolPath.h"
#include "core/UserMessages.h"
#include "display/PenCodes.h"
#include "engine/CommandEngine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int PathPen = 12;
constexpr int LevelLimit = 100;

// The shortest text that reads back as the same double.
std::string ShortestText(double v) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v);
    return std::string(text, end);
}

int SpindleSpeed() {
    const double s = std::trunc(CamPanel.EditS);
    if (!(s < double(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    if (!(s > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

} // namespace

void MakeMillingFrame(CommandEngine& form, double sx, double sy,
                      const std::function<void(double z)>& passes) {
    StageName = "MILL-" + ShortestText(CamPanel.EditDiameter);
    AddNcLine("(" + StageName + ")");
    for (const std::string& line : CamPanel.ToolHeader) AddNcLine(line);
    AddNcLine("G90G00" + FormatNcX(sx) + FormatNcY(sy));

    form.SetPen(PathPen, ltDash, lwThin);
    DrawPathLine(form, ToolPos.X, ToolPos.Y, sx, sy);
    AddPathSeg(form, clToolCircle, PathPen, sx, sy, ToolDiameter * 0.5, 0, 2 * std::numbers::pi, 0);
    ToolPos = {sx, sy};

    AddNcLine(FormatNcInt("M03S", SpindleSpeed()));
    if (CamPanel.OilTag != 0) AddNcLine(CamPanel.OilCaption);
    AddNcLine(FormatNcZMove(CamPanel.EditR));

    double z = CamPanel.EditBZ;
    for (int levels = 0;;) {
        z -= CamPanel.EditQ;
        if (CamPanel.EditEZ > z) z = CamPanel.EditEZ;
        AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
        passes(z);
        if (std::fabs(z - CamPanel.EditEZ) < 0.00005) break;
        if (++levels > LevelLimit) {
            ShowOpErrorMsg(0xB049);
            break;
        }
    }

    AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
    for (const std::string& line : CamPanel.ToolFooter) AddNcLine(line);
    AddNcLine("");
}
