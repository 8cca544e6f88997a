#pragma once

class CommandEngine;

// Command 0xB050: open-contour machining. After the CAM tab's parameters an element of an open chain
// is picked on the side to cut, then a start and an end point are given; the chain, offset by the tool
// radius and the finishing allowance to the clicked side and run from its end nearer the start
// point, becomes a stage. The command then waits for the next chain with the same parameters.
void OpenContourMillCommand(CommandEngine& form, int event);
// Command 0xB150: the same along the drawn chain with cutter compensation.
void CompOpenContourMillCommand(CommandEngine& form, int event);
// Command 0xB060: line machining. Each picked chain, open or closed, is cut with the tool centre on
// it, as a stage of its own.
void LineCutCommand(CommandEngine& form, int event);
