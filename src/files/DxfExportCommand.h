#pragma once

#include <filesystem>

class AnnotationView;
class ConfigSettings;

// The Convert menu's DXF export. The main window owns one and binds the menu item to it.
class DxfExportCommand {
public:
    DxfExportCommand(AnnotationView& form, const ConfigSettings& settings);

    // Asks for a file name (proposing the drawing's with ".DXF"), asks before an existing file is
    // replaced and writes the DXF file; the dialog starts in the folder of the last export next time.
    void DXFWriteItemClick();

    // Where the save dialog starts.
    std::filesystem::path SaveDialogDir;

private:
    AnnotationView& form_;
    const ConfigSettings& settings_;
};
