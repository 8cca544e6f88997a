#include "create/CreateCommands.h"

#include "create/LineCommands.h"
#include "engine/CommandTable.h"

void RegisterCreateCommands() {
    SetCommandStep(2000, TwoPointLineCommand);
    SetCommandStep(2010, VertHorzLineCommand);
    SetCommandStep(2020, ContinuousLineCommand);
    SetCommandStep(2030, RectangleCommand);
    SetCommandStep(2040, AngleLineCommand);
    SetCommandStep(2050, RelativeAngleLineCommand);
    SetCommandStep(2060, ParallelLineCommand);
    SetCommandStep(2070, PerpendicularLineCommand);
    SetCommandStep(2080, TangentLineCommand);
    SetCommandStep(2090, MidLineCommand);
    SetCommandStep(2100, CenterLineCommand);
    SetCommandStep(2120, EndpointMoveCommand);
}
