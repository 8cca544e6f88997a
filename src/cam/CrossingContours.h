#pragma once

#include "engine/ContourElm.h"

#include <vector>

// Whether two elements of the picked contours run through one another, away from their ends: where an
// island crosses another or the outline, the pocket, which takes the insides of the contours by parity,
// would cut the material the two share. Elements that meet at their ends, or touch without crossing, do
// not count.
bool PickedContoursCross(const std::vector<tgContourElm>& set);
