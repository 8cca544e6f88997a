#include "app/OpenDrawing.h"

#include "platform/UiService.h"

void OpenDrawingFile(TMainForm*, const QString&) {
    // No drawing reader is part of the program yet, so every file is refused as one of unknown kind.
    Ui().Beep();
}
