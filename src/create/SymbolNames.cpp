/*
 * Turns what the user types, picks or browses to into a symbol name, and a name back into an open
 * file. A step first calls AskForSymbolName, which prepares the shared open dialog. TakeSymbolName
 * then reduces the answer to a name relative to the symbol folder. SymbolFilePath and
 * OpenSymbolFile go the other way, from name to path to a stream past its header. Taking a name
 * does not test that its file exists, so callers look it up.
 */
#include "create/SymbolNames.h"

#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "display/SymbolFile.h"
#include "files/CADDialog.h"
#include "files/FileDialogFilter.h"
#include "platform/Codec.h"

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cctype>
#include <memory>

SymbolFileDialog SymbolOpenDialog;
SymbolFileDialog SymbolSaveDialog;

// Sets all three fields, so nothing from the previous command's use of the shared dialog stays
// behind.
void SymbolFileDialog::Prepare(const ConfigSettings& settings, int filterId) {
    InitialDir = settings.SymbolFolder;
    FilterId = filterId;
    DefaultExt = ".lvs";
}

std::optional<QString> SymbolFileDialog::Execute(bool save) const {
    std::unique_ptr<TCADOpenDialog> dialog =
        save ? std::make_unique<TCADSaveDialog>(QApplication::activeWindow())
             : std::make_unique<TCADOpenDialog>(QApplication::activeWindow());
    dialog->setDirectory(QString::fromStdString(InitialDir.string()));
    dialog->SetFilter(Program::LangText(FilterId));
    // A typed name without extension names a symbol file, to open as to save.
    dialog->setDefaultSuffix(QString::fromStdString(DefaultExt).mid(1));
    const std::optional<QString> chosen = dialog->Execute();
    if (!chosen || !save) return chosen;
    return QString::fromStdString(WithDefaultExtension(chosen->toStdString(), DefaultExt).string());
}

// Example: the bytes 83 41 and 83 61 (hex) are two different characters. 83 is a lead byte, so 41
// and 61 are compared exactly and differ; folding case on them would make the names equal.
bool SameSymbolName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    bool trail = false; // the second byte of a double-byte character is compared as it is
    for (size_t i = 0; i < a.size(); ++i) {
        // Unsigned, because toupper is undefined for the negative values a plain char can hold.
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (trail) {
            if (ca != cb) return false;
            trail = false;
            continue;
        }
        if (std::toupper(ca) != std::toupper(cb)) return false;
        trail = Codec::IsLeadByte(ca);
    }
    return true;
}

std::optional<std::string> SymbolNameOfPath(const std::string& folder, const QString& path) {
    // The closing slash keeps out sibling folders: with folder /lib/sym, /lib/sym/door/a.lvs gives
    // door/a.lvs, while /lib/symbols/a.lvs is no match.
    const QString base = QDir::cleanPath(QString::fromStdString(folder)) + QLatin1Char('/');
    const QString chosen = QDir::cleanPath(path);
    if (chosen.size() <= base.size() || !chosen.startsWith(base, Qt::CaseInsensitive)) return std::nullopt;
    return Codec::FromQString(chosen.mid(base.size()));
}

void AskForSymbolName(CommandEngine& form, int promptId, int filterId) {
    SymbolOpenDialog.Prepare(form.Config(), filterId);
    AskFor(form, promptId, pmSymbol, ifText | ifOpenFile);
}

// A case that finds no name breaks out to the shared refusal and leaves name unchanged.
bool TakeSymbolName(CommandEngine& form, int event, std::string& name) {
    switch (event) {
    case evInput:
        name = form.InputText + ".lvs";
        return true;
    case evPick:
        if (const int index = PickedIndex(form, event, pmSymbol); index >= 0) {
            name = form.GetText(form.Entities[index].Text1);
            return true;
        }
        break;
    case evFile:
        if (auto chosen = SymbolNameOfPath(form.Config().SymbolFolder, Codec::ToQString(form.InputText))) {
            name = std::move(*chosen);
            return true;
        }
        break;
    }
    RefuseEvent();
    return false;
}

std::optional<std::filesystem::path> SymbolFilePath(const ConfigSettings& settings, std::string_view name) {
    return FindFileAnyCase(settings.SymbolFolder, Codec::Cp932ToUtf8(name));
}

bool OpenSymbolFile(const ConfigSettings& settings, std::string_view name, std::ifstream& in, int missingId,
                    int notSymbolId) {
    // The stream must come in closed, since is_open is the one test for both a name not found and
    // a file that fails to open. Binary mode keeps the record bytes untranslated.
    if (const auto path = SymbolFilePath(settings, name)) in.open(*path, std::ios::binary);
    if (!in.is_open()) {
        ShowOpErrorMsg(missingId);
        return false;
    }
    if (ReadSymbolHeader(in)) return true;
    ShowOpErrorMsg(notSymbolId);
    return false;
}
