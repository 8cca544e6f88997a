#include "nc/NcBlock.h"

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

void StoreAxisValue(NcBlock& block, char letter, double value) {
    switch (letter) {
    case 'X':
        block.WordX = value;
        block.WordFlags |= nwX;
        break;
    case 'Y':
        block.WordY = value;
        block.WordFlags |= nwY;
        break;
    case 'Z':
        block.WordZ = value;
        block.WordFlags |= nwZ;
        break;
    case 'I':
        block.WordI = value;
        block.WordFlags |= nwI;
        break;
    case 'J':
        block.WordJ = value;
        block.WordFlags |= nwJ;
        break;
    case 'R':
        block.WordR = value;
        block.WordFlags |= nwR;
        break;
    default:
        break;
    }
}

} // namespace

int ParseBlock(std::string_view text, NcBlock& block) {
    block.Words.fill(tgNcWord{});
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
