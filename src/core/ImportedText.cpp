/*
 * Converts UTF-8 text from an import to CP932 and gathers what could not be converted, so that the
 * user gets one report at the end. ImportedText hands back the lost characters of one text,
 * LostCharacters accumulates them and can be merged with another collection, and
 * TellLostCharacters shows the total.
 */
#include "core/ImportedText.h"

#include "core/Program.h"
#include "core/UserMessages.h"
#include "platform/Codec.h"

#include <array>

void LostCharacters::Add(std::string_view utf8) {
    // Goes by whole code points, not UTF-16 units, so that a character beyond U+FFFF is compared
    // and stored as its surrogate pair.
    for (const char32_t c : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!Characters.contains(one)) Characters += one;
    }
}

void LostCharacters::AddName(std::string_view name, std::string_view lost) {
    if (lost.empty()) return;
    Add(lost);
    Names.emplace(name);
}

void LostCharacters::Merge(const LostCharacters& other) {
    // Through Add, so that a character noted on both sides stays single.
    Add(other.Characters.toStdString());
    Texts += other.Texts;
    Names.insert(other.Names.begin(), other.Names.end());
}

std::string ImportedText(std::string_view utf8, std::string& lost) {
    // φ, GREEK SMALL LETTER PHI, is what drawings write for a diameter in CP932.
    static constexpr std::array<std::string_view, 3> diameterMarks = {"\u2300", "\u00D8", "\u00F8"};
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        bool mark = false;
        for (const std::string_view m : diameterMarks)
            if (utf8.substr(i).starts_with(m)) {
                text += "\u03C6";
                i += m.size();
                mark = true;
                break;
            }
        // Copying byte by byte cannot make a false match inside a character, as a mark starts with
        // a UTF-8 lead byte.
        if (!mark) text += utf8[i++];
    }
    return Codec::Utf8ToCp932(text, &lost);
}

void TellLostCharacters(const LostCharacters& lost) {
    if (lost.Empty()) return;
    // Each in brackets, so that a blank or a mark that is hard to see still shows where it stands.
    QString text = Program::LangText(0x0324) + u'\n';
    for (const char32_t c : lost.Characters.toUcs4()) text += u'「' + QString::fromUcs4(&c, 1) + u'」';
    if (lost.Texts > 0) text += u'\n' + Program::LangText(0x0325) + QString::number(lost.Texts);
    if (!lost.Names.empty())
        text +=
            u'\n' + Program::LangText(0x0326) + QString::number(static_cast<qsizetype>(lost.Names.size()));
    ShowOpError(text);
}
