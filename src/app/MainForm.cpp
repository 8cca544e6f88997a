#include "app/MainForm.h"

#include <QCoreApplication>

TMainForm* MainForm = nullptr;

std::filesystem::path TMainForm::AppDir;
std::filesystem::path TMainForm::IniFileName;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    SetAppDir(QCoreApplication::applicationDirPath().toStdString());
    setWindowTitle("Lorvex");
    resize(1024, 768);
}

void TMainForm::SetAppDir(const std::filesystem::path& dir) {
    AppDir = dir;
    IniFileName = dir / "Lorvex2.ini";
}
