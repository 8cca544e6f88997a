#pragma once

#include "core/ConfigSettings.h"
#include "engine/CommandEngine.h"

#include <QString>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

// Symbol names and the files they name. A symbol's name is its file's path relative to the symbol
// folder, CP932; two names are the same whatever the case of their letters.

// The file dialog of the browse button beside the typed-input box. A symbol command prepares it before
// the step that takes a file; the main window runs it when the button is clicked.
struct SymbolFileDialog {
    std::filesystem::path InitialDir;
    int FilterId = 0; // the language file's filter text
    std::string DefaultExt = ".lvs";

    // Prepared for a new choice in the symbol folder.
    void Prepare(const ConfigSettings& settings, int filterId);
    // The chosen file's full path; nothing when the user cancels.
    std::optional<QString> Execute(bool save) const;
};
extern SymbolFileDialog SymbolOpenDialog;
extern SymbolFileDialog SymbolSaveDialog;

bool SameSymbolName(std::string_view a, std::string_view b);

// The name of a file below the symbol folder: the rest of its path after the folder, which is compared
// without regard to case; the name keeps its case. Nothing for a file elsewhere.
std::optional<std::string> SymbolNameOfPath(const std::string& folder, const QString& path);

// A step that takes a symbol's name: the prompt, the open dialog prepared with the filter, and the
// input of a typed name, a picked symbol or a chosen file.
void AskForSymbolName(CommandEngine& form, int promptId, int filterId);
// The name the step was given: a typed name with ".lvs" appended, a picked symbol's name, or the name
// of a file chosen in the symbol folder. False, after a beep, for any other event and for a file
// outside the folder.
bool TakeSymbolName(CommandEngine& form, int event, std::string& name);

// The symbol file of the name, found whatever the case of its letters.
std::optional<std::filesystem::path> SymbolFilePath(const ConfigSettings& settings, std::string_view name);

// Opens the symbol file of the name and reads its header, so that in stands at the first record. A
// missing file shows the error missingId, a file without the header notSymbolId; false then.
bool OpenSymbolFile(const ConfigSettings& settings, std::string_view name, std::ifstream& in, int missingId,
                    int notSymbolId);
