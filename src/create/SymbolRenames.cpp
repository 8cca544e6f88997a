/*
 * Two three-step commands that look up placed symbols by an old name and apply a new one. Step 0
 * asks for a symbol, step 1 stores its name in SymbolNameInUse, and step 2 takes the new name and
 * walks the entity table. Coordinate quote adds a symbol of the new name at each match and keeps
 * the old one; replace changes the name of the matches themselves. A refused event or a missing
 * file leaves the step as it is, so the user can answer again.
 */
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/SymbolCommands.h"
#include "create/SymbolNames.h"
#include "create/SymbolState.h"

namespace {

// 4050, 4060: the first step takes the symbol whose name the second step's file replaces.
void TakeOldSymbolName(CommandEngine& form, int event, int promptId, int filterId) {
    // The name is stored before the next prompt, as step 2 matches against it and no longer knows
    // the picked index.
    const int index = PickedIndex(form, event, pmSymbol);
    if (index < 0) return RefuseEvent();
    SymbolNameInUse = form.GetText(form.Entities[index].Text1);
    AskForSymbolName(form, promptId, filterId);
    Step(form) = 2;
}

// The new name of the second step, whose file must exist (errorId otherwise, and the step stays).
bool TakeNewSymbolName(CommandEngine& form, int event, int errorId, std::string& name) {
    // TakeSymbolName has already beeped when it fails, so only the missing file needs a message
    // here.
    if (!TakeSymbolName(form, event, name)) return false;
    if (SymbolFilePath(form.Config(), name)) return true;
    ShowOpErrorMsg(errorId);
    return false;
}

bool IsSymbolInUse(const CommandEngine& form, const tgDrawBase& e) {
    return e.Kind == ekSymbol && !e.Deleted && SameSymbolName(form.GetText(e.Text1), SymbolNameInUse);
}

} // namespace

void SymbolCoordQuoteCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4051, pmSymbol, ifValue);
        Step(form) = 1;
        break;
    case 1:
        TakeOldSymbolName(form, event, 0x4052, 0x4053);
        break;
    case 2: {
        std::string name;
        if (!TakeNewSymbolName(form, event, 0x4054, name)) break;
        bool added = false;
        // The new symbols are no candidates themselves.
        const int count = form.EntityCount;
        for (int i = 0; i < count; ++i) {
            const tgDrawBase& e = form.Entities[i];
            if (!e.InView || !IsSymbolInUse(form, e)) continue;
            // The page number is checked against the range before it indexes Pages.
            if (e.Page < 0 || e.Page >= static_cast<int>(form.Pages.size()) || !form.Pages[e.Page].Visible)
                continue;
            // The geometry is copied out because e refers into the entity table, which can move
            // when AddSymbol adds to it; e must not be used after that call.
            const auto g = e.Geometry<SymbolGeom>();
            // Only the insertion point is taken over: a symbol turned and scaled to 2 still gets a
            // new one at angle 0 and scale 1.
            const int index = form.AddSymbol(g.X, g.Y, 0, 1.0, name, true);
            JournalAdded(form, index);
            added = added || index >= 0;
        }
        if (!added) ShowOpErrorMsg(0x4055);
        Restart(form);
        break;
    }
    }
}

void SymbolReplaceCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4061, pmSymbol | pmCurLayer, 0);
        Step(form) = 1;
        break;
    case 1:
        TakeOldSymbolName(form, event, 0x4062, 0x4063);
        break;
    case 2: {
        std::string name;
        if (!TakeNewSymbolName(form, event, 0x4064, name)) break;
        GroupJournal journal(form, uoGroupChange);
        bool changed = false;
        for (int i = 0; i < form.EntityCount; ++i) {
            const tgDrawBase& e = form.Entities[i];
            // Limited to the current page and layer, but InView is not tested, so matches outside
            // the view change too.
            if (e.Page != form.CurPage || e.Layer != form.CurLayer || !IsSymbolInUse(form, e)) continue;
            // The order matters: the symbol is journalled and drawn in pcScreen while Text1 still
            // gives the old name. After the change DrawEntity would work from the new symbol's
            // shape instead.
            journal.Add(i);
            form.DrawEntity(i, pcScreen);
            const int text = form.AddText(name);
            form.Entities[i].Text1 = text;
            form.DrawEntity(i, form.Entities[i].Color);
            changed = true;
        }
        journal.Close();
        if (!changed) ShowOpErrorMsg(0x4065);
        Restart(form);
        break;
    }
    }
}
