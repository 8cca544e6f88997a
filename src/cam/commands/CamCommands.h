#pragma once

// Puts the machining layer's commands into the engine's table, and its contour chaining and hole list
// into the engine's hooks.
void RegisterCamCommands();
