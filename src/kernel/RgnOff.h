#pragma once

#include "kernel/Edg.h"

struct OffOpt;

// The offset of machining regions: every contour of a region is offset on its own (a contour named by an
// override takes its distance), the loops are merged where they overlap and grouped into regions again,
// counter-clockwise outer contours with clockwise holes. A negative distance shrinks a region.

// The regions of the offset appended to out (new when null); out is returned. A contour whose offset
// fails adds nothing, so a tool that does not fit shows as no region.
Lst* OffRgn(Rgn* rgn, double d, const OffOpt* opt, Lst* out);
// The offset of the outer contour only, the holes kept as they are.
Lst* OffRgnOuter(Rgn* rgn, double d, const OffOpt* opt, Lst* out);
// Each region, or each contour, of the list offset into out (new when null); null as soon as one offset
// runs out of memory; out unchanged for a null list.
Lst* OffRgnLst(Lst* regions, double d, const OffOpt* opt, Lst* out);
Lst* OffCtrLst(Lst* contours, double d, const OffOpt* opt, Lst* out);
// Repeated offsets: out[0] a copy of the contour, out[i] the offset of out[i-1], the loop that continues
// it when the offset splits. The number filled (count when all); an offset that splits with no loop
// continuing gives minus its index.
int OffCtrSteps(Ctr* ctr, double d, int count, const OffOpt* opt, Ctr** out);
// The same with every loop kept: out[i] the list of the offsets of the contours of out[i-1].
int OffCtrLstSteps(Ctr* ctr, double d, int count, const OffOpt* opt, Lst** out);
// Regions of offset loops: the outer loops merged where they overlap (the open ones dropped, and
// counted in OffLoopsLeftOpen, when closed is set, else each a region of its own), then grouped with their
// holes, then the hole loops grouped likewise. The loops given are consumed.
Lst* BldOffRgns(Lst* outer, unsigned char closed, Lst* out, Lst* holes);
// Groups closed loops into regions appended to out: the innermost counter-clockwise loop with the
// clockwise loops inside it, over and over. Clockwise loops inside no counter-clockwise one are deleted
// with what lies inside them; loops no group takes stay in the list.
void GrpRgns(Lst* loops, Lst* out);
