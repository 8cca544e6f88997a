#pragma once

class CommandEngine;

// The step functions of the ellipse commands, registered in the command table under their codes. Each
// remembers what it took in earlier steps (and the values it offers again) for the program run.
void EllipseCommand(CommandEngine& form, int event);        // 3060
void EllipseRotateCommand(CommandEngine& form, int event);  // 3070
void EllipseExplodeCommand(CommandEngine& form, int event); // 3080
