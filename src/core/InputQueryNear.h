#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

// A one-line text prompt that opens at the mouse cursor. Caption, prompt and value are CP932 texts.
// OK: true, and `value` becomes the answer (at most 255 bytes). Cancel: false, `value` unchanged. An
// answer with characters CP932 has no code for is refused with their names and asked again as typed.
bool InputQueryNear(std::string_view caption, std::string_view prompt, std::string& value);

// The prompt's size for the dialog font: a one-line prompt, the edit box and the two buttons, laid
// out in units of the font's average character width and height.
QSize PromptSize(const QFontMetrics& metrics);
// The prompt's top-left corner: at the cursor, but 10 pixels inside the screen's right or bottom
// edge where the prompt would pass it.
QPoint PromptPosition(QPoint cursor, QSize size, const QRect& screen);
