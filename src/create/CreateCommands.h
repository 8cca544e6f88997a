#pragma once

// Puts the step functions of the drafting commands into the command table.
void RegisterCreateCommands();
