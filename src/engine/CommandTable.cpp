#include "engine/CommandTable.h"

#include <map>

namespace {

// Every command that exists, by its code; the command folders put theirs in at start-up. A code that
// is missing has no command yet: its button beeps.
std::map<int, CommandStepFunction>& Table() {
    static std::map<int, CommandStepFunction> table;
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
