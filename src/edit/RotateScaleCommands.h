#pragma once

class CommandEngine;

// The selection set of the current page turned or scaled, or with the copy switch down copied, and the
// copies then form the set.

// 8090: about a centre, by a typed angle in degrees (copied up to 256 times, each a step further) or by
// the angle between the directions to two reference points (one copy).
void RotateCommand(CommandEngine& form, int event);
// 8110: about a base point by a typed factor from 0.01 to 100; dimensions, leader notes, arrows and
// balloons stay as they are (and get no copy).
void ScaleCommand(CommandEngine& form, int event);
