#pragma once

class CommandEngine;

// The step functions of the line commands, registered in the command table under their codes. Each
// remembers what it took in earlier steps (and the values it offers again) for the program run.

// Lines straight from points.
void TwoPointLineCommand(CommandEngine& form, int event);   // 2000
void VertHorzLineCommand(CommandEngine& form, int event);   // 2010
void ContinuousLineCommand(CommandEngine& form, int event); // 2020
void RectangleCommand(CommandEngine& form, int event);      // 2030
void CenterLineCommand(CommandEngine& form, int event);     // 2100
void EndpointMoveCommand(CommandEngine& form, int event);   // 2120
