#pragma once

#include "document/EntityRecord.h"

#include <string>

class CommandEngine;

// Steps the machining commands share.

// The first step: the tool stands after the last stage, the parameter panel is on and nothing else is
// taken; step 1 waits for the parameters.
void AskParameters(CommandEngine& form, int prompt);
// The point an input, snap, point or pick event gives; false for any other event.
bool InputPointOf(CommandEngine& form, int event, tgPoint& p);
// Lets the chain PickContour started grow by a click on the drawing view; its end comes as an event
// to `step`.
void GrowChain(CommandEngine& form, int step);
// The name of a stage in the list: the command's text, " Z" and the end depth.
std::string StageListName(int textId);
