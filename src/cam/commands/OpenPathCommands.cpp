#include "cam/commands/OpenPathCommands.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/commands/CamCommandSteps.h"
#include "cam/path/CompensatedPath.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourOffset.h"
#include "cam/path/ContourShape.h"
#include "cam/path/CrossingContours.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/OneGoOffset.h"
#include "cam/path/ToolClearance.h"
#include "cam/program/CamStages.h"
#include "cam/program/OpenPathNc.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The start point, kept from its step to the end point's.
tgPoint OpenStart;
// The forms of a compensated chain that the control runs cleanly, kept from the chain's step to the end
// point's.
std::vector<CompensatedForm> CleanChains;

constexpr int PointMask = pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse;

void AskChain(CommandEngine& form, int prompt) {
    form.ShowPrompt(prompt);
    form.SetInputFlags(pmLine | pmArc, 0, 0, 0);
    form.Command().CommandStep = 3;
}

void AskPoint(CommandEngine& form, int prompt, int step) {
    form.ShowPrompt(prompt);
    form.SetInputFlags(PointMask, ifSnap | ifPair, 0, 0);
    form.Command().CommandStep = step;
}

// Starts the chain at the picked element, run with the click on its left, and lets it grow.
void ChainFromPick(CommandEngine& form) {
    ToolDiameter = CamPanel.EditDiameter;
    StartZ = CamPanel.EditBZ;
    EndZ = CamPanel.EditEZ;
    if (PickContour(form, form.PickIndex, form.InputX, form.InputY, true) != 1) return;
    GrowChain(form, 4);
}

// Refuses (message 0xB054) start and end points from which the tool, going down or on its way onto
// the chain and off it, would reach the drawn chain and its finishing allowance.
bool StartAndEndAreSafe(CommandEngine& form, const tgPoint& end, const DrawnIndex& index) {
    const std::vector<tgContourElm>& drawn = index.Drawn();
    const tgContourElm &first = form.Contour[0], &last = form.Contour[form.ContourCount - 1];
    const tgPoint c0 = ElementStart(first);
    const std::vector<tgContourElm> moves = {StraightMove(OpenStart, c0),
                                             StraightMove(ElementEnd(last), end)};
    const int refusal = KeepsClear(moves, index, CamPanel.EditFA + ToolDiameter / 2) ? 0 : 0xB054;
    if (refusal == 0) return true;
    ShowOpErrorMsg(refusal);
    SetWorkingContour(form, drawn);
    return false;
}

// Refuses (message 0xB058) a chain that a control cannot run with compensation, or runs into the chain,
// in any of the forms proposed for it (CompensatedForms), judged from the tool a radius beside its start
// to its end: concave arcs smaller than the tool, sides a concave corner hides, parts nearer to each other
// than the tool; an arc whose words, rounded, put its end off its circle (0xB141); an arc after a corner
// too slight for the control to notice, which it runs on past its end (0xB143). The forms it runs are
// kept, in their order, for the end point's step: the way in and out may rule out the first.
bool CompensationFits(const CommandEngine& form) {
    const std::vector<tgContourElm> chain = WorkingContour(form);
    RunFault fault = RunFault::None;
    CleanChains.clear();
    {
        BusyCursor busy;
        const DrawnIndex index(chain);
        for (const CompensatedForm& proposed : CompensatedForms(chain, false)) {
            const ArcsWrittenIn writing(proposed.Wording);
            const RunFault found = CompensatedChainFault(proposed.Chain, false, index);
            if (found == RunFault::None)
                CleanChains.push_back(proposed);
            else if (fault == RunFault::None)
                fault = found;
        }
    }
    if (!CleanChains.empty()) return true;
    ShowOpErrorMsg(CompensationRefusal(fault, 0xB058));
    return false;
}

// The first form of the chain the control runs cleanly (CleanChains) that it also runs cleanly from the
// start point to the end point, with compensation on at the chain's start and off on the way to the end
// point; none where there is none, and `refusal` says why: the tool comes near the chain (0xB054), or the
// control cannot run the way in, shorter than the tool radius, or the way out (0xB057).
std::optional<CompensatedForm> CleanCompensatedChain(const tgPoint& end, const DrawnIndex& index,
                                                     int& refusal) {
    refusal = 0;
    for (const CompensatedForm& form : CleanChains) {
        const ArcsWrittenIn writing(form.Wording);
        const tgPoint c0 = ElementStart(form.Chain.front());
        std::vector<tgContourElm> program = {StraightMove(OpenStart, c0)};
        program.insert(program.end(), form.Chain.begin(), form.Chain.end());
        const CompensatedVerdict verdict = JudgeCompensated(OpenStart, program, end, index);
        const bool entered = CompensatedEntryIsLongEnough(OpenStart, c0);
        if (verdict.Clean() && entered) return form;
        if (refusal == 0) refusal = !verdict.Clear ? 0xB054 : 0xB057;
    }
    return std::nullopt;
}

