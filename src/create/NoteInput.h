#pragma once

#include "create/DimText.h"

#include <string>

class CommandEngine;

// What the note commands share: the text step, the style of new arrowed notes and the kinds they pick.
// Texts are CP932 byte strings.

// A text of this many bytes or more does not fit a note.
inline constexpr size_t NoteTextLimit = 256;

// Whether the kind is one of the note kinds, from the note text to the mark note.
bool IsNoteKind(int kind);

// Asks for a text: typed into the input box, which offers the quick texts, or copied from a picked note.
void AskForText(CommandEngine& form, int promptId);
// The text of a text step: typed, or the text of a picked note (none for a note without text). An empty
// text shows emptyError and a text of NoteTextLimit bytes or more its own message; then, as for any other
// event, which beeps, false: the step stays.
bool TakeNoteText(CommandEngine& form, int event, int emptyError, std::string& text);

// The first step of the commands that change notes: a note of the current layer is to be picked next.
void AskToPickNote(CommandEngine& form, int promptId);
// The picked entity's index when the event is a pick of a kind that `wanted` takes. A pick of another note
// kind shows wrongKind and anything else beeps; then -1.
int PickedNote(CommandEngine& form, int event, bool (*wanted)(int kind), int wrongKind);

// What a new leader note, arrow or balloon takes from the main window: the text colour, the current line
// width, the arrow code of the arrow menu's choice and the slant switch.
NewDimStyle CurrentNoteStyle(const CommandEngine& form);
