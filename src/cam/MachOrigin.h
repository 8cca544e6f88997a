#pragma once

#include "document/EntityRecord.h"

class CommandEngine;

// The machining origin in world units, the zero of the NC program's X and Y: typed points on the CAM
// tab are taken relative to it.
extern tgPoint MachOrigin;

// Command 0xB130: the machining origin at a typed or snapped point, or at the nearer end of a picked
// element; the origin mark moves with it. Stages written before keep their words.
void MachOriginCommand(CommandEngine& form, int event);
