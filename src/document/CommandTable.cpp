#include "document/CommandTable.h"

#include "document/CommandCodes.h"
#include "edit/LocalOriginCommand.h"

#include <map>

namespace {

// Every command that exists, by its code. A code that is missing here has no command yet: its button
// beeps.
std::map<int, CommandStepFunction>& Table() {
    static std::map<int, CommandStepFunction> table = {
        {ccLocalOrigin, LocalOriginCommand},
    };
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
