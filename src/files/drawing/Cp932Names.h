#pragma once

#include <string>
#include <string_view>

// File and record names as CP932 byte strings. A trail byte of a double-byte character may look
// like '\' or '.', so every scan steps over characters, never bytes.

// At most maxBytes bytes of text, without splitting a double-byte character.
std::string_view CutCp932(std::string_view text, size_t maxBytes);

// The name with its extension (from the last '.' after the last folder separator) replaced by ext,
// which includes its dot; a name without an extension gets ext appended.
std::string ChangeFileExtCp932(std::string_view name, std::string_view ext);

// True when text holds needle, ASCII letters compared without regard to case.
bool ContainsNoCase(std::string_view text, std::string_view needle);
