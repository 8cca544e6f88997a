#pragma once

#include <QDialog>

class QPushButton;
class QsciScintilla;

// The dialog in which the user types a block of NC code that becomes a machining stage of its own.
// Its text stays from one use to the next.
class TInsertNcForm : public QDialog {
    Q_OBJECT
public:
    explicit TInsertNcForm(QWidget* parent = nullptr);

    // The caption from the language file.
    void FormCreate();
    // OK: closes the dialog, unless the code holds characters an NC program (CP932) cannot, which are
    // named; the dialog then stays with the code as typed.
    void Button2Click();
    // The code block's lines; an empty editor has none, and a line break at the end opens no line.
    QStringList CodeLines() const;

    QsciScintilla* CodeEdit = nullptr;
    QPushButton* Button2 = nullptr; // OK
    QPushButton* Button1 = nullptr; // Cancel
};

extern TInsertNcForm* InsertNcForm;
