#pragma once

class CommandEngine;

// Command 0xB110: contour-line machining. After the CAM tab's parameters the profile is picked and
// sliced into levels, then each closed plan contour picked with a start point beside it becomes a
// stage with the same levels.
void ContourLineCommand(CommandEngine& form, int event);
// Command 0xB120: partial contour-line machining, the plan contour an open chain run from an entry
// point to an exit point.
void PartContourLineCommand(CommandEngine& form, int event);
