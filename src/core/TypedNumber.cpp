#include "core/TypedNumber.h"

#include "core/Helpers.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"

#include <cstdint>

namespace {

// The marks the minus key gives with an input method on: MINUS SIGN, HYPHEN, NON-BREAKING HYPHEN, the
// long vowel mark of hiragana mode and its half-width form. In a number none of them means anything
// but minus.
bool IsMinusMark(char16_t c) {
    return c == 0x2212 || c == 0x2010 || c == 0x2011 || c == 0x30FC || c == 0xFF70;
}

// The typed text made ASCII, without the blanks around it.
std::string TrimmedAscii(const QString& typed) {
    const std::string text = TypedNumberText(typed);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

QString TypedNumberChars(const QString& typed) {
    constexpr char16_t FullWidthFirst = 0xFF01, FullWidthLast = 0xFF5E, FullWidthOffset = 0xFEE0;
    QString ascii = typed;
    for (QChar& c : ascii) {
        if (c.unicode() >= FullWidthFirst && c.unicode() <= FullWidthLast)
            c = QChar(c.unicode() - FullWidthOffset);
        else if (c.unicode() == 0x3000)
            c = u' ';
        else if (IsMinusMark(c.unicode()))
            c = u'-';
    }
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
    if (!IniFile::ParseInteger(text, parsed) || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}
