#pragma once

class CommandEngine;

// 7070: each picked element of the current layer is deleted, one undo step each (also the Delete key).
void DeleteCommand(CommandEngine& form, int event);
// 7080: the elements of the current layer inside a window dragged by two clicks are shown and, once
// confirmed, deleted as one undo step.
void AreaDeleteCommand(CommandEngine& form, int event);
