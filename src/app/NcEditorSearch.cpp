/*
 * Runs find and replace on the editor for two dialogs that share one search routine. Buttons only
 * show a dialog or repeat the search; the dialogs' signals do the work. The editor's selection is
 * the only search state: each hit becomes the selection from which the next search starts.
 */
#include "app/NcEditorSearch.h"

#include "platform/FindReplaceDialog.h"
#include "platform/UiService.h"

#include <Qsci/qsciscintilla.h>

NcEditorSearch::NcEditorSearch(QsciScintilla& editor, QWidget* parent)
    : FindDialog(new TFindReplaceDialog(false, parent)), ReplaceDialog(new TFindReplaceDialog(true, parent)),
      editor_(editor) {
    // The slots hold this object but are bound to the parent, so this object must stay alive as
    // long as the dialogs can signal.
    QObject::connect(FindDialog, &TFindReplaceDialog::Find, parent, [this] { FindDialogFind(); });
    QObject::connect(ReplaceDialog, &TFindReplaceDialog::Find, parent, [this] { ReplaceDialogFind(); });
    QObject::connect(ReplaceDialog, &TFindReplaceDialog::Replace, parent, [this] { ReplaceDialogReplace(); });
}

void NcEditorSearch::ShowDialog(TFindReplaceDialog& dialog) {
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void NcEditorSearch::NcFindButtonClick() {
    ShowDialog(*FindDialog);
}

void NcEditorSearch::NcReplaceButtonClick() {
    ShowDialog(*ReplaceDialog);
}

void NcEditorSearch::NcNextButtonClick() {
    FindDialogFind();
}

bool NcEditorSearch::FindNext(const TFindReplaceDialog& dialog) {
    int line = 0, index = 0;
    int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
    editor_.getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
    // The editor reports -1 when nothing is selected.
    if (fromLine < 0)
        editor_.getCursorPosition(&line, &index);
    else if (dialog.Down()) {
        // Searching down starts behind the selection and searching up starts before it, so the
        // current hit is not found again.
        line = toLine;
        index = toIndex;
    } else {
        line = fromLine;
        index = fromIndex;
    }
    // The text is taken literally, not as a regular expression, and the search does not wrap
    // around.
    return editor_.findFirst(dialog.FindText(), false, dialog.MatchCase(), dialog.WholeWord(), false,
                             dialog.Down(), line, index);
}

void NcEditorSearch::FindDialogFind() {
    if (!FindNext(*FindDialog)) Ui().Beep();
}

void NcEditorSearch::ReplaceDialogFind() {
    if (!FindNext(*ReplaceDialog)) Ui().Beep();
}

bool NcEditorSearch::SelectionMatches(const TFindReplaceDialog& dialog) const {
    if (!editor_.hasSelectedText()) return false;
    return editor_.selectedText().compare(dialog.FindText(),
                                          dialog.MatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

void NcEditorSearch::ReplaceDialogReplace() {
    if (ReplaceDialog->FindText().isEmpty()) {
        Ui().Beep();
        return;
    }
    const bool all = ReplaceDialog->ReplaceAll();
    // The early return above comes before this, so every begun undo action is also ended.
    if (all) editor_.beginUndoAction();
    // This has to precede the search, which starts beyond the selection and would pass over an
    // occurrence already selected.
    if (SelectionMatches(*ReplaceDialog)) editor_.replaceSelectedText(ReplaceDialog->ReplaceText());
    const bool found = FindNext(*ReplaceDialog);
    if (all && found) do
            editor_.replaceSelectedText(ReplaceDialog->ReplaceText());
        while (FindNext(*ReplaceDialog));
    if (all) editor_.endUndoAction();
    if (!found)
        Ui().Beep();
    else if (all)
        ReplaceDialog->close();
}
