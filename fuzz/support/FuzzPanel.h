#pragma once

#include "files/CADPanel.h"

// A preview panel of 160 x 120 pixels, made once for the run, emptied and back at scale 1 for
// each input.
TCADPanel& FreshPanel();

// The panel fitted to what it holds and painted, then painted once more at the largest zoom, where
// nearly everything lies far outside the view. A reader that refused its file must have left the
// panel empty; anything else aborts.
void CheckAndPaint(TCADPanel& panel, bool read);
