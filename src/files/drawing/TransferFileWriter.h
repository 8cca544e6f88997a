#pragma once

#include "document/EntityRecord.h"

#include <filesystem>
#include <span>

class DrawDocument;

// Writing the transfer file, the program's own clipboard: the entity records of the drawing file
// (24-byte heads) with no file header, every position relative to the base point, so that a paste
// puts the base point where the user points.

// Each writer runs under the hourglass. A file that cannot be written is left as it was, and the user is
// told the file and why; the result is then false.

// The given entities in the given order, which the caller has checked to be of known kinds, as the
// whole new content of path.
bool WriteTransferFile(const DrawDocument& doc, const std::filesystem::path& path,
                       std::span<const int> entities, tgPoint base);

// Entities made outside the drawing (the text dialogs' points and lines), in the given order, as the
// whole new content of path.
bool WriteTransferRecords(std::span<const tgDrawBase> records, const std::filesystem::path& path);
