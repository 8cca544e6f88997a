#pragma once

#include "document/EntityRecord.h"

// The machining origin in world units, the zero of the NC program's X and Y: typed points on the CAM
// tab are taken relative to it.
extern tgPoint MachOrigin;
