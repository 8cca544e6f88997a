/*
 * Starts, saves and exports the one drawing for the menu handlers. They share ownFile_, the path
 * this drawing was last written to or read from: New empties it, a successful Save or Save As sets
 * it, and Save compares the drawing's Caption with it to decide whether overwriting needs a
 * question. In both saves the write comes before the name, ownFile_, the hooks and the recent-file
 * list are touched, so a failed write leaves them as they were. The older formats go out through
 * one shared method that changes none of these.
 */
#include "files/DocumentCommands.h"

#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "document/DrawDocument.h"
#include "files/CADDialog.h"
#include "files/ExportDialog.h"
#include "files/FileDialogFilter.h"
#include "files/MRUfiles.h"
#include "files/drawing/DrawFileWriter.h"
#include "platform/UiService.h"

#include <QApplication>

namespace {

const QString SystemMessageCaption = QStringLiteral(" System Message");
const QString SaveDialogCaption = QStringLiteral("名前を付けて保存");

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdString());
}

} // namespace

DrawingFileCommands::DrawingFileCommands(DrawDocument& doc, const ConfigSettings& settings,
                                         TMRUFiles& recentFiles, DrawingWindowHooks hooks)
    : doc_(doc), settings_(settings), recentFiles_(recentFiles), hooks_(std::move(hooks)) {}

bool DrawingFileCommands::ConfirmDiscardChanges() {
    if (!doc_.Modified) return true;
    Ui().Beep();
    return Ui().MessageBox(Program::LangText(0x301), SystemMessageCaption, MsgButtons::OkCancel,
                           MsgIcon::Question) == MsgResult::Ok;
}

void DrawingFileCommands::AcFileNewExecute() {
    if (doc_.Modified) {
        Ui().Beep();
        if (Ui().MessageBox(Program::LangText(0x301), SystemMessageCaption, MsgButtons::YesNo,
                            MsgIcon::Question) != MsgResult::Yes)
            return;
    }
    doc_.NewDrawing(std::filesystem::path(settings_.Lv1Folder) / "NewFile.lv1");
    doc_.ClearUndo();
    // With no file of its own, the new drawing's first Save asks before it overwrites a
    // NewFile.lv1 already in the folder.
    ownFile_.clear();
    Run(hooks_.CaptionChanged);
    Run(hooks_.FitToDrawing);
    Run(hooks_.Refresh);
}

void DrawingFileCommands::AcFileSaveExecute() {
    const std::filesystem::path path = doc_.Caption;
    // A drawing opened from another format, or a new one, is named after a file it did not come
    // from; a file of that name may hold another drawing, which an imported one would not restore.
    std::error_code ec;
    // A failed existence check reports through ec instead of throwing and counts as no file; the
    // write then succeeds or fails by itself. Declining the question leads to Save As, not to
    // giving up the save.
    if (path != ownFile_ && std::filesystem::exists(path, ec) &&
        Ui().MessageBox(PathText(path) + u'\n' + Program::LangText(0x31A), Program::MsgCaption,
                        MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return AcFileSaveAsExecute();
    if (!WriteLv1File(doc_, path)) return;
    ownFile_ = path;
    recentFiles_.Add(PathText(path));
}

bool DrawingFileCommands::AcFileSaveUpdate() const {
    return doc_.Modified;
}

// The caller owns the dialog and reads its result; filterText is a message number that is looked
// up here.
std::optional<QString> DrawingFileCommands::RunDrawingDialog(TCADOpenDialog& dialog, const QString& caption,
                                                             const std::filesystem::path& folder,
                                                             const QString& fileName, int filterText,
                                                             const QString& defaultExt) {
    dialog.setWindowTitle(caption);
    // An empty folder leaves the dialog's own starting folder in place.
    if (!folder.empty()) dialog.setDirectory(PathText(folder));
    dialog.selectFile(fileName);
    dialog.SetFilter(Program::LangText(filterText));
    dialog.setDefaultSuffix(defaultExt);
    // The previews find title frames where the drawing view finds them.
    dialog.TitlePath = settings_.TitleFolder;
    return dialog.Execute();
}

void DrawingFileCommands::AcFileSaveAsExecute() {
    TCADSaveDialog dialog(QApplication::activeWindow());
    const std::optional<QString> chosen = RunDrawingDialog(dialog, SaveDialogCaption, SaveDialogDir,
                                                           PathText(doc_.Caption.filename()), 0x302, "lv1");
    if (!chosen) return;
    // The extension is settled before the existence check: "plan" becomes "plan.lv1", and that is
    // the file the question must be about.
    const std::filesystem::path path = WithDefaultExtension(ToPath(*chosen), ".lv1");
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !ConfirmOverwrite(path)) return;
    if (!WriteLv1File(doc_, path)) return;
    doc_.Caption = path;
    ownFile_ = path;
    Run(hooks_.CaptionChanged);
    recentFiles_.Add(PathText(path));
    // The open dialog follows to the folder of a successful save.
    OpenDialogDir = SaveDialogDir = path.parent_path();
}

void DrawingFileCommands::QX7SaveItemClick() {
    ExportOlderFormat(ExportFormat::Qx7);
}

void DrawingFileCommands::QX8SaveItemClick() {
    ExportOlderFormat(ExportFormat::Qx8);
}

void DrawingFileCommands::ExportOlderFormat(ExportFormat format) {
    const bool qx7 = format == ExportFormat::Qx7;
    // The empty folder proposes a bare file name, so SaveDialogDir neither steers this dialog nor
    // is moved by it.
    const std::optional<std::filesystem::path> path =
        AskExportPath(doc_.Caption, qx7 ? ".QX7" : ".QX8", qx7 ? 0x308 : 0x313, {});
    if (!path) return;
    if (qx7)
        WriteQx7File(doc_, *path);
    else
        WriteQx8File(doc_, *path);
}
