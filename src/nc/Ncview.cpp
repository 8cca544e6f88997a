#include "nc/Ncview.h"

TNcForm* NcForm = nullptr;

TNcForm::TNcForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("noname.nc"));
}
