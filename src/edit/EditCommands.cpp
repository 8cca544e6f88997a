#include "edit/EditCommands.h"

#include "edit/LocalOriginCommand.h"
#include "engine/CommandCodes.h"
#include "engine/CommandTable.h"

void RegisterEditCommands() {
    SetCommandStep(ccLocalOrigin, LocalOriginCommand);
}
