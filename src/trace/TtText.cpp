#include "trace/TtText.h"

TTtTextDlg* TtTextDlg = nullptr;

TTtTextDlg::TTtTextDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("TrueType文字の作成"));
}
