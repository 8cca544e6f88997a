#pragma once

class QsciScintilla;
class QWidget;
class TFindReplaceDialog;

// Find, find next and replace in the NC program editor, through the platform's find and replace
// dialogs, which stay open beside the editor. A search goes from the selection (the caret when nothing
// is selected) and selects what it finds; finding nothing beeps.
class NcEditorSearch {
public:
    NcEditorSearch(QsciScintilla& editor, QWidget* parent);

    void NcFindButtonClick();
    // Searches again with the find dialog's text and options.
    void NcNextButtonClick();
    void NcReplaceButtonClick();
    void FindDialogFind();
    void ReplaceDialogFind();
    // Replaces the selected occurrence and selects the next one; replace all goes on to the end of the
    // program as one undo step and closes the dialog. A selection that is no occurrence is left alone:
    // the next occurrence is selected first.
    void ReplaceDialogReplace();

    TFindReplaceDialog* FindDialog;
    TFindReplaceDialog* ReplaceDialog;

private:
    // Selects the next occurrence of the dialog's text; false when there is none.
    bool FindNext(const TFindReplaceDialog& dialog);
    // Whether the selection is an occurrence of the dialog's text, by its options.
    bool SelectionMatches(const TFindReplaceDialog& dialog) const;
    void ShowDialog(TFindReplaceDialog& dialog);

    QsciScintilla& editor_;
};
