#pragma once

class CommandEngine;

// 8150: what a window catches on the current page's shown layers is changed by a typed displacement,
// as one undo step: the ends of lines and the measured points of linear dimensions inside the window
// move, so that these stretch (a dimension is measured again), and everything else caught moves whole.
// Ellipses, curves, hatchings and arcs drawn as construction lines stay.
void StretchCommand(CommandEngine& form, int event);
