#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The three drawing-file formats share one layout: a 10-byte magic, the settings block, the page
// list and the entity records. They differ in the magic, in the size of the record head (QX7 files
// lack its two reserved words) and in the kinds that only QX8 files carry.
enum class DrawFileFormat { Lv1, Qx7, Qx8 };

struct DrawFileTraits {
    std::string_view Magic; // 9 characters; a NUL follows in the file
    int HeadSize;
    std::string_view Tag; // names the format in messages
};

constexpr DrawFileTraits Traits(DrawFileFormat format) {
    switch (format) {
    case DrawFileFormat::Qx7:
        return {"ZVDRAW V7", 20, "QX7"};
    case DrawFileFormat::Qx8:
        return {"ZVDRAW V8", 24, "QX8"};
    case DrawFileFormat::Lv1:
        break;
    }
    return {"LORVEX V1", 24, "LV1"};
}

namespace DrawFile {

constexpr size_t MagicSize = 10;
constexpr size_t PageRecordSize = 552;
constexpr size_t LayerRecordSize = 264;
constexpr size_t NameFieldSize = 256; // page, frame and layer names: at most 255 bytes and a NUL
constexpr int FormatWord = 7;

// Record-head kinds besides the entity kinds.
constexpr int PageKind = 1000;
constexpr int LayerKind = 1001;
constexpr int EndKind = 9999;

// Kinds of foreign entities that QX8 files carry and readers drop: the payload size to skip, or -1.
constexpr int Qx8ForeignPayloadSize(int kind) {
    switch (kind) {
    case 25:
    case 39:
        return 56;
    case 48:
    case 49:
    case 50:
        return 64;
    case 64:
        return 48;
    default:
        return -1;
    }
}

} // namespace DrawFile
