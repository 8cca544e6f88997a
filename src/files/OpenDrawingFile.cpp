#include "core/ConfigSettings.h"
#include "core/ImportedText.h"
#include "core/OpenFailure.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/DrawDocument.h"
#include "files/CADDialog.h"
#include "files/CadImport.h"
#include "files/DocumentCommands.h"
#include "files/FileDialogFilter.h"
#include "files/MRUfiles.h"
#include "files/PanelImport.h"
#include "files/drawing/DrawFileReader.h"
#include "files/panel/CADPanelStore.h"
#include "platform/KeyState.h"
#include "platform/RegularFile.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

const QString OpenDialogCaption = QStringLiteral("ファイルを開く");

// A file that is not opened: the file and why. False, for the caller to return.
bool Refuse(const std::filesystem::path& file, const QString& why) {
    ShowOpError(OpenFailureText(file, why));
    return false;
}

// A file that cannot be read is named with the reason before anything is asked or replaced.
bool Readable(const std::filesystem::path& path) {
    std::error_code reason;
    return OpenRegularFile(path, &reason) || Refuse(path, ReadFailureReason(reason));
}

// A DWG file the helper did not convert: the DWG message, the file, and what kept it from being
// converted where there is more to say.
bool RefuseDwg(int msgId, const std::filesystem::path& file, const QString& reason = {}) {
    ShowOpError(Program::LangText(msgId) + u'\n' + QString::fromStdString(file.string()) +
                (reason.isEmpty() ? QString() : u'\n' + reason));
    return false;
}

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
    if (ext == ".DXF")
        return OpenThrough(path,
                           [this](const auto& p) { return ImportThroughPanel(p, &PanelStore::LoadDXF); });
    if (ext == ".JWW")
        return OpenThrough(path,
                           [this](const auto& p) { return ImportThroughPanel(p, &PanelStore::LoadJWW); });
    // A DWG file brings its layers whatever the setting.
    if (ext == ".DWG") return OpenThrough(path, [this](const auto& p) { return ImportDwg(p, true); });
    if (!own && ext != ".QX7" && ext != ".QX8") {
        // No reader for this kind of file.
        ShowOpError(QString::fromStdString(path.filename().string()) +
                    QStringLiteral("\nこの種類のファイルは開けません。"));
        return false;
    }
    if (!Readable(path) || !ConfirmDiscardChanges()) return false;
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
    bool read = (panel.*load)(path, error);
    // A file cut short opens with what was read of it; where that holds nothing the drawing takes (smooth
    // curves and filled outlines alone, lines too short for it, blank notes), it would replace the drawing
    // with an empty one.
    if (read && !error.isEmpty() && !HoldsImported(panel)) {
        read = false;
        error = Program::LangText(0x31C);
    }
    if (!read) {
        ShowOpError(OpenFailureText(path, error));
        return false;
    }
    LostCharacters lost;
    ImportFromCADPanel(doc_, panel, settings_, path, ImportLayersChosen(),
                       FontName ? FontName() : std::string(), &lost);
    Run(hooks_.RestartCommand);
    // A file cut short opens with what was read, and the user is told that the rest is missing.
    if (!error.isEmpty()) ShowOpError(error);
    TellLostCharacters(lost);
    return true;
}

// Shift held while the file is opened turns the setting round.
bool DrawingFileCommands::ImportLayersChosen() const {
    return settings_.ReadLayerOpen != KeyState::ShiftDown();
}

bool DrawingFileCommands::ImportCadDxf(const std::filesystem::path& dxf, const std::filesystem::path& named,
                                       bool importLayers) {
    std::vector<CadEntity> entities;
    const CadReadResult read = ReadCadDxf(dxf, entities);
    switch (read.Status) {
    case CadReadStatus::Read:
        break;
    case CadReadStatus::CannotOpen:
    case CadReadStatus::SyntaxError:
        return Refuse(named, Program::LangText(0x318));
    case CadReadStatus::TooLarge:
        return Refuse(named, Program::LangText(0x319));
    }
    if (read.CutShort && !HoldsImported(entities)) return Refuse(named, Program::LangText(0x31C));
    LostCharacters lost = read.Lost;
    ImportCadImage(doc_, entities, settings_, named, importLayers, FontName ? FontName() : std::string(),
                   &lost);
    Run(hooks_.RestartCommand);
    if (read.CutShort) ShowOpErrorMsg(0x31B);
    TellLostCharacters(lost);
    return true;
}

