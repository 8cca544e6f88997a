#include "create/NoteCommands.h"
#include "core/ConfigSettings.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/NoteInput.h"
#include "document/Geometry.h"
#include "platform/BusyCursor.h"

#include <cmath>
#include <string>

namespace {

// The angle of new notes and the angle the angle command gives, in degrees; both are offered again.
double noteAngle = 0;
double changeAngle = 0;

bool IsNoteText(int kind) {
    return kind == ekNote;
}

bool CarriesText(int kind) {
    return kind == ekNote || kind == ekLeaderNote || kind == ekBalloon || kind == ekMarkNote;
}

// Asks for an angle in degrees, offering the last one on the repeat button.
void AskForAngle(CommandEngine& form, int promptId, double last) {
    AskFor(form, promptId, 0, ifValue);
    form.SetRepeatValue(true, last);
    Step(form) = 1;
}

// The typed angle of an angle step. It is kept even when refused, to be offered at the next start; one
// of 360 degrees or more either way shows rangeError, any other event beeps.
bool TakeAngle(CommandEngine& form, int event, double& angle, int rangeError) {
    form.SetRepeatValue(false, 0);
    if (!TakeTypedValue(event)) return false;
    angle = form.InputValue;
    if (std::fabs(angle) < 360) return true;
    ShowOpErrorMsg(rangeError);
    return false;
}

void AskForNotePosition(CommandEngine& form) {
    AskFor(form, 0x6003, PointElements, ifSnap | ifPair);
    Step(form) = 2;
}

// The first step asks for notes and the second gives each picked note text the change, staying for more;
// a pick of another note kind shows the step's second message after its prompt.
template <class Change>
void ChangeEachPickedNoteText(CommandEngine& form, int event, int promptId, Change change) {
    if (Step(form) == 0) return AskToPickNote(form, promptId);
    const int index = PickedNote(form, event, IsNoteText, promptId + 1);
    if (index >= 0) ChangeEntity(form, index, change);
}

void SetNoteHeight(tgDrawBase& note, double height) {
    auto g = note.Geometry<NoteGeom>();
    g.Height = height;
    note.SetGeometry(g);
}

} // namespace

void NoteCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        if (!form.Config().TextAnglQuery) {
            noteAngle = 0;
            AskForNotePosition(form);
            break;
        }
        AskForAngle(form, 0x6001, noteAngle);
        break;
    case 1:
        if (TakeAngle(form, event, noteAngle, 0x6002)) AskForNotePosition(form);
        break;
    case 2:
        if (!TakePoint(form, event, form.Pick1Pt)) break;
        AskForText(form, 0x6004);
        Step(form) = 3;
        break;
    case 3: {
        std::string text;
        if (!TakeNoteText(form, event, 0x6005, text)) break;
        const NoteTextState& current = form.Command().Note;
        const tgPoint p = form.Pick1Pt;
        JournalAdded(form, form.AddNote(form.TextColor(), p.X, p.Y, DegToRad(noteAngle), current.Size, text,
                                        current.Font, form.Command().Dimension.Slanted, true));
        Restart(form);
        break;
    }
    }
}

void NoteTextChangeCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskToPickNote(form, 0x6071);
        break;
    case 1: {
        const int index = PickedNote(form, event, CarriesText, 0x6072);
        if (index < 0) break;
        form.Pick1Index = index;
        form.InputText = form.GetText(form.Entities[index].Text1);
        form.SetInputMode(1);
        form.EditInInputBox(form.InputText);
        AskFor(form, 0x6073, 0, ifText);
        Step(form) = 3;
        break;
    }
    case 3: {
        std::string text;
        if (event != evInput) {
            RefuseEvent();
            break;
        }
        if (!TakeNoteText(form, event, 0x6074, text)) break;
        // The old text stays in the pool, where undo finds it.
        ChangeEntity(form, form.Pick1Index, [&](tgDrawBase& note) { note.Text1 = form.AddText(text); });
        Restart(form);
        break;
    }
    }
}

void NoteSizeCommand(CommandEngine& form, int event) {
    const double size = form.Command().Note.Size;
    ChangeEachPickedNoteText(form, event, 0x6081, [&](tgDrawBase& note) { SetNoteHeight(note, size); });
}

void NoteAngleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskForAngle(form, 0x6091, changeAngle);
        break;
    case 1:
        if (!TakeAngle(form, event, changeAngle, 0x6092)) break;
        changeAngle = std::fabs(changeAngle);
        AskFor(form, 0x6093, pmNote | pmCurLayer, 0);
        Step(form) = 2;
        break;
    case 2: {
        const int index = PickedNote(form, event, IsNoteText, 0x6094);
        if (index < 0) break;
        ChangeEntity(form, index, [](tgDrawBase& note) {
            auto g = note.Geometry<NoteGeom>();
            g.Angle = DegToRad(changeAngle);
            note.SetGeometry(g);
        });
        break;
    }
    }
}

void AllTextSizeCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x6131, 0, ifYesNo);
        Step(form) = 1;
        break;
    case 1: {
        if (event != evYes && event != evNo) {
            RefuseEvent();
            break;
        }
        if (event == evYes) {
            BusyCursor busy;
            const double size = form.Command().Note.Size;
            GroupJournal journal(form, uoGroupChange);
            for (int i = 0; i < form.EntityCount; ++i) {
                tgDrawBase& e = form.Entities[i];
                if (e.Deleted || e.Kind != ekNote || e.Page != form.CurPage) continue;
                journal.Add(i);
                SetNoteHeight(e, size);
            }
            journal.Close();
            // Notes of hidden and back layers change too: one full redraw shows each as its layer is
            // shown, where erasing and drawing them one by one would bring hidden ones up.
            form.Refresh(false);
        }
        Restart(form);
        break;
    }
    }
}

void FontChangeCommand(CommandEngine& form, int event) {
    // The name is stored even when it is the settings font, so that the note keeps its font when the
    // settings change.
    ChangeEachPickedNoteText(form, event, 0x6151,
                             [&](tgDrawBase& note) { note.Text2 = form.AddText(form.Command().Note.Font); });
}
