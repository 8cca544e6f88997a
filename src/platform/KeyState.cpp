/*
 * Each question asks for the modifiers anew through Current, which prefers a pinned state to the
 * platform's answer.
 */
#include "platform/KeyState.h"

#include <QGuiApplication>

namespace {

std::optional<Qt::KeyboardModifiers> pinned;

Qt::KeyboardModifiers Current() {
    return pinned ? *pinned : QGuiApplication::queryKeyboardModifiers();
}

} // namespace

namespace KeyState {

bool ShiftDown() {
    return Current().testFlag(Qt::ShiftModifier);
}
bool CtrlDown() {
    return Current().testFlag(Qt::ControlModifier);
}
bool AltDown() {
    return Current().testFlag(Qt::AltModifier);
}

// Passing nullopt returns to the real keyboard.
void SetKeyStateForTest(std::optional<Qt::KeyboardModifiers> modifiers) {
    pinned = modifiers;
}

} // namespace KeyState
