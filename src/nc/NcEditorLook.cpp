#include "nc/NcEditorLook.h"

#include "core/FontNames.h"

#include <QColor>
#include <Qsci/qsciscintilla.h>

void SetNcEditorLook(QsciScintilla& editor, const QString& gutterDigits, const QColor& lineColour) {
    QFont editorFont(ScreenFontFamily(QStringLiteral("ＭＳ ゴシック")));
    editorFont.setPixelSize(15);
    editorFont.setFixedPitch(true);
    editor.setFont(editorFont);
    editor.setUtf8(true);
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    QFont gutterFont(QStringLiteral("Courier New"));
    gutterFont.setPixelSize(13);
    editor.setMarginsFont(gutterFont);
    editor.setMarginWidth(0, gutterDigits);
    editor.setCaretLineVisible(true);
    editor.setCaretLineBackgroundColor(lineColour);
    editor.setMarginsBackgroundColor(lineColour);
}
