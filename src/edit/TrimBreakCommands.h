#pragma once

class CommandEngine;

// The commands that cut one line, circle or arc of the current layer. A piece split off keeps the
// element's colour, line type and width; the element keeps its slot and its first part, and undo takes
// back the new piece first and the element's change with the next step.

// 7040: the picked piece, up to the nearest points where the visible lines, circles and arcs meet the
// element, is removed; an element that nothing meets is deleted.
void TrimCommand(CommandEngine& form, int event);
// 7020: the picked element is split in two at a point given by a click (the foot on a line, the radius
// through the click on a circle or arc), by a point entity, or by a crossing element; the cut is marked.
void BreakCommand(CommandEngine& form, int event);
