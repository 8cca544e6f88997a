#pragma once

#include "engine/ContourElm.h"

#include <vector>

// Whether two of the elements run through one another, away from their ends; elements that meet at
// their ends, or touch without crossing, do not count. Where an island crosses another or the outline,
// the pocket, which takes the insides of the contours by parity, would cut the material the two share;
// where a contour crosses itself, its two sides change over and no tool path can keep to one.
bool AnyElementsCross(const std::vector<tgContourElm>& set);
