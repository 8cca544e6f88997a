#pragma once

class CommandEngine;

// 7170: the lines, circles, arcs and notes of the current page written as a title-frame file under a
// typed name (".lvw" appended) in the title folder; the command stays for another name.
void TitleFrameRegisterCommand(CommandEngine& form, int event);
// 7160: the current page's title frame (and paper) placed at a point; not journalled.
void TitleFrameMoveCommand(CommandEngine& form, int event);
