#pragma once

#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "engine/CommandEngine.h"

struct TrapWindow;

// What the editing commands share: the pick mask of commands that take any element of the current
// layer, the filters with which they walk the entity slots, and their common steps.

inline constexpr int AnyElementOfLayer = pmCurLayer | 0x0FFF;

// A live entity of the current page.
inline bool LiveOnPage(const DrawDocument& doc, const tgDrawBase& e) {
    return !e.Deleted && e.Page == doc.CurPage;
}

// The entity's layer in the current page's list is shown.
inline bool LayerShown(const DrawDocument& doc, const tgDrawBase& e) {
    if (doc.CurPage < 0 || doc.CurPage >= static_cast<int>(doc.Pages.size())) return false;
    const std::vector<tgLayer>& layers = doc.Pages[doc.CurPage].Layers;
    return e.Layer >= 0 && e.Layer < static_cast<int>(layers.size()) && layers[e.Layer].Visible;
}

inline bool OnShownLayer(const DrawDocument& doc, const tgDrawBase& e) {
    return LiveOnPage(doc, e) && LayerShown(doc, e);
}

inline bool OnCurrentLayer(const DrawDocument& doc, const tgDrawBase& e) {
    return LiveOnPage(doc, e) && e.Layer == doc.CurLayer;
}

// A full redraw shows the current layer, hidden or not, and the shown layers of the page.
inline bool InShownLayer(const DrawDocument& doc, const tgDrawBase& e) {
    return e.Layer == doc.CurLayer || LayerShown(doc, e);
}

// Draws an entity of the current page as a full redraw shows it: selected in the set's colour, else in
// its own or, on another layer while the back layers are subdued, in the back-page colour; not at all on
// a hidden layer.
void DrawAsShown(CommandEngine& form, int index);
// The entity leaves the selection set and shows as a full redraw shows it.
void LeaveSet(CommandEngine& form, int index);
// Erases it from the view, unless it lies on a hidden layer, where nothing of it is drawn.
void EraseShown(CommandEngine& form, int index);

// At evStart: the first step's prompt and input, step 1, and true.
bool StartStep(CommandEngine& form, int event, int promptId, int pickMask, int flags);

// Step 1 of a command that takes one element: true when the event picked an entity (PickIndex), else
// a beep.
bool TakePick(CommandEngine& form, int event);

// Corners nearer than this make no window, only a click.
inline constexpr double MinWindowDiagonal = 0.01;

// Marks the entities that `catches` takes, shows them highlighted and counts them; every other mark is
// cleared.
template <class Catches> int MarkCaught(CommandEngine& form, Catches catches) {
    int count = 0;
    for (int i = 0; i < form.EntityCount; ++i) {
        form.Entities[i].Mark = 0;
        if (!catches(form.Entities[i])) continue;
        form.Entities[i].Mark = 1;
        form.DrawEntity(i, pcHit);
        ++count;
    }
    return count;
}

// Marked by a window step and not deleted since: a transient command (a cut) may delete entities while
// the command still asks what to do with them.
inline bool StillMarked(const tgDrawBase& e) {
    return e.Mark && !e.Deleted;
}

// The window steps: the input point is the first corner, from which the rubber rectangle starts, with
// the next prompt.
void TakeFirstCorner(CommandEngine& form, tgPoint& first, int promptId);
// The input point is the opposite corner: false, after a beep, when the window would be a mere click
// (a diagonal below 0.01); else the band goes and w is the window.
bool TakeSecondCorner(CommandEngine& form, tgPoint first, TrapWindow& w);
// Steps 1 and 2 of a window whose corners the command takes by its own rule: at step 1 corner becomes
// the first corner as TakeFirstCorner takes it; at step 2 it is the opposite corner, refused with a
// beep nearer than minDiagonal to the first. True when w is the window.
bool WindowCornerStep(CommandEngine& form, tgPoint corner, tgPoint& first, int promptId, double minDiagonal,
                      TrapWindow& w);

// The step that answers the question about what a window caught: yes or no runs its action and the
// command starts again; any other event beeps.
template <class Yes, class No> void AnswerStep(CommandEngine& form, int event, Yes yes, No no) {
    if (event == evYes)
        yes();
    else if (event == evNo)
        no();
    else
        return RefuseEvent();
    Restart(form);
}
