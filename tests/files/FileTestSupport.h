/*
 * Holds the tools the drawing file tests share: a builder for expected bytes, a hex dump,
 * whole-file reading and writing, a temporary folder and a fixture with two documents. A test
 * typically fills DrawFileTest's doc, calls RoundTrip to encode it and decode the bytes into
 * other, then compares the bytes with a Bytes value and the two documents through LiveEntities.
 * Both documents work with the same settings, so a switch changed by a test counts for writing and
 * reading alike.
 */
#pragma once

#include "document/DocumentFixture.h"
#include "files/drawing/DrawFileFormat.h"
#include "files/drawing/DrawFileReader.h"
#include "files/drawing/DrawFileWriter.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Expected file bytes, spelled out field by field, independent of the writer's code.
class Bytes {
public:
    // Blanks and newlines are dropped first and the digits then taken in pairs, so the spacing is
    // free: "01 0A" and "010a" give the same two bytes. A single digit left at the end adds
    // nothing.
    Bytes& Hex(std::string_view hex) {
        std::string digits;
        for (char c : hex)
            if (c != ' ' && c != '\n') digits += c;
        for (size_t i = 0; i + 1 < digits.size(); i += 2)
            v.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
        return *this;
    }
    Bytes& Zeros(size_t n) {
        v.insert(v.end(), n, 0);
        return *this;
    }
    Bytes& Text(std::string_view text) {
        v.insert(v.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& U8(int x) {
        v.push_back(static_cast<uint8_t>(x));
        return *this;
    }
    // The cast keeps the low 16 bits, so a negative number is stored in two's complement: -2
    // becomes 0xFFFE and is written as FE FF.
    Bytes& I16(int x) { return Le(static_cast<uint16_t>(x), 2); }
    Bytes& I32(int x) { return Le(static_cast<uint32_t>(x), 4); }
    // Copies the bit pattern of the double instead of converting its value; 1.0 ends in the bytes
    // F0 3F.
    Bytes& F64(double x) {
        uint64_t bits;
        std::memcpy(&bits, &x, 8);
        return Le(bits, 8);
    }
    Bytes& Add(const Bytes& other) {
        v.insert(v.end(), other.v.begin(), other.v.end());
        return *this;
    }
    // A record head of the own format (24 bytes) or of QX7 (20 bytes).
    Bytes& Head(int kind, int page, int layer, int lineType, int width, int len1, int len2, int len3,
                int color, int headSize = 24) {
        I16(kind).I16(page).I16(layer);
        // The 24-byte head has two fillers of two bytes, one here at offset 6 and one at offset
        // 18, which puts the colour at offset 20. Without them the colour stands at offset 16 and
        // the head ends at 20. A headSize other than 24 gives the short form.
        if (headSize == 24) I16(0);
        I16(lineType).I16(width).I16(len1).I16(len2).I16(len3);
        if (headSize == 24) I16(0);
        return I32(color);
    }
    Bytes& Marker(int kind, int headSize = 24) { return Head(kind, 0, 0, 0, 0, 0, 0, 0, 0, headSize); }

    std::vector<uint8_t> v;

private:
    // Shifts the bytes out lowest first, so the result does not depend on the byte order of the
    // machine: 0x1234 with n = 2 gives 34 12.
    Bytes& Le(uint64_t x, int n) {
        for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
        return *this;
    }
};

// Bytes as hex, 32 to a line, for readable differences.
inline std::string HexDump(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Two digits and the closing zero need three of the four characters.
    char cell[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02x", bytes[i]);
        out += cell;
        out += (i % 32 == 31) ? '\n' : ' ';
    }
    return out;
}

// A file that cannot be opened gives an empty vector, not an error, so a test that must tell the
// two apart has to check for the file itself.
inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held before. The folder must exist already, since opening a stream
// creates none.
inline void PutFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test programs running side by side apart, and the counter does so
        // for folders within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("lorvex-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // A process id can come round again, so a folder left by an earlier run is emptied before
        // use.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor, which would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// A drawing with the colour conversions off, so that every colour reads back as written, and a
// second, empty document to read files into.
class DrawFileTest : public DocumentTest {
protected:
    DrawFileTest() {
        settings.BlackConvert = false;
        settings.WhiteConvert = false;
        other.NewDrawing("/drawings/Other.lv1");
    }

    // Built from the base fixture's attributes and settings, which exist by then because base
    // classes are constructed before members.
    RecordingDocument other{attributes, settings};
    TempFolder folder;

    // Encodes doc and decodes the bytes into other, expecting success.
    std::vector<uint8_t> RoundTrip(DrawFileFormat format = DrawFileFormat::Lv1) {
        // The bytes are returned so that a test can also check them against the layout it expects.
        // The decoding works on them in memory.
        const std::vector<uint8_t> bytes = EncodeDrawing(doc, format);
        EXPECT_TRUE(ReadDrawingBytes(other, settings, bytes, format, "/drawings/Read.lv1"));
        return bytes;
    }
};

// One live entity's identity and content, text indexes resolved to their texts.
struct EntityFields {
    int kind, color, lineType, width, page, layer;
    std::string text1, text2, text3;
    std::vector<uint8_t> geom;
    // Compares the geometry byte by byte, so 0.0 and -0.0 count as different.
    bool operator==(const EntityFields&) const = default;
};

// Deleted entities are passed over and text indexes replaced by the texts, so two documents
// compare equal even if their entity slots or text tables are numbered differently. The order of
// the live entities still counts.
inline std::vector<EntityFields> LiveEntities(const DrawDocument& d) {
    std::vector<EntityFields> entities;
    for (int i = 0; i < d.EntityCount; ++i) {
        const tgDrawBase& e = d.Entities[i];
        if (e.Deleted) continue;
        entities.push_back({e.Kind, e.Color, e.LineType, e.LineWidth, e.Page, e.Layer, d.GetText(e.Text1),
                            d.GetText(e.Text2), d.GetText(e.Text3),
                            std::vector<uint8_t>(e.Geom, e.Geom + 72)});
    }
    return entities;
}

} // namespace test_support
