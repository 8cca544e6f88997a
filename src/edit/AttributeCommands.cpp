/*
 * Changes line type, width, colour or text slant of existing entities. Each command is called once
 * per event: StartStep deals with the opening of the command, TakePick with the pick, and the code
 * after them runs only once there is an entity to work on. The single changes touch the picked
 * entity, while the others use it, or the current line type, as a pattern for ChangeAll. A refused
 * pick returns without Restart, and a finished change ends with it.
 */
#include "edit/AttributeCommands.h"

#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"

#include <cstddef>

namespace {

// The mask admits whole ranges of kinds, so TextSlantCommand still has to ask SlantFlagOffset
// whether the picked one has a flag.
constexpr int SlantKinds = pmCurLayer | pmDim | pmNote;

// Relies on the dimension kinds being numbered without a gap between these two.
bool IsDimension(int kind) {
    return kind >= ekLinearDim && kind <= ekLeaderTextDim;
}

uint8_t CurrentLineType(const CommandEngine& form) {
    return static_cast<uint8_t>(form.Attributes().CurLineType);
}

// The current colour, or -1 after the message refusedId while it is automatic.
int CurrentColorOrRefuse(const CommandEngine& form, int refusedId) {
    // Callers must stop on a negative value before they narrow the colour to a byte, where -1
    // would become 255.
    const int color = form.Attributes().CurColor;
    if (color < 0) ShowOpErrorMsg(refusedId);
    return color;
}

void Refuse(int msgId, bool beep) {
    if (beep) RefuseEvent();
    Ui().MessageBox(Program::LangText(msgId), Program::MsgCaption, MsgButtons::Ok, MsgIcon::None);
}

// Whether the kind may take the current line type; false after the kind's refusal.
bool TakesLineType(int kind, int lineType) {
    // Tested before the solid type, so a note is refused whatever the current type is.
    if (kind == ekNote) {
        RefuseEvent();
        return false;
    }
    // Solid suits the remaining kinds, so the tests below deal only with other types.
    if (lineType == ltSolid) return true;
    if (IsDimension(kind)) {
        Refuse(0x7102, true);
        return false;
    }
    if (kind >= ekLeaderNote && kind <= ekBalloon) {
        Refuse(0x7103, true);
        return false;
    }
    if ((kind == ekCurve || kind == ekHatch) && lineType == ltConstruction) {
        Refuse(0x7104, false);
        return false;
    }
    return true;
}

// Every live entity of the current page and layer that matches is journalled and changed as one undo
// step; change says whether the entity is erased first.
template <class Matches, class Change>
void ChangeAll(CommandEngine& form, bool erase, Matches matches, Change change) {
    GroupJournal journal(form, uoGroupChange);
    for (int i = 0; i < form.EntityCount; ++i) {
        if (!OnCurrentLayer(form, form.Entities[i]) || !matches(form.Entities[i])) continue;
        // Must come before the change, as the journal needs the old state.
        journal.Add(i);
        // Erasing has to use the old attributes. A new line type needs it, since the old strokes
        // would show through its gaps; a new colour simply paints over them.
        if (erase) form.DrawEntity(i, pcScreen);
        change(form.Entities[i]);
        form.DrawEntity(i, form.Entities[i].Color);
    }
    journal.Close();
}

// The byte of the geometry area that holds the text slant flag of the kind; -1 for the arrows and the
// mark note, whose slant this command leaves alone.
int SlantFlagOffset(int kind) {
    // The offset counts from the start of the geometry struct of the kind, so each kind must be
    // paired with the struct it is stored in. A kind without a case here is refused by the
    // command.
    switch (kind) {
    case ekLinearDim:
        return offsetof(LinearDimGeom, Italic);
    case ekDiameterDim:
    case ekLeaderDim:
        return offsetof(DiameterDimGeom, Italic);
    case ekRadiusDim:
        return offsetof(RadiusDimGeom, Italic);
    case ekChamferDim:
        return offsetof(ChamferDimGeom, Italic);
    case ekAngleDim:
        return offsetof(AngleDimGeom, Italic);
    case ekCoordDim:
        return offsetof(CoordDimGeom, Italic);
    case ekLeaderTextDim:
        return offsetof(LeaderTextDimGeom, Italic);
    case ekNote:
        return offsetof(NoteGeom, Italic);
    case ekLeaderNote:
        return offsetof(LeaderNoteGeom, Italic);
    case ekBalloon:
        return offsetof(BalloonGeom, Italic);
    default:
        return -1;
    }
}

} // namespace

void LineTypeChangeCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7101, AnyElementOfLayer, 0) || !TakePick(form, event)) return;
    const int lineType = form.Attributes().CurLineType;
    if (!TakesLineType(form.Entities[form.PickIndex].Kind, lineType)) return;
    ChangeEntity(form, form.PickIndex, [&](tgDrawBase& e) {
        e.LineType = static_cast<uint8_t>(lineType);
        e.LineWidth = static_cast<uint8_t>(form.Attributes().CurLineWidth);
    });
    Restart(form);
}

void ColorChangeCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7111, AnyElementOfLayer, ifText) || !TakePick(form, event)) return;
    const int color = CurrentColorOrRefuse(form, 0x7112);
    if (color < 0) return;
    const int index = form.PickIndex;
    // Pushed before the colour is written, and closed at once as a step of its own.
    if (form.PushUndo(uoChange, index)) form.EndUndoGroup();
    form.Entities[index].Color = static_cast<uint8_t>(color);
    form.DrawEntity(index, color);
    Restart(form);
}

void ColorByLineTypeCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7121, 0, ifYesNo)) return;
    if (Step(form) != 1 || (event != evYes && event != evNo)) return RefuseEvent();
    if (event == evYes) {
        BusyCursor busy;
        const uint8_t lineType = CurrentLineType(form);
        // Uses LineColor instead of CurColor, so an automatic colour needs no refusal here.
        const auto color = static_cast<uint8_t>(form.LineColor());
        ChangeAll(
            form, false,
            [&](const tgDrawBase& e) {
                // While the current type is the construction line, nothing matches.
                return !e.IsAnnotation() && e.LineType != ltConstruction && e.LineType == lineType;
            },
            [&](tgDrawBase& e) { e.Color = color; });
    }
    Restart(form);
}

void LineTypeByLineTypeCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7131, AnyElementOfLayer, ifText) || !TakePick(form, event)) return;
    // Copied out first, because ChangeAll also alters the picked entity; reading its type during
    // the loop would change the pattern halfway.
    const uint8_t picked = form.Entities[form.PickIndex].LineType;
    const uint8_t lineType = CurrentLineType(form);
    // Entities that already have the current type are left out, which keeps needless records out
    // of the journal.
    ChangeAll(
        form, true, [&](const tgDrawBase& e) { return e.LineType == picked && e.LineType != lineType; },
        [&](tgDrawBase& e) { e.LineType = lineType; });
    Restart(form);
}

void ColorByColorCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7141, AnyElementOfLayer, ifText) || !TakePick(form, event)) return;
    const int color = CurrentColorOrRefuse(form, 0x7142);
    if (color < 0) return;
    // A copy for the same reason as the line type above: the picked entity is recoloured during
    // the loop.
    const uint8_t picked = form.Entities[form.PickIndex].Color;
    ChangeAll(
        form, false, [&](const tgDrawBase& e) { return e.LineType != ltConstruction && e.Color == picked; },
        [&](tgDrawBase& e) { e.Color = static_cast<uint8_t>(color); });
    Restart(form);
}

void TextSlantCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7151, SlantKinds, ifText) || !TakePick(form, event)) return;
    const int offset = SlantFlagOffset(form.Entities[form.PickIndex].Kind);
    if (offset < 0) return RefuseEvent();
    // The flag is flipped as a raw byte of the geometry, so one function serves every kind; a
    // nonzero value becomes 0.
    ChangeEntity(form, form.PickIndex,
                 [offset](tgDrawBase& e) { e.Geom[offset] = e.Geom[offset] == 0 ? 1 : 0; });
    Restart(form);
}
