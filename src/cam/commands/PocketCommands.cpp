#include "cam/commands/PocketCommands.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/commands/CamCommandSteps.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourChain.h"
#include "cam/path/CrossingContours.h"
#include "cam/program/CamStages.h"
#include "cam/program/PocketNc.h"
#include "cam/program/RingPocketNc.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"

namespace {

constexpr int ContourMask = pmLine | pmCircle | pmArc;

// The prompts and errors of one of the two commands.
struct PocketTexts {
    int parameters, firstContour, notClosed, tooMany, startPoint;
};
constexpr PocketTexts PlainTexts{0xB081, 0xB082, 0xB083, 0xB084, 0xB085};
constexpr PocketTexts IslandTexts{0xB101, 0xB102, 0xB103, 0xB104, 0xB108};

void Ask(CommandEngine& form, int prompt, int mask, int flags, int step) {
    form.ShowPrompt(prompt);
    form.SetInputFlags(mask, flags, 0, 0);
    form.Command().CommandStep = step;
}

void AskStartPoint(CommandEngine& form, int prompt, int step) {
    Ask(form, prompt, pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse, ifSnap | ifPair, step);
}

// A picked circle is a closed contour of its own; any other element starts a chain, whose end comes
// as an event to step 4. False when neither happened.
bool TakePick(CommandEngine& form) {
    const int entity = form.PickIndex;
    if (form.Entities[entity].Kind == ekCircle) {
        form.DrawEntity(entity, pcTrap);
        const auto g = form.Entities[entity].Geometry<ArcGeom>();
        tgContourElm circle;
        circle.EntityIndex = entity;
        circle.Kind = ckCircle;
        circle.CX = g.CX, circle.CY = g.CY, circle.R = g.R;
        form.ContourSet.push_back(circle);
        return true;
    }
    if (PickContour(form, entity, form.InputX, form.InputY, false) == 1) GrowChain(form, 4);
    return false;
}

// Appends the closed chain to the collection, up to its limit (message `tooMany`).
void CollectChain(CommandEngine& form, int tooMany) {
    for (int i = 0; i < form.ContourCount; ++i) {
        if (static_cast<int>(form.ContourSet.size()) >= ContourElementLimit) {
            ShowOpErrorMsg(tooMany);
            return;
        }
        form.ContourSet.push_back(form.Contour[i]);
    }
}

// The chaining step: a closed chain is collected and `next` asked; an open one is refused.
void ChainEnded(CommandEngine& form, int event, const PocketTexts& texts, void (*next)(CommandEngine&)) {
    if (event == evContourClosed) {
        CollectChain(form, texts.tooMany);
        next(form);
    } else if (event == evContourOpen) {
        ShowOpErrorMsg(texts.notClosed);
        form.CommandEvent(evStart);
    } else if (event == evContourLimit) {
        form.CommandEvent(evStart);
    }
}

void TakeStageInputs() {
    ToolDiameter = CamPanel.EditDiameter;
    StartZ = CamPanel.EditBZ;
    EndZ = CamPanel.EditEZ;
}

// Lists the stage the generator wrote, or takes it back when it wrote none.
void FinishStage(bool written, int nameId, const tgPoint& entry) {
    if (written)
        SetStage(StageListName(nameId), entry.X, entry.Y, ToolPos.X, ToolPos.Y);
    else
        DropStage();
}

// The next contour is asked for; an area left uncut, and a helix made narrower than asked or left out,
// are said before the prompt.
void AskNextPocket(CommandEngine& form, int prompt, const PocketNotes& notes) {
    Ask(form, prompt, ContourMask, 0, 3);
    QString said;
    if (notes.PartLeft) said += Program::LangText(0xB08D);
    if (notes.Helix != HelixEntry::AsAsked)
        said += Program::LangText(notes.Helix == HelixEntry::Narrowed ? 0xB08B : 0xB08C);
    if (!said.isEmpty()) form.ShowStatusText(said + Program::LangText(prompt));
}

void AskPocketStart(CommandEngine& form) {
    AskStartPoint(form, PlainTexts.startPoint, 5);
}

void AskAnotherContour(CommandEngine& form) {
    Ask(form, 0xB105, 0, ifYesNo, 5);
}

// Two lines with the same ends in the same order, or two arcs on the same circle over the same span.
bool SameElement(const tgContourElm& a, const tgContourElm& b) {
    if (a.Kind == ckLine && b.Kind == ckLine)
        return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
    const auto arc = [](const tgContourElm& e) { return e.Kind == ckCwArc || e.Kind == ckCcwArc; };
    return arc(a) && arc(b) && a.CX == b.CX && a.CY == b.CY && a.R == b.R && a.A1 == b.A1 && a.A2 == b.A2;
}

bool PickedTwice(const std::vector<tgContourElm>& set) {
    for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j)
            if (SameElement(set[i], set[j])) return true;
    return false;
}

