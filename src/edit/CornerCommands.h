#pragma once

class CommandEngine;

// The commands that finish the corner of two picked lines, circles or arcs of the current layer: each
// picked element is fitted to the corner (a circle becomes an arc), and chamfer and fillet add the
// chamfer line or the fillet arc in the current attributes; an element that the chamfer or fillet uses
// up is deleted. Undo restores both elements in one step; a chamfer line or fillet arc goes with the
// next.

// 7030: the two elements meet at their intersection (of two, the one nearer to the first pick), each
// keeping its part on the side of its own pick point.
void EdgeCommand(CommandEngine& form, int event);
// 7050: a typed distance from the corner; every possible chamfer is shown and the click nearest to one's
// midpoint chooses it.
void ChamferCommand(CommandEngine& form, int event);
// 7060: a typed radius; every circle of that radius touching both elements is shown and the click nearest
// to one's outline chooses it.
void FilletCommand(CommandEngine& form, int event);
