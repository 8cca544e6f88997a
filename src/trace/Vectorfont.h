#pragma once

#include <QDialog>

// The stroke-text dialog: text in the built-in stroke font turned into lines.
class TVectorFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVectorFontDlg(QWidget* parent = nullptr);
};

extern TVectorFontDlg* VectorFontDlg;
