#pragma once

#include "engine/CommandTable.h"

// A step function put into the command table for one test; the code's old entry comes back after it.
class ScopedCommandStep {
public:
    ScopedCommandStep(int code, CommandStepFunction step)
        : code_(code), previous_(SetCommandStep(code, step)) {}
    ~ScopedCommandStep() { SetCommandStep(code_, previous_); }
    ScopedCommandStep(const ScopedCommandStep&) = delete;
    ScopedCommandStep& operator=(const ScopedCommandStep&) = delete;

private:
    int code_;
    CommandStepFunction previous_;
};
