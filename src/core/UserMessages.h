#pragma once

#include <QString>

// The common report of a user error: a beep, then a box with the text, captioned
// "オペレーションエラー", with the exclamation icon and an OK button.
void ShowOpError(const QString& text);
// The same with the text of a message id.
void ShowOpErrorMsg(int msgId);
// A field's entry that it cannot take as a number: the text of msgId with the entry quoted below it,
// so that an empty one shows too, in a box captioned as the program's messages.
void ShowBadNumberEntry(int msgId, const QString& entry);
