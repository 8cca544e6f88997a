#include "app/MainForm.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Lorvex");
    resize(1024, 768);
}
