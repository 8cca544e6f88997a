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

// Lines along a constructed direction.
void AngleLineCommand(CommandEngine& form, int event);         // 2040
void RelativeAngleLineCommand(CommandEngine& form, int event); // 2050
void ParallelLineCommand(CommandEngine& form, int event);      // 2060
void PerpendicularLineCommand(CommandEngine& form, int event); // 2070
void MidLineCommand(CommandEngine& form, int event);           // 2090

// Tangents to circles and arcs from points and between them.
void TangentLineCommand(CommandEngine& form, int event); // 2080
