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

// A section of LF-ended lines.
inline std::string Section(std::string_view name, std::string_view body) {
    return "0\nSECTION\n2\n" + std::string(name) + "\n" + std::string(body) + "0\nENDSEC\n";
}

// A block definition with its base point at the origin.
inline std::string Block(std::string_view name, std::string_view body) {
    return "0\nBLOCK\n8\n0\n2\n" + std::string(name) + "\n10\n0\n20\n0\n" + std::string(body) + "0\nENDBLK\n";
}

// An INSERT of the named block; `more` adds further groups.
inline std::string Insert(std::string_view name, double x, double y, double rotation = 0, double xs = 1,
                          double ys = 1, std::string_view more = "") {
    return "0\nINSERT\n2\n" + std::string(name) + "\n10\n" + std::to_string(x) + "\n20\n" +
           std::to_string(y) + "\n41\n" + std::to_string(xs) + "\n42\n" + std::to_string(ys) + "\n50\n" +
           std::to_string(rotation) + "\n" + std::string(more);
}

// Blocks L0 (one line) to L5, each level holding 100 inserts of the one below, and one insert of L5:
// 10^10 lines from a file of some kilobytes.
inline std::string RunawayInserts() {
    const auto level = [](int n) { return std::string(1, 'L').append(std::to_string(n)); };
    std::string blocks = Block(level(0), "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n");
    for (int n = 1; n <= 5; ++n) {
        std::string body;
        for (int i = 0; i < 100; ++i) body += Insert(level(n - 1), i, 0);
        blocks += Block(level(n), body);
    }
    return Section("BLOCKS", blocks) + Section("ENTITIES", Insert("L5", 0, 0)) + "0\nEOF\n";
}

} // namespace test_support
