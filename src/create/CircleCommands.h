#pragma once

class CommandEngine;

// The step functions of the circle and arc commands, registered in the command table under their codes.
// Each remembers what it took in earlier steps (and the values it offers again) for the program run.

// Circles and arcs from points and radii.
void CircleCommand(CommandEngine& form, int event);             // 3000
void TangentCircleCommand(CommandEngine& form, int event);      // 3010
void ThreeTangentCircleCommand(CommandEngine& form, int event); // 3020
void ThreePointCircleCommand(CommandEngine& form, int event);   // 3030
void TwoPointArcCommand(CommandEngine& form, int event);        // 3040
void ThreePointArcCommand(CommandEngine& form, int event);      // 3050

// Changes of existing circles, arcs and ellipses.
void ArcToCircleCommand(CommandEngine& form, int event);  // 3090
void CircleToArcCommand(CommandEngine& form, int event);  // 3100
void CenterMoveCommand(CommandEngine& form, int event);   // 3110
void RadiusChangeCommand(CommandEngine& form, int event); // 3120
