#pragma once

#include "engine/DrawingWindowHooks.h"
#include "files/DwgConverter.h"
#include "platform/Canvas.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class ConfigSettings;
class DrawDocument;
class PanelStore;
class TCADOpenDialog;
class TMRUFiles;

// The File menu's drawing commands and opening a file by its extension. The main window owns one
// and binds its actions to these handlers; they work on the one drawing and ask the user through
// the platform's dialogs and boxes.
class DrawingFileCommands {
public:
    DrawingFileCommands(DrawDocument& doc, const ConfigSettings& settings, TMRUFiles& recentFiles,
                        DrawingWindowHooks hooks);

    // True when the drawing may be replaced: it has no changes, or the user lets them go.
    bool ConfirmDiscardChanges();

    // New: an empty drawing "NewFile.lv1" in the drawing folder, after asking about changes.
    void AcFileNewExecute();
    // Save under the drawing's name. An existing file that this drawing was neither read from nor
    // saved to is overwritten only when the user agrees; otherwise Save As offers another name.
    void AcFileSaveExecute();
    // Save is offered exactly while the drawing has changes.
    bool AcFileSaveUpdate() const;
    // Save under a chosen name, which the drawing takes when the write succeeds.
    void AcFileSaveAsExecute();
    // Exports in the older formats; the drawing keeps its name, changes and journals.
    void QX7SaveItemClick();
    void QX8SaveItemClick();

    // Open: a chosen file by its extension.
    void AcFileOpenExecute();
    // A file chosen from the recent-file list.
    void MRUFilesClick(const QString& fileName);
    // Opens a drawing by its extension (.lv1, .qx7, .qx8, .dxf, .dwg, .jww in any case); any other is
    // refused with a message. A drawing from another format is named like the file with ".lv1" and
    // counts as modified. True when the drawing was replaced.
    bool OpenDrawingFile(const std::filesystem::path& path);
    // The Convert menu's DXF and JWW imports: a chosen file replaces the drawing, without a place in
    // the recent-file list.
    void DXFReadItemClick();
    void JWWReadItemClick();
    // The Convert menu's CAD imports: DXF through the CAD reader (for files the DXF import cannot
    // cope with), DWG through the helper; DWF files have no reader and are refused with a message.
    void DXFReadExItemClick();
    void DWGReadItemClick();
    void DWFReadItemClick();

    // The folders in which the open and the save dialog start, and the DXF import's dialog.
    std::filesystem::path OpenDialogDir, SaveDialogDir, DxfDialogDir;
    // The preview's background in the drawing open dialog.
    Color OpenDialogColor = 0xFFFFFF;
    // The font of imported texts: the one chosen in the main window's font box.
    std::function<std::string()> FontName;
    // The program that turns DWG files into DXF files.
    DwgHelper Dwg;

private:
    enum class ExportFormat { Qx7, Qx8 };
    void ExportOlderFormat(ExportFormat format);
    void AfterOpen(const std::filesystem::path& path);
    // A reader of a foreign file into a preview store.
    using PanelLoad = bool (PanelStore::*)(const std::filesystem::path&, QString&);
    // An import of a foreign file that makes it the drawing when it can be read; else it says why
    // and leaves the drawing as it was.
    using Import = std::function<bool(const std::filesystem::path&)>;
    bool OpenThrough(const std::filesystem::path& path, const Import& import);
    bool ImportThroughPanel(const std::filesystem::path& path, PanelLoad load);
    // The DXF file read by the CAD reader; the drawing is named after `named`.
    bool ImportCadDxf(const std::filesystem::path& dxf, const std::filesystem::path& named,
                      bool importLayers);
    bool ImportDwg(const std::filesystem::path& path, bool importLayers);
    // CONVERT/ReadLayerOpen, turned round while Shift is held.
    bool ImportLayersChosen() const;
    // An import menu item: the file chosen in the plain open dialog, in its folder with its filter.
    void ReadItemClick(int filterText, std::filesystem::path& dialogDir, const Import& import);
    // Imports the file the user chose, if any, and keeps its folder for the next choice.
    void ImportChosenFile(const std::optional<QString>& chosen, std::filesystem::path& dialogDir,
                          const Import& import);
    // Runs a drawing dialog with a preview in the folder, proposing the name; the chosen file.
    std::optional<QString> RunDrawingDialog(TCADOpenDialog& dialog, const QString& caption,
                                            const std::filesystem::path& folder, const QString& fileName,
                                            int filterText, const QString& defaultExt);
    static void Run(const std::function<void()>& hook) {
        if (hook) hook();
    }

    DrawDocument& doc_;
    const ConfigSettings& settings_;
    TMRUFiles& recentFiles_;
    DrawingWindowHooks hooks_;
    // The file the drawing was read from or last saved to; empty when it has none.
    std::filesystem::path ownFile_;
};
