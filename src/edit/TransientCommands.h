#pragma once

class CommandEngine;

// Transient commands run in the middle of another command and hand it back, at the step where it
// stood, when their work is done.

// -1: the box of two clicks fills the view, centred, scaled by its longer side on the screen.
void BoxZoomCommand(CommandEngine& form, int event);
// -6: the picked element's line type, width and colour (and a note's size) become the current ones.
void SpoideCommand(CommandEngine& form, int event);
