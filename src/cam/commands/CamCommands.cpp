#include "cam/CamCommands.h"

#include "cam/CamOverlay.h"
#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourLineCommands.h"
#include "cam/ContourMillCommands.h"
#include "cam/ContourOffsetCommands.h"
#include "cam/HoleCommands.h"
#include "cam/Holes.h"
#include "cam/MachOrigin.h"
#include "cam/MouseMillCommand.h"
#include "cam/OpenPathCommands.h"
#include "cam/PocketCommands.h"
#include "cam/ToolPath.h"
#include "cam/commands/MachOriginCommand.h"
#include "engine/CommandEngine.h"
#include "engine/CommandTable.h"

namespace {

bool ClearHoles() {
    const bool had = !Holes.empty();
    Holes.clear();
    return had;
}

bool HasHoles() {
    return !Holes.empty();
}

tgPoint CurrentMachOrigin() {
    return MachOrigin;
}

} // namespace

void RegisterCamCommands() {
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
    SetCommandStep(ccZigzagPocket, PocketCommand);
    SetCommandStep(ccIslandPocket, IslandPocketCommand);
}
