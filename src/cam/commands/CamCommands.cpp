/*
 * Connects the machining layer to the command engine at start-up. Hooks let the engine chain
 * contours, handle holes, draw the overlay and clear stages, while the command table leads each
 * command code to its step function.
 */
#include "cam/commands/CamCommands.h"

#include "cam/MachOrigin.h"
#include "cam/commands/CamOverlay.h"
#include "cam/commands/ContourLineCommands.h"
#include "cam/commands/ContourMillCommands.h"
#include "cam/commands/ContourOffsetCommands.h"
#include "cam/commands/HoleCommands.h"
#include "cam/commands/MachOriginCommand.h"
#include "cam/commands/MouseMillCommand.h"
#include "cam/commands/OpenPathCommands.h"
#include "cam/commands/PocketCommands.h"
#include "cam/path/ContourChain.h"
#include "cam/path/Holes.h"
#include "cam/program/CamStages.h"
#include "cam/program/ToolPath.h"
#include "engine/CommandEngine.h"
#include "engine/CommandTable.h"

namespace {

bool ClearHoles() {
    // Noted before clearing, so the caller learns whether there was anything to remove.
    const bool had = !Holes.empty();
    Holes.clear();
    return had;
}

bool HasHoles() {
    return !Holes.empty();
}

tgPoint CurrentMachOrigin() {
    // Read at each call, so the engine gets the origin as it stands now.
    return MachOrigin;
}

} // namespace

void RegisterCamCommands() {
    // The hooks are matched by position. ClearHoles and HasHoles have the same signature, so
    // swapping them would still compile, and a mere question would then empty the list.
    CommandEngine::SetMachiningHooks({ExtendContour, DrawContour, ClearHoles, HasHoles, DrawCamOverlay,
                                      CurrentMachOrigin, MouseMillPreview, ClearStages});
    SetCommandStep(8130, ContourOffsetCommand);
    SetCommandStep(8140, ContourOffsetCornerCommand);
    SetCommandStep(ccManualHole, ManualHoleCommand);
    SetCommandStep(ccAutoHole, AutoHoleCommand);
    SetCommandStep(ccAutoHoleArea, AutoHoleAreaCommand);
    SetCommandStep(ccContourMill, ContourMillCommand);
    SetCommandStep(ccMachOrigin, MachOriginCommand);
    SetCommandStep(ccCompContourMill, CompContourMillCommand);
    SetCommandStep(ccOpenContourMill, OpenContourMillCommand);
    SetCommandStep(ccCompOpenContourMill, CompOpenContourMillCommand);
    SetCommandStep(ccLineCut, LineCutCommand);
    SetCommandStep(ccMouseMill, MouseMillCommand);
    SetCommandStep(ccContourLine, ContourLineCommand);
    SetCommandStep(ccPartContourLine, PartContourLineCommand);
    SetCommandStep(ccPocket, PocketCommand);
    // Both pocket codes enter the same function, which can tell them apart by the running
    // command's code.
    SetCommandStep(ccZigzagPocket, PocketCommand);
    SetCommandStep(ccIslandPocket, IslandPocketCommand);
}
