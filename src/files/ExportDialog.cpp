/*
 * Settles the path of an export before anything is written: it derives a proposal from the
 * drawing's name, shows the save dialog, completes the extension and asks about an existing file.
 * The caller gets a path only when every step was agreed to.
 */
#include "files/ExportDialog.h"

#include "core/Helpers.h"
#include "core/Program.h"
#include "files/FileDialogFilter.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

bool ConfirmOverwrite(const std::filesystem::path& file) {
    return Ui().MessageBox(QString::fromStdString(file.string()) + QStringLiteral("\n") +
                               Program::LangText(0x304),
                           Program::MsgCaption, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path& drawingName, const char* ext,
                                                   int filterMsg, const std::filesystem::path& folder) {
    std::filesystem::path proposed = drawingName.filename();
    proposed.replace_extension(ext);
    // CleanFileName is given CP932 text, so the UTF-8 name is converted there and back. The folder
    // is joined only afterwards, because cleaning would take the slashes out of it.
    proposed = Codec::Cp932ToUtf8(CleanFileName(Codec::Utf8ToCp932(proposed.string())));
    if (!folder.empty()) proposed = folder / proposed;

    const std::optional<QString> chosen =
        Ui().SaveFileName(QStringLiteral("名前を付けて保存"), QString::fromStdString(proposed.string()),
                          DialogFilter(Program::LangText(filterMsg)));
    if (!chosen) return std::nullopt;
    const std::filesystem::path path = WithDefaultExtension(chosen->toStdString(), ext);
    std::error_code ec;
    // Checked with the extension in place, so the question names the file that would really be
    // replaced.
    if (std::filesystem::exists(path, ec) && !ConfirmOverwrite(path)) return std::nullopt;
    return path;
}
