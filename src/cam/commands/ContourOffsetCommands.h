#pragma once

class CommandEngine;

// The distance of the last contour offset, offered for repetition; 10 at start-up.
extern double ContourOffsetDistance;
// Whether the chain the offset command and the sharp-corner offset command picked is closed.
extern bool OffsetChainClosed, CornerChainClosed;

// Command 8130: a picked chain's parallel on the side clicked, with rounded outer corners.
void ContourOffsetCommand(CommandEngine& form, int event);
// Command 8140: the same with sharp corners: every element moved, neighbours extended or trimmed to
// meet.
void ContourOffsetCornerCommand(CommandEngine& form, int event);
