#pragma once

#include <QCursor>
#include <QGuiApplication>

// The hourglass while a drawing file is read or written. Without a GUI application (tools, fuzz
// targets) there is no cursor to change.
class BusyCursor {
public:
    BusyCursor() : active_(qGuiApp != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() { Restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // The default cursor again, before a message is shown.
    void Restore() {
        if (active_) QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_;
};
