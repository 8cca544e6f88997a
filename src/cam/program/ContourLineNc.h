#pragma once

class CommandEngine;

// Contour-line machining: a profile (an open chain standing for the wall's cross-section, X the
// offset from the plan contour and Y the height) sliced every Z step into levels, each cut once round
// the plan contour offset by that level's X.

// The start and end of contour element i in its run direction; other kinds leave the outputs alone.
void ContourElmEnds(const CommandEngine& form, int i, double& sx, double& sy, double& ex, double& ey);
// Fills the hole list with the levels of the profile in the working contour, top first: X the
// offset, Y the Z, every Z step from the highest end point down to the lowest, the last exactly at the
// lowest. Marks each level's point; false after message 0xB115 when the profile turns inwards going
// down by more than its rounding, or gives no level.
bool CollectProfileLevels(CommandEngine& form);
// One stage (added here) for the closed plan contour in the working contour, opened at the foot of A:
// at every level the contour offset by the level's X is entered from A and left back to A along the
// CAM tab's leads. Levels left of the zero line run beyond the plan contour. False, with no stage, when
// an offset failed (reported) or gave no path (message 0xB11D), the tool would reach into a level's
// wall on the way in or out (0xB11C), or A lies too near a level's path (0xB11A).
bool MakeContourLineNc(CommandEngine& form, double ax, double ay);
// The same for an open plan contour, entered from P1 and left to P2 at every level, run backwards
// with `reverse`; its refusal for the way in or out is 0xB12D.
bool MakePartContourLineNc(CommandEngine& form, double p1x, double p1y, double p2x, double p2y, bool reverse);
