#pragma once

#include <QString>

// The family to draw with for a face name from the settings or a drawing. Settings files and drawings
// name the Windows Japanese faces ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", ...), which are not installed here:
// those resolve to the matching Noto CJK family. An installed face, or one without a match, is kept.
QString ScreenFontFamily(const QString& face);
