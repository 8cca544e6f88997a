#pragma once

#include "document/EntityRecord.h"

#include <cstdint>

// What a journal record says happened to its entity. A command journals either one record with a
// single op or any number with group ops.
enum TUndoOp : uint8_t {
    uoAdd = 0,
    uoDelete = 1,
    uoChange = 2, // Image is the state before the change
    uoGroupAdd = 10,
    uoGroupDelete = 11,
    uoGroupChange = 12,
};

struct tgUndo {
    int32_t Group = 0; // the command (group) that made the change
    uint8_t Op = uoAdd;
    int32_t Index = 0; // entity index
    tgDrawBase Image;  // the whole record as it was when pushed
};
