/*
 * Closes the gaps between neighbouring elements of a closed chain. The steps take a tolerance,
 * then a pick, then the chain's outcome; only a closed chain goes to RepairJunctions, whose result
 * is marked, written back to the entities and reported.
 */
#include "cam/path/ContourChain.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/AnalysisCommands.h"
#include "edit/ContourPick.h"
#include "edit/ContourRepair.h"
#include "platform/UiService.h"

namespace {

// Both limits are themselves accepted: 0.001 and 1 pass, 0.0009 is refused and the step stays at 1
// for another value.
constexpr double SmallestTolerance = 0.001, LargestTolerance = 1;

// The repaired elements go back into their entities, every one of the chain, as one undo group.
void WriteBack(CommandEngine& form, const std::vector<tgContourElm>& chain) {
    GroupJournal journal(form, uoGroupChange);
    for (const tgContourElm& c : chain) {
        const int i = c.EntityIndex;
        journal.Add(i);
        // The old shape has to be painted over in the screen colour before SetGeometry replaces
        // it; afterwards its position is lost.
        form.DrawEntity(i, pcScreen);
        tgDrawBase& e = form.Entities[i];
        if (c.Kind == ckLine)
            e.SetGeometry(LineGeom{c.X1, c.Y1, c.X2, c.Y2});
        else
            e.SetGeometry(ArcGeom{c.CX, c.CY, c.R, c.A1, c.A2});
        form.DrawEntity(i, e.Color);
    }
    journal.Close();
}

// Needs at least one count above zero, or the box would be empty. Two repaired and one unresolved
// give two lines and the warning icon.
void Report(const ContourRepairResult& r) {
    QString text;
    if (r.Repaired > 0)
        text = Program::LangText(0x9056) + QString::number(r.Repaired) + Program::LangText(0x9057);
    if (r.Unresolved > 0) {
        if (!text.isEmpty()) text += QStringLiteral("\r\n");
        text += Program::LangText(0x9058) + QString::number(r.Unresolved) + Program::LangText(0x9059);
    }
    Ui().MessageBox(text, Program::MsgCaption, MsgButtons::Ok,
                    r.Unresolved > 0 ? MsgIcon::Warning : MsgIcon::Information);
}

// Marks every junction it moved; a chain whose junctions were all closed already stays as it is,
// without a message.
void Repair(CommandEngine& form) {
    // Work is done on a copy cut to ContourCount, the part of form.Contour in use.
    std::vector<tgContourElm> chain(form.Contour.begin(), form.Contour.begin() + form.ContourCount);
    const ContourRepairResult r = RepairJunctions(chain);
    for (const tgPoint& j : r.Joints) form.DrawSquareMark(j.X, j.Y);
    // Parallel lines yield an unresolved junction but no joint, so a chain can be reported without
    // any entity being rewritten.
    if (!r.Joints.empty()) WriteBack(form, chain);
    if (r.Repaired > 0 || r.Unresolved > 0) Report(r);
}

} // namespace

void ContourRepairCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x9051, 0, ifValue);
        form.SetRepeatValue(true, RepairTolerance);
        Step(form) = 1;
        return;
    case 1:
        if (!TakeTypedValue(event)) return;
        if (form.InputValue < SmallestTolerance || form.InputValue > LargestTolerance)
            return ShowOpErrorMsg(0x9052);
        RepairTolerance = form.InputValue;
        AskFor(form, 0x9053, pmLine | pmArc, 0);
        form.SetRepeatValue(false, 0);
        Step(form) = 2;
        return;
    case 2:
        if (PickedIndex(form, event, pmLine | pmArc) < 0) return RefuseEvent();
        ChainFromPick(form, 3);
        return;
    case 3:
        if (event == evContourClosed) {
            Repair(form);
        } else if (event == evContourOpen) {
            ShowOpErrorMsg(0x9054);
        } else if (event != evContourLimit) {
            // Any other event leaves the command waiting for the chain's outcome; the element
            // limit falls through to Restart with nothing repaired.
            return;
        }
        return Restart(form);
    default:
        return;
    }
}
