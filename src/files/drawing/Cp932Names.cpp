/*
 * Shortens names, swaps their extensions and finds text in them. CutCp932 and ChangeFileExtCp932
 * walk from the start with CharLength, because a byte's role depends on those before it.
 */
#include "files/drawing/Cp932Names.h"

#include "platform/Codec.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsTrailByte(unsigned char byte) {
    // Of the characters looked for below, '\' is 0x5C and can be a trail byte; '/', '.' and ':'
    // lie under 0x40.
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// A lead byte and a trail byte make one character; a lead byte without one stands alone, so that
// a damaged name cannot hide the '.' or '\\' after it.
size_t CharLength(std::string_view text, size_t i) {
    return (Codec::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
            IsTrailByte(static_cast<unsigned char>(text[i + 1])))
               ? 2
               : 1;
}

} // namespace

std::string_view CutCp932(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + CharLength(text, end);
        // With a limit of 3, two double-byte characters give 2, then 4, so the cut stays at 2.
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string ChangeFileExtCp932(std::string_view name, std::string_view ext) {
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < name.size(); i += CharLength(name, i)) {
        const char c = name[i];
        // A separator drops the dot seen so far: a.b\plan has no extension to replace.
        if (c == '\\' || c == '/' || c == ':')
            dot = std::string_view::npos;
        else if (c == '.')
            dot = i;
    }
    std::string changed(name.substr(0, dot == std::string_view::npos ? name.size() : dot));
    changed += ext;
    return changed;
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
    const auto equal = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // An empty needle is found in any text but an empty one.
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), equal) != text.end();
}
