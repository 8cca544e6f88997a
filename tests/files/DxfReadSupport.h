#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

// DXF file text from its lines, each ended by CR LF as most real files are.
inline std::string DxfText(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A file of one ENTITIES section holding the given lines, ended by EOF.
inline std::string EntitiesOnly(std::string_view entities) {
    return "0\r\nSECTION\r\n2\r\nENTITIES\r\n" + std::string(entities) + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

} // namespace test_support
