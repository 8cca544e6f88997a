/*
 * Typed text goes through one chain: TypedNumberChars maps each character, TypedNumberText encodes
 * the result, and TrimmedAscii cuts the outer blanks before a parser sees it.
 */
#include "core/TypedNumber.h"

#include "core/Helpers.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"

#include <cstdint>

namespace {

// The typed text made ASCII, without the blanks around it.
std::string TrimmedAscii(const QString& typed) {
    const std::string text = TypedNumberText(typed);
    const size_t first = text.find_first_not_of(' ');
    // A text of blanks only ends here; substr with npos as its start would throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

char16_t AsciiForm(char16_t c) {
    constexpr char16_t FullWidthFirst = 0xFF01, FullWidthLast = 0xFF5E, FullWidthOffset = 0xFEE0;
    // One subtraction serves the whole range: 0xFF11 - 0xFEE0 = 0x31, the digit 1.
    if (c >= FullWidthFirst && c <= FullWidthLast) return char16_t(c - FullWidthOffset);
    return c == 0x3000 ? u' ' : c;
}

// In a number none of these marks means anything but minus.
bool IsMinusMark(char16_t c) {
    return c == 0x2212 || c == 0x2010 || c == 0x2011 || c == 0x30FC || c == 0xFF70;
}

QString TypedNumberChars(const QString& typed) {
    QString ascii = typed;
    for (QChar& c : ascii) c = IsMinusMark(c.unicode()) ? u'-' : AsciiForm(c.unicode());
    return ascii;
}

std::string TypedNumberText(const QString& typed) {
    return Codec::FromQString(TypedNumberChars(typed));
}

bool ReadTypedNumber(const QString& typed, double& value) {
    return ParseDecimal(TrimmedAscii(typed), value);
}

bool ReadTypedInteger(const QString& typed, int& value) {
    const std::string text = TrimmedAscii(typed);
    long long parsed = 0;
    // Parsing into long long lets 2147483648 be refused as above INT32_MAX before the cast could
    // change it.
    if (!IniFile::ParseInteger(text, parsed) || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}
