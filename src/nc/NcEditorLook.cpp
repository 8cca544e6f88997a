/*
 * Sets fonts, gutter and highlight colour on a given QScintilla editor; both font heights are
 * asked for in pixels and converted through the editor's own vertical resolution.
 */
#include "nc/NcEditorLook.h"

#include "core/FontNames.h"

#include <QColor>
#include <Qsci/qsciscintilla.h>

namespace {

// Scintilla sizes its fonts in points only: a font sized in pixels comes out at its smallest.
void SetPixelHeight(QFont& font, const QsciScintilla& editor, int pixels) {
    // A point is 1/72 inch, so at 96 pixels per inch 15 pixels become 11.25 points; the fractional
    // setter keeps the quarter.
    font.setPointSizeF(pixels * 72.0 / editor.logicalDpiY());
}

} // namespace

void SetNcEditorLook(QsciScintilla& editor, const QString& gutterDigits, const QColor& lineColour) {
    QFont editorFont(ScreenFontFamily(QStringLiteral("ＭＳ ゴシック")));
    SetPixelHeight(editorFont, editor, 15);
    editorFont.setFixedPitch(true);
    editor.setFont(editorFont);
    editor.setUtf8(true);
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    QFont gutterFont(QStringLiteral("Courier New"));
    SetPixelHeight(gutterFont, editor, 13);
    editor.setMarginsFont(gutterFont);
    editor.setMarginWidth(0, gutterDigits);
    editor.setCaretLineVisible(true);
    editor.setCaretLineBackgroundColor(lineColour);
    editor.setMarginsBackgroundColor(lineColour);
}
