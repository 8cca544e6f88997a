#pragma once

#include <QApplication>

// The application object: an exception that escapes an event handler is shown to the user, and the
// program runs on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's title, the caption of the exception display. Kept apart from Qt's display
    // name, which the window system would append to every window title.
    static QString Title;

    // The standard display of an exception: an error box captioned with the application's title.
    // An exception that carries no message shows an empty box.
    static void ShowException(const QString& message);
};
