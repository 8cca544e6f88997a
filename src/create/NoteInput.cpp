/*
 * Shared steps of the note commands: typed and copied texts pass through one length check, and a
 * pick of the wrong note kind is told apart from a pick of no note. A refused input leaves the
 * step number alone, so the same question stands.
 */
#include "create/NoteInput.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"

// Relies on the note kinds being numbered without a gap from ekNote to ekMarkNote.
bool IsNoteKind(int kind) {
    return kind >= ekNote && kind <= ekMarkNote;
}

void AskForText(CommandEngine& form, int promptId) {
    AskFor(form, promptId, pmNote, ifText);
    form.SetInputMode(1);
}

namespace {

bool FitsNote(const std::string& text, int emptyError) {
    if (text.empty()) {
        ShowOpErrorMsg(emptyError);
        return false;
    }
    // Counts bytes, not characters: 255 bytes pass and 256 do not.
    if (text.size() >= NoteTextLimit) {
        ShowOpErrorMsg(0x6006);
        return false;
    }
    return true;
}

} // namespace

bool TakeNoteText(CommandEngine& form, int event, int emptyError, std::string& text) {
    if (event == evInput) {
        text = form.InputText;
    } else if (event == evPick && IsNoteKind(PickedKind(form))) {
        text = form.GetText(form.Entities[form.PickIndex].Text1);
    } else {
        RefuseEvent();
        return false;
    }
    return FitsNote(text, emptyError);
}

void AskToPickNote(CommandEngine& form, int promptId) {
    AskFor(form, promptId, pmNote | pmCurLayer, 0);
    Step(form) = 1;
}

int PickedNote(CommandEngine& form, int event, bool (*wanted)(int kind), int wrongKind) {
    // -1 is no kind at all, so events other than a pick end in RefuseEvent.
    const int kind = event == evPick ? PickedKind(form) : -1;
    if (IsNoteKind(kind) && wanted(kind)) return form.PickIndex;
    if (IsNoteKind(kind))
        ShowOpErrorMsg(wrongKind);
    else
        RefuseEvent();
    return -1;
}

NewDimStyle CurrentNoteStyle(const CommandEngine& form) {
    const DimensionState& dims = form.Command().Dimension;
    return {form.TextColor(), form.Attributes().CurLineWidth, ArrowCodeOfItem(dims.ArrowItem), dims.Slanted};
}
