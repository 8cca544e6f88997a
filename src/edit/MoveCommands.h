#pragma once

class CommandEngine;

// The selection set of the current page displaced, or with the copy switch down copied, and the copies
// then form the set.

// 8070: by a typed displacement; copies up to 256 times in a row, each a displacement further.
void ParallelMoveCommand(CommandEngine& form, int event);
// 8080: from a base point to a target point; one copy.
void BaseMoveCommand(CommandEngine& form, int event);
