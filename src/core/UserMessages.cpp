/*
 * Reports errors through Ui(): ShowOpErrorMsg looks up its text and leaves the beep and the box to
 * ShowOpError, while ShowBadNumberEntry opens its own box without a beep.
 */
#include "core/UserMessages.h"

#include "core/LanguageTable.h"
#include "core/Program.h"
#include "platform/UiService.h"

void ShowOpError(const QString& text) {
    Ui().Beep();
    Ui().MessageBox(text, QStringLiteral("オペレーションエラー"), MsgButtons::Ok, MsgIcon::Warning);
}

void ShowOpErrorMsg(int msgId) {
    ShowOpError(LangTable().Text(msgId));
}

void ShowBadNumberEntry(int msgId, const QString& entry) {
    Ui().MessageBox(LangTable().Text(msgId) + QStringLiteral("\n「") + entry + QStringLiteral("」"),
                    Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
}
