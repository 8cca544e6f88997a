#include "core/LanguageTable.h"

#include "platform/Codec.h"

#include <fstream>
#include <iterator>

bool LanguageTable::LoadFromFile(const std::filesystem::path& file) {
    lines_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return false;
    lines_ = Codec::ToQString(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines_)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return true;
}

QString LanguageTable::Text(int msgId) const {
    const QString key = QString::asprintf("(%.04x)", static_cast<unsigned>(msgId));
    for (const QString& line : lines_)
        if (line.contains(key)) return line.mid(6);
    return {};
}

LanguageTable& LangTable() {
    static LanguageTable table;
    return table;
}
