#include "display/TransferFile.h"

#include "core/LittleEndian.h"

#include <cstring>
#include <span>

namespace {

constexpr size_t HeadSize = 24;

bool ReadBytes(std::FILE* file, void* to, size_t n) {
    return std::fread(to, 1, n, file) == n;
}

// Steps over n items of size bytes; a step past the end shows when the next head is read.
bool SkipItems(std::FILE* file, int32_t n, long size) {
    return n >= 0 && (n == 0 || std::fseek(file, n * size, SEEK_CUR) == 0);
}

// The next record as stored, whatever its numbers.
TransferRead ReadStoredRecord(std::FILE* file, TransferRecord& rec) {
    uint8_t head[HeadSize];
    if (!ReadBytes(file, head, HeadSize)) return TransferRead::End;
    rec.Kind = LoadI16(head);
    rec.LineType = LoadI16(head + 8);
    rec.Width = LoadI16(head + 10);
    for (int i = 0; i < 3; ++i) {
        const int length = LoadI16(head + 12 + 2 * i);
        rec.Text[i].clear();
        if (length == 0) continue;
        if (length < 0 || length > MaxEntityTextBytes) return TransferRead::End;
        char buffer[MaxEntityTextBytes + 1];
        if (!ReadBytes(file, buffer, static_cast<size_t>(length) + 1)) return TransferRead::End;
        rec.Text[i].assign(buffer, strnlen(buffer, static_cast<size_t>(length)));
    }

    std::memset(rec.Geom, 0, sizeof rec.Geom);
    const int size = GeomPayloadSize(rec.Kind);
    if (size < 0) return TransferRead::Record;
    if (!ReadBytes(file, rec.Geom, static_cast<size_t>(size))) return TransferRead::End;
    if (rec.Kind == ekCurve && !SkipItems(file, LoadI32(rec.Geom + 4), 16)) return TransferRead::End;
    if (rec.Kind == ekHatch && !SkipItems(file, LoadI32(rec.Geom + 4), 32)) return TransferRead::End;
    return TransferRead::Record;
}

} // namespace

TransferRead ReadTransferRecord(std::FILE* file, TransferRecord& rec) {
    for (;;) {
        const TransferRead read = ReadStoredRecord(file, rec);
        const auto numbers = std::span<const uint8_t>(rec.Geom).first(8 * size_t(GeomDoubleCount(rec.Kind)));
        if (read == TransferRead::End || FiniteDoubles(numbers)) return read;
    }
}
