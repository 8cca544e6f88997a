/*
 * Translates single DXF values into the program's own: line type names and colour numbers into
 * codes, and text with its escape codes into plain CP932. The functions keep no state between
 * calls, and unknown names and numbers fall back to a default code instead of failing.
 */
#include "files/DxfValues.h"

#include "platform/Codec.h"

#include <algorithm>
#include <cctype>
#include <utility>

uint8_t DxfLineTypeCode(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The first fragment found wins, so longer names must stand before those they contain:
    // "DashDot2" gives 3 through DASHDOT, but would give 2 if DOT came earlier.
    static constexpr std::pair<const char*, uint8_t> fragments[] = {
        {"SOLID", 0}, {"CONTINUOUS", 0}, {"HIDDEN", 1}, {"DASHED", 1}, {"DASHDOTDOT", 4}, {"DASHDOT", 3},
        {"DASHE", 1}, {"CENTER", 3},     {"DOT", 2},    {"DIVIDE", 4}, {"PHANTOM", 4},
    };
    for (const auto& [fragment, code] : fragments)
        if (upper.find(fragment) != std::string::npos) return code;
    return 0;
}

uint8_t AciToPanelColor(int number) {
    switch (number) {
    case 1:
        return 2;
    case 2:
        return 5;
    case 3:
        return 3;
    case 4:
        return 7;
    case 5:
        return 4;
    case 6:
        return 6;
    case 7:
        return 8;
    case 30:
    case 40:
        return 11;
    case 112:
        return 12;
    case 132:
        return 13;
    case 134:
        return 4;
    default:
        // Numbers 9 to 16 keep their value; the rest, such as 0, 8 or 256, become 1.
        return number >= 9 && number <= 16 ? static_cast<uint8_t>(number) : 1;
    }
}

std::string DecodeDxfText(std::string_view cp932) {
    // Replacements in this order, each over the whole text.
    static const std::pair<std::string_view, std::string_view> codes[] = {
        {"\\U+2205", "\x83\xD3"},
        {"\\U+00B0", "\x81\x8B"},
        {"\\U+00B1", "\x81\x7D"},
        {"%%c", "\x83\xD3"},
        {"%%d", "\x81\x8B"},
        {"%%p", "\x81\x7D"},
        {"%%%", "%"},
    };
    std::string text(cp932);
    for (const auto& [code, replacement] : codes) {
        // A hit here may still lie across two characters; the scan below decides.
        if (text.find(code) == std::string::npos) continue;
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            if (text.compare(i, code.size(), code) == 0) {
                // "%%%" is last in the table, so "%%%d" becomes a percent sign and the replacement
                // of "%%d", not "%d".
                out += replacement;
                i += code.size();
            } else if (Codec::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
                out.append(text, i, 2);
                i += 2;
            } else {
                out += text[i++];
            }
        }
        text = std::move(out);
    }
    return text;
}

std::string WithoutWidthCode(std::string text) {
    const size_t semicolon = text.find(';');
    // Both marks are needed: "\W0.8;ABC" becomes "ABC", while "A;B" stays whole.
    if (text.find("\\W") != std::string::npos && semicolon != std::string::npos) text.erase(0, semicolon + 1);
    return text;
}
