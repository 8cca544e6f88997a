/*
 * Resolves Windows Japanese face names to Noto CJK families through one table, which also supplies
 * the list of faces to offer. Both functions ask QFontDatabase what is installed, so they need a
 * running QGuiApplication.
 */
#include "core/FontNames.h"

#include <QFontDatabase>
#include <algorithm>

namespace {

struct FaceMapping {
    const char* windowsFace; // UTF-8
    const char* family;
    bool fixedPitch; // of the Windows face
};

// Fixed-pitch faces map to the monospaced family, proportional ones ("Ｐ") to the proportional one.
constexpr FaceMapping Mappings[] = {
    {"ＭＳ ゴシック", "Noto Sans Mono CJK JP", true}, {"MS Gothic", "Noto Sans Mono CJK JP", true},
    {"ＭＳ Ｐゴシック", "Noto Sans CJK JP", false},   {"MS PGothic", "Noto Sans CJK JP", false},
    {"MS UI Gothic", "Noto Sans CJK JP", false},      {"ＭＳ 明朝", "Noto Serif CJK JP", true},
    {"MS Mincho", "Noto Serif CJK JP", true},         {"ＭＳ Ｐ明朝", "Noto Serif CJK JP", false},
    {"MS PMincho", "Noto Serif CJK JP", false},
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

std::vector<WindowsFontFace> InstalledJapaneseFaces() {
    std::vector<WindowsFontFace> faces;
    for (const FaceMapping& m : Mappings) {
        const QString face = QString::fromUtf8(m.windowsFace);
        // The table spells most faces in both Japanese and ASCII; requiring a non-ASCII character
        // lists each once and leaves out "MS UI Gothic", which has no Japanese spelling here.
        const bool japaneseName =
            std::any_of(face.begin(), face.end(), [](QChar c) { return c.unicode() > 0x7F; });
        const QString family = QString::fromUtf8(m.family);
        if (japaneseName && QFontDatabase::hasFamily(family)) faces.push_back({face, family, m.fixedPitch});
    }
    return faces;
}
