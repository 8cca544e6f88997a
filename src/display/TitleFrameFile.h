#pragma once

#include <istream>

// Title-frame files (.lvw): an 11-byte header, "LORVEX WK1" and a NUL, then the 56-byte shape records
// of symbol files (ReadShapeRecord) in frame coordinates at paper scale, up to the end of the file.

inline constexpr char TitleFrameMagic[] = "LORVEX WK1";
inline constexpr int TitleFrameHeaderSize = sizeof TitleFrameMagic;

// Whether the stream starts with the title-frame header; reads the 11 header bytes.
bool ReadTitleFrameHeader(std::istream& in);
