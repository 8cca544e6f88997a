#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/NoteCommands.h"
#include "create/NoteInput.h"

#include <string>

namespace {

// The diameter of new balloons and of the last resize; offered again by both commands.
double balloonDiameter = 10;

// The centre of a balloon lies at least this far from its arrow point.
constexpr double MinLeaderLength = 0.1;

bool IsBalloon(int kind) {
    return kind == ekBalloon;
}

void AskForDiameter(CommandEngine& form, int promptId) {
    AskFor(form, promptId, 0, ifValue);
    form.SetRepeatValue(true, balloonDiameter);
}

// The typed diameter of a diameter step, when it lies within 0.05 to 300; any other value shows
// rangeError, any other event beeps.
bool TakeDiameter(CommandEngine& form, int event, int rangeError) {
    form.SetRepeatValue(false, 0);
    if (!TakeTypedValue(event)) return false;
    const double d = form.InputValue;
    if (!(d >= 0.05 && d <= 300)) {
        ShowOpErrorMsg(rangeError);
        return false;
    }
    balloonDiameter = d;
    return true;
}

} // namespace

void BalloonCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x6051, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, form.Pick1Pt)) break;
        AskFor(form, 0x6052, PointElements, ifSnap | ifPair);
        Step(form) = 2;
        break;
    case 2:
        if (!TakePointApart(form, event, form.Pick1Pt, MinLeaderLength, form.Pick2Pt)) break;
        AskForDiameter(form, 0x6053);
        Step(form) = 3;
        break;
    case 3:
        if (!TakeDiameter(form, event, 0x6054)) break;
        AskForText(form, 0x6055);
        Step(form) = 4;
        break;
    case 4: {
        std::string text;
        if (!TakeNoteText(form, event, 0x6056, text)) break;
        const NewDimStyle style = CurrentNoteStyle(form);
        JournalAdded(form, form.AddBalloon(style.Color, style.Width, form.Pick2Pt, form.Pick1Pt,
                                           balloonDiameter / 2, text, style.Arrow, style.Slanted, true));
        Restart(form);
        break;
    }
    }
}

void BalloonSizeCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskToPickNote(form, 0x6061);
        break;
    case 1: {
        const int index = PickedNote(form, event, IsBalloon, 0x6062);
        if (index < 0) break;
        form.Pick1Index = index;
        AskForDiameter(form, 0x6063);
        Step(form) = 2;
        break;
    }
    case 2:
        if (!TakeDiameter(form, event, 0x6064)) break;
        ChangeEntity(form, form.Pick1Index, [](tgDrawBase& balloon) {
            auto g = balloon.Geometry<BalloonGeom>();
            g.R = balloonDiameter / 2;
            balloon.SetGeometry(g);
        });
        Restart(form);
        break;
    }
}
