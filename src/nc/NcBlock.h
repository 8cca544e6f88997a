#pragma once

#include <array>
#include <string_view>

// One word of an NC block: an upper-case letter and its number.
struct tgNcWord {
    int Letter = '*'; // '*' marks a free entry
    double Value = 0;
};

// The letters whose values the interpreter reads from the block's value fields.
enum NcWordFlag : unsigned {
    nwX = 1u << 0,
    nwY = 1u << 1,
    nwZ = 1u << 2,
    nwI = 1u << 3,
    nwJ = 1u << 4,
    nwR = 1u << 5,
};

// The words of one parsed block. Words beyond the 32nd are ignored.
struct NcBlock {
    static constexpr int MaxWords = 32;
    std::array<tgNcWord, MaxWords> Words;
    int WordCount = 0;
    unsigned WordFlags = 0;
    // The last value of each letter in the block; 0 when the block has none.
    double WordX = 0, WordY = 0, WordZ = 0, WordI = 0, WordJ = 0, WordR = 0;

    bool Has(unsigned flags) const { return (WordFlags & flags) != 0; }
};

// The longest NC line the view reads; the rest of a longer line is cut off.
inline constexpr std::size_t MaxNcLineLength = 255;

// The part of a program line (CP932 bytes) that holds words: empty for a line with "%" anywhere,
// else the line cut at 255 bytes and at its first "(".
std::string_view PrepareNcLine(std::string_view line);

// Splits the text into words and returns their number. Bytes other than A-Z outside a word are
// skipped; a word's number is its run of digits, "-" and "."; I, J, Q, R, X, Y and Z numbers without
// a "." are thousandths.
int ParseBlock(std::string_view text, NcBlock& block);
