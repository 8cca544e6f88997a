#pragma once

class CommandEngine;

// Deletes every point, line, circle, arc and symbol of the current page and layer that repeats another
// of its kind or lies within it, recording each deletion in one undo group; returns how many went.
int DeleteDuplicates(CommandEngine& form);
