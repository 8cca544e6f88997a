/*
 * Connects the machining layer to the engine: contour and hole functions as hooks, two offset
 * commands as table steps.
 */
#include "cam/CamCommands.h"

#include "cam/ContourChain.h"
#include "cam/ContourOffsetCommands.h"
#include "cam/Holes.h"
#include "engine/CommandEngine.h"
#include "engine/CommandTable.h"

namespace {

bool ClearHoles() {
    // Read before the clearing, so that the caller learns whether there was anything to clear.
    const bool had = !Holes.empty();
    Holes.clear();
    return had;
}

bool HasHoles() {
    return !Holes.empty();
}

} // namespace

void RegisterCamCommands() {
    CommandEngine::SetMachiningHooks({ExtendContour, DrawContour, ClearHoles, HasHoles});
    SetCommandStep(8130, ContourOffsetCommand);
    SetCommandStep(8140, ContourOffsetCornerCommand);
}
