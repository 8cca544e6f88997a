#pragma once

#include <vector>

class CommandEngine;
struct tgHole;

// Command 0xB010: holes given one by one, typed or at a picked point, circle centre or symbol; End
// writes them as a drilling stage, Backspace takes the last back.
void ManualHoleCommand(CommandEngine& form, int event);
// Command 0xB020: one circle or symbol picked, a drilling stage of all its like on the current page
// and layer inside the hole area, visited nearest first from the machining origin.
void AutoHoleCommand(CommandEngine& form, int event);
// Command 0xB030: the hole area of the automatic holes from two corners.
void AutoHoleAreaCommand(CommandEngine& form, int event);

// The holes of the automatic search for the picked entity, in drilling order.
std::vector<tgHole> FindLikeHoles(const CommandEngine& form, int picked);
