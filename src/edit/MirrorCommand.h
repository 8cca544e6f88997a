#pragma once

class CommandEngine;

// 8100: the selection set of the current page mirrored in the whole line through a picked line, or with
// the copy switch down one mirrored copy added, and the copies then form the set. Notes, leader notes,
// arrows and balloons are never mirrored: they stay where they are and stay in the set.
void MirrorCommand(CommandEngine& form, int event);
