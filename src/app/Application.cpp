/*
 * Wraps Qt's event delivery so that an exception leaving a handler ends in a message box and the
 * event counts as unhandled.
 */
#include "app/Application.h"

#include "platform/UiService.h"

#include <exception>

QString TApplication::Title;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // The message bytes are read in the local 8-bit encoding.
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}

void TApplication::ShowException(const QString& message) {
    Ui().MessageBox(message, Title, MsgButtons::Ok, MsgIcon::Error);
}
