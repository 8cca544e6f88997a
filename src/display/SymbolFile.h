#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

// Reading symbol files: a 12-byte header "LORVEX SYM1" and its NUL, then 56-byte shape records to the
// end of the file, little-endian. A text record is followed by its text and then its font name, each
// as its bytes and a NUL when its length is above 0.

enum TShapeKind : uint8_t { skLine = 1, skCircle = 2, skArc = 3, skText = 32 };

// The header's text; its NUL makes the header 12 bytes.
inline constexpr char SymbolMagic[] = "LORVEX SYM1";
inline constexpr int SymbolHeaderSize = sizeof SymbolMagic;

// One shape record as stored. P: line x1, y1, x2, y2; circle and arc centre x, y, radius, start, end;
// text x, y, angle, height. Points are relative to the symbol's base point.
struct tgShapeRec {
    uint8_t Kind = 0;
    uint8_t Color = 0;
    uint8_t LineType = 0;
    uint8_t LineWidth = 0;
    int16_t TextLength = 0;
    int16_t FontLength = 0;
    uint8_t Slant = 0;
    double P[5] = {};
};

// How many of P a record of the kind uses; 0 for a kind that is none of the four.
int ShapeNumberCount(uint8_t kind);

// The longest text or font name a record may carry.
inline constexpr int ShapeTextMax = 255;

// Whether the stream starts with the symbol file header; reads the 12 header bytes.
bool ReadSymbolHeader(std::istream& in);

enum class ShapeRead { Record, End, Cut, BadLength };
// The next record and, for a text record, its text and font name (empty for other kinds). End when
// the file ends after the last record, Cut when it ends inside a record or its strings; BadLength
// for a text or font-name length above ShapeTextMax. Reading ends at any of them. A record whose
// coordinates, radius, angles or height are not all finite is passed over.
ShapeRead ReadShapeRecord(std::istream& in, tgShapeRec& rec, std::string& text, std::string& fontName);

// The file `name` (UTF-8; "/" and "\" separate folders) below folder, each part of the name matched
// whatever its case when no entry of exactly that name exists; nothing when there is no such file.
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder,
                                                     std::string_view name);

// The whole file that FindFileAnyCase finds, into in; false when there is none or it cannot be read.
bool ReadFileAnyCase(const std::filesystem::path& folder, std::string_view name, std::istringstream& in);
