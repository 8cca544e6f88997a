#pragma once

#include "kernel/Edg.h"

// The hatch passes of one zig-zag cell: horizontal lines over the cell one step apart, their crossings
// with the cell's boundary in order along each line, duplicates and crossings outside dropped, so that
// hits 2k and 2k + 1 are the two ends of pass k.

struct HchPnt;

struct PassSet {
    Pnt* Hits = nullptr;
    CrvPrm* HitPos = nullptr;
    Edg** HitEdg = nullptr; // the edge whose curve was crossed
    int N = 0;
};

PassSet* CrePassSet(int n); // null when an allocation fails
void DelPassSet(PassSet* set);
// The passes then run from the last line to the first, each the other way.
void RevPassSet(PassSet* set);

// The passes of a cell entered at the entry edge and left at the exit edge (either may be null). Between
// a cut-like entry and exit at different heights the step shrinks so that the lines fit evenly, with an
// odd number of steps for parity 1, an even one for 0, as it falls for -1. dir tells whether the passes
// run upwards (1, kept) or downwards (0, reversed); it is read as the default when neither edge decides.
// exact is 1 when the lines meet the exit's line. Null when the set cannot be made.
PassSet* MakePasses(Ctr* cell, Edg* entry, Edg* exit, double step, int parity, unsigned char* dir,
                    unsigned char* exact);
// The passes of a contour for lines at the angle through the grid of the origin (null: its box centre).
PassSet* HatchCell(Ctr* cell, const Pnt* origin, double step, double angle);

// The number of lines over the contour's box, and a point on line 0 written to first.
int HatchFirstLine(const Ctr* ctr, const Pnt& origin, double step, double cos, double sin, Pnt* first);
int IscCtrHch(const Ctr* ctr, const Pnt& first, double step, double cos, double sin, Lst** lists, int count);
int IscEdgHch(Edg* edge, const Pnt& first, double step, double cos, double sin, Lst** lists, int count);
PassSet* BldPassSet(Lst** lists, int count, double cos, double sin, const Rgn* rgn, const Ctr* cell);
// Sorts the crossings of one line along it and drops duplicates, lone crossings and those outside; the
// number left.
int FltLineHits(Lst* list, double cos, double sin, const Rgn* rgn, const Ctr* cell);
int DropDupHits(Lst* list);
void FltHitsInside(Lst* list, const Rgn* rgn, const Ctr* cell);
void DropFirstHit(Lst* list);
void DropLastHit(Lst* list);
bool CmpHitCoord(const HchPnt* a, const HchPnt* b, int index);
void CpyLineHits(const Lst* list, PassSet* set, int* index);
