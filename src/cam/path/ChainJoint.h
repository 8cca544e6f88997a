#pragma once

#include "engine/ContourElm.h"

// Real drawings leave the ends of a chain's elements micrometres apart; every step after the chaining
// (offsets, regions, their checks) takes the chain for one closed path only when its joints are
// closed, so the chaining closes each joint once, as it takes the element after it.

// Moves the end of `before` and the start of `after`, which lie apart by no more than the chaining
// tolerance, onto one point, each element keeping its kind. An arc keeps its course: a line beside it
// ends where it does. Two lines meet where they cross near the joint, else halfway; two arcs where
// their circles cross near it, else the one whose centre moves less is turned about its far end onto
// the other's end, keeping its radius. False when the ends met already (within a nanometre) and nothing
// moved.
bool CloseJoint(tgContourElm& before, tgContourElm& after);

// Whether closing its joints has left the element with no length to speak of, or run backwards from
// the way `drawn` ran: it is then no part of the path.
bool Collapsed(const tgContourElm& e, const tgContourElm& drawn);
