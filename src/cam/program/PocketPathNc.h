#pragma once

#include "document/EntityRecord.h"

class CommandEngine;
struct Lst;
struct Pth;

// What became of the helix the CAM tab asked for: made as wide as asked (or none was asked), made
// narrower for want of room, or replaced by a straight plunge.
enum class HelixEntry { AsAsked, Narrowed, Straight };

// Writes one Z level of a pocket's kernel tool path into the last stage: plunges, cutting passes with
// their arcs as G02 and G03, feed links at depth, retracts, and rapid links at the retract height, each
// followed by its plunge; the level ends with a rapid back over s. z0 is the previous level, z1 this
// one. The level's first plunge runs along a helix when the CAM tab asks for it: as wide as its factor
// asks, or as the room about the plunge point within `reach` (the regions the tool centre may go)
// allows, and straight down where not even half a tool radius fits. The tool never moves sideways at
// rapid speed below the retract height: whenever a rapid move follows a cut, the tool goes up first; a
// plunge, a pass or a feed link that begins away from the tool is reached from above. On the first
// level the moves are stored as the stage's path segments.
// Returns what became of the helix, so that the user can be told.
HelixEntry EmitPocketPath(CommandEngine& form, const Pth& path, const Lst& reach, const tgPoint& s, double z0,
                          double z1, bool first);
