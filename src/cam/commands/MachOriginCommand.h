#pragma once

class CommandEngine;

// Command 0xB130: the machining origin at a typed or snapped point, or at the nearer end of a picked
// element; the origin mark moves with it. Stages written before keep their words.
void MachOriginCommand(CommandEngine& form, int event);
