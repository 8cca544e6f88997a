#pragma once

#include "engine/ContourElm.h"

#include <vector>

// The parallel of an open chain at `distance` (positive to the left of its run direction, negative to
// the right), made from the chain itself in one go: every element moved, an arc about each corner the
// moved ends part at, the moved elements cut where they cross, and only the pieces kept that lie the
// whole distance from the chain, joined from the first one on. Where the kept pieces fall apart, the
// parallel ends with the part it began with. Empty when fewer than two pieces are left.
std::vector<tgContourElm> ExactOffset(const std::vector<tgContourElm>& chain, double distance);

// Whether every element of `offset` keeps `distance` (its size) from every element of `chain`, but for
// the last bits of a double, and no arc of it has turned inside out.
bool KeepsItsDistance(const std::vector<tgContourElm>& offset, const std::vector<tgContourElm>& chain,
                      double distance);
