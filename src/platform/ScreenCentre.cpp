/*
 * Centres a window by moving its top-left corner half its size back from the screen's centre;
 * without a screen it stays.
 */
#include "platform/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void MoveToScreenCentre(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window.move(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
}
