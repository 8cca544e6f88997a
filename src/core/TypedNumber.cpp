#include "core/TypedNumber.h"

#include "core/Helpers.h"
#include "platform/Codec.h"

namespace {

// The marks the minus key gives with an input method on: MINUS SIGN, HYPHEN, NON-BREAKING HYPHEN, the
// long vowel mark of hiragana mode and its half-width form. In a number none of them means anything
// but minus.
bool IsMinusMark(char16_t c) {
    return c == 0x2212 || c == 0x2010 || c == 0x2011 || c == 0x30FC || c == 0xFF70;
}

} // namespace

std::string TypedNumberText(const QString& typed) {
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
    return Codec::FromQString(ascii);
}

bool ReadTypedNumber(const QString& typed, double& value) {
    std::string text = TypedNumberText(typed);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return ParseDecimal(text, value);
}
