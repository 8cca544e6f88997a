#include "app/mainform/OpenDrawing.h"

#include "app/mainform/MainForm.h"
#include "files/DocumentCommands.h"

void OpenDrawingFile(TMainForm* form, const QString& path) {
    // The file commands exist once the drawing form does, from the main window's first showing on.
    if (form->FileCommands) form->FileCommands->OpenDrawingFile(std::filesystem::path(path.toStdString()));
}
