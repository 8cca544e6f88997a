#pragma once

class CommandEngine;

// A picked line or arc starts a contour chain, which grows at once by the drawing view's click; the
// command then stands at nextStep and hears there whether the chain closed, ended open or grew too
// long. Any other event beeps; a chain that could not be started (reported) leaves the step as it was.
void ChainFromPick(CommandEngine& form, int event, int nextStep);
