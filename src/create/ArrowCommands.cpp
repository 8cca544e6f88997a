/*
 * Runs the commands that draw leader notes and arrow lines and that change the arrow head of an
 * existing note. Each command is called once per event and uses Step(form) to know what it waits
 * for; an event it cannot take leaves the step as it is. The three arrow line commands share
 * ArrowLineCommand and the points in arrowPoints, which are filled from the tip on and read when
 * the last one is in.
 */
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/NoteCommands.h"
#include "create/NoteInput.h"

#include <array>
#include <string>

namespace {

// Each segment of an arrow line is at least this long; a nearer next point beeps.
constexpr double MinArrowSegment = 0.1;

// The points of the arrow line being drawn, from its tip on.
std::array<tgPoint, 4> arrowPoints;

void AskForPoint(CommandEngine& form, int promptId) {
    AskFor(form, promptId, PointElements, ifSnap | ifPair);
}

// The arrow line through the first pointCount points, its head at the first, drawn at once.
int AddArrowLine(CommandEngine& form, int pointCount) {
    const NewDimStyle s = CurrentNoteStyle(form);
    const auto& p = arrowPoints;
    // The last point taken is passed first, then the others from the tip on: for three points
    // p[2], p[0], p[1].
    switch (pointCount) {
    case 2:
        return form.AddArrow(s.Color, s.Width, p[1], p[0], s.Arrow, true);
    case 3:
        return form.AddArrow2(s.Color, s.Width, p[2], p[0], p[1], s.Arrow, true);
    default:
        return form.AddArrow3(s.Color, s.Width, p[3], p[0], p[1], p[2], s.Arrow, true);
    }
}

// The arrow line of pointCount points, its head at the first; the prompts count on from hintId.
void ArrowLineCommand(CommandEngine& form, int event, int hintId, int pointCount) {
    // From 1 on, the step is the number of the point awaited, so pointCount may be at most 4, the
    // size of arrowPoints.
    const int step = Step(form);
    if (step == 0) {
        AskForPoint(form, hintId + 1);
        Step(form) = 1;
        return;
    }
    const int taken = step - 1;
    tgPoint p;
    // The first point has no predecessor to keep apart from; arrowPoints[taken - 1] would lie
    // before the array.
    if (taken == 0 ? !TakePoint(form, event, p)
                   : !TakePointApart(form, event, arrowPoints[taken - 1], MinArrowSegment, p))
        return;
    arrowPoints[taken] = p;
    if (step < pointCount) {
        // With hintId 0x6030 and three points, the prompts are 0x6031 at step 0, then 0x6032 and
        // 0x6033; step 3 draws.
        AskForPoint(form, hintId + 1 + step);
        Step(form) = step + 1;
        return;
    }
    JournalAdded(form, AddArrowLine(form, pointCount));
    Restart(form);
}

bool HasArrowHead(int kind) {
    return kind != ekNote;
}

void SetArrowHead(tgDrawBase& note, uint8_t arrow) {
    // The lambda changes its own copy of the geometry, so SetGeometry has to write it back.
    const auto set = [&]<class Geom>(Geom g) {
        g.Arrow = arrow;
        note.SetGeometry(g);
    };
    // A kind without a case here stays unchanged, so one that HasArrowHead lets through needs its
    // own.
    switch (note.Kind) {
    case ekLeaderNote:
        return set(note.Geometry<LeaderNoteGeom>());
    case ekArrow:
    case ekArrow2:
    case ekArrow3:
        return set(note.Geometry<ArrowGeom>());
    case ekBalloon:
        return set(note.Geometry<BalloonGeom>());
    case ekMarkNote:
        return set(note.Geometry<MarkNoteGeom>());
    }
}

} // namespace

void LeaderNoteCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskForPoint(form, 0x6011);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, form.Pick1Pt)) break;
        AskFor(form, 0x6012, pmEmptyClick, ifPair);
        Step(form) = 2;
        break;
    case 2:
        if (event != evInput && event != evPoint) {
            RefuseEvent();
            break;
        }
        form.Pick2Pt = {form.InputX, form.InputY};
        AskForText(form, 0x6013);
        Step(form) = 3;
        break;
    case 3: {
        std::string text;
        if (!TakeNoteText(form, event, 0x6014, text)) break;
        const NewDimStyle style = CurrentNoteStyle(form);
        // The second point goes in before the first one picked.
        JournalAdded(form, form.AddLeaderNote(style.Color, style.Width, form.Pick2Pt, form.Pick1Pt, text,
                                              style.Arrow, style.Slanted, true));
        Restart(form);
        break;
    }
    }
}

void ArrowCommand(CommandEngine& form, int event) {
    ArrowLineCommand(form, event, 0x6020, 2);
}

void TwoLineArrowCommand(CommandEngine& form, int event) {
    ArrowLineCommand(form, event, 0x6030, 3);
}

void ThreeLineArrowCommand(CommandEngine& form, int event) {
    ArrowLineCommand(form, event, 0x6040, 4);
}

void ArrowChangeCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskToPickNote(form, 0x6121);
        break;
    case 1: {
        const int index = PickedNote(form, event, HasArrowHead, 0x6122);
        if (index < 0) break;
        // The head is the one set in the current style when the note is picked.
        const uint8_t arrow = CurrentNoteStyle(form).Arrow;
        ChangeEntity(form, index, [&](tgDrawBase& note) { SetArrowHead(note, arrow); });
        Restart(form);
        break;
    }
    }
}
