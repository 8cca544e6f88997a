#pragma once

#include "document/EntityRecord.h"

// The machining origin in world units: typed points on the CAM tab are taken relative to it.
extern tgPoint MachOrigin;
