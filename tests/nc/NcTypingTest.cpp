#include "nc/NcTyping.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

namespace {

TEST(NcTyping, FullWidthFormsBecomeAsciiAndTheMinusMarksMinusOutsideComments) {
    struct Case {
        const char* typed;
        bool inComment;
        const char* text;
    } const cases[] = {
        {"（穴６）", false, "(穴6)"},
        {"Ｇ０１Ｘ５０．５", false, "G01X50.5"},
        {"ｇ０１", false, "g01"}, // the letters keep their case
        {"Ｚ−３", false, "Z-3"},
        {"Zー３", false, "Z-3"},
        {"Ｘ－５Ｙ‐２", false, "X-5Y-2"},
        {"　", false, " "},
        // In a comment the Japanese stays, the long vowel mark and the minus sign with it.
        {"（エンドミル　φ６−２）", false, "(エンドミル φ6−2)"},
        {"ー６", true, "ー6"},
        // A comment closed in the text: after it the marks are minus again.
        {"ー）Ｚー３", true, "ー)Z-3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NcTypedText(QString::fromUtf8(c.typed), c.inComment).toStdString(), c.text) << c.typed;
}

// The editor reads the line before the caret for whether a commit goes into a comment.
TEST(NcTyping, AnEditorTakesTheCommitsOfAnInputMethodAsNcCode) {
    QsciScintilla editor;
    editor.setUtf8(true);
    TypeNcCodeAsAControlReadsIt(editor);
    const auto commit = [&editor](int line, int index, const char* text) {
        editor.setCursorPosition(line, index);
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text));
        QCoreApplication::sendEvent(&editor, &event);
    };
    editor.setText(QString::fromUtf8("(エンド\nG01Z\n(穴) G01X"));
    commit(0, 4, "ー６）");
    commit(1, 4, "ー３");
    commit(2, 8, "ー５");
    EXPECT_EQ(editor.text().toStdString(), "(エンドー6)\nG01Z-3\n(穴) G01X-5");
}

} // namespace
