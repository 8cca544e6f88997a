#pragma once

#include <QDialog>

// The dimension edit dialog.
class TDimEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDimEditDlg(QWidget* parent = nullptr);
};

extern TDimEditDlg* DimEditDlg;
