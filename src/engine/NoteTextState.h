#pragma once

#include <string>

// How new note texts are written, as the main window's text tool bar sets it: the caption of the text
// size button and the choice of the font box. The main window keeps it up to date; the note commands
// read it through the engine's command state. The slant switch is DimensionState::Slanted, which
// dimensions and notes share.
struct NoteTextState {
    double Size = 3.2;
    std::string Font; // CP932; empty while the font box has no choice
};
