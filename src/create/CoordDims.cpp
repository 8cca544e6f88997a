#include "core/Helpers.h"
#include "create/DimCommands.h"
#include "create/DimSteps.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"

#include <string>

namespace {

// Kept for every dimension of one run of the command.
tgPoint origin;
tgPoint measured;

void AskForPoint(CommandEngine& form, int promptId) {
    AskFor(form, promptId, PointElements, ifSnap | ifPair);
}

// A point to measure: as the origin, but a click on nothing or on a grid point is no point of the
// drawing.
bool TakeMeasuredPoint(CommandEngine& form, int event, tgPoint& p) {
    if (event == evPoint) {
        RefuseEvent();
        return false;
    }
    return TakePoint(form, event, p);
}

// The offsets keep the zeros of the rounding and line up: the shorter text is padded at its front to
// the other's length in bytes.
int MakeCoordinateDim(CommandEngine& form, tgPoint t) {
    const DimensionState& dims = form.Command().Dimension;
    std::string x = DimValueText(dims, measured.X - origin.X, false);
    std::string y = DimValueText(dims, measured.Y - origin.Y, false);
    if (x.size() < y.size()) x = Spaces(int(y.size() - x.size())) + x;
    if (y.size() < x.size()) y = Spaces(int(x.size() - y.size())) + y;
    const NewDimStyle style = CurrentDimStyle(form);
    return form.AddCoordDim(style.Color, style.Width, t, measured, style.Arrow, style.Slanted, "Y" + y,
                            "X" + x, true);
}

} // namespace

void CoordinateDimCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskForPoint(form, 0x5121);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, origin)) break;
        form.ShowPrompt(0x5122);
        Step(form) = 2;
        break;
    case 2:
        if (!TakeMeasuredPoint(form, event, measured)) break;
        AskForTextPoint(form, 0x5123);
        Step(form) = 3;
        break;
    case 3: {
        tgPoint t;
        if (!TakeTextPoint(form, event, t)) break;
        JournalAdded(form, MakeCoordinateDim(form, t));
        // The origin holds: the next point is measured from it.
        AskForPoint(form, 0x5124);
        Step(form) = 2;
        break;
    }
    }
}
