#pragma once

class CommandEngine;

// The hatch angle (degrees, -90 .. 90) and pitch (0.1 .. 100) last used, offered for repetition;
// they last for the program's run.
extern double HatchAngle, HatchPitch;

// 7090: closed contours and whole circles picked one after another, then the angle and the pitch:
// parallel lines fill the boundaries by the even-odd rule and become one hatching entity.
void HatchCommand(CommandEngine& form, int event);
