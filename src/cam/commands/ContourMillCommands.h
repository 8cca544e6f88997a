#pragma once

class CommandEngine;

// Command 0xB040: contour machining. After the CAM tab's parameters, an element of a closed contour
// or a circle is picked and a start point given beside it; the contour, offset by the tool radius and
// the finishing allowance towards the start point, becomes a stage. The command then waits for the
// next element with the same parameters.
void ContourMillCommand(CommandEngine& form, int event);
// Command 0xB140: the same along the drawn contour with cutter compensation.
void CompContourMillCommand(CommandEngine& form, int event);
