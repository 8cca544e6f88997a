#pragma once

class CommandEngine;

// Command 0xB070: the mouse mill. After the CAM tab's parameters the user gives the points of a free
// polyline, a point taken with Alt held to be reached by a rapid move; Backspace drops the last point
// and End makes the stage, after which the command starts again.
void MouseMillCommand(CommandEngine& form, int event);
