/*
 * Puts a yes/no box before the user, the file's path above the message text; anything but Yes
 * counts as refusal.
 */
#include "files/ConfirmOverwrite.h"

#include "core/Program.h"
#include "platform/UiService.h"

bool ConfirmOverwrite(const std::filesystem::path& file) {
    return Ui().MessageBox(QString::fromStdString(file.string()) + QStringLiteral("\n") +
                               Program::LangText(0x304),
                           Program::MsgCaption, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}
