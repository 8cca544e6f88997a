#include "core/UserMessages.h"

#include "core/LanguageTable.h"
#include "platform/UiService.h"

void ShowOpError(const QString& text) {
    Ui().Beep();
    Ui().MessageBox(text, QStringLiteral("オペレーションエラー"), MsgButtons::Ok, MsgIcon::Warning);
}

void ShowOpErrorMsg(int msgId) {
    ShowOpError(LangTable().Text(msgId));
}
