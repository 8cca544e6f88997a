#pragma once

#include "document/EntityRecord.h"

#include <span>

class CommandEngine;

// What the explode commands share: an element replaced by the lines of a chain of points.

// Which of the two undo groups of an explode the first undo takes back.
enum class ExplodeOrder {
    DeleteFirst, // the element's deletion is recorded first: the first undo removes the lines
    LinesFirst,  // the lines are recorded first: the first undo brings the element back
};

// Replaces the element by lines from each point of the chain to the next, in the element's own colour,
// line type and width: the deletion and the lines are two undo groups in the given order, the element is
// erased from the view and the lines drawn. Pieces the document refuses (shorter than 0.001) are
// skipped; when it refuses them all, nothing changes and the result is false.
bool ReplaceByLines(CommandEngine& form, int element, std::span<const tgPoint> chain, ExplodeOrder order);
