#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace test_support {

// The bytes of a symbol or title-frame file: its header, then 56-byte shape records written
// little-endian as the registering commands write them, each text record followed by its strings.
class ShapeRecordBytes {
public:
    explicit ShapeRecordBytes(const char* header) {
        bytes.append(header, std::char_traits<char>::length(header) + 1);
    }

    void AddRecord(uint8_t kind, uint8_t color, uint8_t type, uint8_t width, std::initializer_list<double> p,
                   int16_t textLength = 0, int16_t fontLength = 0, uint8_t slant = 0) {
        std::string rec(56, '\0');
        rec[0] = char(kind), rec[1] = char(color), rec[2] = char(type), rec[3] = char(width);
        rec[4] = char(textLength & 0xFF), rec[5] = char(textLength >> 8 & 0xFF);
        rec[6] = char(fontLength & 0xFF), rec[7] = char(fontLength >> 8 & 0xFF);
        rec[8] = char(slant);
        int offset = 16;
        for (double v : p) {
            const uint64_t bits = std::bit_cast<uint64_t>(v);
            for (int i = 0; i < 8; ++i) rec[offset + i] = char(bits >> (8 * i) & 0xFF);
            offset += 8;
        }
        bytes += rec;
    }
    // The strings of the text record just added, each with its terminator.
    void AddStrings(const std::string& text, const std::string& font) {
        if (!text.empty()) bytes.append(text.c_str(), text.size() + 1);
        if (!font.empty()) bytes.append(font.c_str(), font.size() + 1);
    }

    std::string bytes;
};

} // namespace test_support
