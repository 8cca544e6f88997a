/*
 * Runs the two commands that carry a profile along a plan contour, one for closed contours and one
 * for open ones. Both first take the parameters and an open profile through ProfileSteps, then
 * pick and chain the plan contour. The closed one needs a start point before chaining, the open
 * one an entry and an exit point after it. Success and most refusals lead back to the plan prompt,
 * so one profile can serve several contours. The picks and points live in statics, because each
 * event is a separate call.
 */
#include "cam/commands/ContourLineCommands.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/commands/CamCommandSteps.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourShape.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourLineNc.h"
#include "core/UserMessages.h"
#include "display/PreviewKinds.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"

namespace {

// An event no part of the program sends today; the chaining steps answer it all the same.
constexpr int evChainRefused = 23;

constexpr int PointMask = pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse;

// The picked plan contour and its start point, or the entry point of the open one, kept between steps.
int ContourLineEntity = -1;
tgPoint ContourLineStart, PartLineEntry;

void Ask(CommandEngine& form, int prompt, int pickMask, int flags, int step) {
    form.ShowPrompt(prompt);
    form.SetInputFlags(pickMask, flags, 0, 0);
    form.Command().CommandStep = step;
}

// Steps 1 to 3, the same for both commands: the parameters and the profile. The ids of the prompts
// and messages differ by the commands' codes.
bool ProfileSteps(CommandEngine& form, int event, int code) {
    int& step = form.Command().CommandStep;
    // Ids are offsets from the command's code: a code of 0xB110 would give 0xB112 for the profile
    // and 0xB116 for the plan.
    const int profilePrompt = code + 2, planPrompt = code + 6;
    switch (step) {
    case 1:
        if (event != evParams) {
            // A refused event still returns true, since the step belongs here and the caller must
            // not handle it again.
            Ui().Beep();
            return true;
        }
        ToolPos = MachOrigin;
        Ask(form, profilePrompt, pmLine | pmArc, 0, 2);
        return true;
    case 2:
        if (event != evPick) {
            Ui().Beep();
            return true;
        }
        // Without a started chain the step stays at 2 and another element can be picked.
        if (PickContour(form, form.PickIndex, form.InputX, form.InputY, false) == 1) GrowChain(form, 3);
        return true;
    case 3:
        if (event == evContourClosed) {
            ShowOpErrorMsg(code + 3);
            Ask(form, profilePrompt, pmLine | pmArc, 0, 2);
        } else if (event == evContourOpen) {
            // The levels are collected now, because the plan contour is later chained in the same
            // form. If that fails, the profile is asked for again.
            if (CollectProfileLevels(form))
                Ask(form, planPrompt, pmLine | pmArc, 0, 4);
            else
                Ask(form, profilePrompt, pmLine | pmArc, 0, 2);
        } else if (event == evChainRefused) {
            ShowOpErrorMsg(code + 4);
            form.CommandEvent(evStart);
        } else if (event == evContourLimit) {
            form.CommandEvent(evStart);
        } else {
            Ui().Beep();
        }
        return true;
    default:
        // Steps from 4 on are the caller's own.
        return false;
    }
}

void Restart(CommandEngine& form) {
    form.SetViewCursor(0);
    form.CommandEvent(evStart);
}

} // namespace

void ContourLineCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    if (step == 0) return AskParameters(form, 0xB111);
    // From here on the step is 4 or higher, or one that the default case restarts.
    if (ProfileSteps(form, event, ccContourLine)) return;
    const auto askPlan = [&] { Ask(form, 0xB116, pmLine | pmArc, 0, 4); };
    switch (step) {
    case 4:
        if (event != evPick) return Ui().Beep();
        // The pick is only remembered here; chaining waits for the start point, which is also the
        // point handed to PickContour.
        ContourLineEntity = form.PickIndex;
        ToolDiameter = CamPanel.EditDiameter;
        CutToLeft = CamPanel.ToLeftButton;
        return Ask(form, 0xB117, PointMask, ifSnap | ifPair, 5);
    case 5:
        if (!InputPointOf(form, event, ContourLineStart)) return Ui().Beep();
        // A point that is not beside the picked element cannot start the chain, so the element has
        // to be picked again too.
        if (!IsBesideEntity(form, ContourLineEntity, ContourLineStart.X, ContourLineStart.Y)) {
            ShowOpErrorMsg(0xB118);
            return askPlan();
        }
        if (PickContour(form, ContourLineEntity, ContourLineStart.X, ContourLineStart.Y, false) == 1)
            GrowChain(form, 6);
        return;
    case 6:
        if (event == evContourClosed) {
            // Comes before ContourStart, which reads back the start that this call settles.
            SetContourStart(form, ContourLineStart.X, ContourLineStart.Y);
            tgPoint s;
            ContourStart(form, s.X, s.Y);
            // The start point needs some distance from the contour's start: with a diameter of 10,
            // anything nearer than 2 is refused.
            if (Distance(ContourLineStart.X, ContourLineStart.Y, s.X, s.Y) < 0.2 * ToolDiameter) {
                ShowOpErrorMsg(0xB11A);
            } else {
                // The busy cursor lasts to the end of this block, so it covers the NC generation
                // and the end of the preview.
                BusyCursor busy;
                MakeContourLineNc(form, ContourLineStart.X, ContourLineStart.Y);
                form.EndPreview();
            }
            return askPlan();
        }
        // Only a closed plan contour will do here; the other command takes open ones.
        if (event == evContourOpen || event == evChainRefused) {
            ShowOpErrorMsg(0xB119);
            return askPlan();
        }
        if (event == evContourLimit) return form.CommandEvent(evStart);
        return Ui().Beep();
    default:
        Restart(form);
    }
}

void PartContourLineCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    if (step == 0) return AskParameters(form, 0xB121);
    if (ProfileSteps(form, event, ccPartContourLine)) return;
    const auto askPlan = [&] { Ask(form, 0xB126, pmLine | pmArc, 0, 4); };
    switch (step) {
    case 4:
        if (event != evPick) return Ui().Beep();
        ToolDiameter = CamPanel.EditDiameter;
        // The side is fixed, not read from the panel: the chain is started with the click on its
        // left, so the click itself chooses the side.
        CutToLeft = true;
        if (PickContour(form, form.PickIndex, form.InputX, form.InputY, true) == 1) GrowChain(form, 5);
        return;
    case 5:
        if (event == evContourClosed) {
            ShowOpErrorMsg(0xB127);
            return askPlan();
        }
        if (event == evContourOpen) {
            // A single element is not enough for this command, so the plan contour is asked for
            // again.
            if (form.ContourCount < 2) {
                ShowOpErrorMsg(0xB128);
                return askPlan();
            }
            Ask(form, 0xB12A, PointMask, ifSnap | ifPair, 6);
            // Shows the tool at its true radius while the entry and exit points are chosen; step 7
            // ends this preview.
            form.PreviewToolCircle(form.InputX, form.InputY, ToolDiameter / 2, pfStart | pfDraw);
            return;
        }
        if (event == evChainRefused) ShowOpErrorMsg(0xB129);
        // A refused chain has just had its message; reaching the limit returns to the plan prompt
        // without one from here.
        if (event == evChainRefused || event == evContourLimit) return askPlan();
        return Ui().Beep();
    case 6:
        if (!InputPointOf(form, event, PartLineEntry)) return Ui().Beep();
        return Ask(form, 0xB12B, PointMask, ifSnap | ifPair, 7);
    case 7: {
        tgPoint exit;
        if (!InputPointOf(form, event, exit)) return Ui().Beep();
        form.EndPreview();
        // The chain's own direction came from the click, so the points decide which way it is run.
        // With its start at X0, the entry at X110 and the exit at X-10, the exit is nearer (10
        // against 110) and reverse is true; equal distances keep the direction.
        const tgPoint s0 = ElementStart(form.Contour[0]);
        const bool reverse =
            Distance(exit.X, exit.Y, s0.X, s0.Y) < Distance(PartLineEntry.X, PartLineEntry.Y, s0.X, s0.Y);
        {
            BusyCursor busy;
            MakePartContourLineNc(form, PartLineEntry.X, PartLineEntry.Y, exit.X, exit.Y, reverse);
        }
        form.EndPreview();
        // The profile levels are not collected again, so the next plan contour uses the same ones.
        return askPlan();
    }
    default:
        Restart(form);
    }
}
