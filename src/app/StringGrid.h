#pragma once

#include <QTableWidget>

// A table of text cells edited in place with the keys of a string grid: a character starts editing
// the cell with what was typed, F2 edits its text, BackSpace edits it emptied, Delete empties the
// selected cells. While the table has the keyboard these keys are its own, not the window's commands
// (F2 is box zoom there).
class TStringGrid : public QTableWidget {
public:
    TStringGrid(int rows, int columns, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
