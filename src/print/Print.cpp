#include "print/Print.h"

TPrintForm* PrintForm = nullptr;

TPrintForm::TPrintForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("印刷"));
}
