#pragma once

#include <QString>

class QColor;
class QsciScintilla;

// The look of the editors of NC code: a fixed-pitch font of 15 pixels, line numbers in a gutter
// wide enough for `gutterDigits`, and the current line and the gutter in `lineColour`.
void SetNcEditorLook(QsciScintilla& editor, const QString& gutterDigits, const QColor& lineColour);
