#pragma once

#include "kernel/Edg.h"
#include "kernel/MonoSplit.h"

// The cells of a zig-zag pocket: the pieces of the monotone split, their edge and cell marks, the
// pairing of the cut segments that two cells share, and the place where cutting starts.

// Edge Flags of the zig-zag pocket, beside the role marks EdgBnd and EdgIsl and the cut marks
// EdgCutNeg and EdgCutPos of the split.
constexpr unsigned EdgUsed = 4;          // cut already
constexpr unsigned EdgPassA = 0x20;      // a pass ended at the edge on the one side (its Mate: the other)
constexpr unsigned EdgPassB = 0x40;      // ... on the other side
constexpr unsigned EdgCross0 = 0x80;     // crossing direction over a cut segment (its Mate: the other)
constexpr unsigned EdgCross1 = 0x100;    // ...
constexpr unsigned EdgHorz = 0x200;      // horizontal boundary line of a cell
constexpr unsigned EdgStartMark = 0x400; // where cutting of a cell begins
constexpr unsigned EdgSecEnd = 0x800;    // last piece of a copied boundary section that is no cut

// Cell Flags: EdgCutNeg, EdgCutPos, EdgHorz and EdgStartMark when the cell has such edges, and:
constexpr unsigned CellDone = 4;

// The start cases of FndStartCell.
enum StartKind : int {
    StartInside = 0,
    StartLead = 1,  // the start lies outside: a lead line runs to the boundary
    StartOnBnd = 2, // on a cell's boundary
    StartNone = 3,
};

// The neighbours of an edge round its cell.
Edg* CellPrevEdg(const Edg* edge);
Edg* CellNextEdg(const Edg* edge);
// The edge is not null and is a cut segment or a horizontal boundary line.
bool IsCutLike(const Edg* edge);
bool IsHorzLine(const Edg* edge);
// Mate links between coincident cut segments running opposite ways.
void PairCutSegs(Lst* cells);
void MarkCellCuts(Ctr* cell);
void MarkPassStart(Edg* edge);
void MarkPassEnd(Edg* edge);
// The first start-marked edge of the first cell not cleared that has one.
Edg* FirstEntry(const Lst* cells);
// Starts the cell at the location: its first and last edges carry the start marker, and the cell goes
// to the head of the list.
void StartAtLoc(Ctr* cell, Lst* cells, const EdgLoc& loc);
// Makes the start of the first cell: at the start point (or a point inside the first cell when null),
// written to p. Returns a StartKind.
int FndStartCell(Lst* cells, const Pnt* start, Pnt* p);
