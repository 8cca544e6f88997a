#pragma once

#include <QString>
#include <vector>

// The family to draw with for a face name from the settings or a drawing. Settings files and drawings
// name the Windows Japanese faces ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", ...), which are not installed here:
// those resolve to the matching Noto CJK family. An installed face, or one without a match, is kept.
QString ScreenFontFamily(const QString& face);

struct WindowsFontFace {
    QString face;   // the name settings and drawings use
    QString family; // the installed family that stands in for it
    bool fixedPitch;
};
// The Windows Japanese faces, under their Japanese names, whose stand-in family is installed. Font
// lists offer them, so that what the user picks keeps the name the face has in settings and drawings.
std::vector<WindowsFontFace> InstalledJapaneseFaces();
