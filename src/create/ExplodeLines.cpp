/*
 * Swaps one element for a run of lines. The lines are added undrawn first, because only their
 * indices tell whether anything can replace the element; journalling, deletion and drawing follow
 * once at least one exists.
 */
#include "create/ExplodeLines.h"

#include "create/DraftingFrame.h"
#include "display/PenCodes.h"

#include <vector>

namespace {

void DeleteElement(CommandEngine& form, int element) {
    // Recorded before the flag is set, so the journal sees the element undeleted.
    if (form.PushUndo(uoDelete, element)) form.EndUndoGroup();
    form.Entities[element].Deleted = 1;
}

} // namespace

bool ReplaceByLines(CommandEngine& form, int element, std::span<const tgPoint> chain, ExplodeOrder order) {
    // A copy, so the attributes do not depend on Entities while AddLine adds to the document.
    const tgDrawBase source = form.Entities[element];
    // The lines are drawn only once the element is off the screen, where they would lose the pixels
    // they share with it.
    std::vector<int> lines;
    // A chain of n points gives at most n - 1 lines; an empty or single-point chain gives none.
    for (size_t i = 1; i < chain.size(); ++i) {
        const tgPoint a = chain[i - 1], b = chain[i];
        const int line =
            form.AddLine(source.Color, source.LineType, source.LineWidth, a.X, a.Y, b.X, b.Y, false);
        if (line >= 0) lines.push_back(line);
    }
    if (lines.empty()) return false;

    if (order == ExplodeOrder::DeleteFirst) DeleteElement(form, element);
    GroupJournal journal(form);
    for (int line : lines) journal.Add(line);
    journal.Close();
    if (order == ExplodeOrder::LinesFirst) DeleteElement(form, element);

    form.DrawEntity(element, pcScreen);
    for (int line : lines) form.DrawEntity(line, form.Entities[line].Color);
    return true;
}