// Writes the stage; false when the start and end points were refused.
bool WriteOpenStage(CommandEngine& form, const tgPoint& end, bool compensated) {
    const std::vector<tgContourElm> drawn(form.Contour.begin(), form.Contour.begin() + form.ContourCount);
    // A neck or a hook narrower than the tool parts the path or keeps it from the chain's ends, on the
    // side the tool cuts: the click's, or with compensation the side G41 or G42 puts it on. A chain that
    // crosses itself is the cause where it does so. With compensation the control runs the chain as
    // drawn, through a neck as wide as the tool too, and it ran it cleanly (CompensationFits): the whole
    // program decides.
    const double toolSide = compensated && !CamPanel.G41Button ? -1 : 1;
    if (OffsetFallsApart(
            drawn, toolSide * (compensated ? ToolDiameter / 2 : CamPanel.EditFA + ToolDiameter / 2), false)) {
        const bool crosses = AnyElementsCross(drawn);
        if (!compensated || crosses) {
            ShowOpErrorMsg(crosses ? 0xB142 : 0xB05E);
            return true;
        }
    }
    const DrawnIndex index(drawn);
    if (compensated) {
        int refusal = 0;
        std::optional<CompensatedForm> chain;
        {
            BusyCursor busy;
            chain = CleanCompensatedChain(end, index, refusal);
        }
        if (!chain) {
            ShowOpErrorMsg(refusal);
            return false;
        }
        SetWorkingContour(form, chain->Chain);
        BusyCursor busy;
        const ArcsWrittenIn writing(chain->Wording);
        AddStage();
        MakeCompOpenContourNc(form, OpenStart.X, OpenStart.Y, end.X, end.Y);
        SetStage(StageListName(0xB150), OpenStart.X, OpenStart.Y, ToolPos.X, ToolPos.Y);
        return true;
    }
    const tgPoint c0 = ElementStart(form.Contour[0]);
    if (!OffsetContour(form, CamPanel.EditFA + ToolDiameter / 2)) return true;
    if (Distance(end.X, end.Y, c0.X, c0.Y) < Distance(OpenStart.X, OpenStart.Y, c0.X, c0.Y))
        ReverseContour(form);
    if (!StartAndEndAreSafe(form, end, index)) return false;
    BusyCursor busy;
    AddStage();
    MakeOpenContourNc(form, OpenStart.X, OpenStart.Y, end.X, end.Y);
    SetStage(StageListName(0xB050), OpenStart.X, OpenStart.Y, ToolPos.X, ToolPos.Y);
    return true;
}

void OpenContourSteps(CommandEngine& form, int event, bool compensated) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        return AskParameters(form, 0xB051);
    case 1:
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        return AskChain(form, 0xB052);
    case 3:
        if (event != evPick) return Ui().Beep();
        return ChainFromPick(form);
    case 4:
        if (event == evContourClosed) {
            ShowOpErrorMsg(0xB053);
            AskChain(form, 0xB052);
        } else if (event == evContourOpen) {
            if (compensated && !CompensationFits(form)) return AskChain(form, 0xB052);
            AskPoint(form, 0xB055, 5);
        } else if (event == evContourLimit) {
            AskChain(form, 0xB052);
        } else {
            Ui().Beep();
        }
        return;
    case 5:
        if (!InputPointOf(form, event, OpenStart)) return Ui().Beep();
        return AskPoint(form, 0xB056, 6);
    case 6: {
        tgPoint end;
        if (!InputPointOf(form, event, end)) return Ui().Beep();
        if (!WriteOpenStage(form, end, compensated)) return AskPoint(form, 0xB055, 5);
        return AskChain(form, 0xB052);
    }
    default:
        form.CommandEvent(evStart);
    }
}

} // namespace

void OpenContourMillCommand(CommandEngine& form, int event) {
    OpenContourSteps(form, event, false);
}

void CompOpenContourMillCommand(CommandEngine& form, int event) {
    OpenContourSteps(form, event, true);
}

void LineCutCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        return AskParameters(form, 0xB061);
    case 1:
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        return AskChain(form, 0xB062);
    case 3:
        if (event != evPick) return Ui().Beep();
        return ChainFromPick(form);
    case 4:
        if (event == evContourClosed || event == evContourOpen) {
            const tgPoint c0 = ElementStart(form.Contour[0]);
            AddStage();
            MakeLineCutNc(form, event == evContourClosed ? 1 : 0);
            SetStage(StageListName(0xB060), c0.X, c0.Y, ToolPos.X, ToolPos.Y);
            AskChain(form, 0xB062);
        } else if (event == evContourLimit) {
            AskChain(form, 0xB062);
        }
        return;
    default:
        form.CommandEvent(evStart);
    }
}
