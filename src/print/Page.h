#pragma once

#include <QDialog>

// The page settings dialog: paper, scales and title frame of a page.
class TPageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPageDlg(QWidget* parent = nullptr);
};

extern TPageDlg* PageDlg;
