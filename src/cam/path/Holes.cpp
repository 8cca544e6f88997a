/*
 * Gives the shared hole list its single definition; it starts out empty.
 */
#include "cam/path/Holes.h"

std::vector<tgHole> Holes;
