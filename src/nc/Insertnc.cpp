#include "nc/Insertnc.h"

TInsertNcForm* InsertNcForm = nullptr;

TInsertNcForm::TInsertNcForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("NCコードの挿入"));
}
