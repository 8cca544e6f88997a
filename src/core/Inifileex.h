#pragma once

#include "platform/IniFile.h"

#include <string>
#include <vector>

// A settings file that also stores string lists: "<name>_Count" holds the number of strings and
// "<name>_0" .. "<name>_<n-1>" hold them in order.
class TIniFileEx : public IniFile {
public:
    using IniFile::IniFile;

    // Keys of an earlier, longer list are left in place. False when the file could not be written.
    bool WriteStrings(std::string_view section, std::string_view name,
                      const std::vector<std::string>& strings);
    // A missing count reads as an empty list, a missing string as an empty one; a count above the
    // number of keys in the section is taken as that number.
    std::vector<std::string> ReadStrings(std::string_view section, std::string_view name) const;
};
