#pragma once

#include "engine/ContourElm.h"

#include <vector>

// Whether two of the elements run through one another, away from their ends; elements that meet at
// their ends, or touch without crossing, do not count. Where an island crosses another or the outline,
// the pocket, which takes the insides of the contours by parity, would cut the material the two share;
// where a contour crosses itself, its two sides change over and no tool path can keep to one.
bool AnyElementsCross(const std::vector<tgContourElm>& set);

// Whether two of the closed contours of the set (each a circle, or the elements that run round to where
// the first began) lie over one another without one holding the other: each holds points just inside
// the other, as a contour drawn again a hair off itself does, or one pokes out of the other where their
// sides meet at elements' ends, which the crossing test takes for joints. The pocket, by parity, would
// cut the area the two share.
bool AnyContoursOverlap(const std::vector<tgContourElm>& set);
