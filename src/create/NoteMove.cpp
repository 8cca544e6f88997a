#include "create/DraftingFrame.h"
#include "create/NoteCommands.h"
#include "create/NoteInput.h"
#include "display/GeomPoints.h"
#include "document/Geometry.h"

#include <limits>

namespace {

// Of the note's defining points the one nearest to the click; the later one on a tie.
int NearestNotePoint(const tgDrawBase& note, tgPoint click) {
    int nearest = 0;
    double least = std::numeric_limits<double>::infinity();
    for (int k = 0; k < BandPointCount(note.Kind); ++k) {
        const tgPoint p = GeomPoint(note, k);
        const double d = Distance(p.X, p.Y, click.X, click.Y);
        if (d <= least) {
            nearest = k;
            least = d;
        }
    }
    return nearest;
}

} // namespace

void NoteMoveCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskToPickNote(form, 0x6101);
        break;
    case 1: {
        if (event != evPick || !IsNoteKind(PickedKind(form))) {
            RefuseEvent();
            break;
        }
        const int index = form.PickIndex;
        // The note is held while its point follows the pointer; the hover no longer owns it.
        form.SelIndex = form.Pick1Index = index;
        form.PickIndex = -1;
        form.NoteMovePoint = NearestNotePoint(form.Entities[index], {form.InputX, form.InputY});
        AskFor(form, 0x6102, PointElements, ifSnap | ifPair);
        form.DrawEntity(index, pcScreen);
        form.PreviewNoteMove(form.InputX, form.InputY, index, pfStart | pfDraw);
        Step(form) = 2;
        break;
    }
    case 2: {
        tgPoint p;
        if (!TakePoint(form, event, p)) break;
        form.EndPreview();
        const int index = form.Pick1Index;
        if (form.PushUndo(uoChange, index)) form.EndUndoGroup();
        SetGeomPoint(form.Entities[index], form.NoteMovePoint, p);
        form.DrawEntity(index, form.Entities[index].Color);
        Restart(form);
        break;
    }
    }
}
