#pragma once

#include "display/SymbolFile.h"
#include "document/PageRecord.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <string>

// Title-frame files (.lvw): an 11-byte header, "LORVEX WK1" and a NUL, then the 56-byte shape records
// of symbol files (ReadShapeRecord) in frame coordinates at paper scale, up to the end of the file.

inline constexpr char TitleFrameMagic[] = "LORVEX WK1";
inline constexpr int TitleFrameHeaderSize = sizeof TitleFrameMagic;

// Whether the stream starts with the title-frame header; reads the 11 header bytes.
bool ReadTitleFrameHeader(std::istream& in);

// One shape of a page's title frame: its record with points and radii in the page's drawing units (the
// frame's origin plus paper millimetres over the drawing scale), angles as stored, and a text's height
// still in paper millimetres.
struct TitleFrameShape {
    tgShapeRec Rec;
    std::string Text, FontName;
    // The record's line type and width code; solid and thin where it holds none that exists.
    int LineType() const;
    int LineWidth() const;
};

// Hands each shape of the title frame the page names, found in folder, to visit. Nothing when the page
// names none, its drawing scale places nothing, or the file is missing or no title-frame file. A text
// too long for its record ends the frame: what follows it cannot be found.
void ForEachTitleFrameShape(const std::filesystem::path& folder, const tgPage& page,
                            const std::function<void(const TitleFrameShape&)>& visit);
