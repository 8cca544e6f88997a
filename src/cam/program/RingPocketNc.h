#pragma once

#include "document/EntityRecord.h"

class CommandEngine;

// Writes the ring between the two concentric circles that begin form.ContourSet into the stage the
// caller opened, in full circles from the inside out at every level: the first clockwise, the others
// counter-clockwise, one step-over apart, the last one on the outer circle less the tool radius and
// the finishing allowance. The point (x, y) only gives the side of the centre where the tool enters:
// the tool comes down on the innermost circle (entry), goes up before it leaves the ring, and ends
// over (x, y). False, with message 0xB10A and nothing written, when the ring is too narrow.
bool MakeIslandNc(CommandEngine& form, double x, double y, tgPoint& entry);
