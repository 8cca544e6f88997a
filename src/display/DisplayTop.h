#pragma once

#include "display/EntityView.h"

// The uppermost display layer of the drawing form; the command engine builds on it. Each display
// layer that is added on top of the others becomes this.
using DisplayTop = EntityView;
