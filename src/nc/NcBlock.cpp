#include "nc/NcBlock.h"

#include <algorithm>
#include <charconv>

std::string_view PrepareNcLine(std::string_view line) {
    line = line.substr(0, MaxNcLineLength);
    if (line.find('%') != std::string_view::npos) return {};
    return line.substr(0, line.find('('));
}

namespace {

// The number text of one word is read from at most this many characters.
constexpr std::size_t MaxNumberLength = 82;

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The longest leading part that reads as a decimal number; 0 when none does.
double LeadingNumber(std::string_view text) {
    // The numbers of NC programs are short: up to 15 digits make an exact whole number, and one
    // division by an exact power of ten rounds it correctly, as the general reader would.
    static constexpr double powers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    long long digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; at < text.size() && count <= 15; ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            ++count;
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (count > 0 && count <= 15) {
        const double value = static_cast<double>(digits) / powers[decimals];
        return text[0] == '-' ? -value : value;
    }
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ec !=
        std::errc())
        return 0;
    return value;
}

bool ImpliesThousandths(char letter) {
    switch (letter) {
    case 'I':
    case 'J':
    case 'Q':
    case 'R':
    case 'X':
    case 'Y':
    case 'Z':
        return true;
    default:
        return false;
    }
}

struct AxisWord {
    char letter;
    double NcBlock::*field;
    unsigned flag;
};
constexpr AxisWord AxisWords[] = {{'X', &NcBlock::WordX, nwX}, {'Y', &NcBlock::WordY, nwY},
                                  {'Z', &NcBlock::WordZ, nwZ}, {'I', &NcBlock::WordI, nwI},
                                  {'J', &NcBlock::WordJ, nwJ}, {'R', &NcBlock::WordR, nwR}};

void StoreAxisValue(NcBlock& block, char letter, double value) {
    for (const AxisWord& axis : AxisWords) {
        if (axis.letter != letter) continue;
        block.*axis.field = value;
        block.WordFlags |= axis.flag;
        return;
    }
}

} // namespace

int ParseBlock(std::string_view text, NcBlock& block) {
    // Entries past the last block's words are free already.
    std::fill_n(block.Words.begin(), block.WordCount, tgNcWord{});
    block.WordCount = 0;
    block.WordFlags = 0;
    block.WordX = block.WordY = block.WordZ = block.WordI = block.WordJ = block.WordR = 0;

    std::size_t at = 0;
    while (at < text.size() && block.WordCount < NcBlock::MaxWords) {
        const char letter = text[at++];
        if (letter < 'A' || letter > 'Z') continue;
        const std::size_t start = at;
        while (at < text.size() && IsNumberChar(text[at])) ++at;
        const std::string_view number = text.substr(start, std::min(at - start, MaxNumberLength));
        double value = LeadingNumber(number);
        if (ImpliesThousandths(letter) && number.find('.') == std::string_view::npos) value *= 0.001;
        block.Words[block.WordCount++] = {letter, value};
        StoreAxisValue(block, letter, value);
    }
    return block.WordCount;
}
