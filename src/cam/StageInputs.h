#pragma once

#include <string>

// The generators' shared inputs, set by the machining commands.
extern std::string StageName;
extern double ToolDiameter, StartZ, EndZ;
