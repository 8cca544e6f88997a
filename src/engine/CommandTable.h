#pragma once

class CommandEngine;

// A command's step machine: called with every event while its code is the current command code. It
// reads and advances CommandState::CommandStep, shows its prompts and accepted input, beeps on an
// event it does not take and ends a finished command by sending evStart (a transient command instead
// hands control back with ResumeCommand).
using CommandStepFunction = void (*)(CommandEngine& form, int event);

// The step function of a command code; nullptr for a code whose command does not exist.
CommandStepFunction FindCommandStep(int code);

// Replaces the step function of a code (nullptr removes it) and returns the one it had. Each command
// folder registers its commands through this, once, at start-up.
CommandStepFunction SetCommandStep(int code, CommandStepFunction step);
