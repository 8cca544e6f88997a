#pragma once

class CommandEngine;

// 8120: a parallel copy of each picked line, circle or arc on the side of the click, at the offset
// distance the contour offsets share, in the current attributes on the current layer; each copy is one
// undo step. A typed distance replaces the shared one, also in the middle of picking.
void OffsetCommand(CommandEngine& form, int event);
