#pragma once

class CommandEngine;

// The editing commands that act on a chained contour: the chain starts at the picked line or arc and
// grows at once, as a click would make it grow; its result (closed, open, the element limit) reaches
// the command as its next event, at step chainStep. False, leaving the step, when the chain could not
// start (the chaining has said why).
bool ChainFromPick(CommandEngine& form, int chainStep);

// The elements of the working contour and the branch candidates last offered, highlighted while the
// contour was chained, show again as a full redraw shows them.
void ShowContourAsShown(CommandEngine& form);
