#pragma once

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

// At evStart: the first step's prompt and input, step 1, and true.
bool StartStep(CommandEngine& form, int event, int promptId, int pickMask, int flags);

// Step 1 of a command that takes one element: true when the event picked an entity (PickIndex), else
// a beep.
bool TakePick(CommandEngine& form, int event);

// The window steps: the input point is the first corner, from which the rubber rectangle starts, with
// the next prompt.
void TakeFirstCorner(CommandEngine& form, tgPoint& first, int promptId);
// The input point is the opposite corner: false, after a beep, when the window would be a mere click
// (a diagonal below 0.01); else the band goes and w is the window.
bool TakeSecondCorner(CommandEngine& form, tgPoint first, TrapWindow& w);
