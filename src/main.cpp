#include "app/MainForm.h"

#include <QApplication>
#include <clocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Numbers in files and on screen never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    app.setApplicationName("Lorvex");

    TMainForm mainForm;
    MainForm = &mainForm;
    mainForm.show();
    int result = app.exec();
    MainForm = nullptr;
    return result;
}
