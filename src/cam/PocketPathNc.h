#pragma once

#include "document/EntityRecord.h"

class CommandEngine;
struct Pth;

struct Lst;

// Writes one Z level of a pocket's kernel tool path into the last stage: plunges (the level's first
// one along a helix when the CAM tab asks for it and the helix fits in the reach, the regions the tool
// centre may go), cutting passes with their arcs as G02 and G03,
// feed links at depth, retracts, and rapid links at the retract height, each followed by its plunge;
// the level ends with a rapid back over s. z0 is the previous level, z1 this one. The tool never
// moves sideways at rapid speed below the retract height: whenever a rapid move follows a cut, the
// tool goes up first; a plunge or a pass that begins away from the tool is reached from above. On the
// first level the moves are stored as the stage's path segments.
void EmitPocketPath(CommandEngine& form, const Pth& path, const Lst& reach, const tgPoint& s, double z0,
                    double z1, bool first);
