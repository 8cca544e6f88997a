/*
 * Runs the open-path and line-cut commands as step machines: the engine passes in an event, and
 * CommandStep decides what it means. The panel's parameters come first, then a picked chain that
 * grows until an event reports how it ended. A line cut is written at once, while an open path
 * first asks for a start and an end point. Afterwards the chain prompt returns, so one run can
 * make several stages.
 */
#include "cam/OpenPathCommands.h"

#include "cam/CamCommandSteps.h"
#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourOffset.h"
#include "cam/ContourShape.h"
#include "cam/MachOrigin.h"
#include "cam/OpenPathNc.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"

namespace {

// The start point, kept from its step to the end point's.
tgPoint OpenStart;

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
    // The panel is read again at each pick, so values changed between two stages count for the
    // next one.
    ToolDiameter = CamPanel.EditDiameter;
    StartZ = CamPanel.EditBZ;
    EndZ = CamPanel.EditEZ;
    // Any result but 1 leaves the command at step 3, ready for another pick.
    if (PickContour(form, form.PickIndex, form.InputX, form.InputY, true) != 1) return;
    GrowChain(form, 4);
}

void WriteOpenStage(CommandEngine& form, const tgPoint& end, bool compensated) {
    BusyCursor busy;
    if (compensated) {
        AddStage();
        MakeCompOpenContourNc(form, OpenStart.X, OpenStart.Y, end.X, end.Y);
        // ToolPos is read after the generator has run, so the stage's end is where the tool was
        // left.
        SetStage(StageListName(0xB150), OpenStart.X, OpenStart.Y, ToolPos.X, ToolPos.Y);
        return;
    }
    // Taken before the offset, so both points are compared with the start of the chain as picked.
    const tgPoint c0 = ElementStart(form.Contour[0]);
    // A failed offset returns before AddStage and leaves no empty stage behind. With EditFA 0.2
    // and a diameter of 10 the distance is 5.2.
    if (!OffsetContour(form, CamPanel.EditFA + ToolDiameter / 2)) return;
    // The chain has to run from the start point to the end point. If it begins at X0, with the
    // start point at X100 and the end point at X-5, the end point is nearer (5 against 100) and
    // the chain is turned round.
    if (Distance(end.X, end.Y, c0.X, c0.Y) < Distance(OpenStart.X, OpenStart.Y, c0.X, c0.Y))
        ReverseContour(form);
    AddStage();
    MakeOpenContourNc(form, OpenStart.X, OpenStart.Y, end.X, end.Y);
    SetStage(StageListName(0xB050), OpenStart.X, OpenStart.Y, ToolPos.X, ToolPos.Y);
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
            // A closed chain has no free ends to enter and leave by, so it is refused and another
            // is asked for.
            ShowOpErrorMsg(0xB053);
            AskChain(form, 0xB052);
        } else if (event == evContourOpen) {
            AskPoint(form, 0xB055, 5);
        } else if (event == evContourLimit) {
            AskChain(form, 0xB052);
        } else {
            Ui().Beep();
        }
        return;
    case 5:
        // OpenStart is static because the end point arrives in a later call.
        if (!InputPointOf(form, event, OpenStart)) return Ui().Beep();
        return AskPoint(form, 0xB056, 6);
    case 6: {
        tgPoint end;
        if (!InputPointOf(form, event, end)) return Ui().Beep();
        WriteOpenStage(form, end, compensated);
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
        // Both kinds of chain can be cut; the flag passed on tells the generator whether it
        // closes.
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
