#pragma once

#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <span>

class CommandEngine;

// Where an element begins and ends in its run direction.
tgPoint ElementStart(const tgContourElm& e);
tgPoint ElementEnd(const tgContourElm& e);
// Moves the element's start (or end) to x: a line's end point, or an arc's angle at that end to the
// direction of x from its centre, the arc's angles normalised.
void MoveElementEnd(tgContourElm& e, const tgPoint& x, bool start);

// The element run the other way.
tgContourElm ReversedElement(tgContourElm e);
// The working contour run the other way round: element order and each element's direction. The Mark
// fields stay with their slots.
void ReverseContour(CommandEngine& form);
// Where the working contour begins: the start of element 0 (left alone for a full circle).
void ContourStart(const CommandEngine& form, double& x, double& y);
// Whether p lies inside the closed chain: an odd number of its elements cross the ray up from p.
bool InsideChain(std::span<const tgContourElm> chain, const tgPoint& p);
// 1 when (x, y) lies inside the closed working contour, else 0.
int InContour(const CommandEngine& form, double x, double y);
