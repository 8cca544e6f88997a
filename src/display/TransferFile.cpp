/*
 * Reads transfer records from an open file, one per call, and tests their numbers. A record is
 * taken strictly in sequence: head, texts, geometry area, then the points or segments whose count
 * stands in that area. Every size comes from a part read before, so a failed step ends the
 * reading, as the next head could not be located. Finiteness is not checked while reading;
 * FiniteNumbers does that on a finished record.
 */
#include "display/TransferFile.h"

#include "core/LittleEndian.h"
#include "core/Program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <span>

namespace {

constexpr size_t HeadSize = 24;

bool ReadBytes(std::FILE* file, void* to, size_t n) {
    return std::fread(to, 1, n, file) == n;
}

// The buffer holds four doubles, so n must not exceed 4.
bool ReadDoubles(std::FILE* file, double* to, size_t n) {
    uint8_t bytes[32];
    if (!ReadBytes(file, bytes, 8 * n)) return false;
    for (size_t i = 0; i < n; ++i) to[i] = LoadF64(bytes + 8 * i);
    return true;
}

bool ReadPoints(std::FILE* file, int32_t n, std::vector<tgPoint>& points) {
    for (int32_t i = 0; i < n; ++i) {
        double xy[2];
        if (!ReadDoubles(file, xy, 2)) return false;
        points.push_back({xy[0], xy[1]});
    }
    // A negative count skips the loop and fails here, while zero succeeds with nothing added.
    return n >= 0;
}

bool ReadSegments(std::FILE* file, int32_t n, tgP2Array& segments) {
    for (int32_t i = 0; i < n; ++i) {
        double s[4];
        if (!ReadDoubles(file, s, 4)) return false;
        segments.push_back({s[0], s[1], s[2], s[3]});
    }
    return n >= 0;
}

} // namespace

std::filesystem::path TransferFilePath() {
    return Program::InAppDir("WORP.DAT");
}

// The caller's record is reused, so everything from the previous one is cleared or overwritten.
// After End it may be partly filled and must not be used.
TransferRead ReadTransferRecord(std::FILE* file, TransferRecord& rec) {
    uint8_t head[HeadSize];
    if (!ReadBytes(file, head, HeadSize)) return TransferRead::End;
    rec.Kind = LoadI16(head);
    rec.LineType = LoadI16(head + 8);
    rec.Width = LoadI16(head + 10);
    rec.Color = LoadI32(head + 20);
    rec.Points.clear();
    rec.Segments.clear();
    for (int i = 0; i < 3; ++i) {
        const int length = LoadI16(head + 12 + 2 * i);
        rec.Text[i].clear();
        // An empty text has no bytes in the file, not even a NUL, so nothing may be read for it.
        if (length == 0) continue;
        if (length < 0 || length > MaxEntityTextBytes) return TransferRead::End;
        char buffer[MaxEntityTextBytes + 1];
        // The length leaves out the NUL: a length of 5 takes 6 bytes from the file.
        if (!ReadBytes(file, buffer, static_cast<size_t>(length) + 1)) return TransferRead::End;
        // A NUL inside the stored length ends the text early, though all its bytes have been
        // consumed.
        rec.Text[i].assign(buffer, strnlen(buffer, static_cast<size_t>(length)));
    }

    // Cleared before the kind is looked at, so a kind without payload leaves zeros and a shorter
    // payload keeps nothing of the last record.
    std::memset(rec.Geom, 0, sizeof rec.Geom);
    const int size = GeomPayloadSize(rec.Kind);
    if (size < 0) return TransferRead::Record;
    if (!ReadBytes(file, rec.Geom, static_cast<size_t>(size))) return TransferRead::End;
    if (rec.Kind == ekCurve && !ReadPoints(file, LoadI32(rec.Geom + 4), rec.Points)) return TransferRead::End;
    if (rec.Kind == ekHatch && !ReadSegments(file, LoadI32(rec.Geom + 4), rec.Segments))
        return TransferRead::End;
    return TransferRead::Record;
}

bool FiniteNumbers(const TransferRecord& rec) {
    auto finite = [](std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    return FiniteDoubles(std::span<const uint8_t>(rec.Geom).first(8 * size_t(GeomDoubleCount(rec.Kind)))) &&
           std::all_of(rec.Points.begin(), rec.Points.end(),
                       [&](const tgPoint& p) {
                           return finite({p.X, p.Y});
                       }) &&
           std::all_of(rec.Segments.begin(), rec.Segments.end(), [&](const tgP2& s) {
               return finite({s.X1, s.Y1, s.X2, s.Y2});
           });
}
