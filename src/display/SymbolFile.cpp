/*
 * Reads symbol files and finds them on disk regardless of letter case. ReadSymbolHeader must be
 * called first, then ReadShapeRecord until it returns something other than Record. Lookup walks
 * the name folder by folder and loads the file whole, so parsing works on a stream in memory.
 */
#include "display/SymbolFile.h"

#include "core/LittleEndian.h"
#include "platform/RegularFile.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

constexpr int HeaderSize = 12;
// 16 bytes of leading fields and five 8-byte numbers: 16 + 5 * 8 = 56.
constexpr int RecordSize = 56;
constexpr char Magic[] = "LORVEX SYM1";

// Reads a string of length bytes and its NUL; the text ends at its first NUL, as a C string would.
bool ReadShapeString(std::istream& in, int length, std::string& out) {
    out.clear();
    // A length of 0 or less has no bytes in the file, not even a NUL, so nothing may be consumed.
    if (length < 1) return true;
    // Room for the longest text and its NUL; the caller must have checked the length against
    // ShapeTextMax.
    char buffer[ShapeTextMax + 1];
    if (!in.read(buffer, length + 1)) return false;
    out.assign(buffer, strnlen(buffer, length));
    return true;
}

// The next record as stored, whatever its numbers.
ShapeRead ReadStoredShape(std::istream& in, tgShapeRec& rec, std::string& text, std::string& fontName) {
    unsigned char b[RecordSize];
    // No byte at all means the previous record was the last one; 1 to 55 bytes mean a record cut
    // short.
    if (!in.read(reinterpret_cast<char*>(b), RecordSize))
        return in.gcount() == 0 ? ShapeRead::End : ShapeRead::Cut;
    rec.Kind = b[0];
    rec.Color = b[1];
    rec.LineType = b[2];
    rec.LineWidth = b[3];
    rec.TextLength = LoadI16(b + 4);
    rec.FontLength = LoadI16(b + 6);
    rec.Slant = b[8];
    for (int i = 0; i < 5; ++i) rec.P[i] = LoadF64(b + 16 + 8 * i);
    text.clear();
    fontName.clear();
    // The length fields count only for text records; other kinds are followed directly by the next
    // record.
    if (rec.Kind != skText) return ShapeRead::Record;
    // Must come before the strings are read, as their buffer is sized for this limit.
    if (rec.TextLength > ShapeTextMax || rec.FontLength > ShapeTextMax) return ShapeRead::BadLength;
    if (!ReadShapeString(in, rec.TextLength, text) || !ReadShapeString(in, rec.FontLength, fontName))
        return ShapeRead::Cut;
    return ShapeRead::Record;
}

} // namespace

int ShapeNumberCount(uint8_t kind) {
    switch (kind) {
    case skLine:
    case skText:
        return 4;
    case skCircle:
        return 3;
    case skArc:
        return 5;
    default:
        return 0;
    }
}

bool ReadSymbolHeader(std::istream& in) {
    char header[HeaderSize];
    if (!in.read(header, HeaderSize)) return false;
    // Compares the 11 characters; the twelfth byte is read, which leaves the stream at the first
    // record, but not compared.
    return std::memcmp(header, Magic, sizeof Magic - 1) == 0;
}

ShapeRead ReadShapeRecord(std::istream& in, tgShapeRec& rec, std::string& text, std::string& fontName) {
    for (;;) {
        // The strings of a text record are already consumed here, so passing over a record leaves
        // the stream at the start of the next. Numbers that the kind does not use are not checked.
        const ShapeRead read = ReadStoredShape(in, rec, text, fontName);
        if (read != ShapeRead::Record ||
            std::all_of(rec.P, rec.P + ShapeNumberCount(rec.Kind), [](double v) { return std::isfinite(v); }))
            return read;
    }
}

std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder,
                                                     std::string_view name) {
    namespace fs = std::filesystem;
    fs::path path = folder;
    std::error_code ec;
    size_t start = 0;
    while (start <= name.size()) {
        // The last part has no separator after it and ends at the name's end. In "Parts/Bolt.sym"
        // the parts end at 5 and 14, and start then becomes 15, which ends the loop.
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string part(name.substr(start, end - start));
        start = end + 1;
        if (part.empty()) continue;
        // The exact name is tried first, so it wins over entries that differ only in case and
        // saves listing the folder.
        if (fs::exists(path / part, ec)) {
            path /= part;
            continue;
        }
        const QString wanted = QString::fromStdString(part);
        std::optional<fs::path> match;
        // The first entry that matches is taken, in whatever order the folder lists them. A folder
        // that cannot be listed sets ec and counts as no match.
        for (fs::directory_iterator it(path, ec), last; !ec && it != last; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (QString::fromStdString(entry).compare(wanted, Qt::CaseInsensitive) == 0) {
                match = it->path();
                break;
            }
        }
        if (!match) return std::nullopt;
        path = *match;
    }
    // Rejects a name that leads to a folder, which includes an empty name, as that leaves path at
    // the starting folder.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

bool ReadFileAnyCase(const std::filesystem::path& folder, std::string_view name, std::istringstream& in) {
    const std::optional<std::filesystem::path> path = FindFileAnyCase(folder, name);
    std::string bytes;
    if (!path || !ReadRegularFile(*path, bytes)) return false;
    // Replaces the stream's contents but does not clear its error flags, so callers should pass a
    // fresh stream. On failure the stream is left untouched.
    in.str(std::move(bytes));
    return true;
}
