#pragma once

#include "document/EntityRecord.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Reading the transfer file "WORP.DAT", the program's own clipboard: records without a file header,
// each the 24-byte record head of the drawing file, the record's non-empty texts with their NULs and
// the entity's geometry area of the size its kind fixes (a curve's points and a hatching's segments
// follow it). Points are relative to the base point picked when the file was written.

// "WORP.DAT" in the program folder.
std::filesystem::path TransferFilePath();

struct TransferRecord {
    int Kind = 0;
    int LineType = 0;
    int Width = 0;
    int Color = 0; // the head's colour code as stored
    std::string Text[3];
    // The geometry area as stored; all zero past the kind's payload. Empty for kinds that are no entity.
    uint8_t Geom[tgDrawBase::GeomSize] = {};
    // A curve's points and a hatching's segments as stored (however many the record counts).
    std::vector<tgPoint> Points;
    tgP2Array Segments;
};

enum class TransferRead { Record, End };

// The next record. End at the end of the file, at a record cut short and at a text longer than 1023
// bytes or of negative length, or a negative point count: the rest cannot be told apart. Points and
// segments are read one by one, so a count larger than the file ends at its end. A kind that is
// no entity kind carries no payload and the next head follows at once.
TransferRead ReadTransferRecord(std::FILE* file, TransferRecord& rec);

// Whether the record's coordinates, lengths, angles and scales, a curve's points and a hatching's
// segments included, are all finite numbers.
bool FiniteNumbers(const TransferRecord& rec);
