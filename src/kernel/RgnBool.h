#pragma once

#include "kernel/Edg.h"

struct BoolWrk;
struct Pce;

// Booleans of regions on exact lines and arcs. Both operands are cleaned and cut into pieces at their
// intersections (BoolPrep.h), every piece is classified against the other region as inside, outside or
// on its boundary running the same or the opposite way, and the pieces of the result are chained and
// nested into new regions: counter-clockwise outer contours, clockwise holes. The cleaning works on
// copies of the operands, which stay as they are.
//
// Every operation returns out (a new list when null) with the result regions appended, or null when a
// piece could not be classified or the result pieces did not close into contours; out is then unchanged.
// A wrong region is never given as a success.

Lst* UniRgn(Rgn* a, Rgn* b, Lst* out);
Lst* SubRgn(Rgn* a, Rgn* b, Lst* out); // a minus b
Lst* IntRgn(Rgn* a, Rgn* b, Lst* out);

// Classifies a's pending pieces against b's region, pieces on b's boundary together with the coincident
// piece of b. A piece whose samples do not agree, or lie on b's boundary with no coincident piece, stays
// pending and the result is false.
bool ClsPces(BoolWrk* a, BoolWrk* b);
// The node of the first piece of the list through the piece's middle point, and whether the two run the
// same way; null when none.
LstNod* FndCoPce(const Pce* pce, const Lst* pending, bool* same);

// Lists of regions; each leaves out unchanged and returns null on failure.
// R minus every island; the islands are merged first where they overlap. R and the islands stay.
Lst* SubRgnIsls(const Rgn* r, const Lst* islands, Lst* out);
Lst* SubRgnLst(const Rgn* r, const Lst* regions, Lst* out); // R minus each region in turn
// Every region of the running list is replaced by its regions minus r; false on failure.
bool SubRgnStep(Rgn* r, Lst* running, Lst* scratch);
Lst* SubCtrCtrs(Ctr* ctr, const Lst* contours, Lst* out);
Lst* SubCtrRgns(Ctr* ctr, const Lst* regions, Lst* out);
Lst* UniRgnLst(const Rgn* r, const Lst* regions, Lst* out);
// The first region of the running list is replaced by its union with r, the others by copies of
// themselves; false on failure.
bool UniRgnStep(Rgn* r, Lst* running, Lst* scratch);
Lst* IntRgnLst(Rgn* r, const Lst* regions, Lst* out);
// IntRgnLst into out, whose regions then replace those of the list; the list is returned.
Lst* IntRgnLstIn(Rgn* r, Lst* regions, Lst* out);
Lst* IntRgnAll(const Lst* regions, Lst* out);
// Merges the overlapping regions of the list by union: the merged ones are deleted, the others and the
// unions move to out, and the list is left empty. On failure null: out is unchanged and the list holds
// regions covering the same area.
Lst* MrgRgns(Lst* regions, Lst* out);
int RgnEdgCnt(const Rgn* rgn);
