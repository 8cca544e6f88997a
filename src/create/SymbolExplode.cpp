#include "create/DraftingFrame.h"
#include "create/SymbolCommands.h"
#include "create/SymbolNames.h"
#include "create/SymbolPieces.h"

#include <vector>

namespace {

// The symbol replaced by the entities of its file's records: the symbol's deletion is one undo step,
// the new entities another. A file that gives no entity leaves the symbol as it was.
void ExplodeSymbol(CommandEngine& form, int index, std::ifstream& in) {
    form.DrawEntity(index, pcScreen);
    // A copy: the table moves as the pieces are added.
    const tgDrawBase symbol = form.Entities[index];
    const std::vector<int> added =
        AddSymbolPieces(form, symbol, form.Config().SymbolColor, form.PageDimScale(), in);
    if (added.empty()) {
        form.DrawEntity(index, form.Entities[index].Color);
        return;
    }
    if (form.PushUndo(uoDelete, index)) form.EndUndoGroup();
    form.Entities[index].Deleted = 1;
    GroupJournal journal(form);
    for (int piece : added) journal.Add(piece);
    journal.Close();
}

} // namespace

void SymbolExplodeCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4071, pmSymbol | pmCurLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedIndex(form, event, pmSymbol);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        std::ifstream in;
        if (!OpenSymbolFile(form.Config(), form.GetText(form.Entities[index].Text1), in, 0x4072, 0x4073))
            break;
        ExplodeSymbol(form, index, in);
        Restart(form);
        break;
    }
    }
}
