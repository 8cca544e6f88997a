#include "edit/TitleFrameCommands.h"

#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "core/ReplaceFile.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"
#include "edit/TitleFrameWriter.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <filesystem>
#include <system_error>

namespace {

// Whether the user lets an existing file of that path be replaced; true when there is none.
bool MayWrite(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    return Ui().MessageBox(QString::fromStdString(path.string()), Program::LangText(0x7173),
                           MsgButtons::OkCancel, MsgIcon::Question) == MsgResult::Ok;
}

void Register(CommandEngine& form, const std::string& name) {
    if (!IsPlainFrameName(name)) return name.empty() ? RefuseEvent() : ShowOpErrorMsg(0x7175);
    const std::filesystem::path path = form.Config().InTitleFolder(Codec::Cp932ToUtf8(name) + ".lvw");
    if (!MayWrite(path)) return;
    const bool written = WriteOrReport(Program::LangText(0x7174), path, [&](std::error_code& reason) {
        return ReplaceFileContents(path, TitleFrameBytes(form, form.CurPage), reason);
    });
    if (!written) return;
    // What went into the frame shows once more, as a full redraw shows it.
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        if (InTitleFrame(e, form.CurPage) && e.Kind != ekNote) DrawAsShown(form, i);
    }
}

} // namespace

void TitleFrameRegisterCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7171, pmSymbol, ifText | ifSaveFile)) return;
    if (Step(form) != 1 || event != evInput) return RefuseEvent();
    Register(form, form.InputText);
}

void TitleFrameMoveCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7161, PointElements, ifSnap | ifPair)) return;
    tgPoint p;
    if (!TakePoint(form, event, p)) return;
    tgPage& page = form.Pages[form.CurPage];
    page.FrameX = p.X;
    page.FrameY = p.Y;
    form.Modified = true;
    // Erasing the old frame would also erase what lies under it: the view is drawn anew.
    form.Refresh(false);
    Restart(form);
}
