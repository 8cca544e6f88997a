/*
 * Finds the characters that a settings text would lose and names them in an error box; a refusing
 * function returns true once the box was shown.
 */
#include "core/UnheldCharacters.h"

#include "core/Program.h"
#include "core/UserMessages.h"
#include "platform/Codec.h"

QString NamedCharacters(const QString& characters) {
    QString named;
    // Going through UCS-4 joins surrogate pairs, so 𠮷 gets one pair of brackets.
    for (const char32_t c : characters.toUcs4()) named += u'「' + QString::fromUcs4(&c, 1) + u'」';
    return named;
}

bool RefuseCharacters(int messageId, const QString& characters) {
    if (characters.isEmpty()) return false;
    ShowOpError(Program::LangText(messageId) + u'\n' + NamedCharacters(characters));
    return true;
}

QString UnheldInSettings(const QString& text, bool name) {
    return name ? Codec::NotHeldWhole(text) : Codec::Unconvertible(text);
}

bool RefuseUnheldSetting(const QString& text, bool name) {
    return RefuseCharacters(0x0050, UnheldInSettings(text, name));
}
