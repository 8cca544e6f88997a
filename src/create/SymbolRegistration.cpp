#include "core/DrawingText.h"
#include "core/Helpers.h"
#include "core/Program.h"
#include "core/ReplaceFile.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/ShapeRecordWriter.h"
#include "create/SymbolCommands.h"
#include "create/SymbolNames.h"
#include "display/WindowTest.h"
#include "document/Geometry.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <fstream>
#include <vector>

namespace {

// The longest path a symbol file may have, in bytes.
constexpr size_t MaxSymbolPath = 127;

// The base point and the first corner of the window, between the steps.
tgPoint basePoint, firstCorner;

// Whether the registration takes the entity: a line, circle or arc that is no construction line and
// touches the window, or a note whose position lies in it.
bool TakenForSymbol(CommandEngine& form, const tgDrawBase& e, const TrapWindow& window) {
    switch (e.Kind) {
    case ekLine:
    case ekCircle:
    case ekArc:
        if (e.LineType == ltConstruction) return false;
        [[fallthrough]];
    case ekNote:
        return EntityInWindow(form, e, window);
    default:
        return false;
    }
}

// Marks the live entities of the current page that were drawn in view and that the window takes, and
// shows them highlighted. False when it takes none.
bool MarkWindow(CommandEngine& form, const TrapWindow& window) {
    for (int i = 0; i < form.EntityCount; ++i) form.Entities[i].Mark = 0;
    bool any = false;
    for (int i = 0; i < form.EntityCount; ++i) {
        tgDrawBase& e = form.Entities[i];
        if (!e.InView || e.Deleted || e.Page != form.CurPage || !TakenForSymbol(form, e, window)) continue;
        form.DrawEntity(i, pcHit);
        form.Entities[i].Mark = 1;
        any = true;
    }
    return any;
}

// The symbol file of the marked entities, relative to the base point.
std::vector<uint8_t> SymbolFileBytes(CommandEngine& form) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(SymbolMagic, SymbolHeaderSize);
    tgShapeRec rec;
    std::string text, fontName;
    for (int i = 0; i < form.EntityCount; ++i)
        if (form.Entities[i].Mark == 1 &&
            ShapeRecordOf(form, form.Entities[i], basePoint, rec, text, fontName))
            WriteShapeRecord(out, rec, text, fontName);
    return bytes;
}

void ShowMarkedInOwnColors(CommandEngine& form) {
    for (int i = 0; i < form.EntityCount; ++i)
        if (form.Entities[i].Mark == 1) form.DrawEntity(i, form.Entities[i].Color);
}

// Asks for the file and writes it. False when the command stays in its last step: a path too long, or
// an existing file the user keeps.
bool SaveMarked(CommandEngine& form) {
    form.ShowPrompt(0x4085);
    SymbolSaveDialog.Prepare(form.Config(), 0x4086);
    const std::optional<QString> chosen = SymbolSaveDialog.Execute(true);
    if (!chosen) {
        ShowMarkedInOwnColors(form);
        return true;
    }
    // Drawings name their symbols by the file's name, which must find the file again.
    if (RefuseUnconvertible(*chosen)) {
        ShowMarkedInOwnColors(form);
        return false;
    }
    if (Codec::FromQString(*chosen).size() > MaxSymbolPath) {
        ShowOpErrorMsg(0x4087);
        ShowMarkedInOwnColors(form);
        return false;
    }
    const std::filesystem::path path = chosen->toStdString();
    if (std::ifstream(path).is_open() &&
        Ui().MessageBox(*chosen, Program::LangText(0x4088), MsgButtons::OkCancel, MsgIcon::Question) !=
            MsgResult::Ok) {
        ShowMarkedInOwnColors(form);
        return false;
    }
    WriteOrReport(Program::LangText(0x4089), path, [&](std::error_code& reason) {
        return ReplaceFileContents(path, SymbolFileBytes(form), reason);
    });
    ShowMarkedInOwnColors(form);
    return true;
}

} // namespace

void SymbolSaveCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4081, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        if (event == evPoint) {
            RefuseEvent();
            break;
        }
        if (!TakePoint(form, event, basePoint)) break;
        AskFor(form, 0x4082, PointElements, ifSnap | ifPair);
        Step(form) = 2;
        break;
    case 2:
        if (!TakePoint(form, event, firstCorner)) break;
        AskFor(form, 0x4083, PointElements, ifSnap | ifPair);
        form.PreviewRect(firstCorner.X, firstCorner.Y, pfStart | pfDraw);
        Step(form) = 3;
        break;
    case 3: {
        tgPoint corner;
        if (!TakePointApart(form, event, firstCorner, MinLineLength, corner)) break;
        form.EndPreview();
        if (!MarkWindow(form, TrapWindow::FromCorners(firstCorner, corner))) {
            ShowOpErrorMsg(0x4084);
        } else if (SaveMarked(form)) {
            Restart(form);
            break;
        }
        // The next point is a new second corner.
        form.ShowPrompt(0x4083);
        form.PreviewRect(firstCorner.X, firstCorner.Y, pfStart | pfDraw);
        break;
    }
    }
}
