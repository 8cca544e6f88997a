#pragma once

#include "engine/DimensionState.h"
#include "engine/NoteTextState.h"

#include <QString>

// Which command runs and at which step, what a transient command saved of the command it interrupted,
// the repeat value offered, how new dimensions and notes are made and whether the set is copied. The
// main window holds it; the command engine and the step functions read and write it.
struct CommandState {
    int CommandCode = 0; // TCommandCode of the current command; negative while a transient one runs
    int CommandStep = 0; // the current command's step counter, 0 after every restart

    // The input state of the command that a transient command interrupted.
    int SavedCode = 0;
    int SavedStep = 0;
    QString SavedPromptHint; // "$xxxx", so that the prompt's id stays readable after resuming
    QString SavedPrompt;
    int SavedPickMask = 0;
    int SavedInputFlags = 0;
    int SavedPreviewKind = 0;
    int SavedCursor = 0;

    bool RepeatOn = false;  // a repeat value is offered
    double RepeatValue = 0; // kept when the offer is withdrawn

    DimensionState Dimension;
    NoteTextState Note;
    // The Move tool bar's copy switch: the commands that move the selection set add changed copies instead.
    bool CopySwitchDown = false;
};
