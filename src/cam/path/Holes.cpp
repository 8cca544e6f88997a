#include "cam/Holes.h"

std::vector<tgHole> Holes;
