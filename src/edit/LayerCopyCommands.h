#pragma once

class CommandEngine;

// Copies of elements of other layers onto the current page and layer, at the same place and with their
// own attributes. The selection set and the copy switch play no part; the copies are not selected.

// 8160: each picked element of another layer or page is copied, one undo step each.
void SingleCopyCommand(CommandEngine& form, int event);
// 8180: what a window of two clicks catches on the current page's shown layers is highlighted and,
// once confirmed, copied as one undo step.
void RangeCopyCommand(CommandEngine& form, int event);
