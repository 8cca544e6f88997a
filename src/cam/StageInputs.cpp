/*
 * Gives the shared inputs their storage; the numbers start at zero.
 */
#include "cam/StageInputs.h"

std::string StageName;
double ToolDiameter = 0, StartZ = 0, EndZ = 0;
