#pragma once

#include "document/DrawDocument.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The title-frame file of a page: the header, then in entity order the record of every live line,
// circle, arc and note of the page, hidden layers included, in drawing coordinates. A note's record
// repeats its slant flag as 0.0 or 1.0 in its last value.
std::vector<uint8_t> TitleFrameBytes(const DrawDocument& doc, int page);

// Whether the registration writes the entity into the frame.
bool InTitleFrame(const tgDrawBase& e, int page);

// A typed frame name names a file in the title folder itself: not empty, and no "/" or "\" outside
// double-byte characters (CP932).
bool IsPlainFrameName(std::string_view name);
