/*
 * Holds a language file as decoded lines and finds a message by scanning them for its key, so that
 * the first matching line wins.
 */
#include "core/LanguageTable.h"

#include "platform/Codec.h"
#include "platform/RegularFile.h"

#include <string>

bool LanguageTable::LoadFromFile(const std::filesystem::path& file) {
    lines_.clear();
    std::string bytes;
    if (!ReadRegularFile(file, bytes)) return false;
    lines_ = Codec::ToQString(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines_)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return true;
}

QString LanguageTable::Text(int msgId) const {
    const QString key = QString::asprintf("(%.04x)", static_cast<unsigned>(msgId));
    // Id 0x31D gives the key "(031d)", whose six characters mid(6) cuts off.
    for (const QString& line : lines_)
        if (line.contains(key)) return line.mid(6);
    return {};
}

LanguageTable& LangTable() {
    static LanguageTable table;
    return table;
}
