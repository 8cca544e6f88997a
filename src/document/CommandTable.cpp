#include "document/CommandTable.h"

#include "create/LineCommands.h"
#include "document/CommandCodes.h"
#include "edit/LocalOriginCommand.h"

#include <map>

namespace {

// Every command that exists, by its code. A code that is missing here has no command yet: its button
// beeps.
std::map<int, CommandStepFunction>& Table() {
    // One row a command, in code order.
    // clang-format off
    static std::map<int, CommandStepFunction> table = {
        {ccLocalOrigin, LocalOriginCommand},
        {2000, TwoPointLineCommand},
        {2010, VertHorzLineCommand},
        {2020, ContinuousLineCommand},
        {2030, RectangleCommand},
        {2040, AngleLineCommand},
        {2050, RelativeAngleLineCommand},
        {2060, ParallelLineCommand},
        {2070, PerpendicularLineCommand},
        {2080, TangentLineCommand},
        {2090, MidLineCommand},
        {2100, CenterLineCommand},
        {2120, EndpointMoveCommand},
    };
    // clang-format on
    return table;
}

} // namespace

CommandStepFunction FindCommandStep(int code) {
    const auto found = Table().find(code);
    return found == Table().end() ? nullptr : found->second;
}

CommandStepFunction SetCommandStep(int code, CommandStepFunction step) {
    const CommandStepFunction previous = FindCommandStep(code);
    if (step)
        Table()[code] = step;
    else
        Table().erase(code);
    return previous;
}
