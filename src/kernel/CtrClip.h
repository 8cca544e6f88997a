#pragma once

#include "kernel/Edg.h"

struct Lnk;

// Clipping a contour against regions or another contour with the intersection graph: the contour gets a
// link at every crossing and at its ends, each stretch between links is classified by a sample point,
// and the stretches on the wanted side become new contours, joined only where they meet. The links are work
// data of one call: afterwards neither the contour nor the regions or the other contour hold any.

// Appends to out (new when null) the pieces of the contour outside every region of the list, joined
// where their ends meet; returns out.
Lst* ClipCtrOutRgns(Ctr* ctr, const Lst* regions, Lst* out);
// Appends to out (new when null) the pieces of the contour on the material side of the other contour
// (inside a counter-clockwise one); returns out.
Lst* ClipCtrInCtr(Ctr* ctr, Ctr* other, Lst* out);
// Sets both sides of the link against the region list; a link with the same side both ways, or the only
// link of its contour, is dropped with its partner.
void ClsLinkRgns(LstNod* node, const Lst* regions);
// The pair rules of the clipping: the stretch from a to b lies outside (OutRule) or inside (InRule).
bool OutRule(const Lnk* a, const Lnk* b);
bool InRule(const Lnk* a, const Lnk* b);
// Joins the first two open contours of the list where the start of one meets the end of the other;
// true when nothing was joined.
bool JoinLoopEnds(Lst* contours);
