/*
 * Fills the engine's command table with editing and transient commands: one SetCommandStep call
 * ties a command code to the function that runs its steps. No command is run here. The
 * registration has to happen before the first of these commands is started, since the table is
 * where its function is put.
 */
#include "edit/EditCommands.h"

#include "edit/ClipboardCommands.h"
#include "edit/DeleteCommands.h"
#include "edit/LayerCopyCommands.h"
#include "edit/LineAdjustCommands.h"
#include "edit/LocalOriginCommand.h"
#include "edit/MirrorCommand.h"
#include "edit/MoveCommands.h"
#include "edit/OffsetCommand.h"
#include "edit/RotateScaleCommands.h"
#include "edit/StretchCommand.h"
#include "edit/TransientCommands.h"
#include "edit/TrapCommands.h"
#include "engine/CommandCodes.h"
#include "engine/CommandTable.h"

void RegisterEditCommands() {
    SetCommandStep(ccLocalOrigin, LocalOriginCommand);
    SetCommandStep(ccBoxZoom, BoxZoomCommand);
    SetCommandStep(ccClipCut, ClipCutCommand);
    SetCommandStep(ccClipCopy, ClipCopyCommand);
    SetCommandStep(ccClipPaste, ClipPasteCommand);
    SetCommandStep(ccSpoide, SpoideCommand);
    // From here on the codes are bare numbers, so a number changed here has to be changed wherever
    // the command is started by it as well.
    SetCommandStep(7000, LineAdjustCommand);
    SetCommandStep(7010, ContinuousLineAdjustCommand);
    SetCommandStep(7070, DeleteCommand);
    SetCommandStep(7080, AreaDeleteCommand);
    SetCommandStep(8000, TrapCommand);
    SetCommandStep(8020, TrapToggleCommand);
    SetCommandStep(8030, TrapReleaseCommand);
    SetCommandStep(8040, TrapDeleteCommand);
    SetCommandStep(8050, TrapLineTypeCommand);
    SetCommandStep(8060, TrapColorCommand);
    SetCommandStep(8070, ParallelMoveCommand);
    SetCommandStep(8080, BaseMoveCommand);
    SetCommandStep(8090, RotateCommand);
    SetCommandStep(8100, MirrorCommand);
    SetCommandStep(8110, ScaleCommand);
    SetCommandStep(8120, OffsetCommand);
    SetCommandStep(8150, StretchCommand);
    SetCommandStep(8160, SingleCopyCommand);
    SetCommandStep(8180, RangeCopyCommand);
    SetCommandStep(8190, SortTrapCommand);
}
