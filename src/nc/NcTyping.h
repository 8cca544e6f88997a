#pragma once

#include <QString>

class QsciScintilla;

// NC code as a Japanese input method left on commits it, made what a control reads: the full-width
// forms of ASCII (letters, digits, signs, brackets) become ASCII and the full-width blank a blank,
// comments included, whose Japanese stays; outside a comment the marks of the minus key (minus sign,
// hyphens, the long vowel mark) become "-". `inComment` says whether the text goes in after a "(" that
// its line has not closed.
QString NcTypedText(const QString& typed, bool inComment);

// Every text an input method commits into the editor goes in as NcTypedText makes it, read against the
// line before the caret.
void TypeNcCodeAsAControlReadsIt(QsciScintilla& editor);
