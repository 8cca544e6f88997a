#pragma once

class CommandEngine;

// The step functions of the point commands, registered in the command table under their codes.
void PointCommand(CommandEngine& form, int event);             // 1000
void RelativePointCommand(CommandEngine& form, int event);     // 1010
void IntersectionPointCommand(CommandEngine& form, int event); // 1020
void DefinedPointCommand(CommandEngine& form, int event);      // 1030
void DivisionPointCommand(CommandEngine& form, int event);     // 1040
void PointHighlightCommand(CommandEngine& form, int event);    // 1050
void PointDeleteCommand(CommandEngine& form, int event);       // 1060
