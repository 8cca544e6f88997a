#pragma once

#include "document/EntityRecord.h"

class CommandEngine;

// Steps that several dimension commands share: taking the things a dimension measures, and the whole
// run of a dimension of one picked element.

// One of the two things a dimension between two things measures, as it was taken: a copy of the element
// (a snapped point as a point record), the click that picked it, whether Shift was held then, and the
// picked entity (-1 for a snapped point).
struct DimSide {
    tgDrawBase Elem;
    tgPoint Click;
    bool Shift = false;
    int Index = -1;
};

tgDrawBase PointRecord(tgPoint p);
// Takes a snapped point or a picked element as the side; false, after a beep, for anything else.
bool TakeDimSide(CommandEngine& form, int event, DimSide& side);

// The step that places a dimension: only a click on nothing gives its text point.
void AskForTextPoint(CommandEngine& form, int promptId);
// The text point of a free click; false, after a beep, for any other event.
bool TakeTextPoint(CommandEngine& form, int event, tgPoint& t);

// A dimension of one picked element: its first prompt (the second follows it), the elements it takes,
// and how it is made from the element and the text point (the new entity's index, or -1).
struct OneElementDim {
    int FirstPrompt;
    int PickMask;
    int (*Make)(CommandEngine& form, const tgDrawBase& element, tgPoint t);
};
// The steps of such a dimension: the element is picked, then a click places the dimension, which is
// journalled, and the command starts again.
void OneElementDimCommand(CommandEngine& form, int event, const OneElementDim& dim);
