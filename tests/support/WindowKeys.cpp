#include "support/WindowKeys.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace test_support {

namespace {

QWindow* Handle(QWidget* window) {
    window->winId(); // creates the native window that the key is delivered to
    return window->windowHandle();
}

} // namespace

void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Handle(window), key, modifiers);
}

void TypeText(QWidget* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(Handle(window), c.toLatin1());
}

} // namespace test_support
