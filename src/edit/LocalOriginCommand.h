#pragma once

class CommandEngine;

// Transient command -5: the point given next (typed, clicked, snapped, or the point of a picked
// element) becomes the local origin; the point 0,0 switches it off. Then the interrupted command
// resumes.
void LocalOriginCommand(CommandEngine& form, int event);
