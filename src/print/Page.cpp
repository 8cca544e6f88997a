#include "print/Page.h"

TPageDlg* PageDlg = nullptr;

TPageDlg::TPageDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ページ設定"));
}
