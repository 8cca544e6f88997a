#pragma once

#include <QDialog>

class QLabel;

// The version dialog: the program's picture and name with its version, and an OK button that is
// both the default and the cancel button.
class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* Copyright = nullptr;
};

extern TAboutDlg* AboutDlg;

// The program's picture, also the windows' icon.
QPixmap ProgramPicture(int size);
