#include "core/Inifileex.h"

#include <algorithm>

namespace {

std::string ListKey(std::string_view name, size_t index) {
    return std::string(name) + "_" + std::to_string(index);
}

} // namespace

bool TIniFileEx::WriteStrings(std::string_view section, std::string_view name,
                              const std::vector<std::string>& strings) {
    if (!WriteInteger(section, std::string(name) + "_Count", static_cast<int>(strings.size()))) return false;
    for (size_t i = 0; i < strings.size(); ++i)
        if (!WriteString(section, ListKey(name, i), strings[i])) return false;
    return true;
}

std::vector<std::string> TIniFileEx::ReadStrings(std::string_view section, std::string_view name) const {
    std::vector<std::string> strings;
    // Every string written has its key, so the count never needs to pass the keys present; this keeps
    // a damaged count from making millions of empty strings.
    const int count = std::min<int>(ReadInteger(section, std::string(name) + "_Count", 0),
                                    static_cast<int>(ReadSection(section).size()));
    for (int i = 0; i < count; ++i) strings.push_back(ReadString(section, ListKey(name, size_t(i)), ""));
    return strings;
}
