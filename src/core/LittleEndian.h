#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

// Little-endian records, field by field, independent of the host's struct layout.

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Bytes(const void* data, size_t n) {
        if (n == 0) return;
        const size_t at = out_.size();
        out_.resize(at + n);
        std::memcpy(out_.data() + at, data, n);
    }
    void Zeros(size_t n) { out_.resize(out_.size() + n, 0); }
    void U8(uint8_t v) { out_.push_back(v); }
    void I16(int16_t v) { Unsigned(static_cast<uint16_t>(v), 2); }
    void I32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
    void F64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Unsigned(bits, 8);
    }
    // The text, then NULs up to `width` bytes; the caller keeps the text shorter than width.
    void Field(std::string_view text, size_t width) {
        Bytes(text.data(), text.size());
        Zeros(width - text.size());
    }

private:
    void Unsigned(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    std::vector<uint8_t>& out_;
};

// Reads from a byte span; every read says whether the bytes were there.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    // The next n bytes, consumed; an empty span (nothing consumed) when fewer remain.
    std::span<const uint8_t> Take(size_t n) {
        if (n > Remaining()) return {};
        std::span<const uint8_t> taken = bytes_.subspan(pos_, n);
        pos_ += n;
        return taken;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

inline int16_t LoadI16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}
inline int32_t LoadI32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
inline double LoadF64(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Whether every 8-byte double of the bytes is a finite number; bytes past the last whole double do not
// count.
inline bool FiniteDoubles(std::span<const uint8_t> bytes) {
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8)
        if (!std::isfinite(LoadF64(bytes.data() + at))) return false;
    return true;
}
