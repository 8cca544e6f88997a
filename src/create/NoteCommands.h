#pragma once

class CommandEngine;

// The step functions of the note commands, registered in the command table under their codes.

// Note texts.
void NoteCommand(CommandEngine& form, int event);           // 6000
void NoteTextChangeCommand(CommandEngine& form, int event); // 6070
void NoteSizeCommand(CommandEngine& form, int event);       // 6080
void NoteAngleCommand(CommandEngine& form, int event);      // 6090
void AllTextSizeCommand(CommandEngine& form, int event);    // 6130
void FontChangeCommand(CommandEngine& form, int event);     // 6150

// Leader notes and arrow lines of one to three segments.
void LeaderNoteCommand(CommandEngine& form, int event);     // 6010
void ArrowCommand(CommandEngine& form, int event);          // 6020
void TwoLineArrowCommand(CommandEngine& form, int event);   // 6030
void ThreeLineArrowCommand(CommandEngine& form, int event); // 6040
// Gives a picked arrowed note the arrow head of the arrow menu.
void ArrowChangeCommand(CommandEngine& form, int event); // 6120

// Balloons.
void BalloonCommand(CommandEngine& form, int event);     // 6050
void BalloonSizeCommand(CommandEngine& form, int event); // 6060

// Moves the point of a picked note, arrow or balloon nearest to the click.
void NoteMoveCommand(CommandEngine& form, int event); // 6100