// The helper writes the DXF file into a folder of its own, which goes when the import ends.
bool DrawingFileCommands::ImportDwg(const std::filesystem::path& path, bool importLayers) {
    const QTemporaryDir folder;
    if (!folder.isValid()) return RefuseDwg(0x315, path, Program::LangText(0x0323));
    const std::filesystem::path dxf = std::filesystem::path(folder.path().toStdString()) / "drawing.dxf";
    QString why;
    switch (ConvertDwgToDxf(Dwg, path, dxf, &why)) {
    case DwgConversion::Done:
        return ImportCadDxf(dxf, path, importLayers);
    case DwgConversion::HelperMissing:
        return RefuseDwg(0x314, path);
    case DwgConversion::Failed:
        return RefuseDwg(0x315, path, why);
    case DwgConversion::TimedOut:
        return RefuseDwg(0x316, path);
    }
    return false;
}

bool DrawingFileCommands::OpenThrough(const std::filesystem::path& path, const Import& import) {
    if (!Readable(path) || !ConfirmDiscardChanges() || !import(path)) return false;
    recentFiles_.Add(QString::fromStdString(path.string()));
    doc_.ClearUndo();
    doc_.Modified = true;
    AfterOpen(path);
    return true;
}

void DrawingFileCommands::ReadItemClick(int filterText, std::filesystem::path& dialogDir,
                                        const Import& import) {
    if (!ConfirmDiscardChanges()) return;
    ImportChosenFile(Ui().OpenFileName(OpenDialogCaption, QString::fromStdString(dialogDir.string()),
                                       DialogFilter(Program::LangText(filterText))),
                     dialogDir, import);
}

void DrawingFileCommands::ImportChosenFile(const std::optional<QString>& chosen,
                                           std::filesystem::path& dialogDir, const Import& import) {
    if (!chosen) return;
    const std::filesystem::path path(chosen->toStdString());
    if (!Readable(path) || !import(path)) return;
    dialogDir = path.parent_path();
    doc_.Modified = true;
    AfterOpen(path);
}

void DrawingFileCommands::DXFReadItemClick() {
    ReadItemClick(0x309, DxfDialogDir,
                  [this](const auto& p) { return ImportThroughPanel(p, &PanelStore::LoadDXF); });
}

// The JWW import previews its files and shares the open dialog's folder.
void DrawingFileCommands::JWWReadItemClick() {
    if (!ConfirmDiscardChanges()) return;
    TCADOpenDialog dialog(QApplication::activeWindow());
    dialog.Color = OpenDialogColor;
    ImportChosenFile(RunDrawingDialog(dialog, OpenDialogCaption, OpenDialogDir, QString(), 0x312, "JWW"),
                     OpenDialogDir,
                     [this](const auto& p) { return ImportThroughPanel(p, &PanelStore::LoadJWW); });
}

void DrawingFileCommands::DXFReadExItemClick() {
    ReadItemClick(0x309, DxfDialogDir,
                  [this](const auto& p) { return ImportCadDxf(p, p, ImportLayersChosen()); });
}

// The DWG and DWF dialogs always start without a folder.
void DrawingFileCommands::DWGReadItemClick() {
    std::filesystem::path folder;
    ReadItemClick(0x310, folder, [this](const auto& p) { return ImportDwg(p, ImportLayersChosen()); });
}

void DrawingFileCommands::DWFReadItemClick() {
    std::filesystem::path folder;
    ReadItemClick(0x311, folder, [](const auto&) {
        ShowOpErrorMsg(0x317);
        return false;
    });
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
