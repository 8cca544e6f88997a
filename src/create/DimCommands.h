#pragma once

class CommandEngine;

// The step functions of the dimension commands, registered in the command table under their codes.

// Linear dimensions of the horizontal or vertical distance between two picked things.
void HorizontalDimCommand(CommandEngine& form, int event); // 5000
void VerticalDimCommand(CommandEngine& form, int event);   // 5010
// The true distance between two points, lines or circles.
void DistanceDimCommand(CommandEngine& form, int event); // 5020

// Dimensions of one picked line, circle or arc.
void ChamferDimCommand(CommandEngine& form, int event);      // 5030
void DiameterDimCommand(CommandEngine& form, int event);     // 5040, and 5050 with a leader
void RadiusDimCommand(CommandEngine& form, int event);       // 5060, and 5080 inside the circle
void LeaderRadiusDimCommand(CommandEngine& form, int event); // 5090
// Sets where the dimension line of an inner radius dimension starts.
void RadiusLeaderShortenCommand(CommandEngine& form, int event); // 5070

// The angle between two picked lines, and the length of a picked arc.
void AngleDimCommand(CommandEngine& form, int event);     // 5100
void ArcLengthDimCommand(CommandEngine& form, int event); // 5110
// The x and y offsets of points from an origin given once per run.
void CoordinateDimCommand(CommandEngine& form, int event); // 5120

// Changes to dimensions of the current page and layer: their text moved, lined up with a reference
// dimension or centred on the dimension line, one extension line hidden or shown again, and the texts,
// arrows and oblique angle edited in the dimension edit dialog.
void DimMoveCommand(CommandEngine& form, int event);         // 5150
void DimAlignCommand(CommandEngine& form, int event);        // 5160
void DimCenterAllCommand(CommandEngine& form, int event);    // 5170
void DimExtLineEraseCommand(CommandEngine& form, int event); // 5180
void DimEditCommand(CommandEngine& form, int event);         // 5190
