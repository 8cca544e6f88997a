#pragma once

#include <QString>

// The common report of a user error: a beep, then a box with the text, captioned
// "オペレーションエラー", with the exclamation icon and an OK button.
void ShowOpError(const QString& text);
// The same with the text of a message id.
void ShowOpErrorMsg(int msgId);
