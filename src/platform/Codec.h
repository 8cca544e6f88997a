#pragma once

#include <QString>
#include <string>
#include <string_view>

// The one place where text changes encoding. Inside the program, drawing texts, file contents and
// settings values are CP932 (Shift-JIS) byte strings; Qt and the screen speak UTF-16/UTF-8.
namespace Codec {

// Characters that cannot be converted become '?'.
std::string Cp932ToUtf8(std::string_view cp932);
// The UTF-8 bytes of each character that became '?' are added to `failed` where one is given.
std::string Utf8ToCp932(std::string_view utf8, std::string* failed = nullptr);

QString ToQString(std::string_view cp932);
std::string FromQString(const QString& text);

// The characters of text that CP932 has no code for, each once, in the order of their first
// appearance; empty when the whole text converts.
QString Unconvertible(const QString& text);
// True when text comes back unchanged from CP932: a name stored as CP932 finds the same file again.
// A character that CP932 holds in another form (U+301C WAVE DASH as U+FF5E) does not.
bool HoldsWhole(const QString& text);
// The characters of text that do not come back as they were from CP932: those it has no code for and
// those it holds in another form, each once, in the order of their first appearance.
QString NotHeldWhole(const QString& text);

// True when `byte` opens a two-byte CP932 character (the next byte belongs to it).
constexpr bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace Codec
