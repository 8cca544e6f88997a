#include "create/DimEdit.h"

TDimEditDlg* DimEditDlg = nullptr;

TDimEditDlg::TDimEditDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("寸法の編集"));
}
