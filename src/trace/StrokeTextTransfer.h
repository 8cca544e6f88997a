#pragma once

#include "document/EntityRecord.h"

#include <span>

// The stroke text's lines followed by its origin point (0, 0) as the whole new content of the transfer
// file: page 0, layer 0, solid, thin, in the current line colour. Paste puts the origin where the user
// points. A file that cannot be written is left as it was and reported with its name and why; false.
bool WriteStrokeTextTransfer(std::span<const LineGeom> lines);
