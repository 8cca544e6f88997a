/*
 * Resolves a face name in three steps: an installed family wins, then the first table entry
 * matching without regard to case, then the name itself.
 */
#include "app/FontNames.h"

#include <QFontDatabase>

namespace {

struct FaceMapping {
    const char* windowsFace; // UTF-8
    const char* family;
};

// Fixed-pitch faces map to the monospaced family, proportional ones ("Ｐ") to the proportional one.
constexpr FaceMapping Mappings[] = {
    {"ＭＳ ゴシック", "Noto Sans Mono CJK JP"}, {"MS Gothic", "Noto Sans Mono CJK JP"},
    {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"},    {"MS PGothic", "Noto Sans CJK JP"},
    {"MS UI Gothic", "Noto Sans CJK JP"},       {"ＭＳ 明朝", "Noto Serif CJK JP"},
    {"MS Mincho", "Noto Serif CJK JP"},         {"ＭＳ Ｐ明朝", "Noto Serif CJK JP"},
    {"MS PMincho", "Noto Serif CJK JP"},
};

} // namespace

QString ScreenFontFamily(const QString& face) {
    if (QFontDatabase::hasFamily(face)) return face;
    for (const FaceMapping& m : Mappings) {
        if (face.compare(QString::fromUtf8(m.windowsFace), Qt::CaseInsensitive) != 0) continue;
        const QString family = QString::fromUtf8(m.family);
        return QFontDatabase::hasFamily(family) ? family : face;
    }
    return face;
}
