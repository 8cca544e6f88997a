#pragma once

#include <QDialog>

// The outline-text dialog: text in a TrueType font turned into lines.
class TTtTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTtTextDlg(QWidget* parent = nullptr);
};

extern TTtTextDlg* TtTextDlg;
