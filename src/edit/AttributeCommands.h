#pragma once

class CommandEngine;

// Existing entities of the current page and layer take the main window's current line type, width or
// colour, or have the slant of their text flipped; each run is one undo step.

// 7100: the picked entity takes the current line type and width. Notes keep theirs; dimensions, leader
// notes, arrows and balloons take only solid; curves and hatchings no construction line.
void LineTypeChangeCommand(CommandEngine& form, int event);
// 7110: the picked entity takes the current colour.
void ColorChangeCommand(CommandEngine& form, int event);
// 7120, after a yes: every element (no dimension or note) in the current line type, construction lines
// aside, takes the current colour, or while that is automatic the automatic line colour.
void ColorByLineTypeCommand(CommandEngine& form, int event);
// 7130: every entity in the picked entity's line type takes the current line type.
void LineTypeByLineTypeCommand(CommandEngine& form, int event);
// 7140: every entity of the picked entity's colour, construction lines aside, takes the current colour.
void ColorByColorCommand(CommandEngine& form, int event);
// 7150: the picked dimension's or note's text turns slanted or upright.
void TextSlantCommand(CommandEngine& form, int event);
