/*
 * Starts the application, builds the forms from the command line, runs the event loop and reports
 * an exception that escapes it.
 */
#include "app/Application.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/StartUp.h"
#include "core/Program.h"

#include <clocale>
#include <exception>

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    // Numbers in files and on screen never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    app.setApplicationName("Lorvex");
    TApplication::Title = QStringLiteral("ロルベクス");

    Program::SetAppDir(QCoreApplication::applicationDirPath().toStdString());
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program itself.
    arguments.removeFirst();
    try {
        RegisterCommands();
        CreateForms(arguments);
        MainForm->show();
        app.exec();
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TApplication::ShowException(QString());
    }
    // Also reached after an exception, while app still exists.
    DestroyForms();
    return 0;
}
