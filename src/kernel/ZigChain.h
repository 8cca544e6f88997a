#pragma once

#include "kernel/Edg.h"

// The chains of a zig-zag pocket: contours built edge by edge from copies as the cells are cleared;
// an edge that starts where the last chain ends continues it, any other starts a new chain. The end
// point of the last chain is carried along.

void AddChainEdg(Lst* chains, Pnt* end, Edg* edge);
// Drops the last chain's last edge when it is the tail of a boundary section and the edge starts
// where it starts: the tool would go there and straight back.
void DropBacktrack(Lst* chains, const Edg* edge);
// Copies the cell boundary from (e1, t1) to (e2, t2), backwards when forward is false, skipping edges
// with a bit of the mask; marks where passes end beside the section. False when an edge was skipped.
bool CpySec(Edg* e1, const CrvPrm& t1, Edg* e2, const CrvPrm& t2, bool forward, unsigned skip, Lst* out);
void AddChainPieces(bool complete, Pnt* end, Lst* pieces, Lst* chains);
void AddChainSec(Edg* e1, const CrvPrm& t1, Edg* e2, const CrvPrm& t2, bool forward, unsigned skip, Pnt* end,
                 Lst* chains);
void AddLeadLine(const Pnt& a, const Pnt& b, Lst* chains, Pnt* end);
// The way in to p: from the start point vertically to p's height and across to p, or without a start
// point from one radius to the right of p.
void AddLeadIn(double radius, const Pnt* start, const Pnt& p, Lst* chains, Pnt* end);
// Joins chains that meet end to start, reversing one where they meet end to end.
Lst* MrgChains(Lst* chains);
