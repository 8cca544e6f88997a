/*
 * Asks for the target path, writes the DXF file there and keeps its folder for the next export; a
 * cancelled dialog leaves that folder unchanged.
 */
#include "files/DxfExportCommand.h"

#include "display/AnnotationView.h"
#include "files/ExportDialog.h"
#include "files/dxf/DxfExport.h"

DxfExportCommand::DxfExportCommand(AnnotationView& form, const ConfigSettings& settings)
    : form_(form), settings_(settings) {}

void DxfExportCommand::DXFWriteItemClick() {
    const std::optional<std::filesystem::path> path =
        AskExportPath(form_.Caption, ".DXF", 0x309, SaveDialogDir);
    if (!path) return;
    ExportDXF(form_, settings_, *path);
    SaveDialogDir = path->parent_path();
}
