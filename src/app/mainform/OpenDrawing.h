#pragma once

#include <QString>

class TMainForm;

// Opens a drawing or import file by its extension: the command line, dropped files, files handed
// over by another program and the recent-file list all come here.
void OpenDrawingFile(TMainForm* form, const QString& path);
