#pragma once

// Puts the step functions of the editing and transient commands into the command table.
void RegisterEditCommands();
