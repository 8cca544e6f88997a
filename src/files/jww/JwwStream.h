#pragma once

#include "core/LittleEndian.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

// The bytes of a JWW file, read item by item. A read past the end throws JwwStream::Short: the
// file ends inside what its layout promises.
class JwwStream {
public:
    struct Short {};

    explicit JwwStream(std::span<const uint8_t> bytes) : in_(bytes) {}

    bool AtEnd() const { return in_.AtEnd(); }
    uint8_t Byte() { return Take(1)[0]; }
    uint16_t Word() { return static_cast<uint16_t>(LoadI16(Take(2).data())); }
    uint32_t Dword() { return static_cast<uint32_t>(LoadI32(Take(4).data())); }
    int32_t Int() { return LoadI32(Take(4).data()); }
    double Double() { return LoadF64(Take(8).data()); }
    // Doubles into the fields, in order.
    void Doubles(std::initializer_list<double*> fields) {
        for (double* field : fields) *field = Double();
    }
    void Skip(size_t n) { Take(n); }
    void SkipDoubles(size_t n) { Take(8 * n); }
    void SkipDwords(size_t n) { Take(4 * n); }
    // Count single bytes as a string.
    std::string Chars(size_t Count) {
        const std::span<const uint8_t> bytes = Take(Count);
        if (bytes.empty()) return {};
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    // A BYTE length, or 0xFF and a WORD length, then that many bytes.
    std::string CountedString() {
        size_t n = Byte();
        if (n == 0xFF) n = Word();
        return Chars(n);
    }

private:
    std::span<const uint8_t> Take(size_t n) {
        if (n == 0) return {};
        const std::span<const uint8_t> taken = in_.Take(n);
        if (taken.empty()) throw Short{};
        return taken;
    }

    ByteReader in_;
};

struct JWWHead;

// The header that follows the magic and the version, by the version's layout: its strings and pen
// and line-type tables into head, its numbers read past.
void JwwReadHeader(JwwStream& in, uint32_t version, JWWHead& head);
