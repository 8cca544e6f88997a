#pragma once

#include "document/EntityRecord.h"

class CommandEngine;

// Cut, copy and paste through the transfer file "WORP.DAT" in the program folder, the program's own
// clipboard, which outlives the program run. All three are transient commands.

// Writes the elements of the current page and layer relative to base: those of the selection set, or,
// when none of them is selected and the user agrees, all of them. With cut they are then deleted as one
// undo step. Elements of no known kind are left out (they are neither written nor deleted).
void WriteWorpFile(CommandEngine& form, tgPoint base, bool cut);

// -2 and -3: the base point, then WriteWorpFile.
void ClipCutCommand(CommandEngine& form, int event);
void ClipCopyCommand(CommandEngine& form, int event);
// -4: the file's contents follow the pointer and land, as one undo step, on the current page and layer
// with the base point at the point given.
void ClipPasteCommand(CommandEngine& form, int event);
