#include "core/DrawingText.h"

#include "core/Program.h"
#include "core/UserMessages.h"
#include "platform/Codec.h"

bool RefuseUnconvertible(const QString& text) {
    const QString unconvertible = Codec::Unconvertible(text);
    if (unconvertible.isEmpty()) return false;
    // Each in brackets, so that a blank or a mark that is hard to see still shows where it stands.
    QString named;
    for (const char32_t c : unconvertible.toUcs4()) named += u'「' + QString::fromUcs4(&c, 1) + u'」';
    ShowOpError(Program::LangText(0x0038) + u'\n' + named);
    return true;
}

std::optional<std::string> DrawingTextOf(const QString& typed) {
    if (RefuseUnconvertible(typed)) return std::nullopt;
    return Codec::FromQString(typed);
}
