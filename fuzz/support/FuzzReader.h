#pragma once

#include "files/drawing/DrawFileFormat.h"

#include <cstddef>
#include <cstdint>

// Reads the bytes as a drawing file of the format into a fresh drawing. What was read must write a
// file that reads back, and from the second write on the files must stay the same; anything else
// aborts.
int FuzzDrawingReader(const uint8_t* data, size_t size, DrawFileFormat format);
