#pragma once

class CommandEngine;

// The step functions of the curve commands, registered in the command table under their codes. Each
// remembers what it took in earlier steps (and the values it offers again) for the program run.
void CurveCommand(CommandEngine& form, int event);        // 2130 open, 2140 closed
void CurveEditCommand(CommandEngine& form, int event);    // 2150
void CurveExplodeCommand(CommandEngine& form, int event); // 2160

// Replaces the curve by piecesPerSpan lines along each of its spans, as the display draws them: the
// lines are one undo group and the curve's deletion a second one, so that the first undo brings the
// curve back. When the document refuses every piece, the curve stays.
void ExplodeCurveToLines(CommandEngine& form, int curve, int piecesPerSpan);
