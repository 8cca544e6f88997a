/*
 * Hands the command engine a writer for its backups that saves the drawing in the Lv1 format.
 */
#include "files/FileRegistration.h"

#include "engine/CommandEngine.h"
#include "files/drawing/DrawFileWriter.h"

void RegisterBackupWriter() {
    CommandEngine::SetBackupWriter([](DrawDocument& doc, const std::filesystem::path& path) {
        WriteDrawingFile(doc, path, DrawFileFormat::Lv1);
    });
}
