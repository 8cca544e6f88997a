#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/DrawDocument.h"
#include "files/CADDialog.h"
#include "files/CADPanelStore.h"
#include "files/DocumentCommands.h"
#include "files/DrawFileReader.h"
#include "files/FileDialogFilter.h"
#include "files/MRUfiles.h"
#include "files/PanelImport.h"
#include "platform/KeyState.h"
#include "platform/UiService.h"

#include <QApplication>

namespace {

const QString OpenDialogCaption = QStringLiteral("ファイルを開く");

} // namespace

void DrawingFileCommands::AcFileOpenExecute() {
    TCADOpenDialog dialog(QApplication::activeWindow());
    dialog.Color = OpenDialogColor;
    const std::optional<QString> chosen =
        RunDrawingDialog(dialog, OpenDialogCaption, OpenDialogDir, QString(), 0x303, QString());
    if (!chosen) return;
    const std::filesystem::path path(chosen->toStdString());
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Ui().MessageBox(*chosen + QStringLiteral("\nファイルが見つかりません。"), Program::MsgCaption,
                        MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    MRUFilesClick(*chosen);
    OpenDialogDir = SaveDialogDir = path.parent_path();
}

void DrawingFileCommands::MRUFilesClick(const QString& fileName) {
    OpenDrawingFile(std::filesystem::path(fileName.toStdString()));
}

bool DrawingFileCommands::OpenDrawingFile(const std::filesystem::path& path) {
    const std::string ext = UpperExtension(path);
    const bool own = ext == ".LV1";
    if (ext == ".DXF") return OpenThroughPanel(path, &PanelStore::LoadDXF);
    if (ext == ".JWW") return OpenThroughPanel(path, &PanelStore::LoadJWW);
    if (!own && ext != ".QX7" && ext != ".QX8") {
        // No reader for this kind of file.
        ShowOpError(QString::fromStdString(path.filename().string()) +
                    QStringLiteral("\nこの種類のファイルは開けません。"));
        return false;
    }
    if (!ConfirmDiscardChanges()) return false;
    const bool read = own             ? ReadLv1File(doc_, settings_, path)
                      : ext == ".QX7" ? ReadQx7File(doc_, settings_, path)
                                      : ReadQx8File(doc_, settings_, path);
    if (!read) return false;
    recentFiles_.Add(QString::fromStdString(path.string()));
    if (!own) {
        doc_.ClearUndo();
        doc_.Modified = true;
    }
    AfterOpen(path);
    return true;
}

// The file is read whole into a preview store first: one that cannot be read leaves the drawing
// as it was, and the user is told why.
bool DrawingFileCommands::ImportThroughPanel(const std::filesystem::path& path, PanelLoad load) {
    PanelStore panel;
    QString error;
    if (!(panel.*load)(path, error)) {
        ShowOpError(error);
        return false;
    }
    // Shift held while the file is opened turns the setting round.
    const bool importLayers = settings_.ReadLayerOpen != KeyState::ShiftDown();
    ImportFromCADPanel(doc_, panel, settings_, path, importLayers, FontName ? FontName() : std::string());
    Run(hooks_.RestartCommand);
    return true;
}

bool DrawingFileCommands::OpenThroughPanel(const std::filesystem::path& path, PanelLoad load) {
    if (!ConfirmDiscardChanges() || !ImportThroughPanel(path, load)) return false;
    recentFiles_.Add(QString::fromStdString(path.string()));
    doc_.ClearUndo();
    doc_.Modified = true;
    AfterOpen(path);
    return true;
}

void DrawingFileCommands::ReadItemClick(const std::optional<QString>& chosen,
                                        std::filesystem::path& dialogDir, PanelLoad load) {
    if (!chosen) return;
    const std::filesystem::path path(chosen->toStdString());
    if (!ImportThroughPanel(path, load)) return;
    dialogDir = path.parent_path();
    doc_.Modified = true;
    AfterOpen(path);
}

void DrawingFileCommands::DXFReadItemClick() {
    if (!ConfirmDiscardChanges()) return;
    ReadItemClick(Ui().OpenFileName(OpenDialogCaption, QString::fromStdString(DxfDialogDir.string()),
                                    DialogFilter(Program::LangText(0x309))),
                  DxfDialogDir, &PanelStore::LoadDXF);
}

// The JWW import previews its files and shares the open dialog's folder.
void DrawingFileCommands::JWWReadItemClick() {
    if (!ConfirmDiscardChanges()) return;
    TCADOpenDialog dialog(QApplication::activeWindow());
    dialog.Color = OpenDialogColor;
    ReadItemClick(RunDrawingDialog(dialog, OpenDialogCaption, OpenDialogDir, QString(), 0x312, "JWW"),
                  OpenDialogDir, &PanelStore::LoadJWW);
}

// The view shows the new drawing, which is named after the file; an own drawing keeps the file's
// name as it is spelled, so that Save writes back into that same file.
void DrawingFileCommands::AfterOpen(const std::filesystem::path& path) {
    Run(hooks_.FitToDrawing);
    Run(hooks_.Refresh);
    Run(hooks_.FocusView);
    std::filesystem::path caption = path;
    if (UpperExtension(path) == ".LV1") {
        ownFile_ = path;
    } else {
        caption.replace_extension(".lv1");
        ownFile_.clear();
    }
    doc_.Caption = caption;
    Run(hooks_.CaptionChanged);
}
