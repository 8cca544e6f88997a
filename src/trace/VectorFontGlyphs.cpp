#include "trace/VectorFontGlyphs.h"

#include "core/Program.h"

#include <QFile>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace {

constexpr unsigned char kPenUp = 0x80;
constexpr unsigned char kLastPoint = 0x80;
// No real stroke font comes near this; a larger file is refused before it is read whole.
constexpr qint64 kLargestFile = 8 * 1024 * 1024;

// Message texts of the language file: the font file is missing; the font file is damaged.
constexpr int kMsgFontMissing = 0x728;
constexpr int kMsgFontDamaged = 0x729;

int32_t ReadI32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

bool IsTrailByte(unsigned trail) {
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
}

// For every table position, whether a run of points starting there meets a last-point mark before the
// table ends: one pass from the end, so that checking all offsets stays linear in the table's size.
std::vector<bool> RunsEndingInside(const unsigned char* table, qsizetype size) {
    std::vector<bool> ends(static_cast<size_t>(size), false);
    for (qsizetype at = size - 2; at >= 0; --at)
        ends[at] = (table[at] & kLastPoint) != 0 || (at + 2 < size && ends[at + 2]);
    return ends;
}

std::optional<QString> FirstDamage(const unsigned char* index, const unsigned char* table,
                                   qsizetype tableSize) {
    if (table[0] != kLastPoint || table[1] != kPenUp)
        return QStringLiteral("表の先頭に空のグリフがありません");
    const std::vector<bool> ends = RunsEndingInside(table, tableSize);
    for (int n = 0; n < VectorFontGlyphs::kGlyphCount; ++n) {
        const int32_t offset = ReadI32(index + 4 * n);
        if (offset < 0 || offset > tableSize - 2)
            return QStringLiteral("グリフ %1 のオフセット %2 が表の外を指しています").arg(n).arg(offset);
        if (!ends[offset]) return QStringLiteral("グリフ %1 の点列が終わらないまま表の外へ出ます").arg(n);
        // A glyph that begins with the pen down would join it to the character before.
        if (!(table[offset + 1] & kPenUp))
            return QStringLiteral("グリフ %1 の最初の点がペンアップではありません").arg(n);
    }
    return std::nullopt;
}

} // namespace

std::optional<VectorFontGlyphs> VectorFontGlyphs::Parse(const QByteArray& bytes, QString* problem) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::optional<QString> damage;
    if (bytes.size() < kIndexBytes + 2)
        damage = QStringLiteral("%1 バイトしかありません").arg(bytes.size());
    else
        damage = FirstDamage(data, data + kIndexBytes, bytes.size() - kIndexBytes);
    if (damage) {
        if (problem) *problem = *damage;
        return std::nullopt;
    }
    return VectorFontGlyphs(bytes);
}

namespace {

struct LoadResult {
    std::optional<VectorFontGlyphs> font;
    int msgId = 0;
    QString path;
    QString detail;
};

LoadResult LoadFontFile(const std::filesystem::path& path) {
    LoadResult result;
    result.path = QString::fromStdString(path.string());
    QFile file(result.path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.msgId = kMsgFontMissing;
        return result;
    }
    if (file.size() > kLargestFile) {
        result.msgId = kMsgFontDamaged;
        result.detail = QStringLiteral("%1 バイトは大きすぎます").arg(file.size());
        return result;
    }
    result.font = VectorFontGlyphs::Parse(file.readAll(), &result.detail);
    if (!result.font) result.msgId = kMsgFontDamaged;
    return result;
}

} // namespace

const VectorFontGlyphs* VectorFontGlyphs::Loaded(QString* problem) {
    // Read once per program folder, on first use, and kept for the whole run, so that a pointer once
    // given stays good. The message is composed on each call: it takes the language file's text even
    // when the first call came before the language was loaded.
    static std::map<std::filesystem::path, LoadResult> loads;
    const std::filesystem::path path = Program::InAppDir(kFileName);
    auto at = loads.find(path);
    if (at == loads.end()) at = loads.emplace(path, LoadFontFile(path)).first;
    const LoadResult& loaded = at->second;
    if (loaded.font) return &*loaded.font;
    if (problem) {
        *problem = Program::LangText(loaded.msgId) + u'\n' + loaded.path;
        if (!loaded.detail.isEmpty()) *problem += u'\n' + loaded.detail;
    }
    return nullptr;
}

int VectorFontGlyphs::GlyphNumber(unsigned code) {
    if (code > 0xFFFF || !IsTrailByte(code & 0xFF)) return -1;
    const bool drawn = (code >= 0x8140 && code <= 0x9872) || (code >= 0x989F && code <= 0x9FFC) ||
                       (code >= 0xE040 && code <= 0xEA9E);
    if (!drawn) return -1;
    return static_cast<uint16_t>((code > 0xA000 ? code - 0x4000 : code) - 0x813F);
}

const unsigned char* VectorFontGlyphs::Table() const {
    return reinterpret_cast<const unsigned char*>(bytes_.constData()) + kIndexBytes;
}

int VectorFontGlyphs::Offset(int glyphNumber) const {
    return ReadI32(reinterpret_cast<const unsigned char*>(bytes_.constData()) + 4 * glyphNumber);
}

const unsigned char* VectorFontGlyphs::Glyph(unsigned code) const {
    const int n = GlyphNumber(code);
    return Table() + (n < 0 ? 0 : Offset(n));
}
