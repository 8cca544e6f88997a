/*
 * Rewrites text committed by an input method before the editor sees it: an event filter works out
 * whether the insertion point is in a comment and swaps the commit string for the converted one.
 */
#include "nc/NcTyping.h"

#include "core/TypedNumber.h"

#include <QInputMethodEvent>
#include <Qsci/qsciscintilla.h>

namespace {

// Whether text put in at the start of the editor's selection (the caret when nothing is selected)
// stands in a comment.
bool InComment(const QsciScintilla& editor) {
    const auto start = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const auto line = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const auto lineStart = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const QString before = editor.text(int(lineStart), int(start));
    // With neither bracket both searches give -1, so the answer is false; "(A) (B" gives 4 > 2 and
    // counts as a comment.
    return before.lastIndexOf(u'(') > before.lastIndexOf(u')');
}

class CommitFilter : public QObject {
public:
    explicit CommitFilter(QsciScintilla& editor) : QObject(&editor), editor_(editor) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &editor_ && event->type() == QEvent::InputMethod) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            // An event without a commit string, as during composition, passes unchanged.
            if (!input->commitString().isEmpty())
                input->setCommitString(NcTypedText(input->commitString(), InComment(editor_)),
                                       input->replacementStart(), input->replacementLength());
        }
        return false;
    }

private:
    QsciScintilla& editor_;
};

} // namespace

QString NcTypedText(const QString& typed, bool inComment) {
    QString text = typed;
    for (QChar& c : text) {
        // Converted first, so that a full-width bracket also switches the comment state for the
        // characters after it.
        c = AsciiForm(c.unicode());
        if (c == u'(')
            inComment = true;
        else if (c == u')')
            inComment = false;
        else if (!inComment && IsMinusMark(c.unicode()))
            c = u'-';
    }
    return text;
}

void TypeNcCodeAsAControlReadsIt(QsciScintilla& editor) {
    // The filter's parent is the editor, which deletes it.
    editor.installEventFilter(new CommitFilter(editor));
}
