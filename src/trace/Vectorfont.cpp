#include "trace/Vectorfont.h"

TVectorFontDlg* VectorFontDlg = nullptr;

TVectorFontDlg::TVectorFontDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ベクトル文字の作成"));
}
