#pragma once

#include "kernel/Edg.h"
#include "kernel/KrnTol.h"

#include <cstdio>
#include <functional>

struct Lnk;

// Stretches and loops: classified contours are cut at their links into stretches, the stretches that a
// pair rule keeps are walked end to start into new contours, the loops.

// A stretch of a contour from one link to the next (KrnAlloc, freed with KrnFree).
struct Strch {
    EdgLoc From;
    EdgLoc To;
    Pnt FromPnt;
    Pnt ToPnt;
};

// A pair rule: whether the stretch from link a to the next link b is kept. Every rule refuses a and b at
// one place of one edge.
using PairRule = bool (*)(const Lnk* a, const Lnk* b);
bool UniRuleA(const Lnk* a, const Lnk* b); // the first set of a union: inside, or shared the same way
bool UniRuleB(const Lnk* a, const Lnk* b); // the second set of a union: inside
bool MrgRule(const Lnk* a, const Lnk* b);  // the loop merge
bool OffRule(const Lnk* a, const Lnk* b);  // the contour offset: outside, and shared stretches

// Appends the stretches of consecutive link pairs that the rule keeps, after purging the dropped links;
// the last link is not paired with the first.
void MkStretches(Ctr* ctr, PairRule rule, Lst* out);
void MkStretchLst(const Lst* contours, PairRule rule, Lst* out);
// Walks the stretches into loops appended to out (new when null) and returns out; consumes the
// stretches. A walk goes on to the stretch starting nearest where it got to, and is home at its start,
// within `reach`; what it cannot close so is an open loop. Closed loops that bound no area (CtrBounds) are
// dropped.
Lst* WlkLoops(Lst* stretches, Lst* out, double reach = KrnTolMul * KrnZero);
// The loops of a set of loops merged where they overlap; the loops' link lists are freed afterwards. The
// walk closes a merged loop only where its stretches meet within the kernel zero.
Lst* MrgLoops(Lst* loops, Lst* out);
// The loops of the union of two contour sets whose links are made and classified.
Lst* UniteLoops(const Lst* a, const Lst* b, Lst* out);
// The loops of a self-intersecting contour, walked across its crossings.
Lst* SplitSelfX(Ctr* ctr, Lst* out);
// Joins each open loop after the node (null: from the head) with the open loop after it when the end
// of one meets the start of the other within distTol, with tangents parallel within crossTol, and the
// bridge between the last edge of the one and the first of the other is good (when given).
void JoinOpenLoops(Lst* loops, LstNod* after, double distTol, double crossTol,
                   const std::function<bool(const Edg*, const Edg*)>& bridges = {});
// Writes the links of every loop to the stream, for debugging.
void DumpLoops(const Lst* loops, std::FILE* stream);
