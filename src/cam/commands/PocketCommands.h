#pragma once

class CommandEngine;

// The contour-parallel and the zig-zag pocket (by the command code): closed contours picked one at a
// time, each cleared from a start point as a stage of its own.
void PocketCommand(CommandEngine& form, int event);
// The pocket of an outer contour and the islands picked after it; a ring between two circles about
// one centre is cut in full circles.
void IslandPocketCommand(CommandEngine& form, int event);
