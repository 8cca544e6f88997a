/*
 * Turns values read from DXF into the panel's line types, colours and text. DxfTextToCp932
 * converts UTF-8 and "\U+" escapes, while the functions that replace or strip formatting codes
 * work on CP932 bytes. Those step over double-byte characters whole, because a trail byte can have
 * the value of a backslash or a brace.
 */
#include "files/dxf/DxfValues.h"

#include "core/ImportedText.h"
#include "platform/Codec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>
#include <utility>

uint8_t DxfLineTypeCode(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The first fragment found wins, so longer names must stand before the ones they contain:
    // "DASHDOT2" gives 3 here, but would give 2 if "DOT" came earlier. A name with no known
    // fragment counts as solid.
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
        // 9 to 16 keep their number; the rest, including 0, 8 and negative numbers, become 1.
        return number >= 9 && number <= 16 ? static_cast<uint8_t>(number) : 1;
    }
}

namespace {

using CodeTable = std::span<const std::pair<std::string_view, std::string_view>>;

// Each code replaced over the whole text, in the order of the table; double-byte characters are
// stepped over, so that a trail byte never starts a code.
std::string ReplaceCodes(std::string_view cp932, CodeTable codes) {
    std::string text(cp932);
    for (const auto& [code, replacement] : codes) {
        // A quick test on bare bytes that may also hit inside a double-byte character; the loop
        // below then copies the text unchanged. Each pass reads the result of the one before, so
        // the table's order counts.
        if (text.find(code) == std::string::npos) continue;
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            if (text.compare(i, code.size(), code) == 0) {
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

// True only for well-formed text with at least one multi-byte sequence. Plain ASCII gives false,
// as it reads the same without conversion.
bool IsUtf8(std::string_view text) {
    bool wide = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80             ? 1
                         : (c & 0xE0) == 0xC0 ? 2
                         : (c & 0xF0) == 0xE0 ? 3
                         : (c & 0xF8) == 0xF0 ? 4
                                              : 0;
        // Lead bytes 0xC0 and 0xC1 could only spell ASCII in two bytes, which UTF-8 forbids.
        if (n == 0 || i + n > text.size() || (n == 2 && c < 0xC2)) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        wide = wide || n > 1;
        i += n;
    }
    return wide;
}

// Three bytes are enough because the caller reads four hexadecimal digits, at most 0xFFFF: 0x2205
// becomes E2 88 85.
std::string Utf8Of(unsigned code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

std::string DecodeDxfText(std::string_view cp932) {
    static const std::pair<std::string_view, std::string_view> codes[] = {
        {"\\U+2205", "\x83\xD3"},
        {"\\U+00B0", "\x81\x8B"},
        {"\\U+00B1", "\x81\x7D"},
        {"%%c", "\x83\xD3"},
        {"%%d", "\x81\x8B"},
        {"%%p", "\x81\x7D"},
        {"%%%", "%"},
    };
    return ReplaceCodes(cp932, codes);
}

std::string WithoutWidthCode(std::string text) {
    const size_t semicolon = text.find(';');
    // Everything through the first semicolon goes, so "\W0.8;ABC" leaves "ABC". Without the code
    // or a semicolon the text stays whole.
    if (text.find("\\W") != std::string::npos && semicolon != std::string::npos) text.erase(0, semicolon + 1);
    return text;
}

bool DxfNameIs(std::string_view name, std::string_view upper) {
    // The sizes are compared first because std::equal is given no end for the second range. Only
    // name is folded, so upper must already be in capitals.
    return name.size() == upper.size() &&
           std::equal(name.begin(), name.end(), upper.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

std::string DxfTextToCp932(std::string_view raw, bool utf8, std::string& lost) {
    std::string text;
    // "\U+" and four hexadecimal digits stand for one character.
    for (size_t i = 0; i < raw.size(); ++i) {
        unsigned code = 0;
        // from_chars stops at the first character that is no hexadecimal digit, so the end pointer
        // proves that all four were read; "\U+22G5" is copied as it stands.
        if (raw.compare(i, 3, "\\U+") == 0 && i + 7 <= raw.size() &&
            std::from_chars(raw.data() + i + 3, raw.data() + i + 7, code, 16).ptr == raw.data() + i + 7) {
            text += Utf8Of(code);
            i += 6;
            // The text now holds UTF-8 bytes, so it has to go through ImportedText whatever the
            // caller passed.
            utf8 = true;
        } else {
            text += raw[i];
        }
    }
    return utf8 || IsUtf8(text) ? ImportedText(text, lost) : text;
}

std::string CadTextCodes(std::string_view cp932) {
    // Unlike in DecodeDxfText, the degree code becomes a single-byte sign and "\U+" escapes are
    // left alone.
    static constexpr std::pair<std::string_view, std::string_view> codes[] = {
        {"%%c", "\x83\xD3"}, // φ
        {"%%d", "\xDF"},     // ﾟ
        {"%%p", "\x81\x7D"}, // ±
        {"%%%", "%"},
    };
    return ReplaceCodes(cp932, codes);
}

std::string PlainMText(std::string_view cp932) {
    std::string out;
    const size_t n = cp932.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = cp932[i];
        // This test must come before those for braces and backslashes, or a trail byte of 0x5C
        // would be taken for the start of a code.
        if (Codec::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < n) {
            out.append(cp932.substr(i, 2));
            ++i;
            continue;
        }
        if (c == '{' || c == '}') continue;
        if (c != '\\' || i + 1 == n) {
            out += c;
            continue;
        }
        const char code = cp932[++i];
        if (code == 'P' || code == '~') {
            out += ' ';
        } else if (code == '\\' || code == '{' || code == '}') {
            out += code;
        } else if (code == 'S') { // stacked: numerator and denominator with a slash between
            // "\S1^2;" gives "1/2". The loop stops on the semicolon and the outer step passes it;
            // without one it runs to the end of the text.
            for (++i; i < n && cp932[i] != ';'; ++i)
                out += cp932[i] == '^' || cp932[i] == '#' ? '/' : cp932[i];
        } else if (std::string_view("ACcFfHhQTWp").find(code) != std::string_view::npos) {
            while (i + 1 < n && cp932[i + 1] != ';') ++i;
            ++i;
        } else if (std::string_view("LlOoKkNX").find(code) == std::string_view::npos) {
            out += '\\';
            out += code;
        }
    }
    return out;
}
