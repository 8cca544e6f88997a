#pragma once

#include "document/EntityRecord.h"

class CommandEngine;

// The last move of the corner commands: an element is made to run up to a point x, the corner or the end
// of a chamfer or fillet. Each works on a copy of the element taken before the command changed anything,
// writes the whole copy back into slot index and redraws it; neither journals, the caller records the
// change.

// A line that x cuts keeps the part nearer to r (its end part on a tie); a line whose extension reaches x
// moves its end nearer to x (the second end on a tie). A line that would come out shorter than
// GeomTolerance is left as it was, not even redrawn.
void FitLineToPoint(CommandEngine& form, tgDrawBase line, tgPoint x, tgPoint r, int index);

// A circle or arc (a circle counts as the arc from 0 to 2 pi and becomes an arc). When x's direction lies
// outside the span, the end nearer to q moves to it, the other end staying and the arc staying
// counter-clockwise; inside the span the part on the side of r stays (the part from x to the end on a
// tie). An arc that would come out shorter than GeomTolerance keeps a span of 0.01 degree. A circle
// whose seam, angle 0, lies at x's direction stays whole, as it was.
void FitArcToPoint(CommandEngine& form, tgDrawBase arc, tgPoint x, tgPoint q, tgPoint r, int index);

// Either of the two by the element's kind.
void FitElementToPoint(CommandEngine& form, const tgDrawBase& element, tgPoint x, tgPoint q, tgPoint r,
                       int index);

// The fitting of a chamfer or fillet, which cuts the corner off up to x and keeps the side of r: an
// element that the cut uses up is deleted rather than left under the new line or arc. It is used up
// when no more than GeomTolerance of it, measured along it, lies beyond x on the side of r, and it
// either ends at x (within GeomTolerance) or lies wholly between x and the corner. Any other element
// is fitted as FitElementToPoint does.
void FitOrDeleteElement(CommandEngine& form, const tgDrawBase& element, tgPoint x, tgPoint corner, tgPoint q,
                        tgPoint r, int index);