// Two circles about one centre and nothing else: a ring. Any further contour is an island the ring's
// circles would run through.
bool IsRing(const std::vector<tgContourElm>& set) {
    return set.size() == 2 && set[0].Kind == ckCircle && set[1].Kind == ckCircle &&
           Distance(set[0].CX, set[0].CY, set[1].CX, set[1].CY) < CentreTolerance;
}

void PocketSteps(CommandEngine& form, int event, bool contourParallel) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        return AskParameters(form, PlainTexts.parameters);
    case 1:
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        return Ask(form, PlainTexts.firstContour, ContourMask, 0, 3);
    case 3:
        if (event != evPick) return Ui().Beep();
        form.ContourSet.clear();
        if (TakePick(form)) AskPocketStart(form);
        return;
    case 4:
        return ChainEnded(form, event, PlainTexts, AskPocketStart);
    case 5: {
        tgPoint p;
        if (!InputPointOf(form, event, p)) return Ui().Beep();
        TakeStageInputs();
        PocketNotes notes;
        {
            BusyCursor busy;
            AddStage();
            const bool written = MakePocketNc(form, p.X, p.Y, contourParallel, &notes);
            FinishStage(written, contourParallel ? 0xB086 : 0xB087, ToolPos);
        }
        return AskNextPocket(form, PlainTexts.firstContour, notes);
    }
    default:
        form.CommandEvent(evStart);
    }
}

} // namespace

void PocketCommand(CommandEngine& form, int event) {
    PocketSteps(form, event, form.Command().CommandCode != ccZigzagPocket);
}

void IslandPocketCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    const auto askOuter = [&] { Ask(form, IslandTexts.firstContour, ContourMask, 0, 3); };
    switch (step) {
    case 0:
        return AskParameters(form, IslandTexts.parameters);
    case 1:
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        form.ContourSet.clear();
        return askOuter();
    case 3:
        ToolDiameter = CamPanel.EditDiameter;
        if (event != evPick) return Ui().Beep();
        if (TakePick(form)) AskAnotherContour(form);
        return;
    case 4:
        return ChainEnded(form, event, IslandTexts, AskAnotherContour);
    case 5:
        if (event == evYes) return Ask(form, 0xB106, ContourMask, 0, 3);
        if (event != evNo) return Ui().Beep();
        if (const int refusal = PickedTwice(form.ContourSet) ? 0xB107
                                : AnyElementsCross(form.ContourSet) || AnyContoursOverlap(form.ContourSet)
                                    ? 0xB10B
                                    : 0) {
            ShowOpErrorMsg(refusal);
            form.ContourSet.clear();
            return askOuter();
        }
        return AskStartPoint(form, IslandTexts.startPoint, 6);
    case 6: {
        tgPoint p;
        if (!InputPointOf(form, event, p)) return Ui().Beep();
        PocketNotes notes;
        {
            BusyCursor busy;
            TakeStageInputs();
            AddStage();
            tgPoint entry;
            bool written;
            if (IsRing(form.ContourSet)) {
                written = MakeIslandNc(form, p.X, p.Y, entry);
            } else {
                written = MakePocketNc(form, p.X, p.Y, true, &notes);
                entry = ToolPos;
            }
            FinishStage(written, 0xB100, entry);
        }
        form.ContourSet.clear();
        return AskNextPocket(form, IslandTexts.firstContour, notes);
    }
    default:
        form.CommandEvent(evStart);
    }
}
