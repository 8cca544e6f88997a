#pragma once

#include <QStringList>

// Puts every command folder's commands into the command table and the drawing writer into the
// engine's backup: once, before the forms are created.
void RegisterCommands();
// Creates the program's forms, each once, in their fixed order: a form may use, while it is being
// created, only the forms created before it. Each is registered in ApplicationForms and reached
// through its global pointer. The program folder (Program::SetAppDir) must be set first;
// `commandLine` is what the main window opens when it is first shown.
void CreateForms(const QStringList& commandLine);
// Destroys the forms in the reverse order and clears their global pointers.
void DestroyForms();
