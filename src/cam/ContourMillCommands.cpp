#include "cam/ContourMillCommands.h"

#include "cam/CamCommandSteps.h"
#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourMillNc.h"
#include "cam/ContourOffset.h"
#include "cam/ContourShape.h"
#include "cam/MachOrigin.h"
#include "cam/NcWords.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

namespace {

constexpr double CentreTolerance = 0.00005;
// A start point exactly a fifth of the tool diameter from the path is taken, whatever the rounding.
constexpr double ApproachSlack = 1e-9;

// The picked element and the start point, kept from one step to the next.
int MillEntity = -1;
tgPoint MillStart;

// What sets the two commands apart: the name of their stages, and whether the path is the contour
// offset by the tool radius or the drawn contour, left to the machine's compensation.
struct ContourKind {
    int NameId;
    bool Compensated;
    void (*Generate)(CommandEngine& form, double px, double py, double cx, double cy, bool circle);
};

void AskElement(CommandEngine& form) {
    form.ShowPrompt(0xB042);
    form.SetInputFlags(pmLine | pmCircle | pmArc, 0, 0, 0);
    form.Command().CommandStep = 3;
}

void AskStartPoint(CommandEngine& form) {
    form.ShowPrompt(0xB043);
    form.SetInputFlags(pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse, ifSnap | ifPair, 0, 0);
    form.Command().CommandStep = 4;
}

// The offset of the tool centre from the drawn path.
double ToolOffset() {
    return CamPanel.EditFA + ToolDiameter / 2;
}

// Refuses (message 0xB046, a new start point asked) a start point too near the path's start.
bool ApproachIsLongEnough(CommandEngine& form, const tgPoint& c) {
    if (Distance(MillStart.X, MillStart.Y, c.X, c.Y) >= 0.2 * ToolDiameter - ApproachSlack) return true;
    ShowOpErrorMsg(0xB046);
    AskStartPoint(form);
    return false;
}

// Writes the stage from the start point in at c, lists it and asks for the next element.
void WriteStage(CommandEngine& form, const ContourKind& kind, const tgPoint& c, bool circle) {
    {
        BusyCursor busy;
        AddStage();
        kind.Generate(form, MillStart.X, MillStart.Y, c.X, c.Y, circle);
    }
    SetStage(StageListName(kind.NameId), ToolPos.X, ToolPos.Y, MillStart.X, MillStart.Y);
    AskElement(form);
}

void MillCircleAtOnce(CommandEngine& form, const ContourKind& kind) {
    const auto g = form.Entities[MillEntity].Geometry<ArcGeom>();
    const double fromCentre = Distance(g.CX, g.CY, MillStart.X, MillStart.Y);
    double r = g.R;
    if (!kind.Compensated) r = fromCentre >= g.R ? g.R + ToolOffset() : g.R - ToolOffset();
    if (!(r > 0)) {
        ShowOpErrorMsg(0xB048);
        AskStartPoint(form);
        return;
    }
    MillCircle = {g.CX, g.CY, r};
    tgPoint c{g.CX, g.CY + r};
    if (fromCentre >= CentreTolerance) {
        c.X = g.CX + r * (MillStart.X - g.CX) / fromCentre;
        c.Y = g.CY + r * (MillStart.Y - g.CY) / fromCentre;
    }
    if (ApproachIsLongEnough(form, c)) WriteStage(form, kind, c, true);
}

void StartPointGiven(CommandEngine& form, const ContourKind& kind) {
    if (!IsBesideEntity(form, MillEntity, MillStart.X, MillStart.Y)) {
        ShowOpErrorMsg(0xB044);
        AskStartPoint(form);
        return;
    }
    if (form.Entities[MillEntity].Kind == ekCircle) return MillCircleAtOnce(form, kind);
    if (PickContour(form, MillEntity, MillStart.X, MillStart.Y, false) != 1) return;
    GrowChain(form, 5);
}

// The tool's offset of the contour, under the busy cursor.
bool OffsetForTool(CommandEngine& form) {
    BusyCursor busy;
    return OffsetContour(form, ToolOffset()) != 0;
}

void ContourClosed(CommandEngine& form, const ContourKind& kind) {
    SetContourStart(form, MillStart.X, MillStart.Y);
    if (!kind.Compensated && !OffsetForTool(form)) {
        form.SetViewCursor(0);
        form.CommandEvent(evStart);
        return;
    }
    if (!CutToLeft) ReverseContour(form);
    tgPoint c;
    ContourStart(form, c.X, c.Y);
    if (ApproachIsLongEnough(form, c)) WriteStage(form, kind, c, false);
}

void ContourMillSteps(CommandEngine& form, int event, const ContourKind& kind) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        return AskParameters(form, 0xB041);
    case 1:
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        AskElement(form);
        return;
    case 3:
        if (event != evPick) return Ui().Beep();
        MillEntity = form.PickIndex;
        ToolDiameter = CamPanel.EditDiameter;
        CutToLeft = CamPanel.ToLeftButton;
        StartZ = CamPanel.EditBZ;
        EndZ = CamPanel.EditEZ;
        AskStartPoint(form);
        return;
    case 4:
        if (!InputPointOf(form, event, MillStart)) return Ui().Beep();
        return StartPointGiven(form, kind);
    case 5:
        if (event == evContourClosed) {
            ContourClosed(form, kind);
        } else if (event == evContourOpen) {
            ShowOpErrorMsg(0xB045);
            AskElement(form);
        } else if (event == evContourLimit) {
            form.CommandEvent(evStart);
        }
        return;
    default:
        form.CommandEvent(evStart);
    }
}

} // namespace

void ContourMillCommand(CommandEngine& form, int event) {
    ContourMillSteps(form, event, {0xB040, false, MakeContourNc});
}

void CompContourMillCommand(CommandEngine& form, int event) {
    ContourMillSteps(form, event, {0xB140, true, MakeCompContourNc});
}
