#pragma once

#include <Qt>
#include <optional>

// Which of Shift, Ctrl and Alt are held down right now. Tests pin the state with
// `SetKeyStateForTest`, since an offscreen platform has no keyboard.
namespace KeyState {

bool ShiftDown();
bool CtrlDown();
bool AltDown();

void SetKeyStateForTest(std::optional<Qt::KeyboardModifiers> modifiers);

} // namespace KeyState
