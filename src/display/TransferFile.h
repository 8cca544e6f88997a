#pragma once

#include "document/EntityRecord.h"

#include <cstdio>
#include <string>

// Reading the transfer file "WORP.DAT", the program's own clipboard: records without a file header,
// each the 24-byte record head of the drawing file, the record's non-empty texts with their NULs and
// the entity's geometry area of the size its kind fixes (a curve's points and a hatching's segments
// follow it). Points are relative to the base point picked when the file was written.

struct TransferRecord {
    int Kind = 0;
    int LineType = 0;
    int Width = 0;
    std::string Text[3];
    // The geometry area as stored; all zero past the kind's payload. Empty for kinds that are no entity.
    uint8_t Geom[tgDrawBase::GeomSize] = {};
};

enum class TransferRead { Record, End };

// The next record. End at the end of the file, at a record cut short and at a text longer than 1023
// bytes or of negative length, or a negative point count: the rest cannot be told apart. A kind that is
// no entity kind carries no payload and the next head follows at once. A record whose coordinates,
// lengths or angles are not all finite is passed over.
TransferRead ReadTransferRecord(std::FILE* file, TransferRecord& rec);
